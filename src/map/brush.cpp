/*
 * Lays brush tiles either by stamping, where the brush starts afresh at each cell the stroke
 * passes, or by filling a rectangle, where the pattern stays fixed to one anchor cell.
 */
#include "map/brush.h"

#include <algorithm>

#include "map/map_data.h"
#include "map/stroke_line.h"

void stamp_brush(int map_x, int map_y, int layer, int first_tile, int cols, int rows) {
  set_cell(map_x, map_y, layer, first_tile);
  if (cols > 0 || rows > 0)
    for (int i = 0; i < cols; i++)
      for (int j = 0; j < rows; j++)
        set_cell(map_x + TILE_SIZE * i, map_y + TILE_SIZE * j, layer, first_tile + i + SHEET_COLUMNS * j);
}

void stamp_brush_line(int from_x, int from_y, int to_x, int to_y, int layer, int first_tile, int cols, int rows) {
  for_each_cell_on_line(
      from_x / TILE_SIZE, from_y / TILE_SIZE, to_x / TILE_SIZE, to_y / TILE_SIZE,
      [&](int col, int row) { stamp_brush(TILE_SIZE * col, TILE_SIZE * row, layer, first_tile, cols, rows); });
}

// Remainder from 0 to n - 1, also for negative a.
static int remainder_of(int a, int n) {
  // In C++ the remainder takes the sign of a: -1 % 3 is -1, and adding 3 gives 2.
  int m = a % n;
  return m < 0 ? m + n : m;
}

// With first_tile 20 and a 3 x 2 brush, dc -1 and dr 3 give 20 + 2 + 16 = 38.
int brush_pattern_tile(int first_tile, int cols, int rows, int dc, int dr) {
  // The brush is never narrower than one tile; a size of 0 lays one tile, never divides by 0.
  return first_tile + remainder_of(dc, std::max(cols, 1)) + SHEET_COLUMNS * remainder_of(dr, std::max(rows, 1));
}

void paint_rectangle(MAP_DATA &map, int layer, int col0, int row0, int col1, int row1, int first_tile, int cols,
                     int rows) {
  // Only the loop bounds are clamped; the pattern still counts from the unclamped col0, so with
  // col0 at -2 column 0 takes brush offset 2. A rectangle wholly off the grid leaves first above
  // last and paints nothing.
  const int first_col = std::max(std::min(col0, col1), 0), last_col = std::min(std::max(col0, col1), MAP_COLUMNS - 1);
  const int first_row = std::max(std::min(row0, row1), 0), last_row = std::min(std::max(row0, row1), MAP_ROWS - 1);
  for (int col = first_col; col <= last_col; col++)
    for (int row = first_row; row <= last_row; row++)
      put_layer_cell(map, layer, col, row, brush_pattern_tile(first_tile, cols, rows, col - col0, row - row0));
}
