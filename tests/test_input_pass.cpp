// The input pass's account of what the library reported: which changes each pass shows,
// how long a pass may sleep, the queue between the library's thread and the passes, and
// the editor acting once on presses too short for any pass to see held.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "document/editor_undo.h"
#include "editor/editor_loop.h"
#include "harness.h"
#include "map/map_data.h"
#include "platform/input.h"
#include "screen/brush_choice.h"
#include "screen/panels.h"
#include "screen/toolbar.h"

namespace {

// The event's other fields keep their defaults, so these reports carry no key. In the table below
// such an event stands for everything the pointer does: a press, move or release is simply the
// next position with the next button bits.
INPUT_EVENT pointer(int x, int y, int buttons) {
  INPUT_EVENT event;
  event.x = x;
  event.y = y;
  event.buttons = buttons;
  return event;
}

// The pointer at (x, y) with its buttons and the wheel at `wheel` notches.
INPUT_EVENT turned(int x, int y, int buttons, int wheel) {
  // The wheel is a running position, not a step: turned(..., -1) followed by turned(..., -2) is
  // two notches down, not three. A later move in the same row must therefore repeat the last
  // value, or it would read as the wheel turning back.
  INPUT_EVENT event = pointer(x, y, buttons);
  event.wheel = wheel;
  return event;
}

INPUT_EVENT key_event(int scancode, bool down) {
  INPUT_EVENT event;
  // A key event names no pointer position of its own, and a pass that takes one must leave the
  // pointer where it was. That is why the key rows expect 50,50, the start set in passes_shown.
  event.is_key = true;
  event.scancode = scancode;
  event.down = down;
  return event;
}
INPUT_EVENT down(int scancode) { return key_event(scancode, true); }
INPUT_EVENT up(int scancode) { return key_event(scancode, false); }

// What one pass shows, written compactly: "x,y b=buttons w=wheel keys=scancodes".
std::string described(const INPUT_STATE &state) {
  // A click held at (100, 200) reads "100,200 b=1 w=0 keys=". Comparing text rather than structs
  // makes a failed row print both sides legibly.
  std::string text = std::to_string(state.x) + "," + std::to_string(state.y) + " b=" + std::to_string(state.buttons) +
                     " w=" + std::to_string(state.wheel) + " keys=";
  // Scancodes come out in ascending order, so the order in which a row lists its expected keys
  // does not matter.
  for (int k = 0; k < KEY_MAX; k++)
    if (state.keys[k]) text += std::to_string(k) + ",";
  return text;
}

// Expected passes go through described as well, so two texts match exactly when position, buttons,
// wheel and keys match. Keys and wheel come last with defaults because many rows need neither.
std::string seen(int x, int y, int buttons, std::initializer_list<int> keys = {}, int wheel = 0) {
  INPUT_STATE state;
  state.x = x;
  state.y = y;
  state.buttons = buttons;
  state.wheel = wheel;
  for (int k : keys) state.keys.set(k);
  return described(state);
}

// One row of the table: what goes in, batch by batch, and the full list of passes that must come
// out. The number of passes counts too, so one pass too many fails as surely as a wrong one.
struct PASS_CASE {
  const char *name;
  // Each batch is what the library reports before one pass; passes follow until every
  // change is shown, then the next batch comes.
  std::vector<std::vector<INPUT_EVENT>> batches;
  std::vector<std::string> passes;  // what each pass shows
};

// Plays a row without the library or the real queue: take_pass_events works on a plain array here,
// and this loop does the queueing around it.
std::vector<std::string> passes_shown(const PASS_CASE &c) {
  INPUT_STATE shown;
  shown.x = shown.y = 50;
  std::vector<INPUT_EVENT> queue;
  std::vector<std::string> passes;
  for (const auto &batch : c.batches) {
    queue.insert(queue.end(), batch.begin(), batch.end());
    // The body runs at least once per batch, so an empty batch still yields a pass; the held press
    // row relies on this for its second seen(10, 10, 1). The limit of 50 ends the loop if events
    // are never used up, and the row then fails by comparison instead of hanging.
    do {
      // Brings `shown` forward to the next pass and returns how many events from the front it
      // used. The rest stay queued because they would change something this pass must still show,
      // such as the release of a button just pressed.
      size_t used = take_pass_events(shown, queue.data(), queue.size());
      queue.erase(queue.begin(), queue.begin() + static_cast<long>(used));
      passes.push_back(described(shown));
    } while (!queue.empty() && passes.size() < 50);
  }
  return passes;
}

// A button or key changes at most once a pass, but different ones may change together. In the row
// of taps, Escape's release shares a pass with F1's press, so five taps take six passes: one for
// each press and a last one for the final release.
TEST(InputPass, EachPassShowsWhatCodeSeeingOnlyPassesMustSee) {
  const PASS_CASE cases[] = {
      {"a click between two passes: held where it was made, then released",
       {{pointer(100, 200, 0), pointer(100, 200, 1), pointer(100, 200, 0)}},
       {seen(100, 200, 1), seen(100, 200, 0)}},
      {"a press held across passes stays held until its release",
       {{pointer(10, 10, 1)}, {}, {pointer(20, 20, 1)}, {pointer(20, 20, 0)}},
       {seen(10, 10, 1), seen(10, 10, 1), seen(20, 20, 1), seen(20, 20, 0)}},
      {"press, move and release in one batch: the press where it was made, the move held",
       {{pointer(10, 10, 1), pointer(30, 30, 1), pointer(40, 40, 1), pointer(40, 40, 0)}},
       {seen(10, 10, 1), seen(40, 40, 1), seen(40, 40, 0)}},
      {"a release reported with a move shows the move held first",
       {{pointer(10, 10, 1)}, {pointer(20, 20, 0)}},
       {seen(10, 10, 1), seen(20, 20, 1), seen(20, 20, 0)}},
      {"a double click in one batch is two presses",
       {{pointer(5, 5, 1), pointer(5, 5, 0), pointer(5, 5, 1), pointer(5, 5, 0)}},
       {seen(5, 5, 1), seen(5, 5, 0), seen(5, 5, 1), seen(5, 5, 0)}},
      {"right and middle clicks too, each button changing at most once a pass",
       {{pointer(5, 5, 2), pointer(5, 5, 0), pointer(5, 5, 4), pointer(5, 5, 0)},
        {pointer(5, 5, 1), pointer(5, 5, 3), pointer(5, 5, 1)}},
       {seen(5, 5, 2), seen(5, 5, 4), seen(5, 5, 0), seen(5, 5, 3), seen(5, 5, 1)}},
      {"Ctrl+Z as xdotool types it, Ctrl let go before the Z: one pass of Ctrl+Z",
       {{down(KEY_LCONTROL), down(KEY_Z), up(KEY_LCONTROL), up(KEY_Z)}},
       {seen(50, 50, 0, {KEY_Z, KEY_LCONTROL}), seen(50, 50, 0)}},
      {"Ctrl+Shift+Z as xdotool types it: the modifiers of the moment of the press",
       {{down(KEY_LCONTROL), down(KEY_LSHIFT), down(KEY_Z), up(KEY_LSHIFT), up(KEY_LCONTROL), up(KEY_Z)}},
       {seen(50, 50, 0, {KEY_Z, KEY_LSHIFT, KEY_LCONTROL}), seen(50, 50, 0)}},
      {"Ctrl pressed after the Z is no Ctrl+Z",
       {{down(KEY_Z), down(KEY_LCONTROL), up(KEY_Z), up(KEY_LCONTROL)}},
       {seen(50, 50, 0, {KEY_Z}), seen(50, 50, 0, {KEY_LCONTROL}), seen(50, 50, 0)}},
      {"taps of Escape, F1, Delete, Tab and an arrow each show once",
       {{down(KEY_ESC), up(KEY_ESC), down(KEY_F1), up(KEY_F1), down(KEY_DEL), up(KEY_DEL), down(KEY_TAB), up(KEY_TAB),
         down(KEY_LEFT), up(KEY_LEFT)}},
       {seen(50, 50, 0, {KEY_ESC}), seen(50, 50, 0, {KEY_F1}), seen(50, 50, 0, {KEY_DEL}), seen(50, 50, 0, {KEY_TAB}),
        seen(50, 50, 0, {KEY_LEFT}), seen(50, 50, 0)}},
      {"a held key's autorepeat changes nothing",
       {{down(KEY_LEFT)}, {down(KEY_LEFT), down(KEY_LEFT), down(KEY_LEFT)}, {up(KEY_LEFT)}},
       {seen(50, 50, 0, {KEY_LEFT}), seen(50, 50, 0, {KEY_LEFT}), seen(50, 50, 0)}},
      {"a Delete tap while the pointer moves: where it was pressed, then where it was let go",
       {{down(KEY_DEL), pointer(40, 40, 0), up(KEY_DEL)}},
       {seen(50, 50, 0, {KEY_DEL}), seen(40, 40, 0, {KEY_DEL}), seen(40, 40, 0)}},
      {"moves alone show their last place at once",
       {{pointer(1, 2, 0), pointer(3, 4, 0), pointer(7, 8, 0)}},
       {seen(7, 8, 0)}},
      {"notches between two passes add up, where the pointer turned them",
       {{pointer(60, 60, 0), turned(60, 60, 0, -1), turned(60, 60, 0, -2), turned(90, 90, 0, -2)}},
       {seen(60, 60, 0, {}, -2), seen(90, 90, 0, {}, -2)}},
      {"a turn with Shift held, Shift let go at once: shown with Shift, as xdotool sends it",
       {{down(KEY_LSHIFT), turned(50, 50, 0, 1), up(KEY_LSHIFT), turned(50, 50, 0, 2)}},
       {seen(50, 50, 0, {KEY_LSHIFT}, 1), seen(50, 50, 0, {}, 2)}},
      {"Shift pressed after a turn is no Shift for it",
       {{turned(50, 50, 0, -1), down(KEY_LSHIFT), turned(50, 50, 0, -2)}},
       {seen(50, 50, 0, {}, -1), seen(50, 50, 0, {KEY_LSHIFT}, -2)}},
      {"a turn during a middle drag",
       {{pointer(50, 50, 4), turned(50, 50, 4, 1), turned(70, 50, 4, 1)}},
       {seen(50, 50, 4, {}, 1), seen(70, 50, 4, {}, 1)}},
  };
  for (const PASS_CASE &c : cases) EXPECT_EQ(passes_shown(c), c.passes) << c.name;
}

TEST(InputPass, SleepsOnlyWhenNothingGoesOnWithoutInput) {
  // A point away from all four edges with nothing held, so each check below changes one thing and
  // only that can shorten the wait.
  INPUT_STATE resting;
  resting.x = 300;
  resting.y = 200;
  const long long now = 5000;
  EXPECT_EQ(input_wait_ms(false, resting, 640, 480, now, NO_PASS_DUE), LONGEST_INPUT_WAIT_MS);
  // The wait is the time left until the due pass, 5300 - 5000 = 300, cut to the longest wait when
  // the pass is further off, and never below 0 when it is overdue.
  EXPECT_EQ(input_wait_ms(false, resting, 640, 480, now, now + 300), 300);
  EXPECT_EQ(input_wait_ms(false, resting, 640, 480, now, now + 30000), LONGEST_INPUT_WAIT_MS);
  EXPECT_EQ(input_wait_ms(false, resting, 640, 480, now, now), 0) << "a pass due now";
  EXPECT_EQ(input_wait_ms(false, resting, 640, 480, now, now - 10), 0) << "a pass overdue";
  EXPECT_EQ(input_wait_ms(true, resting, 640, 480, now, NO_PASS_DUE), 0) << "changes still to show";

  INPUT_STATE held = resting;
  held.buttons = 2;
  EXPECT_EQ(input_wait_ms(false, held, 640, 480, now, NO_PASS_DUE), HELD_INPUT_WAIT_MS) << "a button held";
  // Started again from the resting state, so the button of the check before cannot be what keeps
  // the wait short.
  held = resting;
  held.keys.set(KEY_DOWN);
  EXPECT_EQ(input_wait_ms(false, held, 640, 480, now, NO_PASS_DUE), HELD_INPUT_WAIT_MS) << "a key held";
  // On a 640 x 480 screen the last column is 639 and the last row 479. Each point touches one edge
  // only, so each edge is tested by itself.
  const int edges[4][2] = {{0, 200}, {300, 0}, {639, 200}, {300, 479}};
  for (const auto &edge : edges) {
    INPUT_STATE on_edge = resting;
    on_edge.x = edge[0];
    on_edge.y = edge[1];
    EXPECT_EQ(input_wait_ms(false, on_edge, 640, 480, now, NO_PASS_DUE), HELD_INPUT_WAIT_MS)
        << "the pointer on the edge at " << edge[0] << ", " << edge[1];
  }
}

// What the look at every pass saw: the pointer's x as the pass or the dialog left it.
std::vector<int> looks_seen;
// A plain function has nowhere of its own to keep what it saw, hence the list at file level, which
// the test empties before each round.
void look_at_pointer() { looks_seen.push_back(int{pass_input.x}); }

TEST(InputPass, TheLookIsTakenAfterEveryPassAndDialogUpdateUntilCleared) {
  reset_editor();
  looks_seen.clear();
  look_at_every_pass(look_at_pointer);
  // Three scripted inputs for three polls: each poll shows one, so the looks must read 11, 12, 13
  // in that order.
  for (int x : {11, 12, 13}) script(x, 0);
  for (int n = 0; n < 3; n++) poll_input();
  EXPECT_EQ(looks_seen, (std::vector<int>{11, 12, 13})) << "each pass's look sees the input it showed";
  gui_mouse_b();  // as the library's alert and file selector read the buttons
  EXPECT_EQ(looks_seen.size(), 4u);

  // Cleared, then set again and cleared by the input's reset.
  for (bool by_reset : {false, true}) {
    SCOPED_TRACE(by_reset ? "reset_input" : "nullptr");
    looks_seen.clear();
    // The first round clears the look directly. The second sets it again and leaves the clearing
    // to reset_input, so both ways are shown to work, for a pass and for a dialog update.
    look_at_every_pass(by_reset ? look_at_pointer : nullptr);
    if (by_reset) reset_input();
    script(20, 0);
    poll_input();
    gui_mouse_b();
    EXPECT_TRUE(looks_seen.empty());
  }
}

// Passes of the program's own kind, taking what was reported, for the length of a test.
struct ReportedInput : ::testing::Test {
  // The pass function found in place at SetUp, kept so that TearDown can put it back for the tests
  // that script their input.
  void (*scripted_pass)() = nullptr;
  void SetUp() override {
    reset_editor();
    scripted_pass = input_pass;
    input_pass = take_reported_input;
  }
  void TearDown() override {
    // The hook is global: left pointing at take_reported_input, it would make later tests' polls
    // ignore what they script.
    input_pass = scripted_pass;
    reset_input();
  }
  // Press and release are reported with no pass between them, as when a click is shorter than a
  // pass. It takes two polls to show: held, then released.
  static void click(int x, int y) {
    report_pointer(x, y, LEFT);
    report_pointer(x, y, 0);
  }
  // Keys go up in the order they went down, so a modifier listed first is released first.
  // tap({KEY_LCONTROL, KEY_Z}) thus lets Ctrl go while Z is still down, the order in which the
  // shortcut is easiest to lose.
  static void tap(std::initializer_list<int> keys) {
    for (int k : keys) report_key(k, true);
    for (int k : keys) report_key(k, false);
  }
};

TEST_F(ReportedInput, PassesShowAReportedClickHeldThenReleased) {
  report_pointer(300, 300, 0);
  click(100, 200);
  poll_input();
  EXPECT_EQ(pass_input.x, 100);
  EXPECT_EQ(pass_input.y, 200);
  EXPECT_EQ(pass_input.buttons, LEFT);
  poll_input();
  EXPECT_EQ(pass_input.buttons, 0);
  tap({KEY_LCONTROL, KEY_S});
  poll_input();
  EXPECT_TRUE(pass_input.keys[KEY_LCONTROL] && pass_input.keys[KEY_S]);
  poll_input();
  EXPECT_FALSE(pass_input.keys[KEY_LCONTROL] || pass_input.keys[KEY_S]);
}

TEST_F(ReportedInput, MovesNeverCrowdOutAPress) {
  // A thousand moves before the click must neither use up the queue nor take passes of their own:
  // the very first poll has to show the press at x = 42.
  for (int i = 0; i < 1000; i++) report_pointer(i % 600, 100, 0);
  click(42, 43);
  poll_input();
  EXPECT_EQ(pass_input.buttons, LEFT);
  EXPECT_EQ(pass_input.x, 42);
  poll_input();
  EXPECT_EQ(pass_input.buttons, 0);
}

TEST_F(ReportedInput, MoreChangesThanTheQueueHoldsShowTheInputAsItIsNow) {
  // Rounds of 40 reports: i from 0 to 19 presses twenty keys, 20 to 39 releases them. 1000 reports
  // make 25 whole rounds, so every key ends up released, and that is what the pass must show.
  for (int i = 0; i < 1000; i++) report_key(KEY_A + i % 20, i % 40 < 20);
  report_pointer(77, 88, RIGHT);
  poll_input();
  EXPECT_EQ(pass_input.x, 77);
  EXPECT_EQ(pass_input.buttons, RIGHT);
  for (int k = KEY_A; k < KEY_A + 20; k++) EXPECT_FALSE(pass_input.keys[k]) << k;
  // A second poll, to see that no older changes are played back after the newest state was shown.
  poll_input();
  EXPECT_EQ(pass_input.buttons, RIGHT);
}

TEST_F(ReportedInput, EachPassGivesTheNotchesItShowedOnce) {
  report_pointer(300, 300, 0);
  poll_input();
  EXPECT_EQ(wheel_notches, 0);
  // Positions again, not steps: going from 0 to 1 to 2 gives 2 notches.
  report_wheel(1);
  report_wheel(2);
  poll_input();
  EXPECT_EQ(wheel_notches, 2);
  EXPECT_EQ(take_wheel_notches(), 2);
  EXPECT_EQ(take_wheel_notches(), 0) << "taken once";
  // Back from 2 to 1, one notch down. Nobody takes it, and the next pass, which has no turn to
  // show, must start from 0 rather than hand on the old notch.
  report_wheel(1);
  poll_input();
  report_pointer(310, 300, 0);
  poll_input();
  EXPECT_EQ(take_wheel_notches(), 0) << "the notch of the pass before, which nothing took, is gone";
  report_key(KEY_LSHIFT, true);
  // From 1 to 0 is the -1 expected below. Shift is already up again when the pass comes, yet it
  // must show as held, since it was down when the wheel turned.
  report_wheel(0);
  report_key(KEY_LSHIFT, false);
  poll_input();
  EXPECT_EQ(take_wheel_notches(), -1);
  EXPECT_TRUE(pass_input.keys[KEY_LSHIFT]) << "with Shift as it was";
  // Turned while a panel came out: dropped with the rest.
  report_wheel(-5);
  drop_queued_input();
  poll_input();
  EXPECT_EQ(take_wheel_notches(), 0);
  EXPECT_EQ(pass_input.x, 310);
}

TEST_F(ReportedInput, DroppedPressesNeverShowButHeldButtonsStayHeld) {
  click(100, 200);
  tap({KEY_ESC});
  // The last report before the drop, and so the state that must survive it: pointer at (150, 250),
  // right button down, Escape up. The click and the tap are lost.
  report_pointer(150, 250, RIGHT);
  drop_queued_input();
  poll_input();
  EXPECT_EQ(pass_input.x, 150);
  EXPECT_EQ(pass_input.buttons, RIGHT);
  EXPECT_FALSE(pass_input.keys[KEY_ESC]);
  report_pointer(150, 250, 0);
  poll_input();
  EXPECT_EQ(pass_input.buttons, 0);
}

// The library's callbacks installed, as the editor runs; what they replace comes back after.
struct LibraryCallbacks : ReportedInput {
  // Initialized when the fixture is constructed, before SetUp, so these hold the hooks as they
  // were before start_input_capture replaces them.
  void (*saved_mouse_callback)(int) = mouse_callback;
  void (*saved_key_callback)(int) = keyboard_lowlevel_callback;
  int (*saved_button_hook)() = gui_mouse_b;
  void SetUp() override {
    ReportedInput::SetUp();
    start_input_capture();
  }
  void TearDown() override {
    mouse_callback = saved_mouse_callback;
    keyboard_lowlevel_callback = saved_key_callback;
    gui_mouse_b = saved_button_hook;
    // The library's variables are globals that the helpers below write directly, so they are
    // cleared by hand; otherwise a button or key would seem held in the next test.
    mouse_x = 0;
    mouse_y = 0;
    mouse_b = 0;
    for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
    ReportedInput::TearDown();
  }
  // What the library does as it sees a change: writes its variables, then calls back.
  static void library_sees(int x, int y, int buttons) {
    mouse_x = x;
    mouse_y = y;
    mouse_b = buttons;
    // The library packs the position in one int, x in the high 16 bits and y in the low: (100,
    // 200) is 6553800. This holds for y from 0 to 65535.
    mouse_pos = (x << 16) | y;
    // The flag says move even when only a button changed, so the new buttons can be learned only
    // from mouse_b.
    mouse_callback(MOUSE_FLAG_MOVE);
  }
  static void library_sees_key(int scancode, bool down) {
    // The library marks a held key with -1 in key[], and tells the callback of a release by adding
    // the bit 0x80 to the scancode.
    key[scancode] = down ? -1 : 0;
    keyboard_lowlevel_callback(down ? scancode : scancode | 0x80);
  }
};

TEST_F(LibraryCallbacks, TheLibrarysDialogsDropWhatCameBeforeThroughTheirButtonHook) {
  click(100, 200);
  report_pointer(100, 200, RIGHT);
  poll_input();
  ASSERT_EQ(pass_input.buttons, LEFT) << "the click shown as far as its press";
  // What the alert and the file selector do from their start on: they see the buttons as
  // they are.
  EXPECT_EQ(gui_mouse_b(), RIGHT);
  report_pointer(100, 200, 0);
  poll_input();
  EXPECT_EQ(pass_input.buttons, 0);
  EXPECT_EQ(pass_input.x, 100) << "the pointer where it is now";
}

TEST_F(LibraryCallbacks, WhatTheLibrarySeesDuringAPassWaitsForTheNextOne) {
  library_sees(100, 200, LEFT);
  library_sees_key(KEY_LCONTROL, true);
  poll_input();
  ASSERT_EQ(pass_input.buttons, LEFT);
  // Let go and moved on while the code still works on the press.
  library_sees(100, 200, 0);
  library_sees(300, 50, 0);
  library_sees_key(KEY_LCONTROL, false);
  EXPECT_EQ(pass_input.buttons, LEFT);
  EXPECT_EQ(pass_input.x, 100);
  EXPECT_EQ(pass_input.y, 200);
  poll_input();
  EXPECT_EQ(pass_input.buttons, 0);
  EXPECT_EQ(pass_input.x, 300);
  EXPECT_EQ(pass_input.y, 50);
}

// The library tells of a change only when it differs from its variables, and reads the
// buttons it reports from them: a pass that wrote them would hide or misreport the next
// change.
TEST_F(LibraryCallbacks, APassLeavesTheLibrarysVariablesAsTheLibraryWroteThem) {
  library_sees(600, 27, LEFT);
  library_sees(600, 27, 0);
  poll_input();
  ASSERT_EQ(pass_input.buttons, LEFT) << "the press shown first";
  // The two views differ on purpose here: the pass still shows the press while the library's own
  // variable already says released. key[KEY_Z] is checked the same way below.
  EXPECT_EQ(mouse_b, 0);
  library_sees_key(KEY_Z, true);
  library_sees_key(KEY_Z, false);
  poll_input();
  EXPECT_EQ(pass_input.buttons, 0);
  ASSERT_TRUE(pass_input.keys[KEY_Z]);
  EXPECT_EQ(key[KEY_Z], 0);
  poll_input();
  EXPECT_FALSE(pass_input.keys[KEY_Z]);
}

// Counts over the whole background layer, seen or not, so a stray stamp anywhere is noticed. Tile
// 0 counts as unpainted, which is why the tests paint with a tile other than 0.
int painted_cells() {
  int painted = 0;
  for (auto &column : map_data.background)
    for (int16_t cell : column) painted += cell != 0;
  return painted;
}

// One poll, then one dispatch, so the editor acts on each pass exactly once. Callers ask for more
// passes than the input needs, which gives a repeated action the chance to show.
void dispatch_passes(int passes) {
  for (int i = 0; i < passes; i++) {
    poll_input();
    toolbar_dispatch();
  }
}

TEST_F(ReportedInput, AClickTooShortToSeeHeldPaintsOneStampWhereItWasMade) {
  current_tile = 37;
  report_pointer(300, 300, 0);
  click(101, 203);
  // The pointer has moved far off before the first pass. The stamp must still land under the
  // click, at column 101 / 16 = 6 and row 203 / 16 = 12; the later position would give column 25,
  // row 6.
  report_pointer(400, 100, 0);
  dispatch_passes(4);
  EXPECT_EQ(map_data.background[6][12], 37);
  EXPECT_EQ(painted_cells(), 1);
}

TEST_F(ReportedInput, AClickTooShortToSeeHeldPressesAToolbarButtonOnce) {
  toolbar_tool saved = toolbar_tools[GRID_BUTTON];
  // Static because a lambda without captures, which can stand in for a plain function, may still
  // use it. Set to 0 separately, since a static keeps its count if the test is run again in the
  // same process.
  static int presses;
  presses = 0;
  toolbar_tools[GRID_BUTTON] = [] {
    presses++;
    return TOOL_RESULT::NOTHING;
  };
  // Buttons lie 16 pixels apart down the toolbar, so the index times 16 picks the button. The
  // position is taken from toolbar_x and toolbar_y and follows the toolbar wherever it stands.
  click(toolbar_x + 20, toolbar_y + 12 + 16 * GRID_BUTTON);
  dispatch_passes(4);
  toolbar_tools[GRID_BUTTON] = saved;
  EXPECT_EQ(presses, 1);
}

TEST_F(ReportedInput, KeyTapsTooShortToSeeUndoAndRedoOnceWithTheirModifiers) {
  current_tile = 37;
  click(101, 203);
  // Three passes cover the press and the release with one to spare, so the stamp is finished as
  // one step before Ctrl+Z is tapped.
  dispatch_passes(3);
  ASSERT_EQ(map_data.background[6][12], 37);
  tap({KEY_LCONTROL, KEY_Z});
  dispatch_passes(3);
  EXPECT_EQ(map_data.background[6][12], 0) << "Ctrl+Z";
  // Shift and Ctrl let go first, as xdotool does: still Ctrl+Shift+Z, a redo.
  report_key(KEY_LCONTROL, true);
  report_key(KEY_LSHIFT, true);
  report_key(KEY_Z, true);
  report_key(KEY_LSHIFT, false);
  report_key(KEY_LCONTROL, false);
  report_key(KEY_Z, false);
  dispatch_passes(3);
  EXPECT_EQ(map_data.background[6][12], 37) << "Ctrl+Shift+Z";
  tap({KEY_LCONTROL, KEY_Z});
  tap({KEY_LCONTROL, KEY_Y});
  // More passes than for one tap: Ctrl goes up and down again between the two shortcuts, and that
  // cannot be shown in a single pass.
  dispatch_passes(5);
  EXPECT_EQ(map_data.background[6][12], 37) << "Ctrl+Z, then Ctrl+Y";
}

TEST_F(ReportedInput, APressMadeWhileAPanelComesOutNeverReachesTheMap) {
  current_tile = 37;
  // Reported but not polled, so the click is still waiting when the panel slides out.
  // slide_panel_out must discard it, or the passes below would stamp tile 37 on the map.
  click(101, 203);
  BITMAP *panel = create_bitmap(40, 30);
  // A new bitmap's pixels are undefined until written. The panel stays the test's own and is
  // destroyed here after the slide.
  clear_bitmap(panel);
  slide_panel_out(panel, 0, 0);
  destroy_bitmap(panel);
  dispatch_passes(3);
  EXPECT_EQ(painted_cells(), 0);
}

}  // namespace
