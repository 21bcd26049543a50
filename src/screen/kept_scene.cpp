#include "screen/kept_scene.h"

#include <allegro.h>

#include <algorithm>
#include <vector>

#include "art/strips.h"
#include "map/map_data.h"
#include "screen/view.h"

namespace {

BITMAP *kept_scene;
std::vector<unsigned char> kept_inputs, current_inputs;

template <typename T>
void add(const T &value) {
  const auto *bytes = reinterpret_cast<const unsigned char *>(&value);
  current_inputs.insert(current_inputs.end(), bytes, bytes + sizeof value);
}

// The visible part of one layer, column by column as the layer lies in memory. The window is
// clipped to the layer's arrays, not to the map's size, so a changed size shows as itself.
template <typename Cell>
void add_window(const Cell (&layer)[MAP_COLUMNS][MAP_ROWS], const VisibleGrid &g) {
  int last_col = std::min(g.col0 + g.cols, static_cast<int>(MAP_COLUMNS));
  int rows = std::min(g.row0 + g.rows, static_cast<int>(MAP_ROWS)) - g.row0;
  if (rows <= 0) return;
  for (int col = g.col0; col < last_col; col++) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(&layer[col][g.row0]);
    current_inputs.insert(current_inputs.end(), bytes, bytes + rows * sizeof(Cell));
  }
}

void take_snapshot() {
  current_inputs.clear();
  VisibleGrid g = visible_grid();
  add(screen_w);
  add(screen_h);
  add(view_x);
  add(view_y);
  add(map_data.columns);
  add(map_data.rows);
  add_window(map_data.background, g);
  add_window(map_data.foreground, g);
  add_window(map_data.info, g);
  add_window(map_data.props, g);
  add(map_data.sprites);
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
  // A scene composed under a clipping rectangle holds stale pixels outside it.
  add(back_buffer->cl);
  add(back_buffer->ct);
  add(back_buffer->cr);
  add(back_buffer->cb);
}

}  // namespace

VisibleGrid visible_grid() {
  return {view_x / 16, view_y / 16, view_x % 16, view_y % 16, screen_w / 16 + 2, screen_h / 16 + 2};
}

bool kept_scene_current() {
  take_snapshot();
  return current_inputs == kept_inputs;
}

void restore_kept_scene() { blit(kept_scene, back_buffer, 0, 0, 0, 0, screen_w, screen_h); }

void keep_scene() {
  if (!kept_scene || kept_scene->w != screen_w || kept_scene->h != screen_h) {
    if (kept_scene) destroy_bitmap(kept_scene);
    kept_scene = create_bitmap(screen_w, screen_h);
  }
  blit(back_buffer, kept_scene, 0, 0, 0, 0, screen_w, screen_h);
  kept_inputs.swap(current_inputs);
}
