// Toolbar button 0: the layer chooser.
#pragma once

#include "screen/toolbar.h"

// Slides the four layer buttons out beside the toolbar, waits for a press on one, makes
// it the edited layer and slides the panel back in. TOOL_RESULT::NOTHING when the toolbar press was
// abandoned, TOOL_RESULT::REDRAW after a layer was chosen.
TOOL_RESULT layer_tool();

// Makes `layer` (0..3) the edited one: its status text, and for the mark layers an
// unscrolled palette and a mark that exists.
void choose_layer(int layer);

// The layer button under the pointer for a panel whose top-left corner is on the screen
// at (panel_x, panel_y), or -1. Neighbouring buttons share their border row; the upper wins.
int layer_button_under_pointer(int panel_x, int panel_y);
