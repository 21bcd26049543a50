// The fill as first designed, kept plainly as the reference the fast fills must match:
// marks written into the layer and whole-map sweeps until no mark is left. It needs a map
// holding no mark value and a written value other than the fill mark, or it never ends.
#pragma once
#include "map/map_data.h"

template <typename Cell>
void reference_sweep(Cell (*cells)[MAP_ROWS], int columns, int rows, int col, int row, Cell written) {
  const Cell fill_mark = static_cast<Cell>(0xFFFF);
  const Cell old = cells[col][row];
  cells[col][row] = fill_mark;
  bool found_mark = true;
  while (found_mark) {
    found_mark = false;
    for (int c = 0; c < columns; c++)
      for (int r = 0; r < rows; r++) {
        if (cells[c][r] != fill_mark) continue;
        cells[c][r] = written;
        if (c > 0 && cells[c - 1][r] == old) cells[c - 1][r] = fill_mark;
        if (c < columns - 1 && cells[c + 1][r] == old) cells[c + 1][r] = fill_mark;
        if (r > 0 && cells[c][r - 1] == old) cells[c][r - 1] = fill_mark;
        if (r < rows - 1 && cells[c][r + 1] == old) cells[c][r + 1] = fill_mark;
        found_mark = true;
      }
  }
}

template <typename Cell>
void reference_flood_fill(Cell (*cells)[MAP_ROWS], int columns, int rows, int col, int row, int value) {
  if (col >= columns || row >= rows) return;
  reference_sweep(cells, columns, rows, col, row, static_cast<Cell>(value));
}

// On a 16-bit tile layer: the region turned into the pattern mark, then one pass laying the brush.
inline void reference_patterned_fill(int16_t (*cells)[MAP_ROWS], int columns, int rows, int col0, int row0,
                                     int first_tile, int brush_cols, int brush_rows) {
  if (col0 >= columns || row0 >= rows) return;
  const int16_t pattern_mark = static_cast<int16_t>(0xFD66);
  reference_sweep(cells, columns, rows, col0, row0, pattern_mark);
  for (int c = 0; c < columns; c++)
    for (int r = 0; r < rows; r++)
      if (cells[c][r] == pattern_mark)
        cells[c][r] = static_cast<int16_t>(first_tile + ((c - col0) % brush_cols + brush_cols) % brush_cols +
                                           16 * (((r - row0) % brush_rows + brush_rows) % brush_rows));
}
