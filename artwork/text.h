// Text for the artwork: a small pixel font of our own for 7-pixel labels, and the
// library's 8x8 font set proportionally for button labels.
#pragma once
#include <allegro.h>

const int SMALL_FONT_HEIGHT = 6;  // 5 rows above the baseline, 1 for descenders
const int SMALL_CAP_HEIGHT = 5;

// Width in pixels of `text` in the small font (no trailing gap).
int small_text_width(const char *text);
void draw_small_text(BITMAP *bmp, const char *text, int x, int y, int colour);
// Centred in the box (x, y, w, h) on the capital height, with a one-pixel shadow
// below right when `shadow` is not negative.
void draw_small_text_centred(BITMAP *bmp, const char *text, int x, int y, int w, int h, int colour, int shadow);

// Button labels: the library's 8x8 font narrowed (doubled strokes made single) and set
// one pixel apart.
int label_text_width(const char *text);
void draw_label_text(BITMAP *bmp, const char *text, int x, int y, int colour);
void draw_label_text_centred(BITMAP *bmp, const char *text, int x, int y, int w, int h, int colour, int shadow);
// Ink columns of one character of the library's font as it is: first column and width.
void label_glyph_extent(int c, int *first, int *width);
