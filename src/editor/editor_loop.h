// The editor screen's loop and its toolbar table: the one place that knows every tool.
#pragma once

// Runs until Quit is confirmed. `map_at_start`, when given, is loaded as Load does once the
// screen is up (a refused file leaves the empty map).
void editor_loop(const char *map_at_start = nullptr);

// The loop's own state as at the start: no paint stroke or Delete going, no key chord held.
void reset_editor_loop();

// One pass of the loop. A press of the window's close button noted since the pass before
// asks what Quit asks. Returns 1 when Quit was confirmed, else 0.
unsigned char toolbar_dispatch();

// Toolbar button k's tool; a null entry is a button whose tool is not there yet.
using toolbar_tool = unsigned char (*)();
extern toolbar_tool toolbar_tools[11];
