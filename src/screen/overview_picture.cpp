#include "screen/overview_picture.h"

#include <algorithm>
#include <cstring>

#include "art/artwork.h"
#include "art/colours.h"
#include "art/reduced_looks.h"
#include "art/strips.h"
#include "map/map_data.h"
#include "screen/view.h"

namespace {

const char *const overview_status = "Overview: click a place to view it, Tab or Escape to go back. . .";

// A sprite's look is the cell's size, but never so small that a sprite is lost among the
// tiles; it is centred on the sprite's place.
enum { SMALLEST_SPRITE_LOOK = 4 };
int sprite_look_size(int cell) { return std::max(cell, static_cast<int>(SMALLEST_SPRITE_LOOK)); }

// A size x size look from (look_x, look_y) of `looks` to (x, y) of `target`, both memory
// bitmaps and both areas inside them: tens of thousands a picture, too many for the
// library's per-call clipping.
void copy_look(BITMAP *looks, int look_x, int look_y, BITMAP *target, int x, int y, int size, bool masked) {
  for (int j = 0; j < size; j++) {
    const unsigned char *from = looks->line[look_y + j] + look_x;
    unsigned char *to = target->line[y + j] + x;
    if (!masked) {
      memcpy(to, from, static_cast<size_t>(size));
      continue;
    }
    for (int i = 0; i < size; i++)
      if (from[i] != 0) to[i] = from[i];
  }
}

// Every cell of a tile layer that has a look; a background cell with no tile is left to the
// picture, as the view leaves it.
void draw_tile_layer(BITMAP *target, const OVERVIEW_FIT &fit, const MAP_DATA &map,
                     const int16_t (&layer)[MAP_COLUMNS][MAP_ROWS], bool background) {
  BITMAP *looks = reduced_tile_strip(fit.cell);
  const int tiles = looks->w / fit.cell;
  for (int col = 0; col < map.columns; col++)
    for (int row = 0; row < map.rows; row++) {
      int tile = layer[col][row];
      bool masked = !background || background_drawn_masked(map.props[col][row]);
      // Tile 0 is drawn only as a masked background tile; a value past the strip has no look.
      bool drawn = tile > 0 || (tile == 0 && background && masked);
      if (!drawn || tile >= tiles) continue;
      copy_look(looks, fit.cell * tile, 0, target, fit.x + fit.cell * col, fit.y + fit.cell * row, fit.cell, masked);
    }
}

void draw_sprite_look(BITMAP *target, const OVERVIEW_FIT &fit, int code, int map_x, int map_y) {
  const int size = sprite_look_size(fit.cell);
  // A loaded file may place a sprite anywhere an int reaches: only those near the picture are drawn.
  long long x = fit.x + static_cast<long long>(map_x) * fit.cell / TILE_SIZE + (fit.cell - size) / 2;
  long long y = fit.y + static_cast<long long>(map_y) * fit.cell / TILE_SIZE + (fit.cell - size) / 2;
  if (x <= fit.x - size || y <= fit.y - size || x >= fit.x + fit.w || y >= fit.y + fit.h) return;
  masked_blit(reduced_sprite_sheet(size), target, size * (code % SHEET_COLUMNS), size * (code / SHEET_COLUMNS),
              static_cast<int>(x), static_cast<int>(y), size, size);
}

// The player start and every sprite, as the view draws them, inside the picture only.
void draw_sprite_looks(BITMAP *target, const OVERVIEW_FIT &fit, const MAP_DATA &map) {
  set_clip_rect(target, fit.x, fit.y, fit.x + fit.w - 1, fit.y + fit.h - 1);
  draw_sprite_look(target, fit, 0, map.sprites[0].x, map.sprites[0].y);
  for (int slot = 1; slot < SPRITE_SLOTS; slot++) {
    const SPRITE_SLOT &sprite = map.sprites[slot];
    if (sprite.code > 0) draw_sprite_look(target, fit, sprite.code, sprite.x, sprite.y);
  }
  set_clip_rect(target, 0, 0, target->w - 1, target->h - 1);
}

void draw_view_outline(BITMAP *target, const OVERVIEW_FIT &fit) {
  SCREEN_BOX box = overview_view_box(fit, view_x, view_y, screen_w, screen_h);
  rect(target, box.x1 - 1, box.y1 - 1, box.x2 + 1, box.y2 + 1, COL_VIEW_OUTLINE_EDGE);
  rect(target, box.x1, box.y1, box.x2, box.y2, COL_VIEW_OUTLINE);
}

}  // namespace

OVERVIEW_FIT overview_fit(int columns, int rows, int screen_w, int screen_h) {
  int cell = std::min(screen_w / std::max(columns, 1), screen_h / std::max(rows, 1));
  cell = std::max(1, std::min(cell, static_cast<int>(TILE_SIZE)));
  int w = cell * columns, h = cell * rows;
  return {cell, (screen_w - w) / 2, (screen_h - h) / 2, w, h};
}

MAP_POINT overview_map_point(const OVERVIEW_FIT &fit, int x, int y) {
  // Screen pixel p of the picture stands for map pixels p 16 / cell to (p + 1) 16 / cell.
  auto middle = [&](int p) {
    int twice = TILE_SIZE * (2 * p + 1);
    return twice >= 0 ? twice / (2 * fit.cell) : -((-twice + 2 * fit.cell - 1) / (2 * fit.cell));
  };
  return {middle(x - fit.x), middle(y - fit.y)};
}

SCREEN_BOX overview_view_box(const OVERVIEW_FIT &fit, int view_x, int view_y, int screen_w, int screen_h) {
  auto on_picture = [&](int map_pixel, int origin, int size) {
    return std::max(origin, std::min(origin + map_pixel * fit.cell / TILE_SIZE, origin + size - 1));
  };
  return {on_picture(view_x, fit.x, fit.w), on_picture(view_y, fit.y, fit.h),
          on_picture(view_x + screen_w, fit.x, fit.w + 1) - 1, on_picture(view_y + screen_h, fit.y, fit.h + 1) - 1};
}

void draw_map_overview(BITMAP *target, const OVERVIEW_FIT &fit, const MAP_DATA &map, BITMAP *background) {
  clear_to_color(target, COL_BLACK);
  // A file may hold a map of no columns or no rows: nothing of it to show.
  if (fit.w <= 0 || fit.h <= 0) return;
  stretch_blit(background, target, 0, 0, background->w, background->h, fit.x, fit.y, fit.w, fit.h);
  draw_tile_layer(target, fit, map, map.background, true);
  draw_sprite_looks(target, fit, map);
  draw_tile_layer(target, fit, map, map.foreground, false);
}

void draw_overview(BITMAP *target, const OVERVIEW_FIT &fit) {
  draw_map_overview(target, fit, map_data, current_background);
  if (fit.w > 0 && fit.h > 0) draw_view_outline(target, fit);
  textout_ex(target, art_font(ART_STATUS_FONT), overview_status, 0, 0, -1, -1);
}
