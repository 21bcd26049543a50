// The map view's pixels, compared with pixels taken from the artwork bitmaps themselves.
#include <gtest/gtest.h>

#include <vector>

#include "art/artwork.h"
#include "art/strips.h"
#include "harness.h"
#include "map/map_data.h"
#include "screen/brush_choice.h"
#include "screen/renderer.h"
#include "screen/toolbar.h"
#include "screen/video_mode.h"
#include "screen/view.h"

namespace {

// Pixels of the 16 x 16 cell at screen (x, y) that differ from what `expected(i, j)` says.
template <typename Expected>
int cell_differences(int x, int y, Expected expected) {
  // A wrong pixel counts as 1 through the bool added to the int, so a failed check against 0
  // prints how many of the 256 pixels are off.
  int differing = 0;
  for (int j = 0; j < 16; j++)
    for (int i = 0; i < 16; i++) differing += getpixel(screen, x + i, y + j) != expected(i, j);
  return differing;
}

// Pixel (i, j) of tile or mark n on its 16-per-row sheet.
int sheet_pixel(int sheet, int n, int i, int j) {
  // n % 16 picks the column and n / 16 the row, both from zero: number 37 is column 5 of row 2, so
  // its corner lies at (80, 32).
  return getpixel(art_bitmap(sheet), 16 * (n % 16) + i, 16 * (n / 16) + j);
}

struct Renderer : ::testing::Test {
  // Googletest runs this before each test of the fixture. reset_editor comes first, then the
  // toolbar's left edge goes to 580 and the mouse over the map, so the tests below can compare x 0
  // to 579 without meeting the bar.
  void SetUp() override {
    reset_editor();
    toolbar_x = 580;
    set_input(300, 300);
  }
  int background_pixel(int x, int y) { return getpixel(current_background, x, y); }
};

// The map ends at column 32, which is x = 512, and the toolbar starts at 580. The strip between
// them is compared, from y = 16 down to leave out the status line. Column 32 and up hold tiles,
// marks and props, so a renderer that read them would leave colours there.
TEST_F(Renderer, CellsOutsideTheMapAreBlackWhateverTheLayersHold) {
  for (int col = 32; col < 40; col++)
    for (int row = 0; row < 32; row++) {
      map_data.background[col][row] = 3;
      map_data.foreground[col][row] = 4;
      map_data.info[col][row] = 5;
      map_data.props[col][row] = 1;
    }
  show_info_layer = 1;
  redraw_view();
  for (int y = 16; y < 480; y++)
    for (int x = 512; x < 580; x++) ASSERT_EQ(getpixel(screen, x, y), 0) << x << "," << y;
  // Inside the map, tile 0 shows the picture.
  EXPECT_EQ(getpixel(screen, 500, 300), background_pixel(500, 300));
}

TEST_F(Renderer, PropsOneAndThreeDrawTheBackgroundTileMasked) {
  // Tile 0 is the empty tile: masked it leaves the picture with its weather particles, which a
  // plain tile-0 cell covers (see the weather test). A tile with clear pixels shows the
  // difference directly.
  int tile = 0;
  // Colour 0 is the clear one. Both loops stop as soon as tile is set, so the first tile with a
  // clear pixel wins; p runs through the 256 pixels row by row.
  for (int n = 1; n < 512 && !tile; n++)
    for (int p = 0; p < 256 && !tile; p++)
      if (sheet_pixel(ART_TILES, n, p % 16, p / 16) == 0) tile = n;
  ASSERT_NE(tile, 0) << "no tile with a clear pixel";
  for (int col = 3; col <= 6; col++) map_data.background[col][3] = static_cast<int16_t>(tile);
  map_data.props[3][3] = 1;
  map_data.props[4][3] = 3;
  map_data.props[5][3] = 2;
  map_data.background[7][3] = 0;
  map_data.props[7][3] = 3;
  redraw_view();
  for (int col : {3, 4, 5, 6, 7}) {
    int x = 16 * col, y = 48;
    // The expected result takes its rule from background_drawn_masked, so the renderer must agree
    // with that function in all five columns, the untouched props value of column 6 included.
    bool masked = background_drawn_masked(map_data.props[col][3]);
    int t = map_data.background[col][3];
    EXPECT_EQ(cell_differences(x, y,
                               [&](int i, int j) {
                                 int pixel = sheet_pixel(ART_TILES, t, i, j);
                                 // A coloured pixel shows in either case. A clear one shows the
                                 // picture in a masked cell, and stays 0, black, in a plain cell.
                                 return pixel || !masked ? pixel : background_pixel(x + i, y + j);
                               }),
              0)
        << "column " << col;
  }
}

TEST_F(Renderer, TilesAndForegroundFromTheStrip) {
  map_data.background[2][2] = 37;  // second sheet row: the strip turns it into x = 592
  // Tile 300 is column 12 of sheet row 18, at (192, 288). It lies over tile 37, which must show
  // through its clear pixels.
  map_data.foreground[2][2] = 300;
  map_data.foreground[3][2] = 21;
  redraw_view();
  EXPECT_EQ(cell_differences(32, 32,
                             [](int i, int j) {
                               int front = sheet_pixel(ART_TILES, 300, i, j);
                               return front ? front : sheet_pixel(ART_TILES, 37, i, j);
                             }),
            0);
  // This cell was given a foreground but no background tile, so the clear pixels of tile 21 show
  // the picture.
  EXPECT_EQ(cell_differences(48, 32,
                             [&](int i, int j) {
                               int front = sheet_pixel(ART_TILES, 21, i, j);
                               return front ? front : background_pixel(48 + i, 32 + j);
                             }),
            0);
}

// With the background hidden, clear pixels of the mark are expected as 0 like the rest, so a plain
// comparison with the sheet is enough. Tile 7 and the weather are set to prove that neither is
// drawn.
TEST_F(Renderer, HiddenBackgroundIsBlackAndMakesTheOverlayOpaque) {
  show_background = 0;
  show_info_layer = 1;
  map_data.info[3][4] = 5;
  map_data.background[5][4] = 7;
  map_data.weather = 1;
  redraw_view();
  EXPECT_EQ(cell_differences(48, 64, [](int i, int j) { return sheet_pixel(ART_INFO_MARKS, 5, i, j); }), 0);
  EXPECT_EQ(cell_differences(80, 64, [](int, int) { return 0; }), 0);
  for (auto &particle : weather_particles) {
    int x = static_cast<int>(particle[0]), y = static_cast<int>(particle[1]);
    // Leaves out particles beyond the map's right edge, under the status line, or in x 48 to 63,
    // the column that holds the info mark.
    if (x < 512 && y > 16 && (x < 48 || x > 63)) {
      EXPECT_EQ(getpixel(screen, x, y), 0);
    }
  }
}

TEST_F(Renderer, OverlayBlendsHalfOverTheVisibleBackground) {
  show_info_layer = 1;
  map_data.info[3][4] = 5;
  redraw_view();
  EXPECT_EQ(cell_differences(48, 64,
                             [&](int i, int j) {
                               int mark = sheet_pixel(ART_INFO_MARKS, 5, i, j);
                               int under = background_pixel(48 + i, 64 + j);
                               // The order of the indices matters: the mark's colour comes first,
                               // the colour already on the screen second. Clear pixels of the mark
                               // skip the table and leave the picture as it is.
                               return mark ? trans_table.data[mark][under] : under;
                             }),
            0);
}

TEST_F(Renderer, PropsMark150ComesFromX2400OfTheStrip) {
  show_background = 0;
  show_props_layer = 1;
  map_data.props[2][5] = 150;
  redraw_view();
  // The strip holds the marks side by side, so mark 150 starts at 150 x 16 = 2400. The next check
  // compares the same cell with the sheet, column 6 of row 9, which also proves that the strip was
  // cut correctly.
  EXPECT_EQ(cell_differences(32, 80, [](int i, int j) { return getpixel(props_strip, 2400 + i, j); }), 0);
  EXPECT_EQ(cell_differences(32, 80, [](int i, int j) { return sheet_pixel(ART_PROPS_MARKS, 150, i, j); }), 0);
}

TEST_F(Renderer, NegativeSpriteCodesAndInfoMarksDrawNothing) {
  show_info_layer = 1;
  redraw_view();
  // The copy must be taken before the second redraw, which draws over the screen. The whole screen
  // is then compared, so a stray drawing far from the four cells is found too.
  BITMAP *plain = create_bitmap(640, 480);
  blit(screen, plain, 0, 0, 0, 0, 640, 480);
  map_data.sprites[1] = {-5, {}, 100, 100};
  map_data.sprites[2] = {-200, {}, 200, 100};
  map_data.info[10][10] = -3;
  map_data.info[11][10] = -32768;
  redraw_view();
  int differing = 0;
  for (int y = 0; y < 480; y++)
    for (int x = 0; x < 640; x++) differing += getpixel(screen, x, y) != getpixel(plain, x, y);
  EXPECT_EQ(differing, 0);
  destroy_bitmap(plain);
}

TEST_F(Renderer, SpritesIncludingTheLastSlotAndThePlayerStart) {
  map_data.sprites[0] = {0, {}, 0, 0};
  map_data.sprites[255] = {37, {}, 200, 120};
  // With the view at the left edge, the sprite's x of 200 is also its x on the screen.
  view_x = 0;
  redraw_view();
  EXPECT_EQ(cell_differences(200, 120,
                             [&](int i, int j) {
                               int icon = sheet_pixel(ART_SPRITES, 37, i, j);
                               return icon ? icon : background_pixel(200 + i, 120 + j);
                             }),
            0);
  // The player start at (0, 0), under the status line's first row of pixels.
  for (int j = 12; j < 16; j++)
    for (int i = 0; i < 16; i++) {
      int icon = sheet_pixel(ART_SPRITES, 0, i, j);
      EXPECT_EQ(getpixel(screen, i, j), icon ? icon : background_pixel(i, j));
    }
}

// The cursor cell (5, 6) starts at (80, 96), and the mouse at (90, 100) lies in that same cell. A
// brush of 2 x 3 cells covers 32 x 48 pixels, so the frame's last pixel is (111, 143).
TEST_F(Renderer, BrushFrameOnTheGridIsColour24AndGoneOverTheToolbar) {
  brush_cols = 2;
  brush_rows = 3;
  show_grid = 1;
  cursor_col = 5;
  cursor_row = 6;
  set_input(90, 100);
  redraw_view();
  // From (80, 96) to (80 + 31, 96 + 47).
  for (int x = 80; x <= 111; x++) {
    EXPECT_EQ(getpixel(screen, x, 96), 24);
    EXPECT_EQ(getpixel(screen, x, 143), 24);
  }
  for (int y = 96; y <= 143; y++) {
    EXPECT_EQ(getpixel(screen, 80, y), 24);
    EXPECT_EQ(getpixel(screen, 111, y), 24);
  }
  EXPECT_EQ(getpixel(screen, 112, 96), 255);  // the grid goes on beyond the frame
  set_input(600, 100);
  redraw_view();
  // Row 143 is also a grid line (16 x 9 - 1), so once the frame is gone the grid's 255 is back, as
  // the next check shows at x = 80.
  for (int x = 80; x <= 111; x++) EXPECT_NE(getpixel(screen, x, 143), 24) << x;
  EXPECT_EQ(getpixel(screen, 80, 100), 255);
  show_grid = 0;
  set_input(90, 100);
  redraw_view();
  // Without the grid the frame itself is drawn in 255; 24 is its colour on top of the grid's
  // lines.
  EXPECT_EQ(getpixel(screen, 81, 143), 255);
  EXPECT_EQ(getpixel(screen, 80, 97), 255);
}

TEST_F(Renderer, GridCoversTheScreenInTwoPixelLinesThatScroll) {
  show_grid = 1;
  // With view_x at 5 a vertical line covers x where (x + 5) % 16 is 0 or 15: 11 and 10, then 27
  // and 26, up to 570. The probes at y = 300 and x = 300 lie on no line of the other direction, so
  // a hit comes from the line meant.
  view_x = 5;
  map_data.columns = 100;
  redraw_view();
  // x_off 5: lines at 16 m - 5 and 16 m - 6, on the map and beyond it.
  for (int x : {10, 11, 26, 27, 570}) EXPECT_EQ(getpixel(screen, x, 300), 255) << x;
  EXPECT_NE(getpixel(screen, 12, 300), 255);
  for (int y : {15, 16, 31, 32, 479}) EXPECT_EQ(getpixel(screen, 300, y), 255) << y;
}

TEST_F(Renderer, ToolbarLeftOutsideAfterAModeSwitchComesBackInside) {
  reset_editor(800, 600);
  toolbar_x = 700;
  toolbar_y = 350;
  ASSERT_EQ(set_video_mode(640, 480), "");
  set_input(100, 100);
  redraw_view();
  EXPECT_EQ(toolbar_x, 580);
  // The bar is 176 pixels high and would still fit at y = 304, but it returns to 280, clear of the
  // bottom edge. In x it ends flush: 580 + 60 = 640.
  EXPECT_EQ(toolbar_y, 280);
  for (int y = 0; y < 176; y++)
    for (int x = 0; x < 60; x++) ASSERT_EQ(getpixel(screen, 580 + x, 280 + y), getpixel(art_bitmap(ART_TOOLBAR), x, y));
}

TEST_F(Renderer, GridButtonShowsHeldWhileTheGridIsOn) {
  show_grid = 1;
  redraw_view();
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 52; x++)
      ASSERT_EQ(getpixel(screen, 584 + x, 36 + y), getpixel(art_bitmap(ART_TOOLBAR_PRESSED), x, 32 + y));
}

// A picture smaller than the screen is stretched to fill it and does not move with the view, here
// scrolled by (24, 8). Weather 1 is on, yet no dot may show, since plain tile-0 cells cover it.
TEST_F(Renderer, StretchedBackgroundShowsInTileZeroCellsToo) {
  BITMAP *small = create_bitmap(100, 60);
  // The colours run from 1 to 250, so the picture holds neither the clear colour 0 nor the 255 of
  // the weather dots.
  for (int y = 0; y < 60; y++)
    for (int x = 0; x < 100; x++) putpixel(small, x, y, 1 + (x / 7 + y / 5) % 250);
  current_background = small;
  view_x = 24;
  view_y = 8;
  map_data.columns = 100;
  map_data.rows = 100;
  map_data.weather = 1;
  redraw_view();
  BITMAP *stretched = create_bitmap(640, 480);
  stretch_blit(small, stretched, 0, 0, 100, 60, 0, 0, 640, 480);
  int differing = 0;
  for (int y = 16; y < 480; y++)
    for (int x = 0; x < 580; x++) differing += getpixel(screen, x, y) != getpixel(stretched, x, y);
  EXPECT_EQ(differing, 0);
  destroy_bitmap(stretched);
  // The pointer goes back to the artwork before the bitmap is destroyed, or it would refer to
  // freed memory.
  current_background = art_bitmap(ART_FIRST_BACKGROUND);
  destroy_bitmap(small);
}

TEST_F(Renderer, ParallaxOffsetFollowsTheScrollInProportion) {
  BITMAP *wide = create_bitmap(1000, 700);
  // One pixel further in x changes the colour by 7 and one in y by 3, modulo 250, so an offset
  // wrong by one pixel in either direction fails the checks.
  for (int y = 0; y < 700; y++)
    for (int x = 0; x < 1000; x++) putpixel(wide, x, y, 1 + (x * 7 + y * 3) % 250);
  current_background = wide;
  // 256 columns make 4096 pixels and 192 rows make 3072, the map sizes in the sum below. The
  // fractions of the offsets are cut off, giving 104 and 42.
  map_data.columns = 256;
  map_data.rows = 192;
  view_x = 1000;
  view_y = 500;
  redraw_view();
  // (1000 - 640) / (4096 - 640) x 1000 = 104.16, (700 - 480) / (3072 - 480) x 500 = 42.4.
  EXPECT_EQ(getpixel(screen, 300, 300), getpixel(wide, 300 + 104, 300 + 42));
  EXPECT_EQ(getpixel(screen, 100, 400), getpixel(wide, 100 + 104, 400 + 42));
  current_background = art_bitmap(ART_FIRST_BACKGROUND);
  destroy_bitmap(wide);
}

// The preview lies under the background layer: it shows through the clear pixels of the
// masked cells (props 1 or 3) only.
TEST_F(Renderer, WeatherShowsThroughMaskedCellsAtTheFixedParticles) {
  for (int col = 0; col < 32; col++)
    for (int row = 0; row < 32; row++) map_data.props[col][row] = 1;
  struct DOT {
    int dx, dy, colour;
  };
  // Indexed by map_data.weather. Kind 1 is a single dot; kind 2 is a streak of four that climbs
  // from the particle and leans right, its colours going from 20 to 26.
  const std::vector<DOT> kinds[] = {{}, {{0, 0, 255}}, {{0, 0, 20}, {0, -1, 22}, {1, -2, 24}, {1, -3, 26}}, {}, {}};
  for (int kind = 0; kind <= 4; kind++) {
    map_data.weather = kind;
    redraw_view();
    int checked = 0;
    for (auto &particle : weather_particles) {
      int px = static_cast<int>(particle[0]), py = static_cast<int>(particle[1]);
      // The margins leave room for a whole streak: 499 + 1 stays on the map, and 20 - 3 = 17 stays
      // below the status line.
      if (px >= 500 || py < 20) continue;  // off the map or under the status line
      for (const DOT &dot : kinds[kind]) {
        int x = px + dot.dx, y = py + dot.dy;
        int tile = sheet_pixel(ART_TILES, 0, x % 16, y % 16);
        bool later_dot_here = false;  // a streak's later pixels of another particle may cover it
        // Particles are drawn in array order, so a higher address means drawn later. Where such a
        // particle has a dot on the same pixel, its colour may be the one that shows, and the
        // pixel is skipped.
        for (auto &other : weather_particles)
          for (const DOT &d : kinds[kind])
            later_dot_here |=
                &other > &particle && static_cast<int>(other[0]) + d.dx == x && static_cast<int>(other[1]) + d.dy == y;
        if (tile || later_dot_here) continue;
        EXPECT_EQ(getpixel(screen, x, y), dot.colour) << "weather " << kind;
        checked++;
      }
    }
    // So many pixels may be skipped that the loop could pass without comparing anything; the count
    // rules that out for the kinds that draw.
    if (!kinds[kind].empty()) {
      EXPECT_GT(checked, 10) << "weather " << kind;
    }
  }
  // Kinds 0, 3 and 4 draw nothing: the clear pixels show the picture.
  for (int kind : {0, 3, 4}) {
    map_data.weather = kind;
    redraw_view();
    for (auto &particle : weather_particles) {
      int x = static_cast<int>(particle[0]), y = static_cast<int>(particle[1]);
      if (x >= 500 || y < 20 || sheet_pixel(ART_TILES, 0, x % 16, y % 16)) continue;
      EXPECT_EQ(getpixel(screen, x, y), background_pixel(x, y)) << "weather " << kind;
    }
  }
}

TEST_F(Renderer, ModeSwitchPlacesTheParticlesInsideTheNewScreen) {
  ASSERT_EQ(set_video_mode(800, 600), "");
  EXPECT_EQ(back_buffer->w, 800);
  EXPECT_EQ(back_buffer->h, 600);
  bool beyond_640 = false;
  for (auto &particle : weather_particles) {
    EXPECT_GE(particle[0], 0);
    EXPECT_LT(particle[0], 800);
    EXPECT_GE(particle[1], 0);
    EXPECT_LT(particle[1], 600);
    EXPECT_EQ(particle[0], static_cast<int>(particle[0]));
    // One particle past the old width of 640 is enough to show that they were placed anew for 800
    // and not just kept.
    beyond_640 |= particle[0] >= 640;
  }
  EXPECT_TRUE(beyond_640);
}

}  // namespace
