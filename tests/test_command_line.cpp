// The command line: what each form of it asks for, the map opened at start as Load opens it,
// and the map's picture: the view's own pixels, with what no chosen layer draws transparent.
#include <allegro.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "art/artwork.h"
#include "art/strips.h"
#include "document/editor_undo.h"
#include "editor/command_line.h"
#include "editor/editor_loop.h"
#include "editor/headless_commands.h"
#include "harness.h"
#include "map/map_data.h"
#include "map/undo_history.h"
#include "platform/dialogs.h"
#include "png_reader.h"
#include "screen/renderer.h"
#include "screen/toolbar.h"
#include "screen/view.h"
#include "temp_folder.h"

namespace {

const unsigned FRESH_START = SCENE_PICTURE | SCENE_WEATHER | SCENE_BACK | SCENE_SPRITES | SCENE_FORE;

struct PARSE_CASE {
  std::vector<const char *> args;  // after the program's name
  COMMAND command;
  const char *source, *target;
  unsigned layers;
};

TEST(CommandLine, EachFormAsksForItsCommand) {
  const PARSE_CASE cases[] = {
      {{}, COMMAND_EDIT, nullptr, nullptr, 0},
      {{"level.map"}, COMMAND_EDIT, "level.map", nullptr, 0},
      {{"--help"}, COMMAND_HELP, nullptr, nullptr, FRESH_START},
      {{"--version"}, COMMAND_VERSION, nullptr, nullptr, FRESH_START},
      {{"--render", "a.map", "a.png"}, COMMAND_RENDER, "a.map", "a.png", FRESH_START},
      {{"--render", "a.map", "a.png", "--layers", "fore"}, COMMAND_RENDER, "a.map", "a.png", SCENE_FORE},
      {{"--render", "--layers", "back,props,back", "a.map", "a.png"},
       COMMAND_RENDER,
       "a.map",
       "a.png",
       SCENE_BACK | SCENE_PROPS},
      {{"--render", "a.map", "a.png", "--layers", "picture,weather,back,fore,sprites,info,props"},
       COMMAND_RENDER,
       "a.map",
       "a.png",
       127},
      {{"--export-tmx", "a.map", "a.tmx"}, COMMAND_EXPORT_TMX, "a.map", "a.tmx", FRESH_START},
      {{"--import-tmx", "a.tmx", "a.map"}, COMMAND_IMPORT_TMX, "a.tmx", "a.map", FRESH_START},
      // Misused: an unknown option, a wrong number of names, a bad layer list.
      {{"-x"}, COMMAND_MISUSED, nullptr, nullptr, 0},
      {{"a.map", "b.map"}, COMMAND_MISUSED, nullptr, nullptr, 0},
      {{"--help", "extra"}, COMMAND_MISUSED, nullptr, nullptr, 0},
      {{"--render", "a.map"}, COMMAND_MISUSED, nullptr, nullptr, 0},
      {{"--export-tmx", "a.map", "a.tmx", "b.tmx"}, COMMAND_MISUSED, nullptr, nullptr, 0},
      {{"--import-tmx", "a.tmx", "--layers", "fore", "a.map"}, COMMAND_MISUSED, nullptr, nullptr, 0},
      {{"--render", "a.map", "a.png", "--layers"}, COMMAND_MISUSED, nullptr, nullptr, 0},
      {{"--render", "a.map", "a.png", "--layers", "fore,grid"}, COMMAND_MISUSED, nullptr, nullptr, 0},
      {{"--render", "a.map", "a.png", "--layers", "fore,"}, COMMAND_MISUSED, nullptr, nullptr, 0},
  };
  for (const PARSE_CASE &c : cases) {
    std::vector<const char *> argv = {"tundraedit"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string shown;
    for (const char *arg : c.args) shown += std::string(" ") + arg;
    COMMAND_LINE line = parse_command_line(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(line.command, c.command) << shown;
    if (c.command == COMMAND_MISUSED) {
      EXPECT_FALSE(line.problem.empty()) << shown;
      continue;
    }
    EXPECT_STREQ(line.source, c.source) << shown;
    EXPECT_STREQ(line.target, c.target) << shown;
    if (c.command != COMMAND_EDIT) {
      EXPECT_EQ(line.layers, c.layers) << shown;
    }
  }
}

TEST(CommandLine, CheckTakesOneOrMoreMapsAndDiffTwoAndAPicture) {
  struct CASE {
    std::vector<const char *> args;
    COMMAND command;
    std::vector<std::string> maps;
    bool strict;
    const char *target;
  };
  const CASE cases[] = {
      {{"--check", "a.map"}, COMMAND_CHECK, {"a.map"}, false, nullptr},
      {{"--check", "a.map", "b.map", "c.map"}, COMMAND_CHECK, {"a.map", "b.map", "c.map"}, false, nullptr},
      {{"--check", "--strict", "a.map"}, COMMAND_CHECK, {"a.map"}, true, nullptr},
      {{"--check", "a.map", "--strict", "b.map"}, COMMAND_CHECK, {"a.map", "b.map"}, true, nullptr},
      {{"--diff", "a.map", "b.map", "d.png"}, COMMAND_DIFF, {"a.map", "b.map"}, false, "d.png"},
      {{"--check"}, COMMAND_MISUSED, {}, false, nullptr},
      {{"--check", "--strict"}, COMMAND_MISUSED, {}, false, nullptr},
      {{"--check", "a.map", "--layers", "fore"}, COMMAND_MISUSED, {}, false, nullptr},
      {{"--render", "a.map", "a.png", "--strict"}, COMMAND_MISUSED, {}, false, nullptr},
      {{"--diff", "a.map", "b.map"}, COMMAND_MISUSED, {}, false, nullptr},
      {{"--diff", "a.map", "b.map", "d.png", "e.png"}, COMMAND_MISUSED, {}, false, nullptr},
      {{"--diff", "--strict", "a.map", "b.map", "d.png"}, COMMAND_MISUSED, {}, false, nullptr},
  };
  for (const CASE &c : cases) {
    std::vector<const char *> argv = {"tundraedit"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string shown;
    for (const char *arg : c.args) shown += std::string(" ") + arg;
    COMMAND_LINE line = parse_command_line(static_cast<int>(argv.size()), argv.data());
    ASSERT_EQ(line.command, c.command) << shown;
    if (c.command == COMMAND_MISUSED) continue;
    EXPECT_EQ(std::vector<std::string>(line.maps.begin(), line.maps.end()), c.maps) << shown;
    EXPECT_EQ(line.strict, c.strict) << shown;
    EXPECT_STREQ(line.target, c.target) << shown;
  }
}

// A map with something in every layer: each cell a tile, mark or nothing by a pattern, some
// back cells masked, sprites across it and weather.
void fill_varied_map(int columns, int rows) {
  std::mt19937 random(5);
  map_data.columns = static_cast<uint16_t>(columns);
  map_data.rows = static_cast<uint16_t>(rows);
  for (int col = 0; col < columns; col++)
    for (int row = 0; row < rows; row++) {
      map_data.background[col][row] = static_cast<int16_t>(random() % 4 ? random() % 512 : 0);
      map_data.foreground[col][row] = static_cast<int16_t>(random() % 3 ? 0 : random() % 512);
      map_data.info[col][row] = static_cast<int16_t>(random() % 2 ? 0 : random() % 192);
      map_data.props[col][row] = static_cast<uint8_t>(random() % 2 ? 0 : random() % 192);
    }
  for (int slot = 1; slot < 40; slot++)
    map_data.sprites[slot] = {static_cast<int16_t>(1 + random() % 191),
                              {},
                              static_cast<int32_t>(random() % (16 * columns)),
                              static_cast<int32_t>(random() % (16 * rows))};
  map_data.sprites[0].x = 40;
  map_data.sprites[0].y = 24;
  map_data.weather = 2;
}

// The map's picture through the PNG file, read back in 32 bits.
BITMAP *rendered(unsigned layers) {
  EXPECT_EQ(render_map_png("picture.png", layers), "");
  return read_png("picture.png").picture;
}

int rgba_of_index(int index, int alpha = 255) {
  const RGB &c = art_palette()[index];
  return makeacol32(_rgb_scale_6[c.r], _rgb_scale_6[c.g], _rgb_scale_6[c.b], alpha);
}
const int CLEAR = 0;  // makeacol32(0, 0, 0, 0): a transparent pixel as it is read back

// No sprite, no player start and no weather on the picture.
void remove_sprites_and_weather() {
  for (SPRITE_SLOT &sprite : map_data.sprites) sprite.code = 0;
  map_data.sprites[0].x = -1000;
  map_data.weather = 0;
}

// Pixel (x, y) of the overlay's mark in the cell there, and the mark; 0 and 0 for no mark.
struct MARK_PIXEL {
  int mark, ink;
};
MARK_PIXEL mark_pixel(int layer, int x, int y) {
  int mark = layer_cell(map_data, layer, x / 16, y / 16);
  BITMAP *strip = layer == LAYER_INFO ? info_strip : props_strip;
  return {std::max(mark, 0), mark > 0 ? getpixel(strip, 16 * mark + x % 16, y % 16) : 0};
}

bool under_toolbar(int x, int y) { return x >= toolbar_x && y < toolbar_y + TOOLBAR_H; }

struct OVERLAY_CASE {
  const char *what;
  unsigned overlay;
  int layer;
  unsigned char info, props;
};
const OVERLAY_CASE OVERLAY_CASES[] = {
    {"info", SCENE_INFO, LAYER_INFO, 1, 0},
    {"props", SCENE_PROPS, LAYER_PROPS, 0, 1},
};

// Pixels of the picture that differ from the view in back_buffer, outside the toolbar; with
// `zero_undrawn`, where the view shows colour 0 the picture must be transparent.
int differences_from_view(BITMAP *picture, bool zero_undrawn) {
  int differing = 0;
  for (int y = 0; y < screen_h; y++)
    for (int x = 0; x < screen_w; x++) {
      if (under_toolbar(x, y)) continue;
      int shown = getpixel(back_buffer, x, y);
      int expected = zero_undrawn && shown == 0 ? makeacol32(0, 0, 0, 0) : rgba_of_index(shown);
      differing += getpixel(picture, x, y) != expected;
    }
  return differing;
}

struct MapPicture : ::testing::Test {
  TEMP_FOLDER folder;
  void SetUp() override {
    reset_editor(640, 480);
    fill_varied_map(40, 30);  // the map fills the screen exactly
    status_text = "";
  }
};

// The picture is the view itself: the same pixels wherever the toolbar does not cover them,
// with the overlays blended as the view blends them.
TEST_F(MapPicture, EqualsTheViewOnAScreenOfTheMapsSize) {
  struct VIEW_CASE {
    const char *what;
    unsigned layers;
    unsigned char info, props;
  };
  const VIEW_CASE cases[] = {
      {"a fresh start", FRESH_START, 0, 0},
      {"with the info overlay", FRESH_START | SCENE_INFO, 1, 0},
      {"with the props overlay", FRESH_START | SCENE_PROPS, 0, 1},
  };
  for (const VIEW_CASE &c : cases) {
    BITMAP *picture = rendered(c.layers);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->w, 640);
    ASSERT_EQ(picture->h, 480);
    show_info_layer = c.info;
    show_props_layer = c.props;
    redraw_view_from_scratch();  // with the weather the picture was drawn with
    EXPECT_EQ(differences_from_view(picture, false), 0) << c.what;
    destroy_bitmap(picture);
  }
}

// Without the background the view shows colour 0 where nothing is drawn; the picture is
// transparent there, and the foreground's own colour-0 pixels are see-through as in the view.
TEST_F(MapPicture, LayersLeftOutAreTransparent) {
  remove_sprites_and_weather();
  BITMAP *picture = rendered(SCENE_FORE);
  show_background = 0;
  redraw_view_from_scratch();
  EXPECT_EQ(differences_from_view(picture, true), 0);
  destroy_bitmap(picture);
}

// With the background layer and no picture, a mark is blended over the tile under it as the
// view blends it, its colour-0 pixels leaving the tile as it is; where nothing lies under it
// (an empty cell, the clear pixels of a masked tile) it is half transparent, and its colour-0
// pixels are clear.
TEST_F(MapPicture, MarksBlendOverTheBackgroundLayerAndAreHalfTransparentOverNothing) {
  remove_sprites_and_weather();
  show_foreground = 0;
  BITMAP *back_alone = rendered(SCENE_BACK);
  ASSERT_NE(back_alone, nullptr);
  for (const OVERLAY_CASE &c : OVERLAY_CASES) {
    BITMAP *picture = rendered(SCENE_BACK | c.overlay);
    ASSERT_NE(picture, nullptr);
    show_info_layer = c.info;
    show_props_layer = c.props;
    redraw_view_from_scratch();  // the same scene over the picture, which shows only where no tile is
    int differing = 0, blended = 0, half = 0, clear = 0;
    for (int y = 0; y < screen_h; y++)
      for (int x = 0; x < screen_w; x++) {
        if (under_toolbar(x, y)) continue;
        MARK_PIXEL mark = mark_pixel(c.layer, x, y);
        int expected = CLEAR;
        if (geta32(getpixel(back_alone, x, y)) != 0) {
          expected = rgba_of_index(getpixel(back_buffer, x, y));
          blended += mark.ink != 0;
        } else if (mark.ink != 0) {
          expected = rgba_of_index(mark.ink, 127);
          half++;
        } else {
          clear += mark.mark != 0;
        }
        differing += getpixel(picture, x, y) != expected;
      }
    EXPECT_EQ(differing, 0) << c.what;
    EXPECT_GT(blended, 0) << c.what;
    EXPECT_GT(half, 0) << c.what;
    EXPECT_GT(clear, 0) << c.what;
    destroy_bitmap(picture);
  }
  destroy_bitmap(back_alone);
}

// Without the background layer the marks are drawn as the view draws them with it hidden:
// opaque, their colour-0 pixels black, over the foreground or the picture alike.
TEST_F(MapPicture, WithoutTheBackgroundLayerMarksAreOpaqueAsInTheViewWithItHidden) {
  remove_sprites_and_weather();
  for (unsigned under : {0u, 0u + SCENE_FORE, 0u + SCENE_PICTURE})
    for (const OVERLAY_CASE &c : OVERLAY_CASES) {
      BITMAP *picture = rendered(c.overlay | under);
      ASSERT_NE(picture, nullptr);
      show_background = 0;
      show_foreground = under == SCENE_FORE;
      show_info_layer = c.info;
      show_props_layer = c.props;
      redraw_view_from_scratch();
      int differing = 0, black_in_marks = 0;
      for (int y = 0; y < screen_h; y++)
        for (int x = 0; x < screen_w; x++) {
          if (under_toolbar(x, y)) continue;
          int shown = getpixel(back_buffer, x, y);
          bool in_mark = mark_pixel(c.layer, x, y).mark != 0;
          black_in_marks += in_mark && shown == 0;
          int expected = in_mark || shown != 0 ? rgba_of_index(shown) : CLEAR;
          if (!in_mark && under == SCENE_PICTURE) expected = rgba_of_index(getpixel(current_background, x, y));
          differing += getpixel(picture, x, y) != expected;
        }
      EXPECT_EQ(differing, 0) << c.what << " with layers " << under;
      EXPECT_GT(black_in_marks, 0) << c.what;
      destroy_bitmap(picture);
    }
}

// The background picture keeps its own pixels in the map's picture, larger or smaller than
// the screen (where the view stretches it): repeated from the corner, every pixel its own.
TEST_F(MapPicture, TheBackgroundPictureRepeatsAtItsOwnSize) {
  memset(&map_data, 0, sizeof map_data);
  map_data.columns = 120;  // 1920 x 1440: the largest picture repeats too
  map_data.rows = 90;
  map_data.sprites[0].x = -1000;
  for (int object : {ART_FIRST_BACKGROUND + 0, ART_FIRST_BACKGROUND + 2}) {
    current_background = art_bitmap(object);
    int bw = current_background->w, bh = current_background->h;
    ASSERT_LT(bw, 1920);
    ASSERT_LT(bh, 1440);
    for (unsigned layers : {0u + SCENE_PICTURE, 0u + (SCENE_PICTURE | SCENE_BACK)}) {
      BITMAP *picture = rendered(layers);
      ASSERT_NE(picture, nullptr);
      ASSERT_EQ(picture->w, 1920);
      int differing = 0;
      for (int y = 0; y < picture->h; y++)
        for (int x = 0; x < picture->w; x++)
          differing += getpixel(picture, x, y) != rgba_of_index(getpixel(current_background, x % bw, y % bh));
      EXPECT_EQ(differing, 0) << "background " << object << ", layers " << layers;
      destroy_bitmap(picture);
    }
  }
}

// The background layer alone: a plain tile is opaque to its colour-0 pixels, a masked one
// (graphical properties 1) is not, a cell with no tile is empty.
TEST_F(MapPicture, TheBackgroundLayerAloneKeepsItsOpaqueAndMaskedCells) {
  int tile = 0;  // a tile with colour-0 pixels
  for (int n = 1; n < 512 && !tile; n++)
    for (int p = 0; p < 256 && !tile; p++)
      if (getpixel(art_bitmap(ART_TILES), 16 * (n % 16) + p % 16, 16 * (n / 16) + p / 16) == 0) tile = n;
  ASSERT_NE(tile, 0);
  map_data.background[0][0] = map_data.background[1][0] = static_cast<int16_t>(tile);
  map_data.props[0][0] = 0;
  map_data.props[1][0] = 1;
  map_data.background[2][0] = 0;
  map_data.props[2][0] = 0;
  BITMAP *picture = rendered(SCENE_BACK);
  int opaque_plain = 0, opaque_masked = 0, opaque_empty = 0, clear_pixels = 0;
  for (int j = 0; j < 16; j++)
    for (int i = 0; i < 16; i++) {
      int pixel = getpixel(art_bitmap(ART_TILES), 16 * (tile % 16) + i, 16 * (tile / 16) + j);
      clear_pixels += pixel == 0;
      opaque_plain += geta32(getpixel(picture, i, j)) == 255 && getpixel(picture, i, j) == rgba_of_index(pixel);
      opaque_masked += geta32(getpixel(picture, 16 + i, j)) == (pixel ? 255 : 0);
      opaque_empty += geta32(getpixel(picture, 32 + i, j)) != 0;
    }
  EXPECT_EQ(opaque_plain, 256);
  EXPECT_EQ(opaque_masked, 256);
  EXPECT_EQ(opaque_empty, 0);
  EXPECT_GT(clear_pixels, 0);
  destroy_bitmap(picture);
}

TEST_F(MapPicture, AMapWithNoCellsOrAPlaceThatCannotTakeTheFileIsRefused) {
  map_data.columns = 0;
  EXPECT_EQ(render_map_png("empty.png", FRESH_START), "The map has no cells to draw.");
  map_data.columns = 40;
  EXPECT_EQ(render_map_png("no/such/folder/picture.png", FRESH_START), "The folder does not exist.");
  EXPECT_TRUE(folder_entries(folder.path).empty());
}

struct MapAtStart : ::testing::Test {
  TEMP_FOLDER folder;
  toolbar_tool saved_quit;
  void SetUp() override {
    reset_editor();
    saved_quit = toolbar_tools[10];
    toolbar_tools[10] = [] { return TOOL_RESULT::QUIT; };
    script(600, 172, LEFT);  // Quit
  }
  void TearDown() override { toolbar_tools[10] = saved_quit; }
};

TEST_F(MapAtStart, OpensAsLoadDoes) {
  auto file = std::make_unique<MAP_DATA>();
  memset(file.get(), 0x21, sizeof(MAP_DATA));
  file->columns = 50;
  file->rows = 40;
  for (SPRITE_SLOT &sprite : file->sprites) sprite.code = 0;
  file->sprites[9].code = 163;  // the background of code 163
  const auto *bytes = reinterpret_cast<const unsigned char *>(file.get());
  write_bytes("level.map", std::vector<unsigned char>(bytes, bytes + sizeof(MAP_DATA)));
  editor_loop("level.map");
  EXPECT_EQ(memcmp(&map_data, file.get(), sizeof(MAP_DATA)), 0);
  EXPECT_EQ(current_background, art_bitmap(23));
  EXPECT_TRUE(dialogs_asked.empty());
  EXPECT_EQ(undo_steps_held(), 0) << "undo stops at the map the editor opened with";
  EXPECT_FALSE(map_has_unsaved_edits());
}

// What the work stood as while the alert was on the screen: unsaved, or not.
std::vector<bool> unsaved_during_alerts;
int (*answering_alert)(const char *, const char *, const char *, const char *, const char *, int, int);
int watching_alert(const char *l1, const char *l2, const char *l3, const char *b1, const char *b2, int c1, int c2) {
  unsaved_during_alerts.push_back(map_has_unsaved_edits() || action_pending(map_data));
  return answering_alert(l1, l2, l3, b1, b2, c1, c2);
}

TEST_F(MapAtStart, ARefusedFileIsNamedTheEmptyMapStartsAndNothingIsUnsaved) {
  struct CASE {
    const char *path, *line1, *reason;
  };
  const CASE cases[] = {
      {"missing.map", "missing.map was not loaded.", "The file could not be opened."},
      {"levels/no_cells.map", "no_cells.map was not loaded.", "The map has no cells."},
      {"levels", "levels was not loaded.", "That is a folder, not a map file."},
      {"levels/pipe.map", "pipe.map was not loaded.", "The file is not a regular file."},
  };
  ASSERT_EQ(mkdir("levels", 0755), 0);
  ASSERT_EQ(mkfifo("levels/pipe.map", 0644), 0);
  MAP_DATA no_cells = {};
  no_cells.rows = 20;
  const auto *bytes = reinterpret_cast<const unsigned char *>(&no_cells);
  write_bytes("levels/no_cells.map", std::vector<unsigned char>(bytes, bytes + sizeof no_cells));
  answering_alert = alert_dialog;
  alert_dialog = watching_alert;
  for (const CASE &c : cases) {
    SCOPED_TRACE(c.path);
    reset_editor();
    // As the process starts: the record and the history's copy of it all zero.
    memset(&map_data, 0, sizeof map_data);
    start_map_history();
    script(600, 172, LEFT);  // Quit
    unsaved_during_alerts.clear();
    answer_alert(1);
    editor_loop(c.path);
    ASSERT_EQ(dialogs_asked.size(), 1u);
    EXPECT_EQ(dialogs_asked[0].line1, c.line1);
    EXPECT_EQ(dialogs_asked[0].line2, c.reason);
    EXPECT_EQ(dialogs_asked[0].line3, "The editor starts with an empty map.");
    EXPECT_EQ(unsaved_during_alerts, std::vector<bool>{false}) << "the empty map is nobody's work";
    EXPECT_EQ(map_data.columns, 32);
    EXPECT_EQ(map_data.rows, 32);
    EXPECT_FALSE(map_has_unsaved_edits());
  }
  alert_dialog = answering_alert;
}

}  // namespace
