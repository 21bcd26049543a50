/*
 * Sizes a block by the pointer, copies it out of a layer and stamps it back; paste needs the size
 * used for the copy, since copying leaves the rest of the buffer untouched.
 */
#include "map/copy_block.h"

#include <algorithm>

int block_extent(int corner, int pointer_cell) {
  // From corner 10, pointer cell 12 gives 3, cell 7 gives 1, and cell 50 gives 41, cut to 32.
  int extent = pointer_cell > corner ? pointer_cell - corner + 1 : 1;
  return std::min(extent, static_cast<int>(COPY_BLOCK_MAX));
}

COPY_BLOCK block_reaching(COPY_BLOCK block, int pointer_col, int pointer_row) {
  block.cols = block_extent(block.col, pointer_col);
  block.rows = block_extent(block.row, pointer_row);
  return block;
}

void copy_block(const MAP_DATA &map, int layer, const COPY_BLOCK &block, COPY_BUFFER buffer) {
  for (int i = 0; i < block.cols; i++)
    for (int j = 0; j < block.rows; j++)
      buffer[i][j] = static_cast<int16_t>(layer_cell(map, layer, block.col + i, block.row + j));
}

void paste_block(int map_x, int map_y, int layer, const COPY_BLOCK &block, const COPY_BUFFER buffer) {
  for (int i = 0; i < block.cols; i++)
    for (int j = 0; j < block.rows; j++) set_cell(map_x + TILE_SIZE * i, map_y + TILE_SIZE * j, layer, buffer[i][j]);
}
