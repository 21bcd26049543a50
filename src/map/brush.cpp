/*
 * Keeps the chosen layer, tile and brush size, which callers pass to the stamping functions, and
 * sets map cells at one point or along a line.
 */
#include "map/brush.h"

#include "map/map_data.h"
#include "map/stroke_line.h"

unsigned char edit_layer;
int current_tile;
signed char brush_cols, brush_rows;

void reset_brush() {
  edit_layer = LAYER_BACKGROUND;
  current_tile = 0;
  brush_cols = brush_rows = 0;
}

void stamp_brush(int map_x, int map_y, int layer, int first_tile, int cols, int rows) {
  set_cell(map_x, map_y, layer, first_tile);
  // With either size 0 just the first cell is set. A 2 by 2 brush sets first_tile, its right
  // neighbour, and the two tiles one sheet row further on.
  if (cols > 0 || rows > 0)
    for (int i = 0; i < cols; i++)
      for (int j = 0; j < rows; j++)
        set_cell(map_x + TILE_SIZE * i, map_y + TILE_SIZE * j, layer, first_tile + i + SHEET_COLUMNS * j);
}

void stamp_brush_line(int from_x, int from_y, int to_x, int to_y, int layer, int first_tile, int cols, int rows) {
  for_each_cell_on_line(from_x / TILE_SIZE, from_y / TILE_SIZE, to_x / TILE_SIZE, to_y / TILE_SIZE, [&](int col, int row) {
    stamp_brush(TILE_SIZE * col, TILE_SIZE * row, layer, first_tile, cols, rows);
  });
}
