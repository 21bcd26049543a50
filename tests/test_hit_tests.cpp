// Hit tests, design scaling, the panel slides and the selection frame.
#include <gtest/gtest.h>

#include "harness.h"
#include "screen/hit_tests.h"
#include "screen/panels.h"
#include "screen/press.h"
#include "screen/toolbar.h"
#include "screen/view.h"
#include "tool_scripts.h"

namespace {

// Sets screen_w and screen_h directly and leaves 800 x 200 behind; the other tests here begin with
// reset_editor.
TEST(DesignScaling, EqualsTheQuotientButForThreeRowsOn200) {
  // The resolutions the options screen offers.
  const int sizes[][2] = {{320, 200},  {320, 240},  {400, 300},  {512, 384},   {640, 480},  {800, 600},
                          {1024, 768}, {1152, 864}, {1280, 960}, {1280, 1024}, {1600, 1200}};
  for (const auto &size : sizes) {
    screen_w = size[0];
    screen_h = size[1];
    for (int x = 0; x <= 320; x++) EXPECT_EQ(design_x(x), x * screen_w / 320) << x << " on " << screen_w;
    for (int y = 0; y <= 200; y++) {
      int expected = y * screen_h / 200;
      if (screen_h == 200 && (y == 29 || y == 58 || y == 116)) expected--;
      EXPECT_EQ(design_y(y), expected) << y << " on " << screen_h;
    }
  }
  screen_w = 800;
  screen_h = 600;
  // Fractions are dropped: 1 * 800 / 320 is 2.5 and gives 2, and 3 gives 7 from 7.5.
  EXPECT_EQ(design_x(1), 2);
  EXPECT_EQ(design_x(3), 7);
  EXPECT_EQ(design_x(320), 800);
  EXPECT_EQ(design_y(200), 600);
  screen_h = 200;
  // At height 200 design rows 115 and 116 share one screen row.
  EXPECT_EQ(design_y(116), 115);
  EXPECT_EQ(design_y(115), 115);
}

// With a far edge at 20, a pointer at 20 is in and at 21 is out. pointer_in ignores the buttons,
// while pointer_down_in needs the left one: the right button alone does not count.
TEST(HitTests, RectanglesIncludeAllFourEdges) {
  reset_editor();
  struct CASE {
    int x, y, buttons;
    bool in, down_in;
  } cases[] = {
      {20, 20, LEFT, true, true},  {10, 10, LEFT, true, true}, {21, 15, LEFT, false, false},
      {15, 9, LEFT, false, false}, {15, 15, 0, true, false},   {15, 15, RIGHT, true, false},
  };
  for (const CASE &c : cases) {
    set_input(c.x, c.y, c.buttons);
    EXPECT_EQ(pointer_in(10, 10, 20, 20), c.in) << c.x << "," << c.y;
    EXPECT_EQ(pointer_down_in(10, 10, 20, 20), c.down_in) << c.x << "," << c.y;
  }
}

TEST(HitTests, DesignRectanglesScaleEachCorner) {
  reset_editor(800, 600);
  // (10, 10)-(20, 20) in design units is (25, 30)-(50, 60) on 800 x 600.
  set_input(50, 60, LEFT);
  EXPECT_TRUE(pointer_in_design(10, 10, 20, 20));
  EXPECT_TRUE(pointer_down_in_design(10, 10, 20, 20));
  set_input(51, 60, LEFT);
  EXPECT_FALSE(pointer_in_design(10, 10, 20, 20));
  set_input(25, 30, 0);
  EXPECT_TRUE(pointer_in_design(10, 10, 20, 20));
  EXPECT_FALSE(pointer_down_in_design(10, 10, 20, 20));
}

// The press must begin inside, at (30, 40) within (25, 30)-(50, 60), and the release decides the
// answer. Where the pointer goes in between does not matter.
TEST(HitTests, ClickCountsOnlyWhenReleasedInside) {
  reset_editor(800, 600);
  struct CASE {
    int release_x;
    bool expected;
  } cases[] = {{40, true}, {200, false}};
  for (const CASE &c : cases) {
    set_input(30, 40, LEFT);
    script(300, 300, LEFT, {}, 3);  // wandering off while held: still waits
    script(c.release_x, 40, 0);
    EXPECT_EQ(clicked_in_design(10, 10, 20, 20), c.expected);
    EXPECT_EQ(passes_left(), 0);
  }
  // The script is used up here, so a call that waited would throw SCRIPT_EXHAUSTED.
  set_input(30, 40, 0);
  EXPECT_FALSE(clicked_in_design(10, 10, 20, 20));  // no press: at once
  set_input(200, 200, LEFT);
  EXPECT_FALSE(clicked_in_design(10, 10, 20, 20));  // a press outside: at once too
  // Two cases of three held passes and one release; the last two calls add none.
  EXPECT_EQ(passes_taken(), 8);
}

TEST(Panels, SideDependsOnTheRoomRightOfTheToolbar) {
  reset_editor();
  BITMAP *panel = create_bitmap(52, 64);
  // Values run from 1 to 200, never the 0 of the cleared background, and differ between
  // neighbours, so a panel drawn one pixel off across or down is noticed.
  for (int y = 0; y < 64; y++)
    for (int x = 0; x < 52; x++) putpixel(panel, x, y, 1 + (x + 3 * y) % 200);
  clear_to_color(back_buffer, 0);
  struct CASE {
    int toolbar, expected_left;
  } cases[] = {{528, 588}, {529, 477}, {0, 60}};
  // The panel goes 60 right of toolbar_x if its 52 columns fit on the 640 wide screen: 528 + 60 +
  // 52 is exactly 640. From 529 it would need 641, so it goes to the left, at 529 - 52 = 477.
  for (const CASE &c : cases) {
    toolbar_x = c.toolbar;
    toolbar_y = 10;
    clear_to_color(screen, 0);
    EXPECT_EQ(slide_panel_out(panel, 4, 0), c.expected_left) << "toolbar at " << c.toolbar;
    EXPECT_EQ(panel_left_edge(panel), c.expected_left);
    EXPECT_TRUE(screen_shows(panel, 0, 0, c.expected_left, 14, 52, 64));
    slide_panel_in(panel, 4, 0);
    // Closed, the place shows back_buffer again.
    for (int y = 14; y < 14 + 64; y++)
      for (int x = c.expected_left; x < c.expected_left + 52; x++) ASSERT_EQ(getpixel(screen, x, y), 0);
  }
  destroy_bitmap(panel);
}

TEST(Panels, SelectionBoxFramesTheCellsInTheScrolledView) {
  reset_editor();
  // A view_x that is no multiple of 16 puts the frame off the cell grid, so a box that ignored
  // scrolling would miss these pixels.
  view_x = 8;
  view_y = 16;
  clear_to_color(screen, 0);
  draw_selection_box(2, 3, 4, 2);
  // From (16 * 2 - 8, 16 * 3 - 16) = (24, 32) to (24 + 63, 32 + 31).
  for (int x = 24; x <= 87; x++) {
    EXPECT_EQ(getpixel(screen, x, 32), 255);
    EXPECT_EQ(getpixel(screen, x, 63), 255);
  }
  for (int y = 32; y <= 63; y++) {
    EXPECT_EQ(getpixel(screen, 24, y), 255);
    EXPECT_EQ(getpixel(screen, 87, y), 255);
  }
  // The inside stays untouched, and so do the first pixels past the right and bottom edges.
  EXPECT_EQ(getpixel(screen, 25, 33), 0);
  EXPECT_EQ(getpixel(screen, 88, 32), 0);
  EXPECT_EQ(getpixel(screen, 24, 64), 0);
}

}  // namespace
