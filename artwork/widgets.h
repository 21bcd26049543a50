// Shared drawing: dithered shading, bevelled buttons and panels.
#pragma once
#include <allegro.h>

// A run of palette entries from dark to light.
struct RAMP {
  int base;
  int steps;
};

// Colour of ramp position `level` (0 .. steps - 1, fractional) at pixel (x, y),
// ordered-dithered between the two nearest entries.
int dither(RAMP ramp, double level, int x, int y);
int shade(RAMP ramp, int step);

// Vertical gradient from level `top` to level `bottom`.
void fill_gradient(BITMAP *bmp, int x, int y, int w, int h, RAMP ramp, double top, double bottom);

// A raised (or, pressed, sunken) block with a dark outline, light top-left and dark
// bottom-right edges and a shaded face.
void draw_bevel(BITMAP *bmp, int x, int y, int w, int h, RAMP ramp, bool pressed);

// A 52 x 16 style button: bevel plus a centred label in the library's font.
void draw_button(BITMAP *bmp, int x, int y, int w, int h, const char *label, RAMP ramp, bool pressed);

// A sunken field: dark outer edge, flat face.
void draw_inset(BITMAP *bmp, int x, int y, int w, int h, int face, int edge_dark, int edge_light);

// A lamp of radius 2.5 at (cx, cy): lit or dark.
void draw_lamp(BITMAP *bmp, int cx, int cy, RAMP ramp, bool lit);

// A sheet of SHEET_W x SHEET_H (art/layout.h), cell n at (16 (n mod 16), 16 (n div 16)),
// each drawn by `draw_cell` from n = first on; the cells before stay empty.
BITMAP *draw_cell_sheet(int first, void (*draw_cell)(BITMAP *cell, int n));

const RAMP RAMP_SLATE = {112, 10};
const RAMP RAMP_PAPER = {123, 10};
const RAMP RAMP_LCD = {134, 8};
const RAMP RAMP_SIGNAL = {142, 8};
const RAMP RAMP_MAGENTA = {150, 8};
const RAMP RAMP_GREY = {1, 14};
const RAMP RAMP_RAIN = {16, 16};
