// The tools menu beside toolbar button 3: the panel of the five area tools and its close button.
#pragma once

#include "screen/toolbar.h"

TOOL_RESULT tools_menu();

// The five area tools of the panel, in the panel's order: flood fill, patterned fill,
// copy and paste, background to foreground, foreground to background. Each takes the
// panel's top-left corner.
using panel_tool = TOOL_RESULT (*)(int panel_x, int panel_y);
extern panel_tool panel_tools[5];
