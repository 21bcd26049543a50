// The press behaviour every button shares: what each way of counting a press shows pass by
// pass, what it returns and how many input passes it takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/artwork.h"
#include "harness.h"
#include "platform/input.h"
#include "screen/press.h"
#include "tool_scripts.h"

namespace {

// A button drawn from the Done pictures at (100, 100), hit one pixel past them.
enum { X = 100, Y = 100, W = 52, H = 16, ON_X = X + 10, OFF_X = X + 80 };

PRESSABLE test_button() {
  return {X, Y, W, H, X + W, Y + H, art_bitmap(ART_DONE), 0, 0, art_bitmap(ART_DONE_PRESSED), 0, 0};
}

// What the button's place shows: 'N' normal, 'P' pressed, '-' neither.
char shown() {
  if (screen_shows(art_bitmap(ART_DONE), 0, 0, X, Y, W, H)) return 'N';
  if (screen_shows(art_bitmap(ART_DONE_PRESSED), 0, 0, X, Y, W, H)) return 'P';
  return '-';
}

std::string seen;  // what each input pass found shown, before it applied its input
void (*scripted_pass)();
void watching_pass() {
  seen += shown();
  scripted_pass();
}

struct Press : ::testing::Test {
  void SetUp() override {
    reset_editor();
    seen.clear();
    scripted_pass = input_pass;
    input_pass = watching_pass;
  }
  void TearDown() override { input_pass = scripted_pass; }
};

struct STEP {
  int x, buttons;
};

struct CASE {
  const char *what;
  PRESS_OPTIONS options;
  STEP start;                // the input when the call is made
  std::vector<STEP> script;  // one pass each, all at the button's height
  bool result;
  const char *seen;  // by each pass taken, then what shows after the call
};

const PRESS_OPTIONS tracked = {}, polled_tracked = {.tested_every_pass = true};
const PRESS_OPTIONS on_release = {.counts = PRESS_ON_RELEASE};
const PRESS_OPTIONS polled_on_release = {.counts = PRESS_ON_RELEASE, .tested_every_pass = true};
const PRESS_OPTIONS anywhere = {.counts = PRESS_ANYWHERE};

const CASE cases[] = {
    {"tracked, released on it", tracked, {ON_X, LEFT}, {{ON_X, LEFT}, {ON_X, 0}}, true, "PPN"},
    {"tracked, slid off and released off", tracked, {ON_X, LEFT}, {{OFF_X, LEFT}, {OFF_X, 0}}, false, "PNN"},
    {"tracked, off and back on", tracked, {ON_X, LEFT}, {{OFF_X, LEFT}, {ON_X, LEFT}, {ON_X, 0}}, true, "PNPN"},
    {"tracked, released off in the last pass", tracked, {ON_X, LEFT}, {{ON_X, LEFT}, {OFF_X, 0}}, true, "PPN"},
    {"tracked, released before the first look", tracked, {ON_X, 0}, {}, true, "N"},
    {"tracked when polled, left up", polled_tracked, {ON_X, 0}, {}, false, "-"},
    {"tracked when polled, held off it", polled_tracked, {OFF_X, LEFT}, {}, false, "-"},
    {"on release, wandering off, released on", on_release, {ON_X, LEFT}, {{OFF_X, LEFT}, {ON_X, 0}}, true, "PPN"},
    {"on release, released off", on_release, {ON_X, LEFT}, {{ON_X, LEFT}, {OFF_X, 0}}, false, "PPN"},
    {"on release when polled, left up", polled_on_release, {ON_X, 0}, {}, false, "-"},
    {"on release when polled, released on", polled_on_release, {ON_X, LEFT}, {{ON_X, 0}}, true, "PN"},
    {"anywhere, released off", anywhere, {ON_X, LEFT}, {{OFF_X, LEFT}, {OFF_X, 0}}, true, "PPP"},
    {"anywhere, released on", anywhere, {ON_X, LEFT}, {{ON_X, 0}}, true, "PP"},
};

TEST_F(Press, EachWayOfCountingShowsAndDecidesAsItsTableSays) {
  for (const CASE &c : cases) {
    clear_bitmap(screen);
    seen.clear();
    set_input(c.start.x, Y + 8, c.start.buttons);
    for (const STEP &step : c.script) script(step.x, Y + 8, step.buttons);
    EXPECT_EQ(press_button(test_button(), c.options), c.result) << c.what;
    seen += shown();
    EXPECT_EQ(seen, c.seen) << c.what;
    EXPECT_EQ(passes_left(), 0) << c.what;
  }
}

// A key tapped while a press is tracked is not the press's: it waits, pending, for the
// loop that tracked it.
TEST_F(Press, AKeyTappedDuringATrackedPressStaysPending) {
  set_input(ON_X, Y + 8, LEFT);
  script(ON_X, Y + 8, LEFT, {KEY_ESC});
  script(ON_X, Y + 8, LEFT);
  script(ON_X, Y + 8, 0);
  EXPECT_TRUE(press_button(test_button()));
  EXPECT_TRUE(take_key_press(KEY_ESC));
  EXPECT_FALSE(take_key_press(KEY_ESC)) << "taken once";
}

}  // namespace
