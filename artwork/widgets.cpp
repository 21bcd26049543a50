/*
 * Paints shaded controls pixel by pixel into a bitmap the caller supplies, and builds whole sheets
 * of cells through a callback. Colours come from a ramp by step number: the gradient asks the
 * dither for each pixel, the bevel lays edges over a gradient, and the button puts its label over
 * a bevel. Nothing is kept between calls.
 */
#include "widgets.h"

#include <cmath>

#include "art/layout.h"
#include "palette.h"
#include "text.h"

namespace {

const int bayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

}  // namespace

// The parameter hides the function of the same name, so the call needs the leading ::.
int shade(RAMP ramp, int step) { return ::ramp(ramp.base, ramp.steps, step); }

int dither(RAMP ramp, double level, int x, int y) {
  if (level < 0) level = 0;
  // At the top level the fraction is 0, below every threshold, so low + 1 never passes the last
  // step.
  if (level > ramp.steps - 1) level = ramp.steps - 1;
  int low = static_cast<int>(std::floor(level));
  double fraction = level - low;
  // Thresholds run from 0.5/16 to 15.5/16. Level 3.25 beats four of the sixteen, so a quarter of
  // the pixels take step 4 and the rest step 3.
  double threshold = (bayer4[y & 3][x & 3] + 0.5) / 16.0;
  return shade(ramp, fraction > threshold ? low + 1 : low);
}

void fill_gradient(BITMAP *bmp, int x, int y, int w, int h, RAMP ramp, double top, double bottom) {
  for (int j = 0; j < h; j++) {
    // A single row takes the top level, which avoids dividing by zero.
    double level = h > 1 ? top + (bottom - top) * j / (h - 1) : top;
    for (int i = 0; i < w; i++) putpixel(bmp, x + i, y + j, dither(ramp, level, x + i, y + j));
  }
}

void draw_bevel(BITMAP *bmp, int x, int y, int w, int h, RAMP ramp, bool pressed) {
  // With 10 steps the face runs from 5 down to 3 when raised, and from 2 up to 3 when pressed.
  int top_step = ramp.steps * 55 / 100, bottom_step = ramp.steps * 35 / 100;
  if (pressed) {
    top_step = ramp.steps * 22 / 100;
    bottom_step = ramp.steps * 32 / 100;
  }
  fill_gradient(bmp, x + 1, y + 1, w - 2, h - 2, ramp, top_step, bottom_step);
  int light = shade(ramp, ramp.steps - 2), dark = shade(ramp, 1);
  int near_light = shade(ramp, top_step + 2), near_dark = shade(ramp, bottom_step - 1);
  if (pressed) {
    hline(bmp, x + 1, y + 1, x + w - 2, dark);
    vline(bmp, x + 1, y + 1, y + h - 2, dark);
  } else {
    hline(bmp, x + 1, y + 1, x + w - 2, light);
    vline(bmp, x + 1, y + 1, y + h - 2, light);
    hline(bmp, x + 2, y + 2, x + w - 3, near_light);
    hline(bmp, x + 2, y + h - 2, x + w - 2, dark);
    vline(bmp, x + w - 2, y + 2, y + h - 2, dark);
    hline(bmp, x + 2, y + h - 3, x + w - 3, near_dark);
  }
  rect(bmp, x, y, x + w - 1, y + h - 1, COL_INK);
}

void draw_button(BITMAP *bmp, int x, int y, int w, int h, const char *label, RAMP ramp, bool pressed) {
  draw_bevel(bmp, x, y, w, h, ramp, pressed);
  int offset = pressed ? 1 : 0;
  int text = pressed ? shade(RAMP_PAPER, PAPER_STEPS - 2) : COL_UI_TEXT;
  draw_label_text_centred(bmp, label, x + offset, y + offset, w, h, text, COL_INK);
}

void draw_inset(BITMAP *bmp, int x, int y, int w, int h, int face, int edge_dark, int edge_light) {
  rectfill(bmp, x, y, x + w - 1, y + h - 1, face);
  hline(bmp, x, y, x + w - 1, edge_dark);
  vline(bmp, x, y, y + h - 1, edge_dark);
  // Starting one pixel in leaves the bottom-left corner dark.
  hline(bmp, x + 1, y + h - 1, x + w - 1, edge_light);
  vline(bmp, x + w - 1, y + 1, y + h - 1, edge_light);
}

void draw_lamp(BITMAP *bmp, int cx, int cy, RAMP ramp, bool lit) {
  for (int dy = -3; dy <= 3; dy++)
    for (int dx = -3; dx <= 3; dx++) {
      // The half-pixel offset centres the disc on a pixel corner, so it spans cx - 3 to cx + 2;
      // offset 3 is always too far out.
      double d = std::sqrt((dx + 0.5) * (dx + 0.5) + (dy + 0.5) * (dy + 0.5));
      if (d > 3.2) continue;
      int colour;
      if (d > 2.4)
        colour = COL_INK;
      else if (lit)
        colour = shade(ramp, static_cast<int>(ramp.steps - 1 - d * 1.6 + (dx + dy < -1 ? 1 : 0)));
      else
        colour = shade(ramp, dx + dy < -1 ? 2 : 1);
      putpixel(bmp, cx + dx, cy + dy, colour);
    }
}

BITMAP *draw_cell_sheet(int first, void (*draw_cell)(BITMAP *cell, int n)) {
  BITMAP *sheet = create_bitmap_ex(8, SHEET_W, SHEET_H);
  clear_to_color(sheet, COL_TRANSPARENT);
  for (int n = first; n < SHEET_COLUMNS * SHEET_ROWS; n++) {
    // A sub-bitmap shares the sheet's memory, so the callback draws from (0, 0) straight into the
    // sheet, and destroying the cell keeps the pixels.
    BITMAP *cell = create_sub_bitmap(sheet, TILE_SIZE * (n % SHEET_COLUMNS), TILE_SIZE * (n / SHEET_COLUMNS), TILE_SIZE,
                                     TILE_SIZE);
    draw_cell(cell, n);
    destroy_bitmap(cell);
  }
  return sheet;
}
