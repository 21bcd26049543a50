#include "screen/renderer.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "art/artwork.h"
#include "art/colours.h"
#include "art/strips.h"
#include "map/map_data.h"
#include "screen/brush_choice.h"
#include "screen/cell_copy.h"
#include "screen/kept_scene.h"
#include "screen/pointer_hidden.h"
#include "screen/toolbar.h"
#include "screen/view.h"

void (*draw_changes_over_view)();
void (*draw_names_over_view)();

namespace {

// Offset of the parallax background for a scroll offset: it spans its whole size over
// the map's scroll range, so it moves more slowly than the map.
int parallax_offset(int background_size, int screen_size, int map_size, int view) {
  if (background_size == screen_size || map_size <= screen_size) return 0;
  return static_cast<int>(static_cast<double>(background_size - screen_size) / (map_size - screen_size) * view);
}

// A background smaller than the screen is stretched over it; cells with no tile show the
// same stretched picture. It is stretched again only when the picture or the mode changed.
BITMAP *stretched, *stretched_from;

BITMAP *stretched_background() {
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

// What the background pass draws in a cell.
enum BACKGROUND_CELL { OUTSIDE_MAP, MASKED_TILE, OPAQUE_TILE, PICTURE_PATCH };

BACKGROUND_CELL background_cell(int col, int row) {
  if (!inside_map(col, row)) return OUTSIDE_MAP;
  if (background_drawn_masked(map_data.props[col][row])) return MASKED_TILE;
  return map_data.background[col][row] != 0 ? OPAQUE_TILE : PICTURE_PATCH;
}

// Calls draw(col, row, x, y) for every cell of the grid that meets back_buffer's clipping
// rectangle: the others would draw nothing.
template <typename Draw>
void for_each_cell_in_clip(const VISIBLE_GRID &g, Draw draw) {
  int last_i = std::min(g.cols - 1, (back_buffer->cr - 1 + g.x_off) / TILE_SIZE);
  int last_j = std::min(g.rows - 1, (back_buffer->cb - 1 + g.y_off) / TILE_SIZE);
  for (int i = (back_buffer->cl + g.x_off) / TILE_SIZE; i <= last_i; i++)
    for (int j = (back_buffer->ct + g.y_off) / TILE_SIZE; j <= last_j; j++)
      draw(g.col0 + i, g.row0 + j, TILE_SIZE * i - g.x_off, TILE_SIZE * j - g.y_off);
}

// Whether the box from (x, y) to (x + w - 1, y + h - 1) meets the clipping rectangle; what
// cannot be drawn is not handed to the library at all.
bool meets_clip(int x, int y, int w, int h) {
  return x + w > back_buffer->cl && x < back_buffer->cr && y + h > back_buffer->ct && y < back_buffer->cb;
}

void draw_weather() {
  if (map_data.weather == WEATHER_SNOW) {
    for (auto &p : weather_particles) {
      int x = static_cast<int>(p[0]), y = static_cast<int>(p[1]);
      if (meets_clip(x, y, 1, 1)) putpixel(back_buffer, x, y, COL_SNOW);
    }
  } else if (map_data.weather == WEATHER_RAIN) {
    for (auto &p : weather_particles) {
      int x = static_cast<int>(p[0]), y = static_cast<int>(p[1]);
      if (!meets_clip(x, y - 3, 2, 4)) continue;
      putpixel(back_buffer, x, y, COL_RAIN_STREAK);
      putpixel(back_buffer, x, y - 1, COL_RAIN_STREAK + 2);
      putpixel(back_buffer, x + 1, y - 2, COL_RAIN_STREAK + 4);
      putpixel(back_buffer, x + 1, y - 3, COL_RAIN_STREAK + 6);
    }
  }
}

// Cells with no tile show the picture, when there is one.
void draw_background_layer(const VISIBLE_GRID &g, BITMAP *picture, int picture_x, int picture_y) {
  for_each_cell_in_clip(g, [&](int col, int row, int x, int y) {
    BACKGROUND_CELL cell = background_cell(col, row);
    if (cell == OUTSIDE_MAP) {
      rectfill(back_buffer, x, y, x + TILE_SIZE - 1, y + TILE_SIZE - 1, COL_BLACK);
    } else if (cell == PICTURE_PATCH) {
      if (picture) copy_cell(picture, x + picture_x, y + picture_y, back_buffer, x, y, CELL_OPAQUE);
    } else {
      copy_cell(tile_strip, TILE_SIZE * map_data.background[col][row], 0, back_buffer, x, y,
                cell == MASKED_TILE ? CELL_MASKED : CELL_OPAQUE);
    }
  });
}

void draw_sprite_icon(int code, int map_x, int map_y) {
  // A loaded file may place a sprite anywhere an int reaches; only those that meet the
  // clipping rectangle are drawn, which also keeps the subtraction from overflowing.
  long long x = static_cast<long long>(map_x) - view_x, y = static_cast<long long>(map_y) - view_y;
  if (x <= back_buffer->cl - TILE_SIZE || y <= back_buffer->ct - TILE_SIZE || x >= back_buffer->cr ||
      y >= back_buffer->cb)
    return;
  int icon_x = TILE_SIZE * (code % SHEET_COLUMNS), icon_y = TILE_SIZE * (code / SHEET_COLUMNS);
  copy_cell(art_bitmap(ART_SPRITES), icon_x, icon_y, back_buffer, static_cast<int>(x), static_cast<int>(y),
            CELL_MASKED);
}

void draw_sprites() {
  draw_sprite_icon(0, map_data.sprites[0].x, map_data.sprites[0].y);
  for (int slot = 1; slot < SPRITE_SLOTS; slot++) {
    const SPRITE_SLOT &sprite = map_data.sprites[slot];
    if (sprite.code > 0) draw_sprite_icon(sprite.code, sprite.x, sprite.y);
  }
}

void draw_foreground_layer(const VISIBLE_GRID &g) {
  for_each_cell_in_clip(g, [](int col, int row, int x, int y) {
    if (!inside_map(col, row)) return;
    int tile = map_data.foreground[col][row];
    if (tile != 0) copy_cell(tile_strip, TILE_SIZE * tile, 0, back_buffer, x, y, CELL_MASKED);
  });
}

void draw_overlay(const VISIBLE_GRID &g, BITMAP *strip, int layer, CELL_COPY how) {
  for_each_cell_in_clip(g, [&](int col, int row, int x, int y) {
    if (!inside_map(col, row)) return;
    int mark = layer_cell(map_data, layer, col, row);
    if (mark <= 0) return;  // 0 is empty; a negative mark from a file names nothing
    // Blended straight from the strip: the same pixels draw_trans_sprite gives.
    copy_cell(strip, TILE_SIZE * mark, 0, back_buffer, x, y, how);
  });
}

// One column or row of grid pixels inside the clipping rectangle: what vline and hline over
// the whole screen draw, without a library call for each short piece a strip needs.
void grid_column(int x) {
  const BITMAP &b = *back_buffer;
  if (x < b.cl || x >= b.cr) return;
  for (int y = b.ct, bottom = b.cb; y < bottom; y++) b.line[y][x] = COL_GRID;
}
void grid_row(int y) {
  if (y < back_buffer->ct || y >= back_buffer->cb) return;
  memset(back_buffer->line[y] + back_buffer->cl, COL_GRID, static_cast<size_t>(back_buffer->cr - back_buffer->cl));
}

// The lines of the grid that meet the clipping rectangle. They stop at the last cell border
// at or before the screen's width and height: past it, on a screen that is no multiple of
// 16, the border of the next cell is not drawn.
void draw_grid(const VISIBLE_GRID &g) {
  int last_m = std::min(screen_w / TILE_SIZE, (back_buffer->cr + g.x_off) / TILE_SIZE);
  for (int m = (back_buffer->cl + g.x_off) / TILE_SIZE; m <= last_m; m++) {
    grid_column(TILE_SIZE * m - g.x_off);
    grid_column(TILE_SIZE * m - g.x_off - 1);
  }
  last_m = std::min(screen_h / TILE_SIZE, (back_buffer->cb + g.y_off) / TILE_SIZE);
  for (int m = (back_buffer->ct + g.y_off) / TILE_SIZE; m <= last_m; m++) {
    grid_row(TILE_SIZE * m - g.y_off);
    grid_row(TILE_SIZE * m - g.y_off - 1);
  }
}

void draw_brush_frame() {
  if (pointer_on_toolbar() || (brush_cols <= 0 && brush_rows <= 0)) return;
  int x = TILE_SIZE * cursor_col - view_x, y = TILE_SIZE * cursor_row - view_y;
  rect(back_buffer, x, y, TILE_SIZE * (cursor_col + brush_cols) - view_x - 1,
       TILE_SIZE * (cursor_row + brush_rows) - view_y - 1, show_grid ? COL_FRAME_ON_GRID : COL_FRAME);
}

// current_background as the view places it for its scroll.
PARALLAX_PLACE view_parallax() {
  int bw = current_background->w, bh = current_background->h;
  if (bw < screen_w || bh < screen_h) return {stretched_background(), 0, 0};
  return {current_background, parallax_offset(bw, screen_w, TILE_SIZE * map_data.columns, view_x),
          parallax_offset(bh, screen_h, TILE_SIZE * map_data.rows, view_y)};
}

}  // namespace

void reset_renderer() {
  if (stretched) destroy_bitmap(stretched);
  stretched = stretched_from = nullptr;
  reset_kept_scene();
}

void compose_map_scene(unsigned layers, const PARALLAX_PLACE &background) {
  VISIBLE_GRID grid = visible_grid();
  bool picture_shown = layers & SCENE_PICTURE;
  if (picture_shown) blit(background.picture, back_buffer, background.x, background.y, 0, 0, screen_w, screen_h);
  if (layers & SCENE_WEATHER) draw_weather();
  if (layers & SCENE_BACK)
    draw_background_layer(grid, picture_shown ? background.picture : nullptr, background.x, background.y);
  if (layers & SCENE_SPRITES) draw_sprites();
  if (layers & SCENE_FORE) draw_foreground_layer(grid);
  // Blended over the background layer; without it, opaque, as the view draws them with the
  // background hidden.
  CELL_COPY overlay = layers & SCENE_BACK ? CELL_TRANSLUCENT : CELL_OPAQUE;
  if (layers & SCENE_INFO) draw_overlay(grid, info_strip, LAYER_INFO, overlay);
  if (layers & SCENE_PROPS) draw_overlay(grid, props_strip, LAYER_PROPS, overlay);
}

namespace {

// Every step up to the grid, into back_buffer inside its clipping rectangle.
void compose_scene() {
  unsigned layers = SCENE_SPRITES;
  if (show_background == 1) layers |= SCENE_PICTURE | SCENE_WEATHER | SCENE_BACK;
  if (show_foreground == 1) layers |= SCENE_FORE;
  if (show_info_layer == 1) layers |= SCENE_INFO;
  if (show_props_layer == 1) layers |= SCENE_PROPS;
  if (show_background != 1) clear_to_color(back_buffer, COL_BLACK);  // hides the picture and the weather too
  compose_map_scene(layers, view_parallax());
  if (show_grid == 1) draw_grid(visible_grid());
}

// The scene inside the area of the screen, composed into back_buffer and kept.
void compose_area(int x, int y, int w, int h) {
  if (x < 0) w += x, x = 0;
  if (y < 0) h += y, y = 0;
  w = std::min(w, screen_w - x);
  h = std::min(h, screen_h - y);
  if (w <= 0 || h <= 0) return;
  set_clip_rect(back_buffer, x, y, x + w - 1, y + h - 1);
  compose_scene();
  set_clip_rect(back_buffer, 0, 0, back_buffer->w - 1, back_buffer->h - 1);
  keep_scene_area(x, y, w, h);
}

// The strips of the screen a scroll brought into view: the full-height one at the left or
// right edge, then the rest of the width at the top or bottom edge.
void compose_uncovered_strips(int scroll_x, int scroll_y) {
  int strip_w = std::abs(scroll_x), strip_h = std::abs(scroll_y);
  compose_area(scroll_x > 0 ? screen_w - strip_w : 0, 0, strip_w, screen_h);
  compose_area(scroll_x < 0 ? strip_w : 0, scroll_y > 0 ? screen_h - strip_h : 0, screen_w - strip_w, strip_h);
}

// The grid moves with the map except past the last border it draws (see draw_grid): there,
// and where that part of the screen moved to, its lines are composed again.
void compose_grid_edges(int scroll_x, int scroll_y) {
  int edge_x = TILE_SIZE * (screen_w / TILE_SIZE), edge_y = TILE_SIZE * (screen_h / TILE_SIZE);
  if (edge_x < screen_w) {
    compose_area(edge_x, 0, screen_w - edge_x, screen_h);
    if (scroll_x != 0) compose_area(edge_x - scroll_x, 0, screen_w - edge_x, screen_h);
  }
  if (edge_y < screen_h) {
    compose_area(0, edge_y, screen_w, screen_h - edge_y);
    if (scroll_y != 0) compose_area(0, edge_y - scroll_y, screen_w, screen_h - edge_y);
  }
}

// The picture behind a cell and the weather over it stay where they are on the screen while
// the map scrolls: every cell that shows them (a masked or an empty background tile inside
// the map) is composed again.
void mark_cells_showing_the_picture(const VISIBLE_GRID &g, std::vector<unsigned char> &marks) {
  int cols = std::min(g.cols, map_data.columns - g.col0), rows = std::min(g.rows, map_data.rows - g.row0);
  if (show_background != 1 || rows <= 0) return;
  for (int i = 0; i < cols; i++) {
    const uint8_t *props = &map_data.props[g.col0 + i][g.row0];
    const int16_t *tiles = &map_data.background[g.col0 + i][g.row0];
    unsigned char *column = &marks[i * g.rows];
    for (int j = 0; j < rows; j++) column[j] |= background_drawn_masked(props[j]) || tiles[j] == 0;
  }
}

// Each run of marked cells along a row of the grid, as one area.
void compose_marked_cells(const VISIBLE_GRID &g, const std::vector<unsigned char> &marks) {
  for (int j = 0; j < g.rows; j++) {
    for (int i = 0; i < g.cols; i++) {
      if (!marks[i * g.rows + j]) continue;
      int first = i;
      while (i + 1 < g.cols && marks[(i + 1) * g.rows + j]) i++;
      compose_area(TILE_SIZE * first - g.x_off, TILE_SIZE * j - g.y_off, TILE_SIZE * (i + 1 - first), TILE_SIZE);
    }
  }
}

// The kept scene, moved by the scroll, with what changed composed over it: the same pixels
// as composing it all, for a fraction of the work.
void bring_kept_scene_up_to_date(SCENE_CHANGES &changes) {
  restore_kept_scene(changes.scroll_x, changes.scroll_y);
  if (changes.changed_cells.empty()) return;
  VISIBLE_GRID grid = visible_grid();
  if (changes.scroll_x != 0 || changes.scroll_y != 0) {
    mark_cells_showing_the_picture(grid, changes.changed_cells);
    compose_uncovered_strips(changes.scroll_x, changes.scroll_y);
    if (show_grid == 1) compose_grid_edges(changes.scroll_x, changes.scroll_y);
  }
  compose_marked_cells(grid, changes.changed_cells);
}

// The steps over the scene, then the copy to the screen.
void finish_view() {
  if (draw_changes_over_view) draw_changes_over_view();
  textout_ex(back_buffer, art_font(ART_STATUS_FONT), status_text, 0, 0, -1, -1);
  draw_brush_frame();
  if (draw_names_over_view) draw_names_over_view();
  draw_toolbar();
  POINTER_HIDDEN hidden;
  blit(back_buffer, screen, 0, 0, 0, 0, screen_w, screen_h);
}

}  // namespace

void redraw_view() {
  SCENE_CHANGES changes = kept_scene_changes();
  if (changes.compose_all) {
    compose_scene();
    keep_scene_area(0, 0, screen_w, screen_h);
  } else {
    bring_kept_scene_up_to_date(changes);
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
    blit(art_bitmap(ART_TOOLBAR_PRESSED), back_buffer, 0, BUTTON_H * int{GRID_BUTTON}, toolbar_button_x(),
         toolbar_button_y(GRID_BUTTON), BUTTON_W, BUTTON_H);
  const int readout_y = toolbar_y + READOUT_TOP;
  char readout[32];
  snprintf(readout, sizeof readout, "X: %-5d", cursor_col);
  textout_ex(back_buffer, font, readout, toolbar_button_x(), readout_y, COL_READOUT, -1);
  snprintf(readout, sizeof readout, "Y: %-5d", cursor_row);
  textout_ex(back_buffer, font, readout, toolbar_button_x(), readout_y + READOUT_LINE_H, COL_READOUT, -1);
}
