// The one loop runner and the press edges it hands out: which loop a press belongs to, and
// what a screen opening or ending does with presses not taken.
#include <gtest/gtest.h>

#include "harness.h"
#include "platform/input.h"
#include "screen/loop_runner.h"
#include "screen/view.h"
#include "tool_scripts.h"
#include "tools/overview.h"
#include "tools/palette.h"

namespace {

struct LoopRunner : ::testing::Test {
  void SetUp() override { reset_editor(640, 480); }
};

// A loop that counts its passes and ends after `passes` of them.
struct COUNTED {
  int passes, seen = 0;
};
LOOP_STEP count_pass(COUNTED &counted) { return {.ends = ++counted.seen == counted.passes}; }

TEST_F(LoopRunner, EscapeEndsOnlyTheLoopsThatSayItDoesOnceTheButtonsAreUp) {
  const struct {
    const char *what;
    bool ends_on_escape;
    LOOP_END end;
    int passes_left;
  } cases[] = {
      {"a loop ending on Escape", true, LOOP_END::BY_ESCAPE, 0},
      {"a loop reading no Escape", false, LOOP_END::BY_STEP, 0},
  };
  for (const auto &c : cases) {
    reset_editor(640, 480);
    script(300, 300, LEFT, {KEY_ESC});
    script(300, 300, LEFT);  // the buttons are let go first
    script(300, 300, 0);
    const LOOP<COUNTED> loop = {.rules = {.ends_on_escape = c.ends_on_escape}, .step = count_pass};
    COUNTED counted = {3};
    EXPECT_EQ(run_loop(loop, counted), c.end) << c.what;
    EXPECT_EQ(passes_left(), c.passes_left) << c.what;
  }
}

// A press stays pending through a wait, and a loop that did not take it drops it as it ends;
// one that passes presses on leaves it for the loop around it.
TEST_F(LoopRunner, APressIsTheLoopsThatTakesItAndGoesWithTheLoopThatSawIt) {
  script(300, 300, LEFT, {KEY_TAB});
  script(300, 300, LEFT);
  script(300, 300, 0);
  poll_input();
  wait_for_left_release();
  EXPECT_TRUE(button_press_pending(LEFT)) << "a wait takes no press";
  const LOOP<COUNTED> passing = {.rules = {.looks_at_once = true, .passes_presses_on = true}, .step = count_pass};
  COUNTED once = {1};
  run_loop(passing, once);
  EXPECT_TRUE(button_press_pending(LEFT));
  const LOOP<COUNTED> owning = {.rules = {.looks_at_once = true}, .step = count_pass};
  once = {1};
  run_loop(owning, once);
  EXPECT_FALSE(button_press_pending(LEFT)) << "the loop's own presses end with it";
  EXPECT_FALSE(overview_key_pressed());
}

// Escape pressed over the map stays pending there (the editor reads none), and the palette
// opening drops it: the palette stays until its own close button or Escape. A Tab tapped in
// the palette is the palette's, and opens no overview once it is closed.
TEST_F(LoopRunner, ScreensDropThePressesMadeBeforeThemAndTheirOwnAsTheyEnd) {
  script(300, 300, 0, {KEY_ESC});
  script(300, 300, 0);
  run_editor_passes();
  set_input(600, 26, LEFT);  // the Tiles button, released there
  script(600, 26, 0);
  script(400, 100, 0, {KEY_TAB});
  script(400, 100, 0);
  script(630, 240, LEFT);  // the close button
  script(630, 240, 0);
  EXPECT_EQ(palette_tool(), TOOL_RESULT::REDRAW);
  EXPECT_EQ(passes_left(), 0) << "the palette stayed until its close button";
  EXPECT_FALSE(overview_key_pressed());
}

// After a drop, edges count from the input as it was then: a key held across it is no new
// press, and one pressed after it is.
TEST_F(LoopRunner, AfterADropOnlyPressesMadeSinceCount) {
  script(300, 300, 0, {KEY_UP});
  poll_input();
  drop_queued_input();
  EXPECT_FALSE(take_key_press(KEY_UP));
  script(300, 300, 0, {KEY_UP, KEY_DOWN});
  poll_input();
  EXPECT_FALSE(take_key_press(KEY_UP)) << "held across the drop";
  EXPECT_TRUE(take_key_press(KEY_DOWN));
}

}  // namespace
