// The commands on the map document as a whole, behind toolbar buttons 6 (New), 8 (Load),
// 9 (Save) and 10 (Quit), and Ctrl+S: the thin handlers over document/map_files.
#pragma once

#include "screen/toolbar.h"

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

// Quit's question, which the window's close button asks too. With unsaved edits (a stroke
// going counts): Save (Enter) saves as quick_save does, Discard quits, Cancel (Escape) goes
// back; a save that did not happen goes back too. Else the plain "quit the editor?" with OK
// and Cancel. Discard removes the recovery copy of the edits this run wrote; any other copy
// stays for the next start. Returns TOOL_RESULT::QUIT to quit, else TOOL_RESULT::NOTHING.
TOOL_RESULT ask_to_quit();
