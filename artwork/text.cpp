/*
 * Sets text in two proportional fonts, pixel by pixel: one from glyphs spelled out as strings in a
 * table, the other from the library's font, rendered one character at a time into a small scratch
 * bitmap and read back. Both go through set_text, which walks the string, hands one callback each
 * glyph's position and asks another for its width, so measuring and drawing advance alike. The
 * centred variants measure first and then draw. The scratch bitmap is shared static state, and its
 * contents last just until the next character is rendered.
 */
#include "text.h"

#include <algorithm>
#include <cstring>

namespace {

// One glyph: rows top to bottom, '#' is ink. All rows of a glyph have the same width.
struct GLYPH {
  const char *rows[SMALL_FONT_HEIGHT];
};

// Entry i is the glyph for character code 32 + i, so order and count matter: 'A' is code 65 and
// sits at index 33. Codes 32 to 126 make the 95 entries. An entry added or dropped in the middle
// would shift the characters after it.
const GLYPH small_glyphs[95] = {
    {{"..", "..", "..", "..", "..", ".."}},                    // space
    {{"#", "#", "#", ".", "#", "."}},                          // !
    {{"#.#", "#.#", "...", "...", "...", "..."}},              // "
    {{".#.#.", "#####", ".#.#.", "#####", ".#.#.", "....."}},  // #
    {{".##", "##.", ".#.", ".##", "##.", "..."}},              // $
    {{"#.#", "..#", ".#.", "#..", "#.#", "..."}},              // %
    {{".#..", "#.#.", ".#..", "#.#.", ".#.#", "...."}},        // &
    {{"#", "#", ".", ".", ".", "."}},                          // '
    {{".#", "#.", "#.", "#.", ".#", ".."}},                    // (
    {{"#.", ".#", ".#", ".#", "#.", ".."}},                    // )
    {{"...", "#.#", ".#.", "#.#", "...", "..."}},              // *
    {{"...", ".#.", "###", ".#.", "...", "..."}},              // +
    {{".", ".", ".", ".", "#", "#"}},                          // ,
    {{"...", "...", "###", "...", "...", "..."}},              // -
    {{".", ".", ".", ".", "#", "."}},                          // .
    {{"..#", "..#", ".#.", "#..", "#..", "..."}},              // /
    {{".##.", "#..#", "#..#", "#..#", ".##.", "...."}},        // 0
    {{".#.", "##.", ".#.", ".#.", "###", "..."}},              // 1
    {{".##.", "#..#", "..#.", ".#..", "####", "...."}},        // 2
    {{"###.", "...#", ".##.", "...#", "###.", "...."}},        // 3
    {{"..#.", ".##.", "#.#.", "####", "..#.", "...."}},        // 4
    {{"####", "#...", "###.", "...#", "###.", "...."}},        // 5
    {{".##.", "#...", "###.", "#..#", ".##.", "...."}},        // 6
    {{"####", "...#", "..#.", ".#..", ".#..", "...."}},        // 7
    {{".##.", "#..#", ".##.", "#..#", ".##.", "...."}},        // 8
    {{".##.", "#..#", ".###", "...#", ".##.", "...."}},        // 9
    {{".", ".", "#", ".", "#", "."}},                          // :
    {{".", ".", "#", ".", "#", "#"}},                          // ;
    {{"..#", ".#.", "#..", ".#.", "..#", "..."}},              // <
    {{"...", "###", "...", "###", "...", "..."}},              // =
    {{"#..", ".#.", "..#", ".#.", "#..", "..."}},              // >
    {{"###", "..#", ".#.", "...", ".#.", "..."}},              // ?
    {{".##.", "#.##", "#.##", "#...", ".##.", "...."}},        // @
    {{".##.", "#..#", "####", "#..#", "#..#", "...."}},        // A
    {{"###.", "#..#", "###.", "#..#", "###.", "...."}},        // B
    {{".###", "#...", "#...", "#...", ".###", "...."}},        // C
    {{"###.", "#..#", "#..#", "#..#", "###.", "...."}},        // D
    {{"####", "#...", "###.", "#...", "####", "...."}},        // E
    {{"####", "#...", "###.", "#...", "#...", "...."}},        // F
    {{".###", "#...", "#.##", "#..#", ".###", "...."}},        // G
    {{"#..#", "#..#", "####", "#..#", "#..#", "...."}},        // H
    {{"###", ".#.", ".#.", ".#.", "###", "..."}},              // I
    {{"..##", "...#", "...#", "#..#", ".##.", "...."}},        // J
    {{"#..#", "#.#.", "##..", "#.#.", "#..#", "...."}},        // K
    {{"#...", "#...", "#...", "#...", "####", "...."}},        // L
    {{"#...#", "##.##", "#.#.#", "#...#", "#...#", "....."}},  // M
    {{"#..#", "##.#", "#.##", "#..#", "#..#", "...."}},        // N
    {{".##.", "#..#", "#..#", "#..#", ".##.", "...."}},        // O
    {{"###.", "#..#", "###.", "#...", "#...", "...."}},        // P
    {{".##.", "#..#", "#..#", "#.#.", ".#.#", "...."}},        // Q
    {{"###.", "#..#", "###.", "#.#.", "#..#", "...."}},        // R
    {{".###", "#...", ".##.", "...#", "###.", "...."}},        // S
    {{"###", ".#.", ".#.", ".#.", ".#.", "..."}},              // T
    {{"#..#", "#..#", "#..#", "#..#", ".##.", "...."}},        // U
    {{"#...#", "#...#", ".#.#.", ".#.#.", "..#..", "....."}},  // V
    {{"#...#", "#...#", "#.#.#", "##.##", "#...#", "....."}},  // W
    {{"#..#", "#..#", ".##.", "#..#", "#..#", "...."}},        // X
    {{"#.#", "#.#", ".#.", ".#.", ".#.", "..."}},              // Y
    {{"####", "...#", ".##.", "#...", "####", "...."}},        // Z
    {{"##", "#.", "#.", "#.", "##", ".."}},                    // [
    {{"#..", "#..", ".#.", "..#", "..#", "..."}},              // backslash
    {{"##", ".#", ".#", ".#", "##", ".."}},                    // ]
    {{".#.", "#.#", "...", "...", "...", "..."}},              // ^
    {{"....", "....", "....", "....", "....", "####"}},        // _
    {{"#.", ".#", "..", "..", "..", ".."}},                    // `
    {{"....", ".###", "#..#", "#..#", ".###", "...."}},        // a
    {{"#...", "###.", "#..#", "#..#", "###.", "...."}},        // b
    {{"...", ".##", "#..", "#..", ".##", "..."}},              // c
    {{"...#", ".###", "#..#", "#..#", ".###", "...."}},        // d
    {{"....", ".##.", "####", "#...", ".###", "...."}},        // e
    {{".##", "#..", "##.", "#..", "#..", "..."}},              // f
    {{"....", ".###", "#..#", ".###", "...#", ".##."}},        // g
    {{"#...", "###.", "#..#", "#..#", "#..#", "...."}},        // h
    {{"#", ".", "#", "#", "#", "."}},                          // i
    {{".#", "..", ".#", ".#", ".#", "#."}},                    // j
    {{"#...", "#..#", "#.#.", "###.", "#..#", "...."}},        // k
    {{"#.", "#.", "#.", "#.", ".#", ".."}},                    // l
    {{".....", "####.", "#.#.#", "#.#.#", "#.#.#", "....."}},  // m
    {{"....", "###.", "#..#", "#..#", "#..#", "...."}},        // n
    {{"....", ".##.", "#..#", "#..#", ".##.", "...."}},        // o
    {{"....", "###.", "#..#", "###.", "#...", "#..."}},        // p
    {{"....", ".###", "#..#", ".###", "...#", "...#"}},        // q
    {{"...", "#.#", "##.", "#..", "#..", "..."}},              // r
    {{"....", ".###", "##..", "..##", "###.", "...."}},        // s
    {{".#.", "###", ".#.", ".#.", ".##", "..."}},              // t
    {{"....", "#..#", "#..#", "#..#", ".###", "...."}},        // u
    {{"...", "#.#", "#.#", "#.#", ".#.", "..."}},              // v
    {{".....", "#...#", "#.#.#", "#.#.#", ".#.#.", "....."}},  // w
    {{"....", "#..#", ".##.", ".##.", "#..#", "...."}},        // x
    {{"....", "#..#", "#..#", ".###", "...#", ".##."}},        // y
    {{"....", "####", "..#.", ".#..", "####", "...."}},        // z
    {{".##", ".#.", "#..", ".#.", ".##", "..."}},              // {
    {{"#", "#", "#", "#", "#", "#"}},                          // |
    {{"##.", ".#.", "..#", ".#.", "##.", "..."}},              // }
    {{"....", ".#.#", "#.#.", "....", "....", "...."}},        // ~
};

const GLYPH &small_glyph(char c) {
  // A code below 32 wraps round to a huge unsigned value, so the single test against 95 catches
  // both ends: a newline (10) and a byte such as 200 both come out as '?'.
  unsigned index = static_cast<unsigned char>(c) - 32u;
  return small_glyphs[index < 95 ? index : '?' - 32];
}

// Row 0 speaks for the whole glyph, which holds because its rows are equally wide: 5 for 'M', 1
// for '!'.
int small_glyph_width(char c) { return static_cast<int>(strlen(small_glyph(c).rows[0])); }

// Measures and draws a proportional run of glyphs; `draw_glyph` may be null to measure only.
template <typename WidthOf, typename DrawGlyph>
int set_text(const char *text, int x, WidthOf width_of, DrawGlyph draw_glyph) {
  int start = x;
  for (const char *p = text; *p; p++) {
    draw_glyph(*p, x);
    x += width_of(*p) + 1;
  }
  // The loop adds a blank column after each glyph, the last one included, and that one is taken
  // off here. "Hi" in the small font has widths 4 and 1, so x goes 0, 5, 7 and the result is 6. An
  // empty string leaves x at start and gives 0, not -1.
  return x > start ? x - start - 1 : 0;
}

// Created on first use by label_glyph_extent or label_glyph and kept for later calls. Until one of
// them has rendered a character it is null.
BITMAP *glyph_scratch = nullptr;

}  // namespace

int small_text_width(const char *text) {
  // The callback that does nothing turns the run into a pure measurement, with the same advances
  // as drawing.
  return set_text(text, 0, small_glyph_width, [](char, int) {});
}

void draw_small_text(BITMAP *bmp, const char *text, int x, int y, int colour) {
  // A '.' writes nothing, so whatever is already in bmp shows between the strokes. That is what
  // lets the text lie over its own shadow.
  set_text(text, x, small_glyph_width, [&](char c, int at) {
    const GLYPH &glyph = small_glyph(c);
    for (int row = 0; row < SMALL_FONT_HEIGHT; row++)
      for (int col = 0; glyph.rows[row][col]; col++)
        if (glyph.rows[row][col] == '#') putpixel(bmp, at + col, y + row, colour);
  });
}

void draw_small_text_centred(BITMAP *bmp, const char *text, int x, int y, int w, int h, int colour, int shadow) {
  // The odd pixel goes to the right: a 21-pixel text in a 40-pixel box starts 9 in and leaves 10.
  // Text wider than the box gives a negative offset and hangs out on both sides.
  int tx = x + (w - small_text_width(text)) / 2;
  // Centring on the 5 capital rows, not on all 6, lets descenders hang below without lifting the
  // line. A 12-pixel box puts the capitals 3 rows down.
  int ty = y + (h - SMALL_CAP_HEIGHT) / 2;
  // The shadow has to go first, or it would cover parts of the letters.
  if (shadow >= 0) draw_small_text(bmp, text, tx + 1, ty + 1, shadow);
  draw_small_text(bmp, text, tx, ty, colour);
}

// The values set at once, 0 and 3, are the answer for a space and for any character that leaves no
// ink.
void label_glyph_extent(int c, int *first, int *width) {
  *first = 0;
  *width = 3;
  if (c == ' ') return;
  if (!glyph_scratch) glyph_scratch = create_bitmap(8, 8);
  clear_to_color(glyph_scratch, 0);
  char one[2] = {static_cast<char>(c), 0};
  // Background -1 leaves the cleared pixels alone, so after this a non-zero pixel is ink and
  // nothing else.
  textout_ex(glyph_scratch, font, one, 0, 0, 1, -1);
  // These start values lie outside the cell on the opposite sides, so the first ink pixel replaces
  // both, and hi staying at -1 means there was no ink. Ink in columns 1 to 6 gives first 1 and
  // width 6.
  int lo = 8, hi = -1;
  for (int x = 0; x < 8; x++)
    for (int y = 0; y < 8; y++)
      if (getpixel(glyph_scratch, x, y)) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
  if (hi >= 0) {
    *first = lo;
    *width = hi - lo + 1;
  }
}

namespace {

// The library's glyphs have doubled vertical strokes; a column that repeats the one
// before it is dropped, which narrows the face enough for "Sprites" and "Pattern" to
// sit inside a 52-pixel button with a margin.
struct LABEL_GLYPH {
  int columns[8];  // source columns kept, left to right
  // Number of entries used in columns, and also the advance without the gap. For a space or a
  // blank glyph it is 3 although no column was kept.
  int width;
};

LABEL_GLYPH label_glyph(int c) {
  LABEL_GLYPH glyph = {{0}, 0};
  if (c == ' ') {
    glyph.width = 3;
    return glyph;
  }
  if (!glyph_scratch) glyph_scratch = create_bitmap(8, 8);
  clear_to_color(glyph_scratch, 0);
  char one[2] = {static_cast<char>(c), 0};
  textout_ex(glyph_scratch, font, one, 0, 0, 1, -1);
  unsigned previous = 0;
  for (int x = 0; x < 8; x++) {
    unsigned bits = 0;
    // Packs the column into a mask with row y in bit y, so two columns can be compared with one
    // test.
    for (int y = 0; y < 8; y++) bits |= (getpixel(glyph_scratch, x, y) ? 1u : 0u) << y;
    // Blank columns are dropped as well, inside a glyph as at its sides. Column masks 0, 7F, 7F,
    // 08, 08, 7F, 7F, 0 keep columns 1, 3 and 5, a width of 3.
    if (bits && bits != previous) glyph.columns[glyph.width++] = x;
    // Updated for blank columns too, so two equal strokes with a gap between them are both kept.
    previous = bits;
  }
  // columns still holds zeros here, and column 0 of a blank glyph has no ink, so drawing these
  // three columns paints nothing.
  if (!glyph.width) glyph.width = 3;
  return glyph;
}

// The cast keeps characters above 127 from becoming negative codes on their way through int.
int label_glyph_width(char c) { return label_glyph(static_cast<unsigned char>(c)).width; }

}  // namespace

int label_text_width(const char *text) {
  return set_text(text, 0, label_glyph_width, [](char, int) {});
}

void draw_label_text(BITMAP *bmp, const char *text, int x, int y, int colour) {
  set_text(text, x, label_glyph_width, [&](char c, int at) {
    LABEL_GLYPH glyph = label_glyph(static_cast<unsigned char>(c));
    // Must come before the clear: label_glyph returns early for a space without creating the
    // scratch bitmap, so in a text that begins with a space the pointer may still be null.
    if (c == ' ') return;
    clear_to_color(glyph_scratch, 0);
    char one[2] = {c, 0};
    textout_ex(glyph_scratch, font, one, 0, 0, 1, -1);
    // Source column columns[i] lands at at + i, which closes the places where columns were
    // dropped.
    for (int i = 0; i < glyph.width; i++)
      for (int row = 0; row < 8; row++)
        if (getpixel(glyph_scratch, glyph.columns[i], row)) putpixel(bmp, at + i, y + row, colour);
  });
}

void draw_label_text_centred(BITMAP *bmp, const char *text, int x, int y, int w, int h, int colour, int shadow) {
  int tx = x + (w - label_text_width(text)) / 2;
  int ty = y + (h - 7) / 2;  // the library's capitals are 7 rows tall
  if (shadow >= 0) draw_label_text(bmp, text, tx + 1, ty + 1, shadow);
  draw_label_text(bmp, text, tx, ty, colour);
}
