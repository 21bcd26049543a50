// The overview: where the map's picture lies, the reduced looks, the picture itself, and the
// tool opened with Tab from the editor loop (a click centres the view, Tab or Escape leave).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "art/artwork.h"
#include "art/colours.h"
#include "art/reduced_looks.h"
#include "art/strips.h"
#include "editor/editor_loop.h"
#include "harness.h"
#include "map/map_data.h"
#include "platform/input.h"
#include "screen/overview_picture.h"
#include "screen/view.h"
#include "tool_scripts.h"

namespace {

// --- where the picture lies ------------------------------------------------------------------

TEST(OverviewGeometry, TheLargestWholeCellThatFitsCentred) {
  struct CASE {
    int columns, rows, screen_w, screen_h;
    OVERVIEW_FIT fit;
  } cases[] = {
      {256, 192, 1600, 1200, {6, 32, 24, 1536, 1152}}, {256, 192, 640, 480, {2, 64, 48, 512, 384}},
      {256, 192, 320, 200, {1, 32, 4, 256, 192}},      // the smallest screen still holds a cell a pixel
      {32, 32, 640, 480, {15, 80, 0, 480, 480}},       // the rows decide
      {256, 16, 640, 480, {2, 64, 224, 512, 32}},      // the columns decide
      {16, 12, 1600, 1200, {16, 672, 504, 256, 192}},  // never larger than the map itself
      {0, 0, 640, 480, {16, 320, 240, 0, 0}},          // a file's empty map
  };
  for (const CASE &c : cases) {
    OVERVIEW_FIT fit = overview_fit(c.columns, c.rows, c.screen_w, c.screen_h);
    SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows << " on " << c.screen_w << " x " << c.screen_h);
    EXPECT_EQ(fit.cell, c.fit.cell);
    EXPECT_EQ(fit.x, c.fit.x);
    EXPECT_EQ(fit.y, c.fit.y);
    EXPECT_EQ(fit.w, c.fit.w);
    EXPECT_EQ(fit.h, c.fit.h);
  }
}

TEST(OverviewGeometry, AScreenPixelStandsForTheMiddleOfItsPartOfTheMap) {
  OVERVIEW_FIT fit = overview_fit(256, 192, 640, 480);  // 2 pixels a cell from (64, 48)
  MAP_POINT corner = overview_map_point(fit, 64, 48), far = overview_map_point(fit, 575, 431);
  EXPECT_EQ(corner.x, 4);
  EXPECT_EQ(corner.y, 4);
  EXPECT_EQ(far.x, 4092);
  EXPECT_EQ(far.y, 3068);
  MAP_POINT margin = overview_map_point(fit, 10, 47);
  EXPECT_LT(margin.x, 0);
  EXPECT_LT(margin.y, 0);
  // At 6 pixels a cell every screen pixel's point lies in the map pixels it covers.
  fit = overview_fit(256, 192, 1600, 1200);
  for (int p = 0; p < fit.w; p++) {
    int x = overview_map_point(fit, fit.x + p, fit.y).x;
    ASSERT_GE(x, p * 16 / 6) << "pixel " << p;
    ASSERT_LT(x, (p + 1) * 16 / 6 + 1) << "pixel " << p;
  }
}

TEST(OverviewGeometry, TheViewsOutlineIsCutOffAtThePicturesEdges) {
  struct CASE {
    int columns, rows, screen_w, screen_h, view_x, view_y;
    SCREEN_BOX box;
  } cases[] = {
      {256, 192, 1600, 1200, 800, 480, {332, 204, 931, 653}},
      {256, 192, 640, 480, 0, 0, {64, 48, 143, 107}},
      {256, 192, 640, 480, 3456, 2592, {496, 372, 575, 431}},
      {32, 32, 640, 480, 0, 32, {80, 30, 559, 479}},  // the view is wider than the map
  };
  for (const CASE &c : cases) {
    OVERVIEW_FIT fit = overview_fit(c.columns, c.rows, c.screen_w, c.screen_h);
    SCREEN_BOX box = overview_view_box(fit, c.view_x, c.view_y, c.screen_w, c.screen_h);
    SCOPED_TRACE(testing::Message() << "view " << c.view_x << ", " << c.view_y << " on " << c.screen_w);
    EXPECT_EQ(box.x1, c.box.x1);
    EXPECT_EQ(box.y1, c.box.y1);
    EXPECT_EQ(box.x2, c.box.x2);
    EXPECT_EQ(box.y2, c.box.y2);
  }
}

// --- reduced looks ---------------------------------------------------------------------------

// Every entry white but a few greys, so the expected nearest entries are plain to see.
struct TEST_PALETTE {
  PALETTE colours;
  TEST_PALETTE() {
    for (auto &c : colours) c = {63, 63, 63, 0};
    colours[0] = {0, 0, 0, 0};
    colours[7] = {2, 2, 2, 0};
    colours[9] = {40, 0, 0, 0};
    colours[10] = {10, 10, 10, 0};
    colours[11] = {30, 30, 30, 0};
    colours[12] = {20, 20, 20, 0};
    colours[13] = {20, 20, 20, 0};  // the same colour as 12, later
  }
};

TEST(ReducedLooks, NearestEntryNeverTheTransparentOne) {
  TEST_PALETTE p;
  EXPECT_EQ(nearest_palette_entry(p.colours, 0, 0, 0), 7);  // entry 0 matches exactly, but is left out
  EXPECT_EQ(nearest_palette_entry(p.colours, 41, 1, 0), 9);
  EXPECT_EQ(nearest_palette_entry(p.colours, 21, 19, 20), 12);  // of two equal entries the first
  EXPECT_EQ(nearest_palette_entry(p.colours, 60, 61, 62), 1);
}

// Four cells: flat colour 40; left half 9, right half transparent; a checkerboard of 10 and
// 11; one quadrant of 9 in a transparent cell.
BITMAP *test_sheet() {
  BITMAP *sheet = create_bitmap(32, 32);
  clear_bitmap(sheet);
  rectfill(sheet, 0, 0, 15, 15, 40);
  rectfill(sheet, 16, 0, 23, 15, 9);
  for (int y = 16; y < 32; y++)
    for (int x = 0; x < 16; x++) putpixel(sheet, x, y, (x + y) % 2 ? 10 : 11);
  rectfill(sheet, 16, 16, 23, 23, 9);
  return sheet;
}

TEST(ReducedLooks, EachPixelTheColourOfItsBox) {
  TEST_PALETTE p;
  BITMAP *sheet = test_sheet();
  BITMAP *one = reduce_cells(sheet, 1, p.colours), *two = reduce_cells(sheet, 2, p.colours);
  ASSERT_EQ(one->w, 2);
  ASSERT_EQ(one->h, 2);
  ASSERT_EQ(two->w, 4);
  EXPECT_EQ(getpixel(one, 0, 0), 40);  // one colour stays that colour, even where nearest would differ
  EXPECT_EQ(getpixel(one, 1, 0), 9);   // half transparent is not more than half
  EXPECT_EQ(getpixel(one, 0, 1), 12);  // 10 and 11 average to 12's grey
  EXPECT_EQ(getpixel(one, 1, 1), 0);   // three quarters transparent
  const int two_expected[4][4] = {{40, 40, 9, 0}, {40, 40, 9, 0}, {12, 12, 9, 0}, {12, 12, 0, 0}};
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 4; x++) EXPECT_EQ(getpixel(two, x, y), two_expected[y][x]) << x << ", " << y;
  // A cell side of 6 cuts the boxes 3, 2 or 3 pixels wide; the quadrant is 3 boxes of 6.
  BITMAP *six = reduce_cells(sheet, 6, p.colours);
  for (int y = 0; y < 6; y++)
    for (int x = 0; x < 6; x++) {
      EXPECT_EQ(getpixel(six, x, y), 40);
      EXPECT_EQ(getpixel(six, 6 + x, 6 + y), x < 3 && y < 3 ? 9 : 0) << x << ", " << y;
    }
  // At full size the look is the cell itself.
  BITMAP *full = reduce_cells(sheet, 16, p.colours);
  for (int y = 0; y < 32; y++)
    for (int x = 0; x < 32; x++) ASSERT_EQ(getpixel(full, x, y), getpixel(sheet, x, y)) << x << ", " << y;
  for (BITMAP *b : {sheet, one, two, six, full}) destroy_bitmap(b);
}

TEST(ReducedLooks, KeptPerSizeUntilTheStripsAreBuiltAgain) {
  reset_editor();
  BITMAP *looks = reduced_tile_strip(3);
  ASSERT_EQ(looks->w, tile_strip->w / 16 * 3);
  EXPECT_EQ(reduced_tile_strip(3), looks);
  EXPECT_EQ(reduced_sprite_sheet(5)->w, art_bitmap(ART_SPRITES)->w / 16 * 5);
  // Tile 5 painted over in the strip: the kept look stays as it was.
  const int before = getpixel(looks, 15 + 1, 1);
  ASSERT_NE(before, COL_MAGENTA + 2);
  rectfill(tile_strip, 16 * 5, 0, 16 * 5 + 15, 15, COL_MAGENTA + 2);
  EXPECT_EQ(getpixel(reduced_tile_strip(3), 15 + 1, 1), before);
  // Painted over in the artwork's sheet, it comes with the next build of the strips.
  BITMAP *sheet = art_bitmap(ART_TILES), *kept = create_bitmap(16, 16);
  blit(sheet, kept, 16 * 5, 0, 0, 0, 16, 16);
  rectfill(sheet, 16 * 5, 0, 16 * 5 + 15, 15, COL_MAGENTA + 2);
  build_strips();
  EXPECT_EQ(getpixel(reduced_tile_strip(3), 15 + 1, 1), COL_MAGENTA + 2);
  blit(kept, sheet, 0, 0, 16 * 5, 0, 16, 16);
  destroy_bitmap(kept);
  build_strips();
  EXPECT_EQ(getpixel(reduced_tile_strip(3), 15 + 1, 1), before);
}

// --- the tool --------------------------------------------------------------------------------

// Whether the screen shows the overview of the map and view as they are now.
bool overview_on_screen() {
  BITMAP *expected = create_bitmap(screen_w, screen_h);
  draw_overview(expected, overview_fit(map_data.columns, map_data.rows, screen_w, screen_h));
  bool same = screen_shows(expected, 0, 0, 0, 0, screen_w, screen_h);
  destroy_bitmap(expected);
  return same;
}

// Whether the overview was on the screen as each input pass found it.
std::vector<bool> shown_at_pass;
void (*unrecorded_pass)();
void recorded_pass() {
  shown_at_pass.push_back(overview_on_screen());
  unrecorded_pass();
}

struct OverviewTool : ::testing::Test {
  void SetUp() override { open(640, 480); }
  void TearDown() override {
    if (unrecorded_pass) input_pass = unrecorded_pass;
    unrecorded_pass = nullptr;
  }
  // A fresh editor on a screen of that size, with a full 256 x 192 map of tiles.
  void open(int width, int height) {
    TearDown();
    reset_editor(width, height);
    map_data.columns = MAP_COLUMNS;
    map_data.rows = MAP_ROWS;
    for (int col = 0; col < MAP_COLUMNS; col++)
      for (int row = 0; row < MAP_ROWS; row++)
        map_data.background[col][row] = static_cast<int16_t>(1 + (col + row) % 90);
    shown_at_pass.clear();
    unrecorded_pass = input_pass;
    input_pass = recorded_pass;
  }
  // Passes of the editor loop until the script is used up; true when it ran out inside the
  // overview, which was still waiting.
  static bool run_editor_passes() {
    try {
      while (passes_left() > 0) {
        poll_input();
        toolbar_dispatch();
      }
    } catch (const SCRIPT_EXHAUSTED &) {
      return true;
    }
    return false;
  }
};

TEST_F(OverviewTool, TabOpensOncePerPressAndClosesOnTheNextPress) {
  // Tab held three passes, let go, pressed again (closes), held (stays closed), let go,
  // pressed (opens, and waits there when the script runs out).
  script(300, 300, 0, {KEY_TAB}, 3);
  script(300, 300, 0, {}, 1);
  script(300, 300, 0, {KEY_TAB}, 3);
  script(300, 300, 0, {}, 1);
  script(300, 300, 0, {KEY_TAB}, 1);
  EXPECT_TRUE(run_editor_passes());
  const std::vector<bool> expected = {false, true, true, true, true, false, false, false, false, true};
  EXPECT_EQ(shown_at_pass, expected);
}

TEST_F(OverviewTool, TabOrEscapeLeavesTheViewAsItWas) {
  for (int leave_key : {KEY_TAB, KEY_ESC}) {
    open(640, 480);
    view_x = 777;
    view_y = 555;
    unsigned char map_before[sizeof map_data];
    memcpy(map_before, &map_data, sizeof map_data);
    script(300, 300, 0, {KEY_TAB}, 1);
    script(300, 300, 0, {}, 1);
    // Neither an edge of the screen nor the right button does anything here.
    script(0, 0, 0, {}, 3);
    script(639, 479, RIGHT, {}, 3);
    script(300, 300, 0, {leave_key}, 2);
    script(300, 300, 0, {}, 1);
    EXPECT_FALSE(run_editor_passes());
    SCOPED_TRACE(leave_key == KEY_TAB ? "Tab" : "Escape");
    EXPECT_EQ(view_x, 777);
    EXPECT_EQ(view_y, 555);
    EXPECT_EQ(memcmp(map_before, &map_data, sizeof map_data), 0);
    const std::vector<bool> expected = {false, true, true, true, true, true, true, true, true, false, false};
    EXPECT_EQ(shown_at_pass, expected);
  }
}

TEST_F(OverviewTool, AClickPutsThePlaceInTheMiddleAsFarAsTheMapsEdgesLetIt) {
  struct CASE {
    int width, height, columns, rows;
    int click_x, click_y;
    int view_x, view_y;
  } cases[] = {
      // 640 x 480, 2 pixels a cell from (64, 48): the middle, the corners, the margin.
      {640, 480, 256, 192, 320, 240, 2052 - 320, 1540 - 240},
      {640, 480, 256, 192, 64, 48, 0, 0},
      {640, 480, 256, 192, 575, 431, 4096 - 640, 3072 - 480},
      {640, 480, 256, 192, 10, 240, 0, 1540 - 240},
      {640, 480, 256, 192, 570, 100, 4096 - 640, 420 - 240},
      // 1600 x 1200, 6 pixels a cell from (32, 24).
      {1600, 1200, 256, 192, 800, 600, 2049 - 800, 1537 - 600},
      // A 32 x 32 map narrower than the screen: 15 pixels a cell from (80, 0).
      {640, 480, 32, 32, 320, 470, 0, 512 - 480},
      // A map of no cells from a file: nothing to show, nowhere to go.
      {640, 480, 0, 0, 320, 240, 0, 0},
  };
  for (const CASE &c : cases) {
    open(c.width, c.height);
    map_data.columns = static_cast<uint16_t>(c.columns);
    map_data.rows = static_cast<uint16_t>(c.rows);
    view_x = view_y = 16;
    unsigned char map_before[sizeof map_data];
    memcpy(map_before, &map_data, sizeof map_data);
    script(300, 300, 0, {KEY_TAB}, 1);
    script(c.click_x, c.click_y, 0, {}, 1);
    click_at(c.click_x, c.click_y, 3);
    script(c.click_x, c.click_y, 0, {}, 1);
    SCOPED_TRACE(testing::Message() << "click at " << c.click_x << ", " << c.click_y << " on " << c.width);
    EXPECT_FALSE(run_editor_passes());
    EXPECT_EQ(view_x, c.view_x);
    EXPECT_EQ(view_y, c.view_y);
    // The click was the overview's: the editor painted nothing with it.
    EXPECT_EQ(memcmp(map_before, &map_data, sizeof map_data), 0);
    EXPECT_FALSE(shown_at_pass.back());
  }
}

TEST_F(OverviewTool, AButtonHeldWhenTabOpensItIsNoClick) {
  script(300, 300, LEFT, {}, 1);
  script(300, 300, LEFT, {KEY_TAB}, 1);
  script(320, 240, LEFT, {}, 3);
  script(320, 240, 0, {}, 1);
  click_at(400, 400);
  script(300, 300, 0, {}, 1);
  EXPECT_FALSE(run_editor_passes());
  // The click at (400, 400), 2 pixels a cell from (64, 48): map pixel (2692, 2820) in the middle.
  EXPECT_EQ(view_x, 2692 - 320);
  EXPECT_EQ(view_y, 2820 - 240);
}

TEST_F(OverviewTool, ShowsEachLayerReducedAndTheViewOutlined) {
  open(1600, 1200);  // 6 pixels a cell from (32, 24)
  memset(map_data.background, 0, sizeof map_data.background);
  const int back_tile = 37, fore_tile = 70, masked_tile = 37, sprite_code = 45;
  map_data.background[10][20] = back_tile;
  map_data.background[100][50] = back_tile;
  map_data.foreground[100][50] = fore_tile;
  map_data.background[30][40] = masked_tile;
  map_data.props[30][40] = 1;
  map_data.background[200][150] = back_tile;
  map_data.sprites[7] = {sprite_code, {}, 16 * 200, 16 * 150};
  map_data.sprites[0] = {0, {}, 16 * 250, 16 * 5};
  view_x = 800;
  view_y = 480;
  script(300, 300, 0, {KEY_TAB}, 1);
  ASSERT_TRUE(run_editor_passes());

  BITMAP *tiles = reduced_tile_strip(6), *sprites = reduced_sprite_sheet(6);
  BITMAP *picture = create_bitmap(1600, 1200);
  stretch_blit(current_background, picture, 0, 0, current_background->w, current_background->h, 32, 24, 1536, 1152);
  struct LOOK {
    BITMAP *looks;
    int x, y;
    bool opaque;  // colour 0 too hides what lies beneath
  };
  // Each pixel of the 6 x 6 place of cell (col, row): the topmost of the looks that is not
  // transparent there, else the picture beneath them all.
  auto expect_cell = [&](int col, int row, std::vector<LOOK> layers, const char *what) {
    int x = 32 + 6 * col, y = 24 + 6 * row, inked = 0, see_through = 0;
    for (int j = 0; j < 6; j++)
      for (int i = 0; i < 6; i++) {
        int expected = getpixel(picture, x + i, y + j);
        for (const LOOK &look : layers) {
          int ink = getpixel(look.looks, look.x + i, look.y + j);
          if (ink != 0 || look.opaque) expected = ink;
          inked += ink != 0;
          see_through += ink == 0 && !look.opaque;
        }
        ASSERT_EQ(getpixel(screen, x + i, y + j), expected) << what << " at " << i << ", " << j;
      }
    EXPECT_GT(inked, 0) << what << " shows nothing of its own";
    // Else the test could not tell a masked look from an opaque one.
    if (!layers.back().opaque) {
      EXPECT_GT(see_through, 0) << what << " hides everything beneath it";
    }
  };
  expect_cell(10, 20, {{tiles, 6 * back_tile, 0, true}}, "a background tile");
  expect_cell(100, 50, {{tiles, 6 * back_tile, 0, true}, {tiles, 6 * fore_tile, 0, false}},
              "a foreground tile over one");
  expect_cell(30, 40, {{tiles, 6 * masked_tile, 0, false}}, "a background tile drawn masked");
  expect_cell(200, 150,
              {{tiles, 6 * back_tile, 0, true}, {sprites, 6 * (sprite_code % 16), 6 * (sprite_code / 16), false}},
              "a sprite");
  expect_cell(250, 5, {{sprites, 0, 0, false}}, "the player start");
  // An empty cell shows the picture; around the map's picture it is black.
  EXPECT_TRUE(screen_shows(picture, 32 + 6 * 11, 24 + 6 * 20, 32 + 6 * 11, 24 + 6 * 20, 6, 6));
  for (int x : {0, 31, 1568, 1599}) EXPECT_EQ(getpixel(screen, x, 600), COL_BLACK) << x;
  EXPECT_EQ(getpixel(screen, 800, 1180), COL_BLACK);
  // The view from (800, 480), 1600 x 1200 map pixels: (332, 204) to (931, 653), edged outside.
  for (int y : {204, 400, 653}) {
    EXPECT_EQ(getpixel(screen, 332, y), COL_VIEW_OUTLINE) << y;
    EXPECT_EQ(getpixel(screen, 931, y), COL_VIEW_OUTLINE) << y;
    EXPECT_EQ(getpixel(screen, 331, y), COL_VIEW_OUTLINE_EDGE) << y;
    EXPECT_EQ(getpixel(screen, 932, y), COL_VIEW_OUTLINE_EDGE) << y;
  }
  for (int x : {332, 600, 931}) {
    EXPECT_EQ(getpixel(screen, x, 204), COL_VIEW_OUTLINE) << x;
    EXPECT_EQ(getpixel(screen, x, 653), COL_VIEW_OUTLINE) << x;
    EXPECT_EQ(getpixel(screen, x, 203), COL_VIEW_OUTLINE_EDGE) << x;
  }
  EXPECT_NE(getpixel(screen, 333, 400), COL_VIEW_OUTLINE);
  destroy_bitmap(picture);
}

}  // namespace
