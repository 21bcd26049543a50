// The panels that slide out beside the toolbar, the sheets that stand in the middle of the
// screen, and the frame drawn round a block of cells.
#pragma once
#include <allegro.h>

// Slides `panel` out beside the toolbar, its top at toolbar_y + y_offset, resting
// delay_ms per frame. Returns the panel's final left edge on the screen.
int slide_panel_out(BITMAP *panel, int y_offset, int delay_ms);
void slide_panel_in(BITMAP *panel, int y_offset, int delay_ms);

// Where a panel of this width stands beside the toolbar: its left edge on the screen.
int panel_left_edge(BITMAP *panel);

// Where the sheets shown in the middle of the screen stand (the palette's column, the sprite
// sheet, the size tool's band; 256 x 192 at the most): the left edge on a screen `width`
// wide, and the top, 2 pixels above the middle, on one `height` high.
int centred_sheet_left(int width);
int centred_sheet_top(int height);

// A frame round cols x rows cells from map cell (col, row), on the screen only.
void draw_selection_box(unsigned char col, unsigned char row, unsigned char cols, unsigned char rows);
