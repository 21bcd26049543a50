// The options screen's 320 x 200 design coordinates scaled to the screen, and the hit tests
// made on them.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "harness.h"
#include "screen/hit_tests.h"
#include "shell/state.h"

namespace {

// Width and height scale by separate factors, so 1280 x 1024 gives 4 across but 5.12 down. 320 x
// 200 is the one mode here with a height of 200, so the exception for three rows applies to it
// alone.
const std::pair<int, int> offered_modes[] = {{320, 200}, {320, 240}, {400, 300},  {512, 384},
                                             {640, 480}, {800, 600}, {1024, 768}, {1152, 864},
                                             {1280, 960}, {1280, 1024}, {1600, 1200}};

TEST(DesignScaling, KnownValues) {
  screen_w = 800;
  screen_h = 600;
  EXPECT_EQ(design_x(1), 2);
  // The fraction is cut, not rounded: 3 * 800 / 320 is 7.5 and must give 7.
  EXPECT_EQ(design_x(3), 7);
  EXPECT_EQ(design_x(320), 800);
  EXPECT_EQ(design_y(200), 600);
  screen_w = 320;
  screen_h = 200;
  EXPECT_EQ(design_y(115), 115);
  EXPECT_EQ(design_y(116), 115);
}

// The scaled products round just below three quotients on a 200-pixel screen and nowhere
// else; every other point lands on the plain integer quotient.
TEST(DesignScaling, EqualsTheQuotientButForThreeRowsOfA200PixelScreen) {
  for (auto mode : offered_modes) {
    screen_w = mode.first;
    screen_h = mode.second;
    SCOPED_TRACE(std::to_string(screen_w) + "x" + std::to_string(screen_h));
    // Both loops include the far edge, 320 or 200, which must land on the full screen width or
    // height, one past the last pixel.
    for (int x = 0; x <= 320; x++) ASSERT_EQ(design_x(x), x * screen_w / 320) << "x " << x;
    for (int y = 0; y <= 200; y++) {
      // At this height the quotient is y itself, so these rows are expected at 28, 57 and 115.
      bool below = screen_h == 200 && (y == 29 || y == 58 || y == 116);
      ASSERT_EQ(design_y(y), y * screen_h / 200 - (below ? 1 : 0)) << "y " << y;
    }
  }
}

TEST(DesignHitTests, BoundsIncludeBothCorners) {
  reset_editor(640, 480);
  struct Case {
    int x, y, buttons;
    // The answers are 255 or 0, not 1. The first ignores the buttons; the second needs the left
    // one, so a right press at (30, 30) gives 255 and 0.
    unsigned char in, down_in;
  };
  // Design (10, 10)-(20, 20) is screen (20, 24)-(40, 48).
  const Case cases[] = {{20, 24, LEFT, 255, 255}, {40, 48, LEFT, 255, 255}, {41, 30, LEFT, 0, 0},
                        {30, 23, LEFT, 0, 0},     {30, 30, 0, 255, 0},      {30, 30, RIGHT, 255, 0}};
  for (const Case &c : cases) {
    set_input(c.x, c.y, c.buttons);
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " buttons " + std::to_string(c.buttons));
    EXPECT_EQ(pointer_in_design(10, 10, 20, 20), c.in);
    EXPECT_EQ(pointer_down_in_design(10, 10, 20, 20), c.down_in);
  }
}

TEST(DesignHitTests, ClickCountsWhereTheButtonGoesUp) {
  reset_editor(640, 480);
  struct Case {
    const char *name;
    int release_x, release_y;
    unsigned char result;
  };
  const Case cases[] = {{"released inside", 30, 30, 255}, {"released outside", 100, 100, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The press must already be the current input when the call starts; the scripted passes only
    // feed its wait. Four are queued, three held and one released, and all must be used up.
    set_input(30, 30, LEFT);
    script(100, 100, LEFT, {}, 3);  // held while off the rectangle: still waiting
    script(c.release_x, c.release_y, 0);
    EXPECT_EQ(clicked_in_design(10, 10, 20, 20), c.result);
    EXPECT_EQ(passes_left(), 0) << "the result comes only after the release";
  }
  set_input(100, 100, LEFT);
  EXPECT_EQ(clicked_in_design(10, 10, 20, 20), 0) << "a press outside answers at once, without a pass";
  set_input(30, 30, 0);
  EXPECT_EQ(clicked_in_design(10, 10, 20, 20), 0);
}

}  // namespace
