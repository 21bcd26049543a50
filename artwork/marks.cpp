// The info marks (object 8) and the graphical-properties marks (object 7): 192 each,
// mark 0 empty. Every mark carries its number, so all are told apart, and each row of
// sixteen has its own colour. They are drawn half-transparent over the map, so the
// shapes are bold and the numbers outlined.
#include <cstdio>

#include "objects.h"
#include "palette.h"
#include "text.h"
#include "widgets.h"

namespace {

const RAMP row_ramps[12] = {{COL_GOLD, 8},    {COL_BRICK, 8}, {COL_GRASS, 8}, {COL_WATER, 8},
                            {COL_CRYSTAL, 8}, {COL_ICE, 8},   {COL_EARTH, 8}, {COL_STEEL, 8},
                            RAMP_SIGNAL,      RAMP_MAGENTA,   RAMP_LCD,       {COL_WOOD, 8}};

const int CONVERT_MARK = 191;

void outlined_number(BITMAP *cell, int n, int y) {
  char text[4];
  snprintf(text, sizeof text, "%d", n);
  int w = small_text_width(text), x = (16 - w) / 2;
  for (int dy = -1; dy <= 1; dy++)
    for (int dx = -1; dx <= 1; dx++) draw_small_text(cell, text, x + dx, y + dy, COL_INK);
  draw_small_text(cell, text, x, y, COL_WHITE);
}

// Info marks: a filled, rounded badge.
void info_mark(BITMAP *cell, int n) {
  RAMP r = row_ramps[n / 16];
  rectfill(cell, 1, 2, 14, 13, shade(r, 4));
  rectfill(cell, 2, 1, 13, 14, shade(r, 4));
  hline(cell, 2, 1, 13, shade(r, 6));
  vline(cell, 1, 2, 13, shade(r, 6));
  hline(cell, 2, 14, 13, shade(r, 2));
  vline(cell, 14, 2, 13, shade(r, 2));
  outlined_number(cell, n, 5);
}

// The conversion mark must stand out from every other mark: warning stripes.
void convert_mark(BITMAP *cell) {
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) putpixel(cell, x, y, ((x + y) / 3) % 2 ? COL_MAGENTA + 5 : 158);
  rect(cell, 0, 0, 15, 15, COL_INK);
  rectfill(cell, 3, 4, 12, 11, COL_INK);
  // Two arrows swapping places: a layer copied across.
  hline(cell, 4, 6, 10, COL_WHITE);
  putpixel(cell, 10, 5, COL_WHITE);
  putpixel(cell, 10, 7, COL_WHITE);
  hline(cell, 5, 9, 11, COL_WHITE);
  putpixel(cell, 5, 8, COL_WHITE);
  putpixel(cell, 5, 10, COL_WHITE);
}

// Graphical-properties marks: a heavy open frame with the number inside.
void props_mark(BITMAP *cell, int n) {
  RAMP r = row_ramps[n / 16];
  rect(cell, 0, 0, 15, 15, COL_INK);
  rect(cell, 1, 1, 14, 14, shade(r, 5));
  rect(cell, 2, 2, 13, 13, shade(r, 4));
  rect(cell, 3, 3, 12, 12, COL_INK);
  // Corner ticks on the odd marks, so neighbours differ at a glance too.
  if (n % 2) {
    rectfill(cell, 1, 1, 4, 4, shade(r, 6));
    rectfill(cell, 11, 11, 14, 14, shade(r, 6));
  }
  outlined_number(cell, n, 6);
}

void info_or_convert_mark(BITMAP *cell, int n) {
  if (n == CONVERT_MARK)
    convert_mark(cell);
  else
    info_mark(cell, n);
}

}  // namespace

BITMAP *make_info_marks() { return draw_cell_sheet(1, info_or_convert_mark); }

BITMAP *make_props_marks() { return draw_cell_sheet(1, props_mark); }
