#include "screen/renderer.h"

#include <allegro.h>

#include <cstdio>

#include "art/artwork.h"
#include "art/colours.h"
#include "art/strips.h"
#include "map/brush.h"
#include "map/map_data.h"
#include "screen/cell_copy.h"
#include "screen/kept_scene.h"
#include "screen/toolbar.h"
#include "screen/view.h"

namespace {

// Offset of the parallax background for a scroll offset: it spans its whole size over
// the map's scroll range, so it moves more slowly than the map.
int parallax_offset(int background_size, int screen_size, int map_size, int view) {
  if (background_size == screen_size || map_size <= screen_size) return 0;
  return static_cast<int>(static_cast<double>(background_size - screen_size) / (map_size - screen_size) * view);
}

// A background smaller than the screen is stretched over it; cells with no tile show the
// same stretched picture. It is stretched again only when the picture or the mode changed.
BITMAP *stretched_background() {
  static BITMAP *stretched, *stretched_from;
  if (stretched && stretched->w == screen_w && stretched->h == screen_h && stretched_from == current_background)
    return stretched;
  if (!stretched || stretched->w != screen_w || stretched->h != screen_h) {
    if (stretched) destroy_bitmap(stretched);
    stretched = create_bitmap(screen_w, screen_h);
  }
  stretch_blit(current_background, stretched, 0, 0, current_background->w, current_background->h, 0, 0, screen_w,
               screen_h);
  stretched_from = current_background;
  return stretched;
}

bool inside_map(int col, int row) { return col < map_data.columns && row < map_data.rows; }

void draw_weather() {
  if (map_data.weather == 1) {
    for (auto &p : weather_particles) putpixel(back_buffer, static_cast<int>(p[0]), static_cast<int>(p[1]), COL_SNOW);
  } else if (map_data.weather == 2) {
    for (auto &p : weather_particles) {
      int x = static_cast<int>(p[0]), y = static_cast<int>(p[1]);
      putpixel(back_buffer, x, y, COL_RAIN_STREAK);
      putpixel(back_buffer, x, y - 1, COL_RAIN_STREAK + 2);
      putpixel(back_buffer, x + 1, y - 2, COL_RAIN_STREAK + 4);
      putpixel(back_buffer, x + 1, y - 3, COL_RAIN_STREAK + 6);
    }
  }
}

// Cells with no tile show the picture, when there is one.
void draw_background_layer(const VisibleGrid &g, BITMAP *picture, int picture_x, int picture_y) {
  for (int i = 0; i < g.cols; i++) {
    for (int j = 0; j < g.rows; j++) {
      int col = g.col0 + i, row = g.row0 + j;
      int x = 16 * i - g.x_off, y = 16 * j - g.y_off;
      if (!inside_map(col, row)) {
        rectfill(back_buffer, x, y, x + 15, y + 15, COL_BLACK);
        continue;
      }
      int tile = map_data.background[col][row];
      int props = map_data.props[col][row];
      if (props == 1 || props == 3) {
        copy_cell(tile_strip, 16 * tile, 0, back_buffer, x, y, CELL_MASKED);
      } else if (tile != 0) {
        copy_cell(tile_strip, 16 * tile, 0, back_buffer, x, y, CELL_OPAQUE);
      } else if (picture) {
        copy_cell(picture, x + picture_x, y + picture_y, back_buffer, x, y, CELL_OPAQUE);
      }
    }
  }
}

void draw_sprite_icon(int code, int map_x, int map_y) {
  // A loaded file may place a sprite anywhere an int reaches; only those near the screen
  // are drawn, which also keeps the subtraction from overflowing.
  long long x = static_cast<long long>(map_x) - view_x, y = static_cast<long long>(map_y) - view_y;
  if (x <= -16 || y <= -16 || x >= screen_w || y >= screen_h) return;
  copy_cell(art_bitmap(ART_SPRITES), 16 * (code % 16), 16 * (code / 16), back_buffer, static_cast<int>(x),
            static_cast<int>(y), CELL_MASKED);
}

void draw_sprites() {
  draw_sprite_icon(0, map_data.sprites[0].x, map_data.sprites[0].y);
  for (int slot = 1; slot < SPRITE_SLOTS; slot++) {
    const SPRITE_SLOT &sprite = map_data.sprites[slot];
    if (sprite.code > 0) draw_sprite_icon(sprite.code, sprite.x, sprite.y);
  }
}

void draw_foreground_layer(const VisibleGrid &g) {
  for (int i = 0; i < g.cols; i++) {
    for (int j = 0; j < g.rows; j++) {
      int col = g.col0 + i, row = g.row0 + j;
      if (!inside_map(col, row)) continue;
      int tile = map_data.foreground[col][row];
      if (tile != 0) copy_cell(tile_strip, 16 * tile, 0, back_buffer, 16 * i - g.x_off, 16 * j - g.y_off, CELL_MASKED);
    }
  }
}

void draw_overlay(const VisibleGrid &g, BITMAP *strip, int layer, CELL_COPY how) {
  for (int i = 0; i < g.cols; i++) {
    for (int j = 0; j < g.rows; j++) {
      int col = g.col0 + i, row = g.row0 + j;
      if (!inside_map(col, row)) continue;
      int mark = layer_cell(map_data, layer, col, row);
      if (mark <= 0) continue;  // 0 is empty; a negative mark from a file names nothing
      int x = 16 * i - g.x_off, y = 16 * j - g.y_off;
      // Blended straight from the strip: the same pixels draw_trans_sprite gives.
      copy_cell(strip, 16 * mark, 0, back_buffer, x, y, how);
    }
  }
}

void draw_grid(const VisibleGrid &g) {
  for (int m = 0; 16 * m <= screen_w; m++) {
    vline(back_buffer, 16 * m - g.x_off, 0, screen_h, COL_GRID);
    vline(back_buffer, 16 * m - g.x_off - 1, 0, screen_h, COL_GRID);
  }
  for (int m = 0; 16 * m <= screen_h; m++) {
    hline(back_buffer, 0, 16 * m - g.y_off, screen_w, COL_GRID);
    hline(back_buffer, 0, 16 * m - g.y_off - 1, screen_w, COL_GRID);
  }
}

void draw_brush_frame() {
  if (pointer_on_toolbar() || (brush_cols <= 0 && brush_rows <= 0)) return;
  int x = 16 * cursor_col - view_x, y = 16 * cursor_row - view_y;
  rect(back_buffer, x, y, 16 * (cursor_col + brush_cols) - view_x - 1, 16 * (cursor_row + brush_rows) - view_y - 1,
       show_grid ? COL_FRAME_ON_GRID : COL_FRAME);
}

}  // namespace

void compose_map_scene(unsigned layers) {
  VisibleGrid grid = visible_grid();
  int bw = current_background->w, bh = current_background->h;
  int bg_x = parallax_offset(bw, screen_w, 16 * map_data.columns, view_x);
  int bg_y = parallax_offset(bh, screen_h, 16 * map_data.rows, view_y);
  BITMAP *picture = current_background;
  if (bw < screen_w || bh < screen_h) {
    picture = stretched_background();
    bg_x = bg_y = 0;
  }
  bool picture_shown = layers & SCENE_PICTURE;
  if (picture_shown) blit(picture, back_buffer, bg_x, bg_y, 0, 0, screen_w, screen_h);
  if (layers & SCENE_WEATHER) draw_weather();
  if (layers & SCENE_BACK) draw_background_layer(grid, picture_shown ? picture : nullptr, bg_x, bg_y);
  if (layers & SCENE_SPRITES) draw_sprites();
  if (layers & SCENE_FORE) draw_foreground_layer(grid);
  // Blended over the picture; with nothing whole beneath them, opaque.
  CELL_COPY overlay = picture_shown ? CELL_TRANSLUCENT : CELL_OPAQUE;
  if (layers & SCENE_INFO) draw_overlay(grid, info_strip, LAYER_INFO, overlay);
  if (layers & SCENE_PROPS) draw_overlay(grid, props_strip, LAYER_PROPS, overlay);
}

namespace {

// Every step up to the grid, into back_buffer.
void compose_scene() {
  unsigned layers = SCENE_SPRITES;
  if (show_background == 1) layers |= SCENE_PICTURE | SCENE_WEATHER | SCENE_BACK;
  if (show_foreground == 1) layers |= SCENE_FORE;
  if (show_info_layer == 1) layers |= SCENE_INFO;
  if (show_props_layer == 1) layers |= SCENE_PROPS;
  if (show_background != 1) clear_to_color(back_buffer, COL_BLACK);  // hides the picture and the weather too
  compose_map_scene(layers);
  if (show_grid == 1) draw_grid(visible_grid());
}

// The steps over the scene, then the copy to the screen.
void finish_view() {
  textout_ex(back_buffer, art_font(ART_STATUS_FONT), status_text, 0, 0, -1, -1);
  draw_brush_frame();
  draw_toolbar();
  show_mouse(nullptr);
  blit(back_buffer, screen, 0, 0, 0, 0, screen_w, screen_h);
  show_mouse(screen);
}

}  // namespace

void redraw_view() {
  if (kept_scene_current()) {
    restore_kept_scene();
  } else {
    compose_scene();
    keep_scene();
  }
  finish_view();
}

void redraw_view_from_scratch() {
  compose_scene();
  finish_view();
}

void draw_toolbar() {
  clamp_toolbar();
  blit(art_bitmap(ART_TOOLBAR), back_buffer, 0, 0, toolbar_x, toolbar_y, TOOLBAR_W, TOOLBAR_H);
  if (show_grid == 1)  // the grid switch shows pressed while the grid is on
    blit(art_bitmap(ART_TOOLBAR_PRESSED), back_buffer, 0, GRID_BUTTON * TOOLBAR_BUTTON_H, toolbar_button_x(),
         toolbar_button_y(GRID_BUTTON), TOOLBAR_BUTTON_W, TOOLBAR_BUTTON_H);
  char readout[32];
  snprintf(readout, sizeof readout, "X: %-5d", cursor_col);
  textout_ex(back_buffer, font, readout, toolbar_x + 4, toolbar_y + 180, COL_READOUT, -1);
  snprintf(readout, sizeof readout, "Y: %-5d", cursor_row);
  textout_ex(back_buffer, font, readout, toolbar_x + 4, toolbar_y + 188, COL_READOUT, -1);
}
