// The cells a paint stroke passes between two pointer samples, so a fast stroke leaves no gap,
// and the stretches of its path that lie off what it may not paint through.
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

// Calls visit(from_x, from_y, to_x, to_y) for each stretch of the line from point (x0, y0)
// to point (x1, y1), walked one point at a time as above, whose points are all open
// (blocked(x, y) false), from the first stretch to the last: the line broken wherever it
// crosses what is blocked. A stretch of one point has equal ends; a line that is all
// blocked visits nothing.
template <typename Blocked, typename Visit>
void for_each_open_stretch(int x0, int y0, int x1, int y1, Blocked blocked, Visit visit) {
  bool open = false;
  int from_x = 0, from_y = 0, to_x = 0, to_y = 0;
  for_each_cell_on_line(x0, y0, x1, y1, [&](int x, int y) {
    if (blocked(x, y)) {
      if (open) visit(from_x, from_y, to_x, to_y);
      open = false;
      return;
    }
    if (!open) from_x = x, from_y = y, open = true;
    to_x = x;
    to_y = y;
  });
  if (open) visit(from_x, from_y, to_x, to_y);
}
