// The open map's life as a file: loading it, saving it (with the questions a save may ask),
// and the question asked before another map takes its place.
#pragma once

#include <string>

#include "map/map_data.h"

// Room for a real path: the file selector's edit box holds only a quarter of it.
enum { MAP_PATH_SIZE = 4096 };

// What quick_save does. Returns "" when the map was saved, else why not (the selector
// cancelled, or the write failed and an alert said so).
[[nodiscard]] std::string save_document();

// A file's name, without its folder, short enough for a line of an alert.
std::string name_for_alert(const std::string &path);

// Replaces the record from the file, then picks the background its sprites name, keeps the
// view inside the map, rebuilds the strips and redraws. A file that is missing, short, of no
// cells or larger than 256 x 192 is refused with an alert naming it and saying why; the open
// map, the view and the background then stay as they were. Returns "" when the map was
// loaded, else the reason the alert gave.
[[nodiscard]] std::string load_map(const char *path);

// load_map for the map named at start, whose refusal ends "The editor starts with an empty
// map." as there is no open map yet.
[[nodiscard]] std::string load_map_at_start(const char *path);

// The first half of load_map: the record from the file and the background its sprites
// choose, without an alert, a redraw or a step of the history. Returns "", or why the file
// was refused; the open map and the background then stay as they were.
[[nodiscard]] std::string load_map_quietly(const char *path);

// Opens an earlier run's copy of unsaved work, read into `copy`, as load_map opens a file,
// but as the map of `file` (the one it came from, "" for none), never of the copy: it
// counts as unsaved, and quick_save writes `file`, or asks for a name when there is none,
// rather than writing over the copy.
void open_unsaved_copy(const MAP_DATA &copy, const std::string &file);

// Writes the record to the file and redraws. When the write fails, an alert says so, why,
// and that nothing was written to the file, by name; the file that was there is kept. Returns "" when the map was
// saved, else the reason the alert gave. Loading and saving are steps of the undo history's bookkeeping: a load is one
// step, and both leave the map counted as saved and the file as its document's (the title names it, quick_save writes
// it). A save then runs after_map_saved.
[[nodiscard]] std::string save_map(const char *path);

// What a save of the open map also does once the file holds it: the copy of unsaved work
// that held the edits of `document` is taken away (set by the recovery). Null: nothing.
extern void (*after_map_saved)(int document);

// The file selector, starting empty every time: the path confirmed, or "" when cancelled.
std::string chosen_map_file();

// Save's file selector, then the save; a file chosen that exists and is not the open map's
// own is replaced only after "Do you want to replace it?". Returns "" when the map was
// saved, else why not.
[[nodiscard]] std::string save_through_selector();

// How the open map was left when another is to take its place.
enum LEAVING { STAYING, NOTHING_UNSAVED, SAVED, DISCARDED };

// Before Quit, Load or New leaves the map shown: with unsaved edits (a stroke going counts)
// Save (Enter), Discard or Cancel (Escape), asked with `question` as the third line. Save
// saves as quick_save does; a save that did not happen stays, as Cancel does.
LEAVING leave_map(const char *question);
