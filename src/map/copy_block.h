// The map half of copy and paste: a block of up to 32 x 32 cells, taken from one layer
// and stamped back into it.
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

// Width (or height) of a block from its corner to the pointer's cell: it grows only right
// (or down), a pointer at or before the corner leaves one cell, and 32 is the most.
int block_extent(int corner, int pointer_cell);

// The block as it reaches to `pointer` with the right button.
COPY_BLOCK block_reaching(COPY_BLOCK block, int pointer_col, int pointer_row);

void copy_block(const MAP_DATA &map, int layer, const COPY_BLOCK &block, COPY_BUFFER buffer);

// Writes the block's cols x rows cells of `buffer` into map_data with its top-left cell
// under map pixel (map_x, map_y); cells past the grid's edge are dropped.
void paste_block(int map_x, int map_y, int layer, const COPY_BLOCK &block, const COPY_BUFFER buffer);
