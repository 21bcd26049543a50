// Toolbar button 1: the tile palette, where the value painting writes and the brush size
// are picked.
#pragma once

#include "screen/toolbar.h"

// TOOL_RESULT::NOTHING when the toolbar press was abandoned, TOOL_RESULT::REDRAW when the palette was closed.
TOOL_RESULT palette_tool();

// Composes the palette of the edited layer into back_buffer and shows it, with its scroll
// buttons pressed or not.
void draw_palette(bool up_pressed = false, bool down_pressed = false);

// Left edge of the 256-pixel palette column on the screen.
int palette_x();

// The value under screen point (x, y) of a palette scrolled by `scroll` pixels.
int palette_value_at(int x, int y, int scroll);

// Largest palette scroll for the edited layer and a tile sheet `sheet_height` pixels
// high: the mark layers never scroll, and a short sheet gives 0, never less.
int largest_palette_scroll(int layer, int sheet_height);

// `scroll` moved by `step` pixels and kept within 0 .. largest.
int scrolled_palette(int scroll, int step, int largest);

struct BRUSH_SIZE {
  bool applies;  // false while the pointer is on or before the picked tile's first column or row
  int cols, rows;
};

// The brush from the picked tile at unscrolled palette pixel (picked_x, picked_y) to the
// value under screen point (x, y), both included. Rows stop at 127, the most a brush
// size holds.
BRUSH_SIZE brush_to_pointer(int x, int y, int scroll, int picked_x, int picked_y);
