// The options screen driven by scripted clicks, given in the form's 320 x 200 coordinates
// and scaled to whatever screen the test runs on.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "art/artwork.h"
#include "art/layout.h"
#include "editor/editor_loop.h"
#include "harness.h"
#include "options/options_screen.h"
#include "platform/display.h"
#include "screen/hit_tests.h"
#include "screen/view.h"
#include "settings/settings.h"
#include "temp_folder.h"

namespace {

// A place on the form. It becomes a screen place in press and release, so the editor must have its
// screen size before a click is scripted.
struct DESIGN_POINT {
  int x, y;
};

// Points inside the form's controls.
const DESIGN_POINT resolution_button = {186, 40}, timer_button = {186, 56}, list_3_button = {186, 72};
const DESIGN_POINT exit_button = {287, 182};
// The index is the value the button stores: the second driver button sets video_driver to 1. The
// radio row below works the same way.
const DESIGN_POINT driver_buttons[2] = {{165, 108}, {183, 108}};
const DESIGN_POINT radio_1_buttons[2] = {{165, 92}, {183, 92}};
const DESIGN_POINT left_check_1 = {147, 144}, left_check_2 = {147, 158}, right_check_3 = {302, 107};
const DESIGN_POINT windowed_box = {302, 148};
const DESIGN_POINT upper_add = {308, 30}, upper_subtract = {308, 38}, lower_add = {308, 46}, lower_subtract = {308, 54};

// Entries of the open lists, by their place in the list.
DESIGN_POINT resolution_entry(int k) { return {145, 50 + 9 * k}; }
// Entries are 9 rows apart, so 640 x 480, entry 4, is hit at y = 50 + 36 = 86 and 800 x 600 at y =
// 95.
const DESIGN_POINT entry_640x480 = resolution_entry(4), entry_800x600 = resolution_entry(5);
const DESIGN_POINT timer_96 = {146, 67}, timer_212 = {147, 97}, list_3_entry_4 = {145, 125};

// Adds passes with the left button down to the script. Nothing happens until the screen under test
// polls its input, so a test scripts its whole input first and then runs the screen.
void press(DESIGN_POINT p, int passes = 1, std::initializer_list<int> keys = {}) {
  script(design_x(p.x), design_y(p.y), LEFT, keys, passes);
}
void release(DESIGN_POINT p, std::initializer_list<int> keys = {}) { script(design_x(p.x), design_y(p.y), 0, keys); }
// Two passes, button down and then up at the same point. The keys are held through both, so a key
// can stay down across several clicks.
void click(DESIGN_POINT p, std::initializer_list<int> keys = {}) {
  press(p, 1, keys);
  release(p, keys);
}
// The list stays open after its button is let go, so the entry takes a click of its own.
void pick(DESIGN_POINT list_button, DESIGN_POINT entry) {
  click(list_button);
  click(entry);
}

// The whole script has been used, so the screen left exactly where the test expected.
void run_options_screen() {
  // Returns once the screen is left. A screen that leaves too early is caught below by the passes
  // still waiting in the script.
  options_screen();
  EXPECT_EQ(passes_left(), 0) << "the options screen was left before the script ended";
}

// Puts the click on the exit button behind whatever is already scripted, then runs it all, so it
// comes after the test's other clicks.
void leave_by_exit() {
  click(exit_button);
  run_options_screen();
}

// Where the form shows design area (x, y, w, h), the screen holds what `source` has at
// (sx, sy), stretched exactly as the form is.
::testing::AssertionResult form_shows(BITMAP *source, int sx, int sy, int x, int y, int w, int h) {
  // Both the expected picture and a mask of the area are drawn at 320 x 200 and stretched alike,
  // so rounding at the edges falls the same way in both. On 800 x 600 the factors are 2.5 and 3:
  // an 8 x 8 mark at (144, 141) covers 20 x 24 pixels from (360, 423).
  BITMAP *expected = create_bitmap(320, 200), *mask = create_bitmap(320, 200);
  BITMAP *expected_big = create_bitmap(screen_w, screen_h), *mask_big = create_bitmap(screen_w, screen_h);
  clear_to_color(expected, 0);
  clear_to_color(mask, 0);
  blit(source, expected, sx, sy, x, y, w, h);
  // The corners of rectfill are inclusive, hence the - 1.
  rectfill(mask, x, y, x + w - 1, y + h - 1, 1);
  stretch_blit(expected, expected_big, 0, 0, 320, 200, 0, 0, screen_w, screen_h);
  stretch_blit(mask, mask_big, 0, 0, 320, 200, 0, 0, screen_w, screen_h);
  int wrong = 0, checked = 0;
  for (int j = 0; j < screen_h; j++)
    for (int i = 0; i < screen_w; i++)
      if (getpixel(mask_big, i, j) == 1) {
        checked++;
        if (getpixel(screen, i, j) != getpixel(expected_big, i, j)) wrong++;
      }
  destroy_bitmap(expected);
  destroy_bitmap(mask);
  destroy_bitmap(expected_big);
  destroy_bitmap(mask_big);
  // An area without a single checked pixel fails, since it would prove nothing.
  if (checked > 0 && wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " of " << checked << " pixels differ";
}

::testing::AssertionResult form_shows_background(int x, int y, int w, int h) {
  return form_shows(art_bitmap(ART_OPTIONS_BACKGROUND), x, y, x, y, w, h);
}

// A mark or label that looks like the background there could not show a fault.
bool differs_from_background(BITMAP *source, int sx, int sy, int x, int y, int w, int h) {
  // One differing pixel is enough. Tests call this before form_shows, so that a mark that was
  // never drawn cannot pass for a drawn one.
  BITMAP *background = art_bitmap(ART_OPTIONS_BACKGROUND);
  for (int j = 0; j < h; j++)
    for (int i = 0; i < w; i++)
      if (getpixel(source, sx + i, sy + j) != getpixel(background, x + i, y + j)) return true;
  return false;
}

class OptionsScreen : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  void SetUp() override { reset_editor(GetParam().first, GetParam().second); }
  int start_w() const { return GetParam().first; }
  int start_h() const { return GetParam().second; }
  TEMP_FOLDER folder;  // leaving with a change writes config.cfg
};

// The three sizes stretch the form by 1, by 2.5 and 3, and by 4 and 5.12, so whole and broken
// factors are both covered.
INSTANTIATE_TEST_SUITE_P(Resolutions, OptionsScreen,
                         ::testing::Values(std::make_pair(320, 200), std::make_pair(800, 600),
                                           std::make_pair(1280, 1024)),
                         [](const auto &info) {
                           // Gives test names such as 800x600; gtest accepts letters, digits and
                           // underscores here.
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

TEST_P(OptionsScreen, LeavingWithoutAModeChoiceSetsNoMode) {
  SETTINGS before = settings;
  // Fields that are only stored never touch the mode.
  pick(timer_button, timer_96);
  click(radio_1_buttons[1]);
  click(left_check_1);
  click(upper_add);
  leave_by_exit();
  EXPECT_TRUE(modes_set.empty());
  EXPECT_EQ(screen_w, start_w());
  EXPECT_EQ(screen_h, start_h());
  EXPECT_EQ(settings.timer_rate, 96);
  EXPECT_EQ(settings.option_radio_1, 1);
  // A marked box is stored as 255, not as 1.
  EXPECT_EQ(settings.option_check_left_1, 255);
  // One step of 5 up from 175.
  EXPECT_EQ(settings.option_number_upper, 180);
  EXPECT_EQ(settings.video_driver, before.video_driver);
  EXPECT_EQ(settings.windowed, before.windowed);
}

TEST_P(OptionsScreen, EnterLeavesOnlyOnceReleased) {
  SETTINGS before = settings;
  // Enter is held for three passes and let go in the fourth. Leaving on the press would strand the
  // remaining passes, which run_options_screen reports.
  script(0, 0, 0, {KEY_ENTER}, 3);
  script(0, 0, 0);
  run_options_screen();
  EXPECT_TRUE(modes_set.empty());
  EXPECT_EQ(0, memcmp(&settings, &before, sizeof settings));
}

// The list entry for a mode height.
DESIGN_POINT resolution_entry_for_height(int height) {
  // In the order of the list's rows, as the position becomes the entry number: 768 is at 6, which
  // is hit at y = 50 + 54 = 104.
  const int heights[] = {200, 240, 300, 384, 480, 600, 768, 864, 960, 1024, 1200};
  for (int k = 0; k < 11; k++)
    if (heights[k] == height) return resolution_entry(k);
  // ADD_FAILURE does not end the function, so an entry still has to be returned.
  ADD_FAILURE() << "no list entry for height " << height;
  return resolution_entry(0);
}

struct MODE_CASE {
  const char *name;
  void (*clicks)(int height_in_use);
  unsigned char video_driver, windowed;  // the bytes the mode is set with
};

// Making a choice counts even if it changes nothing: the first two rows pick what is already in
// use and still expect a mode to be set. The editor starts with driver 0 and windowed 255, so a
// click on the windowed box gives 0.
const MODE_CASE mode_cases[] = {
    {"the resolution in use picked again",
     [](int height) { pick(resolution_button, resolution_entry_for_height(height)); }, 0, 255},
    {"the marked driver button", [](int) { click(driver_buttons[0]); }, 0, 255},
    {"the other driver button", [](int) { click(driver_buttons[1]); }, 1, 255},
    {"the windowed box", [](int) { click(windowed_box); }, 0, 0},
};

TEST_P(OptionsScreen, EveryModeChoiceSetsTheModeOnceOnLeaving) {
  for (const MODE_CASE &mode_case : mode_cases) {
    SCOPED_TRACE(mode_case.name);
    // Each row needs fresh settings, because the row before may have changed the driver or
    // windowed byte.
    reset_editor(start_w(), start_h());
    mode_case.clicks(start_h());
    leave_by_exit();
    ASSERT_EQ(modes_set.size(), 1u);
    EXPECT_EQ(modes_set[0].width, start_w());
    EXPECT_EQ(modes_set[0].height, start_h());
    EXPECT_EQ(modes_set[0].driver, gfx_driver_for(mode_case.video_driver, mode_case.windowed));
    EXPECT_EQ(settings.video_driver, mode_case.video_driver);
    EXPECT_EQ(settings.windowed, mode_case.windowed);
    EXPECT_TRUE(dialogs_asked.empty());
  }
}

TEST_P(OptionsScreen, PickedResolutionIsInForceAfterLeavingButNotStored) {
  TEMP_FOLDER folder;
  // The picked mode must differ from the one the test starts in: 1024 x 768 when starting at 600
  // rows, else 800 x 600.
  int other_h = start_h() == 600 ? 768 : 600, other_w = start_h() == 600 ? 1024 : 800;
  pick(resolution_button, resolution_entry_for_height(other_h));
  leave_by_exit();
  ASSERT_EQ(modes_set.size(), 1u);
  EXPECT_EQ(modes_set[0].width, other_w);
  EXPECT_EQ(modes_set[0].height, other_h);
  EXPECT_EQ(screen_w, other_w);
  EXPECT_EQ(screen_h, other_h);
  EXPECT_EQ(back_buffer->w, other_w);
  EXPECT_EQ(back_buffer->h, other_h);
  ASSERT_EQ(save_settings(), "");
  // Clearing the record makes sure that the values checked below come from the file and not from
  // memory.
  memset(&settings, 0, sizeof settings);
  ASSERT_EQ(load_settings().failure, SETTINGS_FAILURE::NONE);
  // The file still holds 640 x 480, whatever mode was picked or in use.
  EXPECT_EQ(settings.video_width, 640);
  EXPECT_EQ(settings.video_height, 480);
}

struct STEP_CASE {
  uint8_t upper, lower;
  std::vector<DESIGN_POINT> clicks;
  uint8_t upper_after, lower_after;
};

// The steps stop at the ends of a byte instead of wrapping round: 253 + 5 gives 255 and stays
// there on the second click, and 3 - 5 gives 0.
TEST_P(OptionsScreen, StepButtonsMoveByFiveAndSaturateAtBothEnds) {
  const STEP_CASE cases[] = {
      {175, 160, {upper_subtract, lower_add}, 170, 165},
      {253, 3, {upper_add, upper_add, lower_subtract}, 255, 0},
      {2, 251, {upper_subtract, lower_add, lower_add}, 0, 255},
  };
  for (const STEP_CASE &step_case : cases) {
    SCOPED_TRACE(std::to_string(step_case.upper) + " and " + std::to_string(step_case.lower));
    reset_editor(start_w(), start_h());
    // Set after reset_editor, which puts the settings back to their starting values.
    settings.option_number_upper = step_case.upper;
    settings.option_number_lower = step_case.lower;
    for (DESIGN_POINT p : step_case.clicks) click(p);
    leave_by_exit();
    EXPECT_EQ(settings.option_number_upper, step_case.upper_after);
    EXPECT_EQ(settings.option_number_lower, step_case.lower_after);
  }
}

TEST_P(OptionsScreen, CheckByteOtherThan255ShowsNoMarkAndBecomes255) {
  BITMAP *marks = art_bitmap(ART_OPTIONS_MARKS);
  // Checked first, since the checks for a bare background below would mean nothing if the mark
  // looked like it.
  ASSERT_TRUE(differs_from_background(marks, 8, 0, 144, 141, 8, 8));
  settings.option_check_left_1 = 1;
  // Enter leaves without touching a control, so the odd byte 1 is drawn as it is. What was drawn
  // last stays on the screen for form_shows to read.
  script(0, 0, 0, {KEY_ENTER});
  script(0, 0, 0);
  run_options_screen();
  EXPECT_TRUE(form_shows_background(144, 141, 8, 8));

  click(left_check_1);
  leave_by_exit();
  EXPECT_EQ(settings.option_check_left_1, 255);
  EXPECT_TRUE(form_shows(marks, 8, 0, 144, 141, 8, 8));

  // From 255 the click goes to 0, so after the first click the box switches between these two
  // values.
  click(left_check_1);
  leave_by_exit();
  EXPECT_EQ(settings.option_check_left_1, 0);
  EXPECT_TRUE(form_shows_background(144, 141, 8, 8));
}

TEST_P(OptionsScreen, PressOutsideAnOpenListOnlyClosesIt) {
  SETTINGS before = settings;
  click(timer_button);
  // Inside the list but on no entry, and on an entry but released outside it: still open.
  click({101, 62});
  // Press on an entry and release beside it: nothing is picked and the list stays open.
  press(timer_212);
  release({101, 62});
  // Outside: on a check box, held a while.
  press(left_check_1, 3);
  release(left_check_1);
  // And on another list's button, which must not open that list.
  click(timer_button);
  // This press closes the timer list and is used up by that, even though it is held for two passes
  // over another list's button.
  press(resolution_button, 2);
  release(resolution_button);
  // Also shows that no list is open by now: the exit click would just close it, and the screen
  // would not be left.
  leave_by_exit();
  EXPECT_EQ(0, memcmp(&settings, &before, sizeof settings));
  EXPECT_TRUE(modes_set.empty());
}

TEST_P(OptionsScreen, PressOnAnEntryThatWasReleasedOutsideKeepsTheListForTheNextPick) {
  click(list_3_button);
  press(list_3_entry_4);
  release({101, 80});
  click(list_3_entry_4);
  leave_by_exit();
  EXPECT_EQ(settings.option_list_3, 4);
}

TEST_P(OptionsScreen, EnterWhileAListIsOpenWaitsForTheListToClose) {
  click(resolution_button);
  // Enter goes down while the list is open and stays down through the click on the entry, which
  // closes the list without leaving the screen.
  script(design_x(101), design_y(100), 0, {KEY_ENTER}, 3);
  click(entry_800x600, {KEY_ENTER});
  // Still held when the list has closed: the screen is left once Enter is released.
  script(0, 0, 0, {KEY_ENTER});
  script(0, 0, 0);
  run_options_screen();
  EXPECT_EQ(screen_w, 800);
  EXPECT_EQ(screen_h, 600);
  ASSERT_EQ(modes_set.size(), 1u);
}

TEST_P(OptionsScreen, EnterReleasedBeforeTheListClosesIsForgotten) {
  click(resolution_button);
  script(design_x(101), design_y(100), 0, {KEY_ENTER}, 3);
  // Enter is up again before this click. Had it been remembered, the screen would be left as the
  // list closes, with the exit click still in the script.
  click(entry_640x480);
  leave_by_exit();
  EXPECT_EQ(screen_w, 640);
  EXPECT_EQ(screen_h, 480);
}

TEST_P(OptionsScreen, RefusedModeBringsBackTheModeInUseAndKeepsTheSettings) {
  // 1024 x 768 is none of the starting sizes, so going back to the mode in use is not refused as
  // well.
  refused_modes.push_back({1024, 768});
  answer_alert(1);
  click(driver_buttons[1]);
  click(left_check_2);
  pick(resolution_button, resolution_entry_for_height(768));
  leave_by_exit();
  EXPECT_EQ(screen_w, start_w());
  EXPECT_EQ(screen_h, start_h());
  // An ASSERT, as the next lines read through the pointer.
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->w, start_w());
  EXPECT_EQ(screen->h, start_h());
  EXPECT_EQ(back_buffer->w, start_w());
  EXPECT_EQ(back_buffer->h, start_h());
  // The mode comes back with the driver it was opened with.
  ASSERT_FALSE(modes_set.empty());
  EXPECT_EQ(modes_set.back().width, start_w());
  EXPECT_EQ(modes_set.back().height, start_h());
  // Driver 0 with windowed 255 is what the screen was opened with, although the settings already
  // hold the newly chosen driver 1. The refusal undoes the mode but not the choices.
  EXPECT_EQ(modes_set.back().driver, gfx_driver_for(0, 255));
  EXPECT_EQ(settings.video_driver, 1);
  EXPECT_EQ(settings.option_check_left_2, 255);
  ASSERT_EQ(dialogs_asked.size(), 1u);
  EXPECT_EQ(dialogs_asked[0].kind, "alert");
  EXPECT_EQ(dialogs_asked[0].line2, "The chosen video mode is not available.");
  EXPECT_EQ(dialogs_asked[0].button1, "OK");
  EXPECT_EQ(dialogs_asked[0].button2, "");
}

TEST_P(OptionsScreen, ChangesSurviveARestartThroughTheConfigFile) {
  TEMP_FOLDER folder;
  pick(timer_button, timer_212);
  click(driver_buttons[1]);
  click(right_check_3);
  click(windowed_box);
  leave_by_exit();
  ASSERT_EQ(save_settings(), "");
  memset(&settings, 0, sizeof settings);
  ASSERT_EQ(load_settings().failure, SETTINGS_FAILURE::NONE);
  EXPECT_EQ(settings.timer_rate, 212);
  EXPECT_EQ(settings.video_driver, 1);
  EXPECT_EQ(settings.option_check_right_3, 255);
  EXPECT_EQ(settings.windowed, 0);
  EXPECT_EQ(read_bytes("config.cfg").size(), 84u);
}

TEST_P(OptionsScreen, ChangedSettingsAreWrittenOnLeavingAndAFailedWriteIsSaid) {
  // The file is expected to be the settings record byte for byte, so the raw bytes are compared.
  const auto record_bytes = [] {
    const auto *bytes = reinterpret_cast<const unsigned char *>(&settings);
    return std::vector<unsigned char>(bytes, bytes + sizeof settings);
  };
  click(left_check_2);
  leave_by_exit();
  EXPECT_EQ(read_bytes("config.cfg"), record_bytes()) << "written on leaving, not at Quit";
  EXPECT_TRUE(dialogs_asked.empty());

  // With the file gone, a second visit without a change must not bring it back.
  remove("config.cfg");
  leave_by_exit();
  EXPECT_TRUE(folder_entries(".").empty()) << "nothing changed: nothing written";

  // A file of the right size with other content, made read-only: if it were written in spite of
  // that, the sevens would be gone.
  write_bytes("config.cfg", std::vector<unsigned char>(84, 7));
  chmod("config.cfg", 0444);
  answer_alert(1);
  // The box was marked by the first visit, so this click clears it to 0, a change that has to be
  // saved.
  click(left_check_2);
  leave_by_exit();
  EXPECT_EQ(settings.option_check_left_2, 0) << "in force though not written";
  EXPECT_EQ(read_bytes("config.cfg"), std::vector<unsigned char>(84, 7));
  ASSERT_EQ(dialogs_asked.size(), 1u);
  EXPECT_EQ(dialogs_asked[0].line1, "The settings were not saved.");
  EXPECT_EQ(dialogs_asked[0].line2, "config.cfg: The file is read-only.");
  EXPECT_EQ(dialogs_asked[0].line3, "They are in force until the editor ends.");
  EXPECT_EQ(dialogs_asked[0].button1, "OK");
  EXPECT_EQ(dialogs_asked[0].key1, 13);
}

TEST_P(OptionsScreen, F1InTheEditorLoopOpensTheScreen) {
  // One pass with F1 for the editor loop; the clicks after it are used by the options screen,
  // which runs inside toolbar_dispatch until its exit button is clicked.
  script(100, 100, 0, {KEY_F1});
  click(left_check_2);
  click(exit_button);
  poll_input();
  toolbar_dispatch();
  EXPECT_EQ(passes_left(), 0);
  EXPECT_EQ(settings.option_check_left_2, 255);
}

// The resolution label follows the height alone; values without a row show nothing.
TEST(OptionsScreenLabels, HeightOf480WithAnotherWidthShowsThe640x480Label) {
  BITMAP *list = art_bitmap(ART_OPTIONS_RESOLUTION_LIST);
  ASSERT_TRUE(differs_from_background(list, 12, 39, 106, 38, 69, 7));
  // 512 is not the width that belongs to 480 rows in the list, yet the label of 640 x 480 is
  // expected.
  reset_editor(512, 480);
  script(0, 0, 0, {KEY_ENTER});
  script(0, 0, 0);
  run_options_screen();
  EXPECT_TRUE(form_shows(list, 12, 39, 106, 38, 69, 7));
}

TEST(OptionsScreenLabels, ValuesOutsideTheTablesShowNoLabelOrMark) {
  reset_editor(640, 470);
  settings.timer_rate = 100;
  settings.option_list_3 = 7;
  settings.video_driver = 2;
  SETTINGS before = settings;
  script(0, 0, 0, {KEY_ENTER});
  script(0, 0, 0);
  run_options_screen();
  EXPECT_TRUE(form_shows_background(103, 38, 79, 7));   // resolution label
  EXPECT_TRUE(form_shows_background(119, 52, 43, 9));   // timer rate label
  EXPECT_TRUE(form_shows_background(120, 68, 41, 9));   // third list label
  EXPECT_TRUE(form_shows_background(162, 105, 26, 8));  // driver row
  // Values the form cannot show are kept as they are when nothing is clicked, not moved to the
  // nearest entry.
  EXPECT_EQ(0, memcmp(&settings, &before, sizeof settings));
}

TEST(OptionsScreenLabels, CurrentValuesShowTheirLabelsAndMarks) {
  reset_editor(640, 480);
  settings.timer_rate = 96;
  settings.option_list_3 = 4;
  settings.video_driver = 1;
  script(0, 0, 0, {KEY_ENTER});
  script(0, 0, 0);
  run_options_screen();
  EXPECT_TRUE(form_shows(art_bitmap(ART_OPTIONS_TIMER_LIST), 27, 3, 119, 52, 42, 9));
  EXPECT_TRUE(form_shows(art_bitmap(ART_OPTIONS_LIST_3), 26, 45, 120, 68, 41, 9));
  // The marks' sheet holds the radio mark at x = 0 and the check mark at x = 8. Driver 1 puts the
  // radio mark on the second button and leaves the first one bare.
  EXPECT_TRUE(form_shows(art_bitmap(ART_OPTIONS_MARKS), 0, 0, 180, 105, 8, 8));
  EXPECT_TRUE(form_shows_background(162, 105, 8, 8));
  EXPECT_TRUE(form_shows(art_bitmap(ART_OPTIONS_MARKS), 8, 0, 299, 145, 8, 8));  // windowed
}

// --- the form's layout ---

bool on_form(const DESIGN_RECT &r) { return r.x1 >= 0 && r.y1 >= 0 && r.x2 < OPTIONS_W && r.y2 < OPTIONS_H; }
// Edges may coincide, so a rectangle counts as inside itself.
bool inside(const DESIGN_RECT &r, const DESIGN_RECT &outer) {
  return r.x1 >= outer.x1 && r.y1 >= outer.y1 && r.x2 <= outer.x2 && r.y2 <= outer.y2;
}
// Both corners belong to a rectangle, so sharing one column is an overlap: 10 to 20 and 20 to 29
// overlap, 10 to 19 and 20 to 29 do not.
bool overlap(const DESIGN_RECT &a, const DESIGN_RECT &b) {
  return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}
std::string described(const DESIGN_RECT &r) {
  return std::to_string(r.x1) + "," + std::to_string(r.y1) + " - " + std::to_string(r.x2) + "," + std::to_string(r.y2);
}

const OPTIONS_DROP_DOWN *const drop_down_fields[] = {&RESOLUTION_FIELD, &TIMER_RATE_FIELD, &LIST_3_FIELD};

// One press acts on one control at the most: the screen tests them all in turn.
TEST(OptionsLayout, EveryControlIsOnTheFormAndNoneOverlapsAnother) {
  // Holds what can be pressed while no list is open. The lists are left out, as they lie over
  // other controls when open.
  std::vector<std::pair<std::string, DESIGN_RECT>> controls = {{"Done", OPTIONS_DONE}};
  for (const OPTIONS_DROP_DOWN *field : drop_down_fields) controls.push_back({field->caption, field->button});
  for (const OPTIONS_RADIO_ROW &row : RADIO_ROWS)
    for (int value = 0; value <= 1; value++)
      controls.push_back({std::string(row.caption) + " " + row.value_labels[value], row.buttons[value]});
  for (const OPTIONS_CHECK_BOX &check : LEFT_CHECK_BOXES) controls.push_back({check.caption, check.box});
  for (const OPTIONS_CHECK_BOX &check : RIGHT_CHECK_BOXES) controls.push_back({check.caption, check.box});
  for (const OPTIONS_NUMBER &number : NUMBERS) {
    controls.push_back({std::string(number.caption) + " +", number.add});
    controls.push_back({std::string(number.caption) + " -", number.subtract});
  }
  for (size_t i = 0; i < controls.size(); i++) {
    const auto &[name, rect] = controls[i];
    // The order of the corners is checked too, because a rectangle turned inside out could slip
    // through the overlap test.
    EXPECT_TRUE(on_form(rect) && rect.x1 <= rect.x2 && rect.y1 <= rect.y2) << name << " at " << described(rect);
    for (size_t j = i + 1; j < controls.size(); j++)
      EXPECT_FALSE(overlap(rect, controls[j].second)) << name << " and " << controls[j].first;
  }
}

// An open list shows over the form and is hit on its entries' labels, one under another;
// the chosen entry's label goes into the field, clear of the field's button.
TEST(OptionsLayout, ListsHoldTheirEntriesAndFieldsTheChosenLabel) {
  for (const OPTIONS_DROP_DOWN *field : drop_down_fields) {
    EXPECT_TRUE(on_form(field->list)) << field->caption;
    EXPECT_TRUE(inside(field->button, field->field)) << field->caption;
    for (int e = 0; e < field->entry_count; e++) {
      const OPTIONS_LIST_ENTRY &entry = field->entries[e];
      const DESIGN_RECT hit = list_entry_hit(*field, entry);
      EXPECT_TRUE(inside(hit, field->list)) << entry.text << " at " << described(hit);
      if (e > 0) {
        // Strictly greater, so that two neighbouring entries do not share a row and a press there
        // picks one of them.
        EXPECT_GT(hit.y1, list_entry_hit(*field, field->entries[e - 1]).y2) << entry.text;
      }
      // The place of the label in the closed field, as inclusive corners: from shown_x a label 42
      // wide ends at shown_x + 41.
      const DESIGN_RECT shown = {entry.shown_x, entry.shown_y, entry.shown_x + entry.label_w - 1,
                                 entry.shown_y + entry.label_h - 1};
      EXPECT_TRUE(inside(shown, field->field)) << entry.text << " shown at " << described(shown);
      EXPECT_LT(shown.x2, field->button.x1) << entry.text;
    }
  }
}

}  // namespace
