// Rectangle hit tests on the pointer, in screen pixels or in the 320 x 200 design
// coordinates of the options screen. Every rectangle includes both corners.
#pragma once

int design_x(int x);
int design_y(int y);

bool point_in(int x, int y, int x1, int y1, int x2, int y2);  // the screen point (x, y)
bool pointer_in(int x1, int y1, int x2, int y2);
bool pointer_down_in(int x1, int y1, int x2, int y2);
bool pointer_in_design(int x1, int y1, int x2, int y2);
bool pointer_down_in_design(int x1, int y1, int x2, int y2);

// A map cell; (-1, -1) before the pointer was seen over the map.
struct MAP_CELL {
  int col, row;
};

// The map cell under the pointer in the current view.
MAP_CELL pointer_cell();

// Puts cursor_col and cursor_row on the pointer's cell; true when that is another cell
// than `last`, which then becomes it.
bool cursor_follows_pointer(MAP_CELL &last);
