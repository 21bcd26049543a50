// 16 x 16 cell copies straight through the bitmaps' line pointers. The renderer draws a few
// thousand cells per picture, and the library's per-call dispatch and clipping cost more
// than the copies themselves. Each copy gives exactly the pixels of the library call named.
#pragma once
#include <allegro.h>

enum CELL_COPY {
  CELL_OPAQUE,      // blit
  CELL_MASKED,      // masked_blit: colour 0 stays transparent
  CELL_TRANSLUCENT  // draw_trans_sprite through color_map, colour 0 skipped
};

// Copies the 16 x 16 area at (source_x, source_y) of `source` to (x, y) of `target`, clipped
// to the source and to the target's clipping rectangle as the library clips. Both bitmaps
// are 8-bit memory bitmaps.
void copy_cell(BITMAP *source, int source_x, int source_y, BITMAP *target, int x, int y, CELL_COPY how);
