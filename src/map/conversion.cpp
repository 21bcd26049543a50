/*
 * Scans the full grid, not just the map's columns and rows, so marked cells beyond them convert
 * too.
 */
#include "map/conversion.h"

void convert_marked_cells(MAP_DATA &map, int source_layer, int destination_layer) {
  for (int col = 0; col < MAP_COLUMNS; col++)
    for (int row = 0; row < MAP_ROWS; row++)
      if (map.info[col][row] == CONVERT_MARK)
        put_layer_cell(map, destination_layer, col, row, layer_cell(map, source_layer, col, row));
}
