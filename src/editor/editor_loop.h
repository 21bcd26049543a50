// The editor screen's loop and its toolbar table: the one place that knows every tool.
#pragma once

void editor_loop();

// One pass of the loop. Returns 1 when Quit was confirmed, else 0.
unsigned char toolbar_dispatch();

// Toolbar button k's tool; a null entry is a button whose tool is not there yet.
using toolbar_tool = unsigned char (*)();
extern toolbar_tool toolbar_tools[11];
