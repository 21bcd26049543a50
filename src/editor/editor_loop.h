// The editor screen's loop and its toolbar table: the one place that knows every tool.
#pragma once

// Runs until Quit is confirmed. It starts with the view, the toolbar and its own latches
// reset and the map sized 32 x 32; `map_at_start`, when given, is loaded as Load does once
// the screen is up (a refused file leaves the empty map).
void editor_loop(const char *map_at_start = nullptr);

// One pass of the loop. A press of the window's close button noted since the pass before
// asks what Quit asks. Returns TOOL_QUIT when Quit was confirmed, else TOOL_NOTHING.
unsigned char toolbar_dispatch();

// No paint stroke, Delete press or history or save chord going, as the loop starts.
void reset_editor_loop();

// Toolbar button k's tool, returning a TOOL_RESULT; a null entry is a button whose tool is
// not there yet.
using toolbar_tool = unsigned char (*)();
extern toolbar_tool toolbar_tools[11];
