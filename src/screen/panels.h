// The panels that slide out beside the toolbar, and the frame drawn round a block of cells.
#pragma once
#include <allegro.h>

// Slides `panel` out beside the toolbar, its top at toolbar_y + y_offset, resting
// delay_ms per frame. Returns the panel's final left edge on the screen.
int slide_panel_out(BITMAP *panel, int y_offset, int delay_ms);
void slide_panel_in(BITMAP *panel, int y_offset, int delay_ms);

// Where a panel of this width stands beside the toolbar: its left edge on the screen.
int panel_left_edge(BITMAP *panel);

// A frame round cols x rows cells from map cell (col, row), on the screen only.
void draw_selection_box(int col, int row, int cols, int rows);
