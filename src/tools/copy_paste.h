// Copy and paste, the third button of the tools menu: a block of up to 32 x 32 cells of
// the background or foreground layer is chosen, then stamped wherever the left button
// goes, until Done.
#pragma once
#include <cstdint>

#include "map/map_data.h"

enum { COPY_BLOCK_MAX = 32 };

struct COPY_BLOCK {
  int col, row;    // top-left cell
  int cols, rows;  // 1..32 each
};

// [i][j]: column i, row j within the block, column-major like the layers.
using COPY_BUFFER = int16_t[COPY_BLOCK_MAX][COPY_BLOCK_MAX];

unsigned char copy_paste(int panel_x, int panel_y);

// Width (or height) of a block from its corner to the pointer's cell: it grows only right
// (or down), a pointer at or before the corner leaves one cell, and 32 is the most.
int block_extent(int corner, int pointer_cell);

// The block as it reaches to `pointer` with the right button.
COPY_BLOCK block_reaching(COPY_BLOCK block, int pointer_col, int pointer_row);

void copy_block(const MAP_DATA &map, int layer, const COPY_BLOCK &block, COPY_BUFFER buffer);
