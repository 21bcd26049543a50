#include "picture/diff_picture.h"

#include <algorithm>

#include "art/colours.h"

namespace {

enum { CELL = TILE_SIZE, LAST = TILE_SIZE - 1 };
// Sprite marks stand inside the four frames, which take the cell's outer four pixels.
enum { MARK_IN = int{LAYER_COUNT}, MARK_OUT = LAST - int{LAYER_COUNT}, CENTRE = TILE_SIZE / 2 };
// The legend: a cell's sample and a word, items side by side, as many rows as they need.
enum { ITEM_W = 88, ROW_H = 20, MARGIN = 2, WORD_X = CELL + 6, WORD_Y = 4 };

const char *const SPRITE_WORDS[] = {"added", "removed", "moved"};
const int KINDS = 3;

struct CHANGE_COLOURS {
  int layers[LAYER_COUNT];
  int sprites[KINDS];  // by SPRITE_CHANGE_KIND
};
const CHANGE_COLOURS SHOWN = {{COL_CHANGED_BACK, COL_CHANGED_FORE, COL_CHANGED_INFO, COL_CHANGED_PROPS},
                              {COL_SPRITE_ADDED, COL_SPRITE_REMOVED, COL_SPRITE_MOVED}};
// The same shapes into the alpha of a picture.
const int OPAQUE = 255;
const CHANGE_COLOURS SOLID = {{OPAQUE, OPAQUE, OPAQUE, OPAQUE}, {OPAQUE, OPAQUE, OPAQUE}};

// Layer `layer`'s frame of a cell `cell` pixels wide at (x, y), as far in as the size allows.
void frame_cell(BITMAP *target, int x, int y, int cell, int layer, int colour) {
  const int in = layer * cell / TILE_SIZE;
  rect(target, x + in, y + in, x + cell - 1 - in, y + cell - 1 - in, colour);
}

void frame_cells_in(BITMAP *target, const RECORD_DIFF &diff, int x, int y, int cell,
                    const int (&colours)[LAYER_COUNT]) {
  for (int layer = 0; layer < LAYER_COUNT; layer++)
    for (const CELL_PLACE &place : diff.cells[layer]) {
      const long long left = x + 1LL * cell * place.col, top = y + 1LL * cell * place.row;
      if (left <= -cell || top <= -cell || left >= target->w || top >= target->h) continue;
      frame_cell(target, int(left), int(top), cell, layer, colours[layer]);
    }
}

void mark_sprite(BITMAP *target, SPRITE_CHANGE_KIND kind, int x, int y, int colour) {
  const int in = MARK_IN, out = MARK_OUT;
  switch (kind) {
    case SPRITE_ADDED:
      rectfill(target, x + in, y + CENTRE - 1, x + out, y + CENTRE, colour);
      rectfill(target, x + CENTRE - 1, y + in, x + CENTRE, y + out, colour);
      break;
    case SPRITE_REMOVED:
      for (int d = 0; d < 2; d++) {
        line(target, x + in + d, y + in, x + out, y + out - d, colour);
        line(target, x + out - d, y + in, x + in, y + out - d, colour);
      }
      break;
    case SPRITE_MOVED:
      rect(target, x + in, y + in, x + out, y + out, colour);
      rect(target, x + in + 1, y + in + 1, x + out - 1, y + out - 1, colour);
      break;
  }
}

// Whether a sprite at (x, y) of the target is on it: a file can put one anywhere an int
// reaches, far past what the drawing functions take.
bool on_target(const BITMAP *target, long long x, long long y) {
  return x > -CELL && y > -CELL && x < target->w && y < target->h;
}

// The frames and marks over a picture of the map from its corner.
void draw_changes(BITMAP *target, const RECORD_DIFF &diff, const CHANGE_COLOURS &colours) {
  frame_cells_in(target, diff, 0, 0, CELL, colours.layers);
  for (const SPRITE_CHANGE &change : diff.sprites) {
    const int colour = colours.sprites[change.kind];
    const long long from_x = change.from_x, from_y = change.from_y, x = change.x, y = change.y;
    const bool from_shown = change.kind != SPRITE_ADDED && on_target(target, from_x, from_y);
    const bool shown = change.kind != SPRITE_REMOVED && on_target(target, x, y);
    if (change.kind == SPRITE_MOVED && from_shown && shown)
      line(target, int(from_x) + CENTRE, int(from_y) + CENTRE, int(x) + CENTRE, int(y) + CENTRE, colour);
    if (from_shown && change.kind == SPRITE_REMOVED) mark_sprite(target, change.kind, int(from_x), int(from_y), colour);
    if (shown) mark_sprite(target, change.kind, int(x), int(y), colour);
  }
}

// The legend's items: a framed cell for each layer, a marked one for each sprite change.
void draw_legend(const PALETTE_PICTURE &picture, int top) {
  rectfill(picture.colours, 0, top, picture.colours->w - 1, picture.colours->h - 1, COL_LEGEND_BAND);
  rectfill(picture.alphas, 0, top, picture.alphas->w - 1, picture.alphas->h - 1, OPAQUE);
  const int per_row = std::max(1, picture.colours->w / ITEM_W);
  for (int item = 0; item < LAYER_COUNT + KINDS; item++) {
    const int x = MARGIN + ITEM_W * (item % per_row), y = top + MARGIN + ROW_H * (item / per_row);
    const bool layer = item < LAYER_COUNT;
    rectfill(picture.colours, x, y, x + LAST, y + LAST, COL_BLACK);
    if (layer)
      frame_cell(picture.colours, x, y, CELL, item, SHOWN.layers[item]);
    else
      mark_sprite(picture.colours, SPRITE_CHANGE_KIND(item - LAYER_COUNT), x, y, SHOWN.sprites[item - LAYER_COUNT]);
    const char *word = layer ? layer_word(item) : SPRITE_WORDS[item - LAYER_COUNT];
    textout_ex(picture.colours, font, word, x + WORD_X, y + WORD_Y, COL_LEGEND_TEXT, -1);
  }
}

}  // namespace

void frame_changed_cells(BITMAP *target, const RECORD_DIFF &diff, int x, int y, int cell) {
  frame_cells_in(target, diff, x, y, cell, SHOWN.layers);
}

void frame_whole_map(BITMAP *target, int x, int y, int cell, int columns, int rows) {
  rect(target, x, y, x + cell * columns - 1, y + cell * rows - 1, SHOWN.layers[LAYER_BACKGROUND]);
  rect(target, x + 1, y + 1, x + cell * columns - 2, y + cell * rows - 2, SHOWN.layers[LAYER_BACKGROUND]);
}

PALETTE_PICTURE diff_picture(const PALETTE_PICTURE &render, const RECORD_DIFF &diff) {
  const int map_w = std::max(CELL * diff.columns, render.colours->w);
  const int map_h = std::max(CELL * diff.rows, render.colours->h);
  const int w = std::max(map_w, ITEM_W + 2 * MARGIN);
  const int per_row = std::max(1, w / ITEM_W), rows = (LAYER_COUNT + KINDS + per_row - 1) / per_row;
  const int h = map_h + ROW_H * rows + 2 * MARGIN;
  PALETTE_PICTURE picture = {create_bitmap(w, h), create_bitmap(w, h), render.palette};
  clear_to_color(picture.colours, COL_BLACK);
  clear_to_color(picture.alphas, 0);
  blit(render.colours, picture.colours, 0, 0, 0, 0, render.colours->w, render.colours->h);
  blit(render.alphas, picture.alphas, 0, 0, 0, 0, render.alphas->w, render.alphas->h);
  set_clip_rect(picture.colours, 0, 0, map_w - 1, map_h - 1);
  set_clip_rect(picture.alphas, 0, 0, map_w - 1, map_h - 1);
  draw_changes(picture.colours, diff, SHOWN);
  draw_changes(picture.alphas, diff, SOLID);
  set_clip_rect(picture.colours, 0, 0, w - 1, h - 1);
  set_clip_rect(picture.alphas, 0, 0, w - 1, h - 1);
  draw_legend(picture, map_h);
  return picture;
}
