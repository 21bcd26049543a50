/*
 * Feeds made-up millisecond times to the scroll pacing and the key-repeat logic, so no test waits
 * on a real clock. Both keep their state in a struct that starts zeroed and is passed to each look
 * along with the time and whether the input is down. A look with the input up ends the hold, which
 * is why the order of looks matters as much as their times.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "screen/scroll_pace.h"

namespace {

// Looks every `pass_ms` for `duration_ms` with the input held, then once released; counts the steps.
int steps_while_held(SCROLL_PACE &pace, long long &now, int pass_ms, int duration_ms) {
  // `now` is advanced for the caller, so several holds can follow each other on one clock. The
  // closing look with the input up must give no step, and it makes the next hold count as a new
  // press.
  int steps = 0;
  for (long long end = now + duration_ms; now < end; now += pass_ms) steps += scroll_step_due(pace, now, true);
  EXPECT_FALSE(scroll_step_due(pace, now, false));
  return steps;
}

struct PACE_CASE {
  const char *what;
  int pass_ms, duration_ms, steps;
};

// The interval is 1000 / 60 ms, not a whole 17: steps 17 ms apart would give 59 in a second
// instead of 60. The first look steps at once, so a 30 ms tap gets one step at 0 and one at 17.
TEST(ScrollPace, StepsAtMostSixtyTimesASecondHoweverFastTheLoop) {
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

// The presses start 6 ms apart, well under a 60th of a second, so a step is due only because the
// release in between cleared the wait.
TEST(ScrollPace, EachNewPressStepsAtOnce) {
  SCROLL_PACE pace = {};
  long long now = 5000;
  for (int tap = 0; tap < 3; tap++) {
    EXPECT_EQ(steps_while_held(pace, now, 1, 4), 1) << "tap " << tap;
    now += 2;
  }
}

// After the gap the wait is counted from the late look at 3000, so 3016 is too early and 3017 is
// due.
TEST(ScrollPace, ALongLookAwayGivesOneStepNotTheStepsMissed) {
  SCROLL_PACE pace = {};
  EXPECT_TRUE(scroll_step_due(pace, 1000, true));
  EXPECT_TRUE(scroll_step_due(pace, 3000, true)) << "two seconds later, the input still held";
  EXPECT_FALSE(scroll_step_due(pace, 3001, true));
  EXPECT_FALSE(scroll_step_due(pace, 3016, true));
  EXPECT_TRUE(scroll_step_due(pace, 3017, true));
}

// The exact time is 1016.67. Rounding down would name 1016, when a look still gives no step.
TEST(ScrollPace, TheNextStepIsDueInWholeMilliseconds) {
  SCROLL_PACE pace = {};
  ASSERT_TRUE(scroll_step_due(pace, 1000, true));
  EXPECT_EQ(next_scroll_step_ms(pace), 1017) << "a 60th of a second later, rounded up";
  ASSERT_FALSE(scroll_step_due(pace, 1016, true));
  ASSERT_TRUE(scroll_step_due(pace, 1017, true));
  EXPECT_EQ(next_scroll_step_ms(pace), 1034);
}

// Looks at one key as the scroll step does: (down, time) in order, and what each look gives.
struct KEY_LOOKS {
  const char *what;
  std::vector<std::pair<bool, long long>> looks;
  std::vector<KEY_HOLD_LOOK> seen;
};

// The delay is 250 ms from the press: down at 1000, the key still waits at 1249 and repeats at
// 1250. After the release at 301 it counts from the new press at 302, so 551 waits and 552
// repeats.
TEST(KeyRepeat, APressActsAtOnceAndRepeatsOnlyOnceHeldPastItsDelay) {
  const KEY_LOOKS cases[] = {
      {"a 50 ms tap", {{true, 0}, {true, 17}, {true, 34}, {true, 50}, {false, 51}},
       {HOLD_PRESSED, HOLD_WAITING, HOLD_WAITING, HOLD_WAITING, HOLD_RELEASED}},
      {"a tap seen in one look", {{false, 0}, {true, 5}, {false, 105}}, {HOLD_RELEASED, HOLD_PRESSED, HOLD_RELEASED}},
      {"held past the delay",
       {{true, 1000}, {true, 1249}, {true, 1250}, {true, 1900}},
       {HOLD_PRESSED, HOLD_WAITING, HOLD_REPEATING, HOLD_REPEATING}},
      {"let go and pressed again: the delay starts again",
       {{true, 0}, {true, 300}, {false, 301}, {true, 302}, {true, 551}, {true, 552}},
       {HOLD_PRESSED, HOLD_REPEATING, HOLD_RELEASED, HOLD_PRESSED, HOLD_WAITING, HOLD_REPEATING}},
      {"a look long after the press finds it repeating", {{true, 0}, {true, 5000}}, {HOLD_PRESSED, HOLD_REPEATING}},
  };
  for (const KEY_LOOKS &c : cases) {
    // A zeroed hold stands for a key that is up, so the first look with the key down reads as a
    // press.
    KEY_HOLD hold = {};
    std::vector<KEY_HOLD_LOOK> seen;
    for (const auto &look : c.looks) seen.push_back(look_at_key(hold, look.first, look.second));
    EXPECT_EQ(seen, c.seen) << c.what;
  }
}

}  // namespace
