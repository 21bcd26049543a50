/*
 * Checks the scripted input behind the editor tests: script queues pointer and key states, and
 * each poll_input takes one pass from the queue and moves the clock. set_input puts a state in
 * place without using up a pass, and a wait that outlasts the queue throws.
 */
#include "harness.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "screen/loop_runner.h"

namespace {

TEST(Harness, ScriptDrivesARealWaitLoop) {
  reset_editor();
  set_input(5, 5, LEFT);
  script(6, 6, LEFT, {}, 3);
  script(7, 7, 0);
  script(8, 8, 0);
  wait_for_left_release();
  // Three held passes and the release at (7, 7); the state at (8, 8) stays queued.
  EXPECT_EQ(passes_taken(), 4);
  EXPECT_EQ(pass_input.x, 7);
  EXPECT_EQ(passes_left(), 1);
}

TEST(Harness, ExhaustedScriptFailsInsteadOfHanging) {
  reset_editor();
  set_input(5, 5, LEFT);
  script(5, 5, LEFT, {}, 2);
  EXPECT_THROW(wait_for_left_release(), SCRIPT_EXHAUSTED);
}

TEST(Harness, KeysHeldAreExactlyThoseOfTheState) {
  reset_editor();
  script(0, 0, 0, {KEY_DEL, KEY_F1});
  script(0, 0, 0, {KEY_SPACE});
  poll_input();
  EXPECT_TRUE(pass_input.keys[KEY_DEL] && pass_input.keys[KEY_F1]);
  poll_input();
  EXPECT_FALSE(pass_input.keys[KEY_DEL]);
  EXPECT_TRUE(pass_input.keys[KEY_SPACE]);
}

TEST(Harness, EachPassMovesTheClockOnByItsStatesTime) {
  reset_editor();
  const long long start = clock_ms();
  // The 5 ms count for each of the three passes, so the clock stands at 5, then 15.
  script(0, 0, 0, {}, 3, 5);
  script(0, 0, 0, {}, 1);
  poll_input();
  EXPECT_EQ(clock_ms(), start + 5);
  poll_input();
  poll_input();
  EXPECT_EQ(clock_ms(), start + 15);
  poll_input();
  EXPECT_EQ(clock_ms(), start + 15 + PASS_MS) << "a state without a time of its own";
}

}  // namespace
