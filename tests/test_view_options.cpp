/*
 * Checks the panel of layer switches opened from toolbar button 7, first through click_view_switch
 * alone and then through the real view_options loop. Each panel test queues pointer and key passes
 * with the script helpers, then calls view_options, which consumes them until the panel closes or
 * the script runs out. A run that closes returns a TOOL_RESULT; one that ends with the panel open
 * throws SCRIPT_EXHAUSTED, which leaves the panel on screen to be compared with the artwork. The
 * switches are globals, so each case resets or sets them before it acts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "art/artwork.h"
#include "editor/editor_loop.h"
#include "harness.h"
#include "screen/renderer.h"
#include "screen/toolbar.h"
#include "screen/view.h"
#include "tool_scripts.h"
#include "tools/sprites.h"
#include "tools/view_options.h"

namespace {

struct SWITCHES {
  unsigned char background, foreground, info, props;
};

// Writes the globals directly, past the rule that info and props exclude each other, so a case can
// start from any state, even a stray 255.
void set_switches(const SWITCHES &s) {
  show_background = s.background;
  show_foreground = s.foreground;
  show_info_layer = s.info;
  show_props_layer = s.props;
}

void expect_switches(const SWITCHES &s, const char *label) {
  EXPECT_EQ(show_background, s.background) << label;
  EXPECT_EQ(show_foreground, s.foreground) << label;
  EXPECT_EQ(show_info_layer, s.info) << label;
  EXPECT_EQ(show_props_layer, s.props) << label;
}

// Rows 0 to 3 are background, foreground, info and props. Turning on info or props turns the other
// off, but turning one off does not bring the other back: props clicked twice from info ends with
// both off.
TEST(ViewSwitches, OverlaysAreExclusiveAndEachClickToggles) {
  struct CASE {
    const char *label;
    SWITCHES start;
    std::vector<int> rows;
    SWITCHES end;
  };
  const CASE cases[] = {
      {"props over info", {1, 1, 1, 0}, {3}, {1, 1, 0, 1}},
      {"props twice from info", {1, 1, 1, 0}, {3, 3}, {1, 1, 0, 0}},
      {"info twice from none", {1, 1, 0, 0}, {2, 2}, {1, 1, 0, 0}},
      {"info over props", {1, 1, 0, 1}, {2}, {1, 1, 1, 0}},
      {"background twice", {1, 1, 0, 0}, {0, 0}, {1, 1, 0, 0}},
      {"foreground off", {1, 1, 0, 0}, {1}, {1, 0, 0, 0}},
      {"a stray value counts as off", {255, 1, 0, 0}, {0}, {1, 1, 0, 0}},
  };
  for (const CASE &c : cases) {
    set_switches(c.start);
    for (int row : c.rows) click_view_switch(row);
    expect_switches(c.end, c.label);
  }
}

class ViewOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_editor();
    redraw_view();
  }
  // The panel's corner with the toolbar where reset_editor puts it: no room on the right.
  int px = 640 - 60 - 52, py = 116;
  // Aims at the middle of a row: the panel is 52 wide and its rows are 16 high, so row 2 is
  // clicked at y 116 + 32 + 8 = 156.
  void click_row(int row) { click_at(px + 26, py + 16 * row + 8); }
  void close_panel() { click_row(VIEW_CLOSE_ROW); }
};

TEST_F(ViewOptions, SwitchActsOnceOnThePressAndTheViewIsRedrawnBehindThePanel) {
  // A screen pixel that shows the background picture before the switch.
  int probe_x = -1, probe_y = 300;
  // Searches left of the panel only, since the panel would cover the pixel, and needs a nonzero
  // one so that its turning to 0 proves the background went away.
  for (int x = 20; x < px && probe_x < 0; x++)
    if (getpixel(screen, x, probe_y) != 0) probe_x = x;
  ASSERT_GE(probe_x, 0) << "the background picture shows nothing at row 300";

  start_on_toolbar_button(7);
  click_at(px + 26, py + 8, 4);  // held for four passes: still one switch
  // The script ends with the panel open, so the screen can be read as the user sees it.
  EXPECT_THROW(view_options(), SCRIPT_EXHAUSTED);
  // Four passes held would toggle four times and end back at 1 if the switch acted on every pass.
  expect_switches({0, 1, 0, 0}, "after one held press");
  EXPECT_EQ(getpixel(screen, probe_x, probe_y), 0);
  EXPECT_EQ(getpixel(back_buffer, probe_x, probe_y), 0);
  EXPECT_TRUE(screen_shows(art_bitmap(ART_VIEW_OFF), 0, 0, px, py, 52, 16));
  EXPECT_TRUE(screen_shows(art_bitmap(ART_VIEW_ON), 0, 16, px, py + 16, 52, 16));
  // 48 pixels cover three rows: info, props and the close row, which is drawn unpressed.
  EXPECT_TRUE(screen_shows(art_bitmap(ART_VIEW_OFF), 0, 32, px, py + 32, 52, 48));
}

TEST_F(ViewOptions, PressOnARowBorderActsOnTheUpperRow) {
  start_on_toolbar_button(7);
  click_at(px + 26, py + 16);  // the line between rows 0 and 1
  click_at(px + 52, py + 64);  // the corner between rows 3 and 4: not the close row
  // Level with the info row. Had it counted, info would be on and props off, so the expected props
  // of 1 also proves this press was ignored.
  click_at(px + 53, py + 40);  // just right of the panel: nothing
  close_panel();
  EXPECT_EQ(view_options(), TOOL_RESULT::REDRAW);
  expect_switches({0, 1, 0, 1}, "after the border presses");
  // Nothing left in the script means the tool read the release too, and the editor loop will not
  // meet a stray one.
  EXPECT_EQ(passes_left(), 0);
}

TEST_F(ViewOptions, CloseReleasedElsewhereStillCloses) {
  show_info_layer = 1;
  start_on_toolbar_button(7);
  script(px + 26, py + 72, LEFT);
  script(100, 100, LEFT, {}, 3);
  script(100, 100, 0);
  EXPECT_EQ(view_options(), TOOL_RESULT::REDRAW);
  EXPECT_EQ(passes_left(), 0);
  expect_switches({1, 1, 1, 0}, "closing changes no switch");
  // Slid back in: the screen shows the view where the panel was.
  EXPECT_TRUE(screen_shows(back_buffer, px, py, px, py, 52, 80));
}

TEST_F(ViewOptions, EscapeClosesAsTheCloseButtonDoes) {
  // After the same switch: the close row or Escape leave the same switches and the same
  // screen, the panel slid back in.
  BITMAP *closed_screen = create_bitmap(640, 480);
  // The order matters: the close row's round saves its final screen, and the Escape round compares
  // against it.
  for (bool escape : {false, true}) {
    reset_editor();
    redraw_view();
    start_on_toolbar_button(7);
    click_row(2);
    if (escape)
      press_escape();
    else
      close_panel();
    EXPECT_EQ(view_options(), TOOL_RESULT::REDRAW) << escape;
    EXPECT_EQ(passes_left(), 0) << escape;
    expect_switches({1, 1, 1, 0}, escape ? "escape" : "close");
    EXPECT_TRUE(screen_shows(back_buffer, px, py, px, py, 52, 80)) << escape;
    if (escape)
      EXPECT_TRUE(screen_shows(closed_screen, 0, 0, 0, 0, 640, 480));
    else
      blit(screen, closed_screen, 0, 0, 0, 0, 640, 480);
  }
  destroy_bitmap(closed_screen);
}

TEST_F(ViewOptions, ClosePressedShowsItsPressedRow) {
  start_on_toolbar_button(7);
  script(px + 26, py + 72, LEFT, {}, 2);
  EXPECT_THROW(view_options(), SCRIPT_EXHAUSTED);
  // The close row has no switch state, so its ON artwork serves as the pressed look.
  EXPECT_TRUE(screen_shows(art_bitmap(ART_VIEW_ON), 0, 64, px, py + 64, 52, 16));
}

TEST_F(ViewOptions, PanelOpensBesideTheToolbarWhereThereIsRoom) {
  struct CASE {
    int toolbar_x, toolbar_y, panel_x;
  };
  // The toolbar is 60 wide and the panel 52. At x 528 the panel ends at 528 + 60 + 52 = 640 and
  // just fits on the right; at 529 it would end at 641, so it opens on the left at 529 - 52 = 477.
  const CASE cases[] = {{580, 0, 528}, {529, 0, 477}, {528, 0, 588}, {0, 200, 60}};
  for (const CASE &c : cases) {
    reset_editor();
    // Set after reset_editor, which puts the toolbar back in its own place.
    toolbar_x = c.toolbar_x;
    toolbar_y = c.toolbar_y;
    redraw_view();
    start_on_toolbar_button(7);
    // One pixel inside the panel's left edge, so a panel opened on the wrong side would miss the
    // click.
    click_at(c.panel_x + 1, c.toolbar_y + 116 + 24);  // the foreground row
    EXPECT_THROW(view_options(), SCRIPT_EXHAUSTED);
    EXPECT_EQ(show_foreground, 0) << c.toolbar_x;
    EXPECT_TRUE(screen_shows(art_bitmap(ART_VIEW_ON), 0, 0, c.panel_x, c.toolbar_y + 116, 52, 16)) << c.toolbar_x;
    EXPECT_TRUE(screen_shows(art_bitmap(ART_VIEW_OFF), 0, 16, c.panel_x, c.toolbar_y + 132, 52, 16)) << c.toolbar_x;
  }
}

TEST(ToolbarTools, ReleasedOffTheirButtonTheyDoNothing) {
  struct CASE {
    int button;
    toolbar_tool tool;
  };
  const CASE cases[] = {{5, place_sprites}, {7, view_options}};
  for (const CASE &c : cases) {
    reset_editor();
    // Ties each button number to its tool, so the press below lands on the button that the called
    // tool belongs to.
    EXPECT_EQ(toolbar_tools[c.button], c.tool);
    set_input(toolbar_x + 20, toolbar_y + 12 + 16 * c.button, LEFT);
    script(100, 100, LEFT);
    script(100, 100, 0);
    EXPECT_EQ(c.tool(), TOOL_RESULT::NOTHING) << c.button;
    EXPECT_EQ(passes_left(), 0);
    EXPECT_STREQ(status_text, "Editing Background Layer. . .");
    expect_switches({1, 1, 0, 0}, "untouched");
  }
}

}  // namespace
