// The view options behind toolbar button 7: a panel of four view switches and a close row
// (art/layout.h).
#pragma once

#include <allegro.h>
#include "screen/toolbar.h"

TOOL_RESULT view_options();

// The switch shown on row 0..3, a row for each layer in layer order: show_background,
// show_foreground, show_info_layer, show_props_layer.
unsigned char *view_switch(int row);

// A click on row 0..3; the two overlays are never on together.
void click_view_switch(int row);

// The five rows of the panel onto `target` at (x, y): each switch row on or off by its
// flag, the close row pressed or not.
void draw_view_panel(BITMAP *target, int x, int y, bool close_pressed);

// The first row 0..4 of the panel at (px, py) under the pointer (a border row belongs to
// the row above it), or -1.
int view_row_under_pointer(int px, int py);
