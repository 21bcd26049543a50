// The flood fill and the patterned fill behind the first two buttons of the tools menu.
#pragma once

// The interactive tools, called by the tools menu with the panel's top-left corner.
// TOOL_NOTHING (0): nothing done, the panel still out; TOOL_REDRAW (255): the tool ran and
// slid the panel in.
unsigned char flood_fill(int panel_x, int panel_y);
unsigned char patterned_fill(int panel_x, int panel_y);
