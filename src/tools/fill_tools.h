// The flood fill and the patterned fill behind the first two buttons of the tools menu.
#pragma once

#include "screen/toolbar.h"

// The interactive tools, called by the tools menu with the panel's top-left corner.
// TOOL_RESULT::NOTHING (0): nothing done, the panel still out; TOOL_RESULT::REDRAW (255): the tool ran and
// slid the panel in.
TOOL_RESULT flood_fill(int panel_x, int panel_y);
TOOL_RESULT patterned_fill(int panel_x, int panel_y);
