// The commands on the map document as a whole, behind toolbar buttons 6 (New), 8 (Load),
// 9 (Save) and 10 (Quit), and the loading and saving of the record as a .map file.
#pragma once

#include <string>

#include "screen/toolbar.h"

#include "map/map_data.h"

// Room for a real path: the file selector's edit box holds only a quarter of it.
enum { MAP_PATH_SIZE = 4096 };

// New and Load leave the map shown as Quit does (ask_to_quit): with unsaved edits they ask
// Save, Discard or Cancel first, else New asks its plain question and Load none.
TOOL_RESULT new_map_tool();
TOOL_RESULT load_tool();
TOOL_RESULT save_tool();
TOOL_RESULT quit_tool();

// Ctrl+S: saves to the open document's file, without asking unless a file there holds no
// map (then as Save onto another file asks); the file selector when it has none yet.
// Returns TOOL_RESULT::REDRAW: the view is redrawn.
TOOL_RESULT quick_save();

// What quick_save does. Returns "" when the map was saved, else why not (the selector
// cancelled, or the write failed and an alert said so).
[[nodiscard]] std::string save_document();

// Quit's question, which the window's close button asks too. With unsaved edits (a stroke
// going counts): Save (Enter) saves as quick_save does, Discard quits, Cancel (Escape) goes
// back; a save that did not happen goes back too. Else the plain "quit the editor?" with OK
// and Cancel. Discard removes the recovery copy of the edits this run wrote; any other copy
// stays for the next start. Returns TOOL_RESULT::QUIT to quit, else TOOL_RESULT::NOTHING.
TOOL_RESULT ask_to_quit();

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
// and that nothing was written to the file, by name; the file that was there is kept. Returns "" when the map was saved, else the reason
// the alert gave.
// Loading and saving are steps of the undo history's bookkeeping: a load is one step, and
// both leave the map counted as saved and the file as its document's (the title names it,
// quick_save writes it). A save also
// removes the recovery copy, which then holds nothing the saved file lacks.
[[nodiscard]] std::string save_map(const char *path);
