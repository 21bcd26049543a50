// The commands on the map document as a whole, behind toolbar buttons 6 (New), 8 (Load),
// 9 (Save) and 10 (Quit), and the loading and saving of the record as a .map file.
#pragma once
#include <string>

// Room for a real path: the file selector's edit box holds only a quarter of it.
enum { MAP_PATH_SIZE = 4096 };

unsigned char new_map_tool();
unsigned char load_tool();
unsigned char save_tool();
unsigned char quit_tool();

// Ctrl+S: saves to the file the open map was last loaded from or saved to, without asking;
// the file selector when there is none yet. Returns TOOL_REDRAW: the view is redrawn.
unsigned char quick_save();

// Forgets the file quick_save writes to, as at start.
void reset_map_commands();

// Replaces the record from the file, then picks the background its sprites name, keeps the
// view inside the map, rebuilds the strips and redraws. A file that is missing, short or
// larger than 256 x 192 is refused with an alert saying why; the open map, the view and the
// background then stay as they were. Returns "" when the map was loaded, else the reason the
// alert gave.
std::string load_map(const char *path);

// The first half of load_map: the record from the file and the background its sprites
// choose, without an alert, a redraw or a step of the history. Returns "", or why the file
// was refused; the open map and the background then stay as they were.
std::string load_map_quietly(const char *path);

// Loads an earlier run's copy of unsaved work as load_map does, but as a map with no file
// of its own: it counts as unsaved, and quick_save asks for a name rather than writing over
// the copy. Returns "" when it was loaded, else why not.
std::string open_unsaved_copy(const char *path);

// Writes the record to the file and redraws. When the write fails, an alert says so and
// why; the file that was there is kept. Returns "" when the map was saved, else the reason
// the alert gave.
// Loading and saving are steps of the undo history's bookkeeping: a load is one step, and
// both leave the map counted as saved and the file remembered for quick_save. A save also
// removes the recovery copy, which then holds nothing the saved file lacks.
std::string save_map(const char *path);
