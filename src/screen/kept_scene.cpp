#include "screen/kept_scene.h"

#include <allegro.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "art/strips.h"
#include "map/map_data.h"
#include "screen/view.h"

namespace {

struct SCENE_INPUTS {
  std::vector<unsigned char> settings;  // every input that changes the whole scene
  int view_x, view_y;
  VISIBLE_GRID grid;
  // The visible window of each layer, grid.cols x grid.rows cells column by column, as the
  // layers lie in memory.
  std::vector<int16_t> background, foreground, info;
  std::vector<uint8_t> props;
  SPRITE_SLOT sprites[SPRITE_SLOTS];
};

// The kept scene wraps around: screen point (x, y) lies at ((x + origin_x) mod screen_w,
// (y + origin_y) mod screen_h), so a scroll moves the origin instead of every pixel.
BITMAP *kept_scene;
int origin_x, origin_y;
SCENE_INPUTS snapshots[2];
SCENE_INPUTS *kept = &snapshots[0], *current = &snapshots[1];

// Calls copy(x, y, kept_x, kept_y, w, h) for each of the (up to four) pieces the screen
// area (x, y, w, h) falls into in the kept scene.
template <typename Copy>
void for_each_kept_piece(int x, int y, int w, int h, Copy copy) {
  int kept_x = (x + origin_x) % screen_w, kept_y = (y + origin_y) % screen_h;
  int left_w = std::min(w, screen_w - kept_x), top_h = std::min(h, screen_h - kept_y);
  copy(x, y, kept_x, kept_y, left_w, top_h);
  if (left_w < w) copy(x + left_w, y, 0, kept_y, w - left_w, top_h);
  if (top_h < h) copy(x, y + top_h, kept_x, 0, left_w, h - top_h);
  if (left_w < w && top_h < h) copy(x + left_w, y + top_h, 0, 0, w - left_w, h - top_h);
}

// Both are memory bitmaps and the areas lie inside them: row by row, without the library's
// per-row calls.
void copy_pixels(BITMAP *from, int from_x, int from_y, BITMAP *to, int x, int y, int w, int h) {
  for (int j = 0; j < h; j++) memcpy(to->line[y + j] + x, from->line[from_y + j] + from_x, static_cast<size_t>(w));
}

// Grown, then copied into: GCC 12 takes an insert of the bytes for an overflow of the
// vector (a false -Wstringop-overflow).
template <typename T>
void add(const T &value) {
  std::vector<unsigned char> &bytes = current->settings;
  const size_t at = bytes.size();
  bytes.resize(at + sizeof value);
  memcpy(bytes.data() + at, &value, sizeof value);
}

void take_settings() {
  current->settings.clear();
  add(screen_w);
  add(screen_h);
  add(map_data.columns);
  add(map_data.rows);
  add(map_data.weather);
  add(weather_particles);
  add(current_background);
  add(tile_strip);
  add(info_strip);
  add(props_strip);
  add(color_map);
  add(show_background);
  add(show_foreground);
  add(show_info_layer);
  add(show_props_layer);
  add(show_grid);
  // A scene composed under a clipping rectangle holds stale pixels outside it: the next
  // redraw without one finds the settings changed.
  add(back_buffer->cl);
  add(back_buffer->ct);
  add(back_buffer->cr);
  add(back_buffer->cb);
}

// The visible cells of a layer. Cells beyond its arrays lie outside the map whatever its
// size (a changed size shows in the settings): they read as empty.
template <typename Cell>
void take_window(const Cell (&layer)[MAP_COLUMNS][MAP_ROWS], std::vector<Cell> &window) {
  const VISIBLE_GRID &g = current->grid;
  window.resize(static_cast<size_t>(g.cols) * g.rows);
  for (int i = 0; i < g.cols; i++) {
    Cell *column = &window[i * g.rows];
    int rows = g.col0 + i < MAP_COLUMNS ? std::clamp(MAP_ROWS - g.row0, 0, g.rows) : 0;
    if (rows > 0) memcpy(column, &layer[g.col0 + i][g.row0], rows * sizeof(Cell));
    std::fill(column + rows, column + g.rows, 0);
  }
}

void take_snapshot() {
  take_settings();
  current->view_x = view_x;
  current->view_y = view_y;
  current->grid = visible_grid();
  take_window(map_data.background, current->background);
  take_window(map_data.foreground, current->foreground);
  take_window(map_data.info, current->info);
  take_window(map_data.props, current->props);
  memcpy(current->sprites, map_data.sprites, sizeof current->sprites);
}

// Cells of a layer that differ from the kept ones at the same map cell, a column at a time:
// most columns are unchanged and compare as one block.
template <typename Cell>
void mark_changed_cells(const std::vector<Cell> &now, const std::vector<Cell> &before,
                        std::vector<unsigned char> &marks) {
  const VISIBLE_GRID &g = current->grid, &old = kept->grid;
  int first_j = std::max(0, old.row0 - g.row0), last_j = std::min(g.rows, old.row0 + old.rows - g.row0);
  if (first_j >= last_j) return;
  for (int i = 0; i < g.cols; i++) {
    int old_i = g.col0 + i - old.col0;
    if (old_i < 0 || old_i >= old.cols) continue;
    const Cell *column = &now[i * g.rows + first_j];
    const Cell *old_column = &before[old_i * old.rows + first_j + g.row0 - old.row0];
    if (memcmp(column, old_column, (last_j - first_j) * sizeof(Cell)) == 0) continue;
    for (int j = 0; j < last_j - first_j; j++)
      if (column[j] != old_column[j]) marks[i * g.rows + first_j + j] = 1;
  }
}

long long cell_of_pixel(long long pixel) {
  return pixel >= 0 ? pixel / TILE_SIZE : (pixel - (TILE_SIZE - 1)) / TILE_SIZE;
}

// The cells a sprite icon at map pixels (x, y) covers, in the current view.
void mark_sprite_cells(const SPRITE_SLOT &sprite, std::vector<unsigned char> &marks) {
  const VISIBLE_GRID &g = current->grid;
  const long long last_pixel = TILE_SIZE - 1;
  long long first_i = cell_of_pixel(sprite.x) - g.col0, last_i = cell_of_pixel(sprite.x + last_pixel) - g.col0;
  long long first_j = cell_of_pixel(sprite.y) - g.row0, last_j = cell_of_pixel(sprite.y + last_pixel) - g.row0;
  for (long long i = std::max(first_i, 0LL); i <= last_i && i < g.cols; i++)
    for (long long j = std::max(first_j, 0LL); j <= last_j && j < g.rows; j++) marks[i * g.rows + j] = 1;
}

// Where a slot changed, the cells under its icon before and after.
void mark_moved_sprites(std::vector<unsigned char> &marks) {
  for (int slot = 0; slot < SPRITE_SLOTS; slot++) {
    if (memcmp(&kept->sprites[slot], &current->sprites[slot], sizeof(SPRITE_SLOT)) == 0) continue;
    mark_sprite_cells(kept->sprites[slot], marks);
    mark_sprite_cells(current->sprites[slot], marks);
  }
}

bool clipped() {
  return back_buffer->cl != 0 || back_buffer->ct != 0 || back_buffer->cr != back_buffer->w ||
         back_buffer->cb != back_buffer->h;
}

SCENE_CHANGES compare_snapshots() {
  SCENE_CHANGES changes{};
  changes.scroll_x = current->view_x - kept->view_x;
  changes.scroll_y = current->view_y - kept->view_y;
  // Under a clipping rectangle the scene is composed whole, inside the rectangle only, as the
  // library's own drawing would be.
  if (!kept_scene || clipped() || current->settings != kept->settings || abs(changes.scroll_x) >= screen_w ||
      abs(changes.scroll_y) >= screen_h) {
    changes.compose_all = true;
    return changes;
  }
  bool scrolled = changes.scroll_x != 0 || changes.scroll_y != 0;
  if (!scrolled && current->background == kept->background && current->foreground == kept->foreground &&
      current->info == kept->info && current->props == kept->props &&
      memcmp(current->sprites, kept->sprites, sizeof current->sprites) == 0)
    return changes;
  changes.changed_cells.assign(current->background.size(), 0);
  mark_changed_cells(current->background, kept->background, changes.changed_cells);
  mark_changed_cells(current->foreground, kept->foreground, changes.changed_cells);
  mark_changed_cells(current->info, kept->info, changes.changed_cells);
  mark_changed_cells(current->props, kept->props, changes.changed_cells);
  mark_moved_sprites(changes.changed_cells);
  return changes;
}

}  // namespace

void reset_kept_scene() {
  if (kept_scene) destroy_bitmap(kept_scene);
  kept_scene = nullptr;
  origin_x = origin_y = 0;
  snapshots[0] = snapshots[1] = SCENE_INPUTS{};
  kept = &snapshots[0];
  current = &snapshots[1];
}

SCENE_CHANGES kept_scene_changes() {
  take_snapshot();
  SCENE_CHANGES changes = compare_snapshots();
  std::swap(kept, current);  // the pointers: a snapshot holds every sprite slot
  return changes;
}

void restore_kept_scene(int scroll_x, int scroll_y) {
  origin_x = ((origin_x + scroll_x) % screen_w + screen_w) % screen_w;
  origin_y = ((origin_y + scroll_y) % screen_h + screen_h) % screen_h;
  for_each_kept_piece(0, 0, screen_w, screen_h, [](int x, int y, int kept_x, int kept_y, int w, int h) {
    copy_pixels(kept_scene, kept_x, kept_y, back_buffer, x, y, w, h);
  });
}

void keep_scene_area(int x, int y, int w, int h) {
  if (!kept_scene || kept_scene->w != screen_w || kept_scene->h != screen_h) {
    if (kept_scene) destroy_bitmap(kept_scene);
    kept_scene = create_bitmap(screen_w, screen_h);
    origin_x = origin_y = 0;
  }
  for_each_kept_piece(x, y, w, h, [](int x, int y, int kept_x, int kept_y, int w, int h) {
    copy_pixels(back_buffer, x, y, kept_scene, kept_x, kept_y, w, h);
  });
}
