/*
 * Checks the pace of scroll steps while an input is held, and the delay before a held input
 * repeats. Times are passed in as plain milliseconds, so no test waits or reads a clock. Each
 * scroll test starts from a zeroed SCROLL_PACE and gives it to scroll_step_due look by look; the
 * pace carries the next due time from one look to the next, and a look with the input up ends the
 * press.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "screen/scroll_pace.h"

namespace {

// Looks every `pass_ms` for `duration_ms` with the input held, then once released; counts the steps.
int steps_while_held(SCROLL_PACE &pace, long long &now, int pass_ms, int duration_ms) {
  int steps = 0;
  // `now` is the caller's clock and stays advanced, so a second call goes on later in time instead
  // of replaying the first.
  for (long long end = now + duration_ms; now < end; now += pass_ms) steps += scroll_step_due(pace, now, true);
  EXPECT_FALSE(scroll_step_due(pace, now, false));
  return steps;
}

struct PACE_CASE {
  const char *what;
  int pass_ms, duration_ms, steps;
};

TEST(ScrollPace, StepsAtMostSixtyTimesASecondHoweverFastTheLoop) {
  // Steps fall due every 16.67 ms and the fraction is carried: a held second steps at 0, 17, 34,
  // 50 ms and so on, 60 times, where a fixed 17 ms would give 59. The 60 ms tap gets just those
  // first four.
  const PACE_CASE cases[] = {
      {"held a second, a pass a millisecond", 1, 1000, 60},  // 960 px of arrow, 120 px of edge
      {"held a second, passes of 10 ms", 10, 1000, 60},
      {"held two seconds, passes of 3 ms", 3, 2000, 120},
      {"a 5 ms tap", 1, 5, 1},
      {"a 30 ms tap", 1, 30, 2},
      {"a 60 ms tap", 1, 60, 4},
      {"a loop of 17 ms passes: one step each", 17, 17 * 200, 200},
      {"a slow loop of 50 ms passes: one step each, no catching up", 50, 1000, 20},
  };
  for (const PACE_CASE &c : cases) {
    SCROLL_PACE pace = {};
    long long now = 123456;
    EXPECT_EQ(steps_while_held(pace, now, c.pass_ms, c.duration_ms), c.steps) << c.what;
  }
}

TEST(ScrollPace, EachNewPressStepsAtOnce) {
  SCROLL_PACE pace = {};
  long long now = 5000;
  for (int tap = 0; tap < 3; tap++) {
    EXPECT_EQ(steps_while_held(pace, now, 1, 4), 1) << "tap " << tap;
    // The next press comes 6 ms after the last step, less than a 60th of a second, yet steps at
    // once because the release was seen.
    now += 2;
  }
}

TEST(ScrollPace, ALongLookAwayGivesOneStepNotTheStepsMissed) {
  SCROLL_PACE pace = {};
  EXPECT_TRUE(scroll_step_due(pace, 1000, true));
  EXPECT_TRUE(scroll_step_due(pace, 3000, true)) << "two seconds later, the input still held";
  // The pace restarts from the late look: 3000 + 16.67 is first reached at 3017.
  EXPECT_FALSE(scroll_step_due(pace, 3001, true));
  EXPECT_FALSE(scroll_step_due(pace, 3016, true));
  EXPECT_TRUE(scroll_step_due(pace, 3017, true));
}

TEST(ScrollPace, TheNextStepIsDueInWholeMilliseconds) {
  SCROLL_PACE pace = {};
  ASSERT_TRUE(scroll_step_due(pace, 1000, true));
  EXPECT_EQ(next_scroll_step_ms(pace), 1017) << "a 60th of a second later, rounded up";
  ASSERT_FALSE(scroll_step_due(pace, 1016, true));
  ASSERT_TRUE(scroll_step_due(pace, 1017, true));
  EXPECT_EQ(next_scroll_step_ms(pace), 1034);
}

// An input held from `since` repeats from KEY_REPEAT_DELAY_MS on, and only while held.
TEST(KeyRepeat, AHeldInputRepeatsOnlyOnceHeldPastItsDelay) {
  const struct {
    const char *what;
    STEPPING_INPUT input;
    long long now;
    bool repeats;
  } cases[] = {
      {"a 50 ms hold", {false, true, 1000}, 1050, false}, {"just short of the delay", {false, true, 1000}, 1249, false},
      {"at the delay", {false, true, 1000}, 1250, true},  {"long after", {false, true, 1000}, 6000, true},
      {"let go", {false, false, 1000}, 6000, false},      {"pressed in this look", {true, true, 1000}, 1000, false},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(repeats_now(c.input, c.now), c.repeats) << c.what;
    EXPECT_EQ(repeat_start_ms(c.input), 1250) << c.what;
  }
}

}  // namespace
