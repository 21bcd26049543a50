#include <gtest/gtest.h>

#include <initializer_list>

#include "art/artwork.h"
#include "art/strips.h"
#include "harness.h"
#include "screen/brush_choice.h"
#include "screen/view.h"
#include "tool_scripts.h"
#include "tools/palette.h"

namespace {

// A 640 x 480 screen: the palette column runs from x 192 to 447; the up, close and down
// buttons stand at x 624..639, y 0..31, 208..271 and 448..479.
enum { X0 = 192, SIDE_X = 630, UP_Y = 10, CLOSE_Y = 240, DOWN_Y = 460, IDLE_X = 600, IDLE_Y = 100 };

int tile_x(int col) { return X0 + 16 * col; }

struct Palette : ::testing::Test {
  BITMAP *real_sheet = nullptr, *short_sheet = nullptr;

  void SetUp() override { reset_editor(640, 480); }
  void TearDown() override {
    if (real_sheet) artwork[ART_TILES].dat = real_sheet;
    if (short_sheet) destroy_bitmap(short_sheet);
  }

  // Only the sheet's height matters to the scroll limits; the strip is left as built.
  void use_tile_sheet_height(int height) {
    if (!real_sheet) real_sheet = art_bitmap(ART_TILES);
    if (short_sheet) destroy_bitmap(short_sheet);
    short_sheet = create_bitmap(256, height);
    artwork[ART_TILES].dat = short_sheet;
  }

  // The tool is called on the first pass of a press on toolbar button 1; the press is
  // released on the button.
  void open_palette() {
    set_input(IDLE_X, 26, LEFT);
    script(IDLE_X, 26, 0);
  }
  void close_palette() {
    script(SIDE_X, CLOSE_Y, LEFT);
    script(SIDE_X, CLOSE_Y, 0);
  }
  void run_palette() {
    close_palette();
    EXPECT_EQ(palette_tool(), TOOL_RESULT::REDRAW);
    EXPECT_EQ(passes_left(), 0);
  }
};

TEST_F(Palette, ValueUnderThePointerFollowsTheScroll) {
  struct CASE {
    int x, y, scroll, value;
  } cases[] = {{X0, 0, 0, 0}, {X0 + 255, 15, 0, 15}, {X0 + 16, 16, 0, 17}, {X0 + 20, 5, 32, 33}, {X0 + 5, 200, 0, 192}};
  for (const CASE &c : cases) EXPECT_EQ(palette_value_at(c.x, c.y, c.scroll), c.value) << c.x << ", " << c.y;
}

TEST_F(Palette, ScrollStaysBetweenZeroAndTheLastPage) {
  EXPECT_EQ(largest_palette_scroll(0, 512), 320);
  EXPECT_EQ(largest_palette_scroll(1, 192), 0);
  EXPECT_EQ(largest_palette_scroll(0, 160), 0);  // a short sheet: never negative
  EXPECT_EQ(largest_palette_scroll(2, 512), 0);  // marks never scroll
  EXPECT_EQ(largest_palette_scroll(3, 512), 0);
  struct CASE {
    int scroll, step, largest, result;
  } cases[] = {{0, 16, 320, 16},     {304, 16, 320, 320}, {320, 16, 320, 320}, {0, -16, 320, 0},
               {128, 192, 320, 320}, {176, -192, 320, 0}, {0, 192, 0, 0},      {64, -16, 0, 0}};
  for (const CASE &c : cases)
    EXPECT_EQ(scrolled_palette(c.scroll, c.step, c.largest), c.result) << c.scroll << " + " << c.step;
}

TEST_F(Palette, BrushRunsFromThePickedTileToThePointer) {
  // Picked tile at column 3, row 2: its first pixel is (X0 + 48, 32) on an unscrolled palette.
  struct CASE {
    int x, y, scroll;
    bool applies;
    int cols, rows;
  } cases[] = {
      {tile_x(3), 40, 0, false, 0, 0},      // on its leftmost pixel column
      {tile_x(3) + 8, 32, 0, false, 0, 0},  // on its top pixel row
      {tile_x(2), 100, 0, false, 0, 0},     // left of it
      {tile_x(3) + 1, 33, 0, true, 1, 1},   // anywhere else inside it
      {tile_x(3) + 15, 47, 0, true, 1, 1},
      {tile_x(4), 48, 0, true, 2, 2},
      {X0 + 255, 40, 0, true, 13, 1},      // never wider than 16 - col
      {tile_x(3) + 1, 1, 32, true, 1, 1},  // scrolled: the tile's top row is screen row 0
      {tile_x(3) + 1, 0, 32, false, 0, 0},
      {tile_x(3) + 1, 479, 4000, true, 1, 127},  // rows stop where the brush size does
  };
  for (const CASE &c : cases) {
    BRUSH_SIZE b = brush_to_pointer(c.x, c.y, c.scroll, 48, 32);
    EXPECT_EQ(b.applies, c.applies) << c.x << ", " << c.y;
    if (c.applies) {
      EXPECT_EQ(b.cols, c.cols) << c.x << ", " << c.y;
      EXPECT_EQ(b.rows, c.rows) << c.x << ", " << c.y;
    }
  }
}

TEST_F(Palette, PickingAnotherTileResetsTheBrushAndHoldingKeepsPicking) {
  current_tile = 5;
  brush_cols = 3, brush_rows = 2;
  open_palette();
  script(tile_x(1) + 3, 16 + 3, LEFT);  // tile 17
  script(tile_x(2) + 3, 16 + 3, LEFT);  // dragged on to tile 18
  script(IDLE_X, IDLE_Y, 0);
  run_palette();
  EXPECT_EQ(current_tile, 18);
  EXPECT_EQ(brush_cols, 0);
  EXPECT_EQ(brush_rows, 0);
}

TEST_F(Palette, PickingTheCurrentTileKeepsTheBrush) {
  current_tile = 17;
  brush_cols = 3, brush_rows = 2;
  open_palette();
  script(tile_x(1) + 3, 16 + 3, LEFT);
  // Both buttons on the picked tile: the pick wins, and the right button does not make it 1 x 1.
  script(tile_x(1) + 3, 16 + 3, BOTH);
  script(IDLE_X, IDLE_Y, 0);
  run_palette();
  EXPECT_EQ(current_tile, 17);
  EXPECT_EQ(brush_cols, 3);
  EXPECT_EQ(brush_rows, 2);
}

TEST_F(Palette, RightDragSelectsTheBrushUpToThePalettesRightEdge) {
  current_tile = 35;  // column 3, row 2
  open_palette();
  script(tile_x(5) + 2, 16 * 4 + 2, RIGHT);
  script(IDLE_X, IDLE_Y, 0);
  run_palette();
  EXPECT_EQ(brush_cols, 3);
  EXPECT_EQ(brush_rows, 3);

  reset_editor(640, 480);
  current_tile = 35;
  open_palette();
  script(X0 + 255, 16 * 2 + 20, RIGHT);
  script(X0 + 256, 16 * 2 + 40, RIGHT);  // beside the palette: nothing
  script(IDLE_X, IDLE_Y, 0);
  run_palette();
  EXPECT_EQ(brush_cols, 13);
  EXPECT_EQ(brush_rows, 2);
}

TEST_F(Palette, ClosingStoresA1x1BrushAsTheSingleTile) {
  struct CASE {
    signed char cols, rows, cols_after, rows_after;
  } cases[] = {{1, 1, 0, 0}, {0, 1, 0, 0}, {1, 2, 1, 2}, {2, 1, 2, 1}, {4, 3, 4, 3}};
  for (const CASE &c : cases) {
    reset_editor(640, 480);
    brush_cols = c.cols, brush_rows = c.rows;
    open_palette();
    run_palette();
    EXPECT_EQ(brush_cols, c.cols_after) << int(c.cols) << " x " << int(c.rows);
    EXPECT_EQ(brush_rows, c.rows_after) << int(c.cols) << " x " << int(c.rows);
  }
}

TEST_F(Palette, ReleasingTheCloseButtonOutsideKeepsThePaletteOpen) {
  open_palette();
  script(SIDE_X, CLOSE_Y, LEFT);
  script(IDLE_X, IDLE_Y, LEFT, {}, 2);  // dragged off
  script(SIDE_X, CLOSE_Y, LEFT);        // back on, then off again
  script(IDLE_X, IDLE_Y, LEFT);
  script(IDLE_X, IDLE_Y, 0);       // released outside: the palette goes on
  script(tile_x(4) + 1, 1, LEFT);  // and still picks
  script(IDLE_X, IDLE_Y, 0);
  run_palette();
  EXPECT_EQ(current_tile, 4);
}

TEST_F(Palette, APointerMovedOnAtTheReleaseStillCloses) {
  open_palette();
  script(SIDE_X, CLOSE_Y, LEFT);
  script(IDLE_X, IDLE_Y, 0);  // the release is seen with the pointer already away
  EXPECT_EQ(palette_tool(), TOOL_RESULT::REDRAW);
  EXPECT_EQ(passes_left(), 0);
}

TEST_F(Palette, EscapeClosesAsTheCloseButtonDoes) {
  // The same picks, then the close button or Escape: the same brush, tile, scroll and
  // screen. An Escape held from before the palette opened counts only once pressed again;
  // pressed with the right button held beside the palette, it waits for that button.
  BITMAP *closed_screen = create_bitmap(640, 480);
  for (bool escape : {false, true}) {
    reset_editor(640, 480);
    current_tile = 3;
    set_input(IDLE_X, 26, LEFT, {KEY_ESC});
    script(IDLE_X, 26, 0, {KEY_ESC}, 2);
    script(IDLE_X, IDLE_Y, 0);
    script(tile_x(5) + 1, 1, RIGHT);  // a 3 x 1 brush from tile 3
    script(IDLE_X, IDLE_Y, 0, {KEY_PGDN});
    script(IDLE_X, IDLE_Y, 0);
    if (escape) {
      script(100, IDLE_Y, RIGHT, {KEY_ESC});
      script(100, IDLE_Y, RIGHT, {}, 2);
      script(100, IDLE_Y, 0);
    } else {
      close_palette();
    }
    EXPECT_EQ(palette_tool(), TOOL_RESULT::REDRAW) << escape;
    EXPECT_EQ(passes_left(), 0) << escape;
    EXPECT_EQ(current_tile, 3);
    EXPECT_EQ(brush_cols, 3);
    EXPECT_EQ(brush_rows, 1);
    EXPECT_EQ(palette_scroll, 192);
    if (escape)
      EXPECT_TRUE(screen_shows(closed_screen, 0, 0, 0, 0, 640, 480));
    else
      blit(screen, closed_screen, 0, 0, 0, 0, 640, 480);
  }
  destroy_bitmap(closed_screen);
}

TEST_F(Palette, AbandonedToolbarPressShowsNoPalette) {
  set_input(IDLE_X, 26, LEFT);
  script(100, 100, LEFT);  // dragged off the button, then released
  script(100, 100, 0);
  EXPECT_EQ(palette_tool(), TOOL_RESULT::NOTHING);
  EXPECT_EQ(passes_left(), 0);
}

TEST_F(Palette, EveryScrollInputStopsAtZeroAndAtTheLastPage) {
  use_tile_sheet_height(400);  // the last page starts at 208, not a whole page from 0
  palette_scroll = 0;
  open_palette();
  script(IDLE_X, IDLE_Y, 0, {KEY_PGDN});
  EXPECT_NO_FATAL_FAILURE(run_palette());
  EXPECT_EQ(palette_scroll, 192);

  struct CASE {
    int start;
    int x, y, buttons, key, result;  // key 0: none held
  } cases[] = {
      {176, IDLE_X, IDLE_Y, 0, KEY_PGDN, 208}, {32, IDLE_X, IDLE_Y, 0, KEY_PGUP, 0},
      {208, IDLE_X, IDLE_Y, 0, KEY_DOWN, 208}, {0, IDLE_X, IDLE_Y, 0, KEY_UP, 0},
      {208, IDLE_X, 479, 0, 0, 208},           {0, IDLE_X, 0, 0, 0, 0},
      {208, SIDE_X, DOWN_Y, LEFT, 0, 208},     {0, SIDE_X, UP_Y, LEFT, 0, 0},
  };
  for (const CASE &c : cases) {
    reset_editor(640, 480);
    palette_scroll = c.start;
    open_palette();
    if (c.key)
      script(c.x, c.y, c.buttons, {c.key});
    else
      script(c.x, c.y, c.buttons);
    script(IDLE_X, IDLE_Y, 0);
    run_palette();
    EXPECT_EQ(palette_scroll, c.result) << "from " << c.start << " at " << c.x << ", " << c.y;
  }
}

// Each key, scroll button and edge row steps as the editor's arrows do: once at its press
// (a row, or a page), and only once held a quarter of a second, 60 steps a second.
TEST_F(Palette, ATapStepsOnceAndAHoldRepeatsAfterItsDelay) {
  use_tile_sheet_height(2000);
  struct CASE {
    const char *what;
    int x, y, buttons, key;  // key 0: none held
    int passes, ms_per_pass;
    int result;
  } cases[] = {
      {"a Down tap", IDLE_X, IDLE_Y, 0, KEY_DOWN, 1, 5, 16},
      {"Down held 200 ms", IDLE_X, IDLE_Y, 0, KEY_DOWN, 10, 20, 16},
      {"a Page Down tap", IDLE_X, IDLE_Y, 0, KEY_PGDN, 1, 5, 192},
      {"Page Down held 200 ms", IDLE_X, IDLE_Y, 0, KEY_PGDN, 10, 20, 192},
      {"a click on the down button", SIDE_X, DOWN_Y, LEFT, 0, 3, 17, 16},
      {"the pointer on the bottom row for 200 ms", IDLE_X, 479, 0, 0, 10, 20, 16},
      // Passes at 0, 20, ... 380 ms: the press, then a step at each of 260 ... 380.
      {"Down held 380 ms", IDLE_X, IDLE_Y, 0, KEY_DOWN, 20, 20, 16 * 8},
      {"the down button held 380 ms", SIDE_X, DOWN_Y, LEFT, 0, 20, 20, 16 * 8},
      {"the pointer on the bottom row for 380 ms", IDLE_X, 479, 0, 0, 20, 20, 16 * 8},
  };
  for (const CASE &c : cases) {
    reset_editor(640, 480);
    use_tile_sheet_height(2000);
    palette_scroll = 0;
    open_palette();
    if (c.key)
      script(c.x, c.y, c.buttons, {c.key}, c.passes, c.ms_per_pass);
    else
      script(c.x, c.y, c.buttons, {}, c.passes, c.ms_per_pass);
    script(IDLE_X, IDLE_Y, 0);
    run_palette();
    EXPECT_EQ(palette_scroll, c.result) << c.what;
  }
}

TEST_F(Palette, TheWheelScrollsARowANotchWithinTheSheet) {
  struct CASE {
    int start, layer;
    std::initializer_list<int> notches;  // one pass each, a notch up positive
    int result;
  } cases[] = {
      {0, 0, {-1}, 16},    {0, 0, {-3}, 48},        {32, 0, {1}, 16}, {16, 1, {3}, 0},
      {192, 0, {-2}, 208}, {0, 0, {-1, -1, 1}, 16}, {0, 2, {-4}, 0},  // marks never scroll
  };
  use_tile_sheet_height(400);  // the last page starts at 208
  for (const CASE &c : cases) {
    reset_editor(640, 480);
    edit_layer = static_cast<unsigned char>(c.layer);
    palette_scroll = c.start;
    open_palette();
    for (int notches : c.notches) script_wheel(IDLE_X, IDLE_Y, notches);
    script(IDLE_X, IDLE_Y, 0);
    run_palette();
    EXPECT_EQ(palette_scroll, c.result) << "from " << c.start << " on layer " << c.layer;
  }
}

TEST_F(Palette, ShortOrSinglePageSheetsNeverScroll) {
  for (int height : {192, 160}) {
    reset_editor(640, 480);
    use_tile_sheet_height(height);
    open_palette();
    script(IDLE_X, 479, 0, {KEY_DOWN, KEY_PGDN}, 2);
    script(SIDE_X, DOWN_Y, LEFT);
    script(IDLE_X, IDLE_Y, 0);
    run_palette();
    EXPECT_EQ(palette_scroll, 0) << "sheet " << height << " high";
  }
}

TEST_F(Palette, MarkLayersNeverScroll) {
  for (int layer : {2, 3}) {
    reset_editor(640, 480);
    edit_layer = static_cast<unsigned char>(layer);
    open_palette();
    script(IDLE_X, 479, 0, {KEY_DOWN, KEY_PGDN}, 2);
    script(SIDE_X, DOWN_Y, LEFT);
    script(IDLE_X, IDLE_Y, 0);
    run_palette();
    EXPECT_EQ(palette_scroll, 0) << "layer " << layer;
  }
}

TEST_F(Palette, TilesAreShownFromTheScrollAndMarksUnscrolledAboveBlack) {
  palette_scroll = 16;
  current_tile = 200;
  draw_palette();
  EXPECT_TRUE(screen_shows(tile_strip, 16 * 16, 0, X0, 0, 16, 16));          // first shown: tile 16
  EXPECT_TRUE(screen_shows(tile_strip, 16 * 37, 0, tile_x(5), 16, 16, 16));  // row 1, column 5: tile 37
  EXPECT_TRUE(screen_shows(art_bitmap(ART_PALETTE_BUTTONS), 0, 0, 624, 0, 16, 32));
  EXPECT_TRUE(screen_shows(art_bitmap(ART_PALETTE_BUTTONS), 0, 32, 624, 448, 16, 32));
  EXPECT_TRUE(screen_shows(art_bitmap(ART_PALETTE_BUTTONS), 16, 0, 624, 208, 16, 64));

  edit_layer = 2;
  palette_scroll = 0;
  current_tile = 0;
  draw_palette();
  EXPECT_TRUE(screen_shows(info_strip, 16 * 191, 0, tile_x(15), 16 * 11, 16, 16));
  for (int y = 192; y < 480; y++)
    for (int x = X0; x < X0 + 256; x++) ASSERT_EQ(getpixel(screen, x, y), 0) << x << ", " << y;

  palette_scroll = 32;  // the marks are drawn unscrolled whatever the scroll says
  draw_palette();
  EXPECT_TRUE(screen_shows(info_strip, 0, 0, X0, 0, 16, 16));

  edit_layer = 3;
  palette_scroll = 0;
  draw_palette();
  EXPECT_TRUE(screen_shows(props_strip, 16 * 20, 0, tile_x(4), 16, 16, 16));
}

TEST_F(Palette, SelectionBoxFollowsTheScrollAndStaysInThePaletteColumn) {
  current_tile = 16 * 3 + 14;  // column 14, row 3
  brush_cols = 4, brush_rows = 2;
  palette_scroll = 16;
  draw_palette();
  int top = 16 * 3 - 16, left = tile_x(14);
  EXPECT_EQ(getpixel(screen, left, top), 255);
  EXPECT_EQ(getpixel(screen, left, top + 31), 255);  // two rows high
  EXPECT_EQ(getpixel(screen, X0 + 255, top), 255);   // cut at the palette's right edge
  for (int x = X0 + 256; x <= left + 63; x++) {
    EXPECT_EQ(getpixel(screen, x, top), 0) << x;
    EXPECT_EQ(getpixel(screen, x, top + 31), 0) << x;
  }
  EXPECT_EQ(getpixel(screen, left + 63, top + 10), 0);
  // Clipping is given back: a later drawing reaches the whole buffer.
  EXPECT_EQ(back_buffer->cl, 0);
  EXPECT_EQ(back_buffer->cr, 640);
}

}  // namespace
