/*
 * Keeps the current brush in globals that a reset or a pick overwrites.
 */
#include "screen/brush_choice.h"

#include "map/map_data.h"

unsigned char edit_layer;
int current_tile;
signed char brush_cols, brush_rows;

void reset_brush() {
  edit_layer = LAYER_BACKGROUND;
  current_tile = 0;
  brush_cols = brush_rows = 0;
}

bool pick_from_map(const MAP_DATA &map, int layer, int col, int row) {
  // Cells count from 0: with 10 columns, column 9 passes and 10 is refused.
  if (col < 0 || row < 0 || col >= map.columns || row >= map.rows) return false;
  current_tile = layer_cell(map, layer, col, row);
  brush_cols = brush_rows = 0;
  return true;
}
