// The cells a paint stroke passes between two pointer samples, so a fast stroke leaves no gap.
#pragma once
#include <cstdlib>

// Calls visit(col, row) for every cell of the line from cell (col0, row0) to cell (col1, row1),
// both ends included, each cell once, in order from the first: the line steps one cell
// at a time along its longer axis and sideways where the exact line crosses half a cell.
template <typename Visit>
void for_each_cell_on_line(int col0, int row0, int col1, int row1, Visit visit) {
  const int span_cols = std::abs(col1 - col0), span_rows = -std::abs(row1 - row0);
  const int step_col = col0 < col1 ? 1 : -1, step_row = row0 < row1 ? 1 : -1;
  int error = span_cols + span_rows;
  for (;;) {
    visit(col0, row0);
    if (col0 == col1 && row0 == row1) return;
    const int twice = 2 * error;
    if (twice >= span_rows) {
      error += span_rows;
      col0 += step_col;
    }
    if (twice <= span_cols) {
      error += span_cols;
      row0 += step_row;
    }
  }
}
