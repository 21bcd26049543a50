// The two twin tools of the tools menu's right-hand column: cells marked on the map take,
// in one tile layer, the value the other tile layer holds there. The info layer is the
// marking surface while they run and comes back exactly as it was; a copy of unsaved work
// kept meanwhile holds the map as it stood before the tool began, without the marks.
#pragma once

#include "screen/toolbar.h"

TOOL_RESULT convert_background_to_foreground(int panel_x, int panel_y);
TOOL_RESULT convert_foreground_to_background(int panel_x, int panel_y);
