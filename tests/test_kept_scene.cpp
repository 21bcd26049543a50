// redraw_view keeps the composed map scene and brings it up to date with the least work: a
// changed cell or a moved sprite is composed again where it lies, a scroll moves the kept
// scene and composes what came into view, anything else composes it all. Here random runs of
// changes, and every kind of scroll over screens of awkward sizes, are checked after every
// redraw against the picture with every step drawn anew, pixel for pixel.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "art/artwork.h"
#include "art/strips.h"
#include "harness.h"
#include "map/brush.h"
#include "map/map_data.h"
#include "map/sprite_rules.h"
#include "screen/brush_choice.h"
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
  // A slot a loaded file left at the far end of the int range, where screen positions overflow.
  void place_sprite_far_away(int slot) {
    SPRITE_SLOT &sprite = map_data.sprites[slot];
    sprite.x = chance(50) ? INT_MIN + any(0, 20) : INT_MAX - any(0, 20);
    sprite.y = chance(50) ? view_y + any(-20, screen_h) : INT_MIN;
  }

  // A cell inside the window the layer passes visit, or anywhere in the layers.
  void write_cell(int layer, bool visible) {
    int col = visible ? view_x / 16 + any(0, screen_w / 16 + 1) : any(0, MAP_COLUMNS - 1);
    int row = visible ? view_y / 16 + any(0, screen_h / 16 + 1) : any(0, MAP_ROWS - 1);
    int value = layer == LAYER_PROPS ? random_props() : layer == LAYER_INFO ? random_mark() : random_tile();
    put_layer_cell(map_data, layer, col, row, value);
  }
  // What painting writes: the brush stamped under a screen point, as the editor loop stamps it.
  void paint_under(int x, int y, int layer) {
    ::stamp_brush(x + view_x, y + view_y, layer, any(0, 300), any(0, 8), any(0, 8));
  }
  // Kept inside the map's scroll range afterwards, as the editor keeps it before it redraws.
  void scroll_to(int x, int y) {
    view_x = x;
    view_y = y;
  }
  void scroll_by(int step_x, int step_y) {
    scroll_to(view_x + (chance(50) ? step_x : -step_x), view_y + (chance(50) ? step_y : -step_y));
  }
  // A mode of another size whose weather particles stay where they were, so only the size changed.
  void resize_keeping_particles(int width, int height) {
    float particles[64][2];
    memcpy(particles, weather_particles, sizeof particles);
    ASSERT_EQ(set_video_mode(width, height), "");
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
    const int code = any(BACKGROUND_CODES.first, BACKGROUND_CODES.last);
    current_background = art_bitmap_or_null(background_object_of_code(code));
    if (!current_background) current_background = art_bitmap(ART_FIRST_BACKGROUND);
    put_built_strips_back();
    build_strips();
    remember_built_strips();
  }
};

struct CHANGE {
  const char *what;
  std::function<void(KeptScene &)> make;
};

const CHANGE changes[] = {
    {"nothing", [](KeptScene &) {}},
    {"screen width by 8", [](KeptScene &t) { t.resize_keeping_particles(screen_w == 640 ? 648 : 640, screen_h); }},
    {"screen height by 8", [](KeptScene &t) { t.resize_keeping_particles(screen_w, screen_h == 480 ? 488 : 480); }},
    {"mode change",
     [](KeptScene &t) {
       const int sizes[][2] = {{640, 480}, {800, 600}, {320, 200}};
       const int *size = sizes[t.any(0, 2)];
       ASSERT_EQ(set_video_mode(size[0], size[1]), "");
     }},
    {"view_x by a pixel", [](KeptScene &t) { t.scroll_by(1, 0); }},
    {"view_y by a pixel", [](KeptScene &t) { t.scroll_by(0, 1); }},
    {"view_x by 2", [](KeptScene &t) { t.scroll_by(2, 0); }},
    {"view_y by 2", [](KeptScene &t) { t.scroll_by(0, 2); }},
    {"view by 2 both ways", [](KeptScene &t) { t.scroll_by(2, 2); }},
    {"view_x by a cell", [](KeptScene &t) { t.scroll_by(16, 0); }},
    {"view_y by a cell", [](KeptScene &t) { t.scroll_by(0, 16); }},
    {"view by a cell both ways", [](KeptScene &t) { t.scroll_by(16, 16); }},
    {"view by most of the screen", [](KeptScene &t) { t.scroll_by(screen_w - t.any(1, 40), t.any(0, screen_h)); }},
    {"scroll anywhere",
     [](KeptScene &t) { t.scroll_to(t.any(0, 16 * map_data.columns), t.any(0, 16 * map_data.rows)); }},
    // The map's edge shows only on a map smaller than the screen.
    {"columns",
     [](KeptScene &t) { map_data.columns = static_cast<uint16_t>(t.any(1, t.chance(50) ? screen_w / 16 + 1 : 256)); }},
    {"rows",
     [](KeptScene &t) { map_data.rows = static_cast<uint16_t>(t.any(1, t.chance(50) ? screen_h / 16 + 1 : 192)); }},
    {"visible background cell", [](KeptScene &t) { t.write_cell(LAYER_BACKGROUND, true); }},
    {"visible foreground cell", [](KeptScene &t) { t.write_cell(LAYER_FOREGROUND, true); }},
    {"visible info cell", [](KeptScene &t) { t.write_cell(LAYER_INFO, true); }},
    {"visible props cell", [](KeptScene &t) { t.write_cell(LAYER_PROPS, true); }},
    {"cell anywhere", [](KeptScene &t) { t.write_cell(t.any(0, 3), false); }},
    {"brush stamp", [](KeptScene &t) { t.paint_under(t.any(-16, screen_w), t.any(-16, screen_h), t.any(0, 3)); }},
    {"sprite moved by a pixel",
     [](KeptScene &t) {
       SPRITE_SLOT &sprite = map_data.sprites[t.any(0, 255)];
       (t.chance(50) ? sprite.x : sprite.y) += t.chance(50) ? 1 : -1;
     }},
    {"sprite code", [](KeptScene &t) { map_data.sprites[t.any(0, 255)].code = static_cast<int16_t>(t.any(-2, 255)); }},
    {"sprite placed near the view", [](KeptScene &t) { t.place_sprite_near_the_view(t.any(0, 255)); }},
    {"sprite deleted", [](KeptScene &t) { map_data.sprites[t.any(1, 255)].code = 0; }},
    {"sprite placed far away", [](KeptScene &t) { t.place_sprite_far_away(t.any(0, 255)); }},
    {"weather", [](KeptScene &t) { map_data.weather = static_cast<uint8_t>(t.any(0, 4)); }},
    {"weather particle",
     [](KeptScene &t) {
       float *particle = weather_particles[t.any(0, 63)];
       particle[0] = static_cast<float>(t.any(0, screen_w - 1));
       particle[1] = static_cast<float>(t.any(0, screen_h - 1));
     }},
    {"background picture",
     [](KeptScene &t) {
       const int code = t.any(BACKGROUND_CODES.first, BACKGROUND_CODES.last);
       if (BITMAP *picture = art_bitmap_or_null(background_object_of_code(code))) current_background = picture;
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
       scroll_view();  // an earlier change of this step may have left the view off the map
       redraw_view();
       set_clip_rect(back_buffer, 0, 0, screen_w - 1, screen_h - 1);
     }},
    // Drawn over the scene, not part of it.
    {"status text",
     [](KeptScene &t) { status_text = t.chance(50) ? "Adding Sprites. . ." : layer_status_text(t.any(0, 3)); }},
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

// redraw_view against the picture with every step drawn anew, after the changes named.
::testing::AssertionResult same_as_full_compose(const std::string &after) {
  redraw_view();
  std::vector<unsigned char> kept = screen_pixels();
  redraw_view_from_scratch();
  std::vector<unsigned char> composed = screen_pixels();
  size_t first = std::mismatch(kept.begin(), kept.end(), composed.begin()).first - kept.begin();
  if (first == kept.size()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << after << ": pixel (" << first % screen_w << ", " << first / screen_w
                                       << ") differs on a " << screen_w << " x " << screen_h << " screen at view ("
                                       << view_x << ", " << view_y << ")";
}

// Most steps change one input (or none); some change several at once, as a tool may between
// two redraws: a scroll and a painted cell, a moved sprite and a flag.
TEST_F(KeptScene, EveryRedrawShowsWhatDrawingEveryStepAnewShows) {
  const int kinds = sizeof changes / sizeof changes[0];
  for (int step = 0; step < 2000; step++) {
    std::string made = "step " + std::to_string(step) + " after";
    for (int n = chance(70) ? 1 : any(2, 4); n > 0; n--) {
      const CHANGE &change = changes[any(0, kinds - 1)];
      change.make(*this);
      made += std::string(" \"") + change.what + "\"";
    }
    // The editor clamps the view to the map before it redraws: beyond that range the picture
    // does not cover the screen and the last frame would show through.
    scroll_view();
    // A redraw moves a toolbar left off a smaller screen back onto it, after the brush frame
    // was drawn for where it was: only the first redraw after a mode change shows that frame.
    clamp_toolbar();
    ASSERT_TRUE(same_as_full_compose(made));
  }
}

// Every scroll step the editor makes (2 and 16 pixels, along one axis or both) and a few odd
// ones, from cell offsets 0 to 15, on screens a multiple of 16 wide and not: the grid's last
// border, the parallax picture behind see-through cells and the fixed weather must all come
// out as a full compose draws them.
TEST_F(KeptScene, ScrollsShowWhatDrawingEveryStepAnewShows) {
  const int sizes[][2] = {{640, 480}, {648, 488}, {320, 200}};
  const int steps[][2] = {{2, 0}, {0, -2}, {-2, 2}, {16, 0}, {0, 16}, {-16, -16}, {15, 1}, {-1, 17}};
  map_data.columns = MAP_COLUMNS;
  map_data.rows = MAP_ROWS;
  for (auto &size : sizes) {
    resize_keeping_particles(size[0], size[1]);
    for (auto &step : steps) {
      for (int start = 0; start < 16; start += 5) {
        view_x = 800 + start;
        view_y = 640 + start;
        redraw_view();
        for (int n = 0; n < 4; n++) {
          view_x += step[0];
          view_y += step[1];
          ASSERT_TRUE(same_as_full_compose(std::to_string(size[0]) + " x " + std::to_string(size[1]) +
                                           " scrolled by (" + std::to_string(step[0]) + ", " + std::to_string(step[1]) +
                                           ") from offset " + std::to_string(start) + ", step " + std::to_string(n)));
        }
      }
    }
  }
}

}  // namespace
