// redraw_view reuses the composed map scene while nothing it was composed from changed. Here a
// random run of changes, each to one input (or to none), is checked after every step against
// the picture with every step drawn anew, pixel for pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "harness.h"
#include "art/artwork.h"
#include "art/strips.h"
#include "map/brush.h"
#include "map/map_data.h"
#include "map/sprite_rules.h"
#include "screen/renderer.h"
#include "screen/toolbar.h"
#include "screen/video_mode.h"
#include "screen/view.h"

namespace {

std::vector<unsigned char> screen_pixels() {
  std::vector<unsigned char> pixels;
  for (int y = 0; y < screen->h; y++) pixels.insert(pixels.end(), screen->line[y], screen->line[y] + screen->w);
  return pixels;
}

// The same strip with other pixels, so a strip swapped behind the renderer's back shows.
BITMAP *altered_copy(BITMAP *strip) {
  BITMAP *copy = create_bitmap(strip->w, strip->h);
  for (int y = 0; y < strip->h; y++)
    for (int x = 0; x < strip->w; x++) copy->line[y][x] = static_cast<unsigned char>(strip->line[y][x] + 7);
  return copy;
}

struct KeptScene : ::testing::Test {
  std::mt19937 random{20240604};
  BITMAP *built_strips[3] = {};
  BITMAP *altered_strips[3] = {};
  COLOR_MAP other_blend;

  int any(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  bool chance(int percent) { return any(1, 100) <= percent; }

  void SetUp() override {
    reset_editor();
    remember_built_strips();
    for (int k = 0; k < 3; k++) altered_strips[k] = altered_copy(*strip_slot(k));
    create_trans_table(&other_blend, art_palette(), 64, 64, 64, nullptr);
    fill_map();
    map_data.weather = 2;
    show_info_layer = show_props_layer = show_grid = 1;
    view_x = 37;
    view_y = 21;
    set_input(300, 300);
  }
  void TearDown() override {
    put_built_strips_back();
    color_map = &trans_table;
    for (BITMAP *strip : altered_strips) destroy_bitmap(strip);
  }

  BITMAP **strip_slot(int k) { return k == 0 ? &tile_strip : k == 1 ? &info_strip : &props_strip; }
  void remember_built_strips() {
    for (int k = 0; k < 3; k++) built_strips[k] = *strip_slot(k);
  }
  void put_built_strips_back() {
    for (int k = 0; k < 3; k++) *strip_slot(k) = built_strips[k];
  }

  // Many see-through cells (tile 0 masked, no foreground), so weather particles and the
  // picture show as well as tiles and marks.
  int16_t random_tile() { return static_cast<int16_t>(chance(40) ? 0 : any(1, 300)); }
  int16_t random_mark() { return static_cast<int16_t>(chance(50) ? 0 : any(-3, 200)); }
  uint8_t random_props() { return static_cast<uint8_t>(chance(70) ? any(0, 3) : any(4, 255)); }
  void fill_map() {
    map_data.columns = static_cast<uint16_t>(any(30, 256));
    map_data.rows = static_cast<uint16_t>(any(25, 192));
    for (int col = 0; col < MAP_COLUMNS; col++)
      for (int row = 0; row < MAP_ROWS; row++) {
        map_data.background[col][row] = random_tile();
        map_data.foreground[col][row] = chance(50) ? 0 : random_tile();
        map_data.info[col][row] = random_mark();
        map_data.props[col][row] = random_props();
      }
    for (int slot = 0; slot < SPRITE_SLOTS; slot++) place_sprite_near_the_view(slot);
  }
  void place_sprite_near_the_view(int slot) {
    SPRITE_SLOT &sprite = map_data.sprites[slot];
    sprite.code = static_cast<int16_t>(chance(20) ? 0 : any(-2, 255));
    sprite.x = view_x + any(-20, screen_w + 4);
    sprite.y = view_y + any(-20, screen_h + 4);
  }

  // A cell inside the window the layer passes visit, or anywhere in the layers.
  void write_cell(int layer, bool visible) {
    int col = visible ? view_x / 16 + any(0, screen_w / 16 + 1) : any(0, MAP_COLUMNS - 1);
    int row = visible ? view_y / 16 + any(0, screen_h / 16 + 1) : any(0, MAP_ROWS - 1);
    int value = layer == LAYER_PROPS ? random_props() : layer == LAYER_INFO ? random_mark() : random_tile();
    put_layer_cell(map_data, layer, col, row, value);
  }
  // Kept inside the map's scroll range afterwards, as the editor keeps it before it redraws.
  void scroll_to(int x, int y) {
    view_x = x;
    view_y = y;
  }
  // A mode of another size whose weather particles stay where they were, so only the size changed.
  void resize_keeping_particles(int width, int height) {
    float particles[64][2];
    memcpy(particles, weather_particles, sizeof particles);
    set_video_mode(width, height);
    memcpy(weather_particles, particles, sizeof particles);
  }
  void flip(unsigned char &flag) { flag = flag == 1 ? 0 : 1; }
  void swap_strip(int k) {
    BITMAP **slot = strip_slot(k);
    *slot = *slot == altered_strips[k] ? built_strips[k] : altered_strips[k];
  }
  // What a map load does: a new record, its background picture, the strips built again.
  void load_another_map() {
    fill_map();
    current_background = art_bitmap_or_null(background_object_of_code(any(160, 169)));
    if (!current_background) current_background = art_bitmap(ART_FIRST_BACKGROUND);
    put_built_strips_back();
    build_strips();
    remember_built_strips();
  }
};

struct Change {
  const char *what;
  std::function<void(KeptScene &)> make;
};

const Change changes[] = {
    {"nothing", [](KeptScene &) {}},
    {"screen width by 8", [](KeptScene &t) { t.resize_keeping_particles(screen_w == 640 ? 648 : 640, screen_h); }},
    {"screen height by 8", [](KeptScene &t) { t.resize_keeping_particles(screen_w, screen_h == 480 ? 488 : 480); }},
    {"mode change",
     [](KeptScene &t) {
       const int sizes[][2] = {{640, 480}, {800, 600}, {320, 200}};
       const int *size = sizes[t.any(0, 2)];
       set_video_mode(size[0], size[1]);
     }},
    {"view_x by a pixel", [](KeptScene &t) { t.scroll_to(view_x + (t.chance(50) ? 1 : -1), view_y); }},
    {"view_y by a pixel", [](KeptScene &t) { t.scroll_to(view_x, view_y + (t.chance(50) ? 1 : -1)); }},
    {"view_x by a cell", [](KeptScene &t) { t.scroll_to(view_x + (t.chance(50) ? 16 : -16), view_y); }},
    {"view_y by a cell", [](KeptScene &t) { t.scroll_to(view_x, view_y + (t.chance(50) ? 16 : -16)); }},
    {"scroll anywhere",
     [](KeptScene &t) { t.scroll_to(t.any(0, 16 * map_data.columns), t.any(0, 16 * map_data.rows)); }},
    // The map's edge shows only on a map smaller than the screen.
    {"columns", [](KeptScene &t) { map_data.columns = static_cast<uint16_t>(t.any(1, t.chance(50) ? screen_w / 16 + 1 : 256)); }},
    {"rows", [](KeptScene &t) { map_data.rows = static_cast<uint16_t>(t.any(1, t.chance(50) ? screen_h / 16 + 1 : 192)); }},
    {"visible background cell", [](KeptScene &t) { t.write_cell(LAYER_BACKGROUND, true); }},
    {"visible foreground cell", [](KeptScene &t) { t.write_cell(LAYER_FOREGROUND, true); }},
    {"visible info cell", [](KeptScene &t) { t.write_cell(LAYER_INFO, true); }},
    {"visible props cell", [](KeptScene &t) { t.write_cell(LAYER_PROPS, true); }},
    {"cell anywhere", [](KeptScene &t) { t.write_cell(t.any(0, 3), false); }},
    {"sprite moved by a pixel",
     [](KeptScene &t) {
       SPRITE_SLOT &sprite = map_data.sprites[t.any(0, 255)];
       (t.chance(50) ? sprite.x : sprite.y) += t.chance(50) ? 1 : -1;
     }},
    {"sprite code", [](KeptScene &t) { map_data.sprites[t.any(0, 255)].code = static_cast<int16_t>(t.any(-2, 255)); }},
    {"sprite placed near the view", [](KeptScene &t) { t.place_sprite_near_the_view(t.any(0, 255)); }},
    {"weather", [](KeptScene &t) { map_data.weather = static_cast<uint8_t>(t.any(0, 4)); }},
    {"weather particle",
     [](KeptScene &t) {
       float *particle = weather_particles[t.any(0, 63)];
       particle[0] = static_cast<float>(t.any(0, screen_w - 1));
       particle[1] = static_cast<float>(t.any(0, screen_h - 1));
     }},
    {"background picture",
     [](KeptScene &t) {
       if (BITMAP *picture = art_bitmap_or_null(background_object_of_code(t.any(160, 169)))) current_background = picture;
     }},
    {"tile strip", [](KeptScene &t) { t.swap_strip(0); }},
    {"info strip", [](KeptScene &t) { t.swap_strip(1); }},
    {"props strip", [](KeptScene &t) { t.swap_strip(2); }},
    {"blend table", [](KeptScene &t) { color_map = color_map == &trans_table ? &t.other_blend : &trans_table; }},
    {"map loaded", [](KeptScene &t) { t.load_another_map(); }},
    {"show_background", [](KeptScene &t) { t.flip(show_background); }},
    {"show_foreground", [](KeptScene &t) { t.flip(show_foreground); }},
    {"show_info_layer", [](KeptScene &t) { t.flip(show_info_layer); }},
    {"show_props_layer", [](KeptScene &t) { t.flip(show_props_layer); }},
    {"show_grid", [](KeptScene &t) { t.flip(show_grid); }},
    // A scene composed under a clipping rectangle keeps the last frame outside it. One edge
    // moved in at a time, so each edge of the rectangle counts on its own.
    {"background shown or hidden under a clipping rectangle",
     [](KeptScene &t) {
       t.flip(show_background);
       int edges[4] = {0, 0, screen_w - 1, screen_h - 1};
       int moved = t.any(0, 3);
       edges[moved] += moved < 2 ? 100 : -100;
       set_clip_rect(back_buffer, edges[0], edges[1], edges[2], edges[3]);
       redraw_view();
       set_clip_rect(back_buffer, 0, 0, screen_w - 1, screen_h - 1);
     }},
    // Drawn over the scene, not part of it.
    {"status text", [](KeptScene &t) { status_text = t.chance(50) ? "Adding Sprites. . ." : layer_status_text(t.any(0, 3)); }},
    {"toolbar moved", [](KeptScene &t) { toolbar_x = t.any(0, screen_w), toolbar_y = t.any(0, screen_h); }},
    {"cursor and brush",
     [](KeptScene &t) {
       cursor_col = view_x / 16 + t.any(-1, 20);
       cursor_row = view_y / 16 + t.any(-1, 20);
       brush_cols = static_cast<signed char>(t.any(0, 4));
       brush_rows = static_cast<signed char>(t.any(0, 4));
       set_input(t.any(0, screen_w - 1), t.any(0, screen_h - 1));
     }},
};

TEST_F(KeptScene, EveryRedrawShowsWhatDrawingEveryStepAnewShows) {
  const int kinds = sizeof changes / sizeof changes[0];
  for (int step = 0; step < 1200; step++) {
    const Change &change = changes[any(0, kinds - 1)];
    change.make(*this);
    // The editor clamps the view to the map before it redraws: beyond that range the picture
    // does not cover the screen and the last frame would show through.
    scroll_view();
    redraw_view();
    std::vector<unsigned char> reused = screen_pixels();
    redraw_view_from_scratch();
    std::vector<unsigned char> composed = screen_pixels();
    ASSERT_EQ(reused.size(), composed.size());
    size_t first = std::mismatch(reused.begin(), reused.end(), composed.begin()).first - reused.begin();
    ASSERT_EQ(first, reused.size()) << "step " << step << " after \"" << change.what << "\": pixel ("
                                    << first % screen_w << ", " << first / screen_w << ") differs";
  }
}

}  // namespace
