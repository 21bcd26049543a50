// The two colour fonts, as grids the dat tool cuts into glyphs: the sheet is
// colour 255, each glyph a box one pixel apart, 0 transparent inside a box.
#include "objects.h"
#include "palette.h"
#include "text.h"
#include "widgets.h"

namespace {

const int FIRST_CHAR = 32, CHAR_COUNT = 95, GLYPHS_PER_ROW = 16;

struct GLYPH_STYLE {
  int height;
  int (*width)(int c);
  void (*draw)(BITMAP *bmp, int c, int x, int y);
};

BITMAP *build_grid(const GLYPH_STYLE &style) {
  int rows = (CHAR_COUNT + GLYPHS_PER_ROW - 1) / GLYPHS_PER_ROW;
  int sheet_w = 1;
  for (int row = 0; row < rows; row++) {
    int w = 1;
    for (int i = row * GLYPHS_PER_ROW; i < (row + 1) * GLYPHS_PER_ROW && i < CHAR_COUNT; i++)
      w += style.width(FIRST_CHAR + i) + 1;
    if (w > sheet_w) sheet_w = w;
  }
  BITMAP *grid = create_bitmap_ex(8, sheet_w, 1 + rows * (style.height + 1));
  clear_to_color(grid, COL_WHITE);
  for (int row = 0; row < rows; row++) {
    int x = 1, y = 1 + row * (style.height + 1);
    for (int i = row * GLYPHS_PER_ROW; i < (row + 1) * GLYPHS_PER_ROW && i < CHAR_COUNT; i++) {
      int c = FIRST_CHAR + i, w = style.width(c);
      rectfill(grid, x, y, x + w - 1, y + style.height - 1, COL_TRANSPARENT);
      style.draw(grid, c, x, y);
      x += w + 1;
    }
  }
  return grid;
}

// Status line: the library's font in white with a dark outline all round, so it
// reads over any map or backdrop.
int status_width(int c) {
  int first, width;
  label_glyph_extent(c, &first, &width);
  return width + 2;
}

void draw_status_glyph(BITMAP *bmp, int c, int x, int y) {
  int first, width;
  label_glyph_extent(c, &first, &width);
  char one[2] = {static_cast<char>(c), 0};
  for (int dy = -1; dy <= 1; dy++)
    for (int dx = -1; dx <= 1; dx++) textout_ex(bmp, font, one, x + 1 - first + dx, y + 1 + dy, COL_INK, -1);
  textout_ex(bmp, font, one, x + 1 - first, y + 1, COL_NEAR_WHITE, -1);
}

// Options numbers: bold 5 x 7 digits lit on the screen's readout windows, with
// a dim glow below right; other characters from the small font.
const char *big_digits[10][7] = {
    {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
    {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."},
};

int number_width(int c) {
  if (c >= '0' && c <= '9') return 7;
  char one[2] = {static_cast<char>(c), 0};
  return small_text_width(one) + 2;
}

void draw_number_glyph(BITMAP *bmp, int c, int x, int y) {
  int lit = shade(RAMP_LCD, 7), glow = shade(RAMP_LCD, 3);
  if (c >= '0' && c <= '9') {
    for (int pass = 1; pass >= 0; pass--)
      for (int row = 0; row < 7; row++)
        for (int col = 0; col < 5; col++)
          if (big_digits[c - '0'][row][col] == '#') putpixel(bmp, x + col + pass, y + row + pass, pass ? glow : lit);
    return;
  }
  char one[2] = {static_cast<char>(c), 0};
  draw_small_text(bmp, one, x + 1, y + 2, glow);
  draw_small_text(bmp, one, x, y + 1, lit);
}

}  // namespace

BITMAP *make_status_font_grid() { return build_grid({10, status_width, draw_status_glyph}); }

BITMAP *make_options_font_grid() { return build_grid({9, number_width, draw_number_glyph}); }
