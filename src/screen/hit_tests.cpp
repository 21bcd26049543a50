#include "screen/hit_tests.h"

#include <allegro.h>

#include "map/map_data.h"
#include "platform/input.h"
#include "screen/view.h"

// Design x times 1/320, then times the screen size, each product rounded to a double: the
// options screen's rectangles depend on it (three 200-pixel results come out one below
// the plain quotient).
int design_x(int x) { return static_cast<int>(x * 0.003125 * screen_w); }
int design_y(int y) { return static_cast<int>(y * 0.005 * screen_h); }

bool point_in(int x, int y, int x1, int y1, int x2, int y2) { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }

bool pointer_in(int x1, int y1, int x2, int y2) { return point_in(pass_input.x, pass_input.y, x1, y1, x2, y2); }

bool pointer_down_in(int x1, int y1, int x2, int y2) { return button_held(LEFT) && pointer_in(x1, y1, x2, y2); }

bool pointer_in_design(int x1, int y1, int x2, int y2) {
  return pointer_in(design_x(x1), design_y(y1), design_x(x2), design_y(y2));
}

bool pointer_down_in_design(int x1, int y1, int x2, int y2) {
  return pointer_down_in(design_x(x1), design_y(y1), design_x(x2), design_y(y2));
}

MAP_CELL pointer_cell() { return {(pass_input.x + view_x) / TILE_SIZE, (pass_input.y + view_y) / TILE_SIZE}; }

bool cursor_follows_pointer(MAP_CELL &last) {
  MAP_CELL cell = pointer_cell();
  cursor_col = cell.col;
  cursor_row = cell.row;
  if (cell.col == last.col && cell.row == last.row) return false;
  last = cell;
  return true;
}
