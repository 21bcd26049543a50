// The editor screen's loop and its toolbar table: the one place that knows every tool.
#pragma once

#include "screen/toolbar.h"

// Runs until Quit is confirmed, on the one loop runner. It starts with the view, the
// toolbar and its own strokes reset and the map sized 32 x 32; `map_at_start`, when given,
// is loaded as Load does once the screen is up (a refused file leaves the empty map).
void editor_loop(const char *map_at_start = nullptr);

// One pass of the loop, after its input pass. A press of the window's close button noted
// since the pass before asks what Quit asks. Returns TOOL_RESULT::QUIT when Quit was
// confirmed, else TOOL_RESULT::NOTHING.
TOOL_RESULT toolbar_dispatch();

// No paint stroke or Delete press going, as the loop starts.
void reset_editor_loop();

// Toolbar button k's tool.
using toolbar_tool = TOOL_RESULT (*)();
extern toolbar_tool toolbar_tools[11];
