#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "art/artwork.h"
#include "harness.h"
#include "map/map_data.h"
#include "map/undo_history.h"
#include "platform/input.h"
#include "screen/brush_choice.h"
#include "screen/renderer.h"
#include "screen/view.h"
#include "tool_scripts.h"
#include "tools/fill_tools.h"
#include "tools/tools_menu.h"

namespace {

// On a 640 x 480 screen the toolbar stands at the right edge, so the 104-wide tools panel
// opens to its left, level with toolbar button 3.
enum { PANEL_X = 640 - 60 - 104, PANEL_Y = 52 };

struct PANEL_SPOT {
  int x, y;
};
const PANEL_SPOT FLOOD_FILL = {PANEL_X + 14, PANEL_Y + 8};
const PANEL_SPOT PATTERNED_FILL = {PANEL_X + 14, PANEL_Y + 24};
const PANEL_SPOT CLOSE = {PANEL_X + 66, PANEL_Y + 40};

MAP_DATA map_before;

// Status lines in the order the input passes saw them.
std::vector<std::string> statuses_seen;
void (*harness_pass)();
void pass_noting_status() {
  if (statuses_seen.empty() || statuses_seen.back() != status_text) statuses_seen.push_back(status_text);
  harness_pass();
}

struct ToolsMenu : ::testing::Test {
  void SetUp() override {
    reset_editor(640, 480);
    redraw_view();
    statuses_seen.clear();
    harness_pass = input_pass;
    input_pass = pass_noting_status;
  }
  void TearDown() override { input_pass = harness_pass; }

  void open_menu() { start_on_toolbar_button(3); }
  void click(PANEL_SPOT spot) { click_at(spot.x, spot.y); }
  void keep_map() { map_before = map_data; }
  bool map_unchanged() { return std::memcmp(&map_before, &map_data, sizeof map_data) == 0; }
  bool panel_on_screen() { return screen_shows(art_bitmap(ART_TOOLS), 0, 0, PANEL_X, PANEL_Y, 104, 48); }

  // Runs the menu with the script given so far and checks that it used all of it.
  void expect_menu_ends_with(TOOL_RESULT result) {
    EXPECT_EQ(tools_menu(), result);
    EXPECT_EQ(passes_left(), 0) << "the menu ended before its script did";
  }
};

TEST_F(ToolsMenu, ReleasedOffToolbarButton3ShowsNoPanel) {
  set_input(600, 60, LEFT);
  script(300, 300, LEFT);
  script(300, 300, 0);
  expect_menu_ends_with(TOOL_RESULT::NOTHING);
  EXPECT_FALSE(panel_on_screen());
}

TEST_F(ToolsMenu, PressStartedOffThePanelDoesNothingWhenDraggedOntoAButton) {
  current_tile = 5;  // a flood fill started by mistake would change the map
  keep_map();
  open_menu();
  script(300, 300, LEFT);
  script(FLOOD_FILL.x, FLOOD_FILL.y, LEFT, {}, 3);
  script(FLOOD_FILL.x, FLOOD_FILL.y, 0);
  script(600, 150, LEFT);  // from the toolbar: nothing either
  script(FLOOD_FILL.x, FLOOD_FILL.y, LEFT, {}, 2);
  script(FLOOD_FILL.x, FLOOD_FILL.y, 0);
  click(CLOSE);
  expect_menu_ends_with(TOOL_RESULT::REDRAW);
  EXPECT_TRUE(map_unchanged());
  EXPECT_TRUE(dialogs_asked.empty());
}

TEST_F(ToolsMenu, CloseReleasedOffLeavesTheMenuOpen) {
  open_menu();
  script(CLOSE.x, CLOSE.y, LEFT, {}, 2);
  script(300, 300, LEFT);
  script(300, 300, 0);  // released off: the menu goes on
  click(CLOSE);
  expect_menu_ends_with(TOOL_RESULT::REDRAW);
}

TEST_F(ToolsMenu, EscapeClosesAsTheCloseButtonDoesAlsoAfterARefusal) {
  // A refused fill gives the panel back; then the close button or Escape slide it in,
  // leaving the same screen. Escape pressed with the left button held off the panel waits
  // for its release.
  BITMAP *closed_screen = create_bitmap(640, 480);
  for (bool escape : {false, true}) {
    reset_editor(640, 480);
    redraw_view();
    brush_cols = 2;  // the plain fill refuses a brush
    answer_alert(1);
    open_menu();
    click(FLOOD_FILL);
    script(300, 300, 0);  // the menu sees the button up before the next press
    if (escape) {
      script(300, 300, LEFT, {KEY_ESC});
      script(300, 300, LEFT, {}, 2);
      script(300, 300, 0);
    } else {
      click(CLOSE);
    }
    expect_menu_ends_with(TOOL_RESULT::REDRAW);
    EXPECT_EQ(dialogs_asked.size(), 1u);
    EXPECT_FALSE(panel_on_screen());
    if (escape)
      EXPECT_TRUE(screen_shows(closed_screen, 0, 0, 0, 0, 640, 480));
    else
      blit(screen, closed_screen, 0, 0, 0, 0, 640, 480);
  }
  destroy_bitmap(closed_screen);
}

TEST_F(ToolsMenu, SharedEdgeGoesToTheFloodFillWhichFillsTheScrolledTarget) {
  map_data.columns = 64;
  for (int r = 0; r < 64; r++) map_data.background[20][r] = 7;  // a wall
  current_tile = 5;
  open_menu();
  click_at(FLOOD_FILL.x, PANEL_Y + 16);  // on the line shared with the patterned fill
  script(600, 150, LEFT);                // a press on the toolbar is not the target
  script(600, 150, 0);
  script(300, 300, 0, {KEY_RIGHT});  // the view scrolls one cell while waiting
  click_at(20 * 16 - 16 + 4, 100);   // cell 20 after the scroll: the wall
  expect_menu_ends_with(TOOL_RESULT::REDRAW);

  EXPECT_EQ(view_x, 16);
  EXPECT_TRUE(dialogs_asked.empty());
  for (int r = 0; r < 64; r++) EXPECT_EQ(map_data.background[20][r], r < 32 ? 5 : 7) << r;  // 32 rows
  EXPECT_EQ(map_data.background[19][0], 0);
  EXPECT_EQ(map_data.background[21][0], 0);
  EXPECT_STREQ(status_text, "Editing Background Layer. . .");
  ASSERT_GE(statuses_seen.size(), 2u);
  EXPECT_EQ(statuses_seen[1], "Background Layer Fill.");
}

struct REFUSAL {
  const char *label;
  unsigned char layer;
  int tile, cols, rows;
  PANEL_SPOT button;
  bool clicks_a_target;
  const char *line1, *line2, *line3;
};

// Each refusal shows its alert and leaves the panel out with the menu waiting for the next
// choice; the script then runs out while the menu waits, so the screen shows what the
// user sees.
TEST_F(ToolsMenu, RefusalsShowTheirAlertAndLeaveThePanelOut) {
  const REFUSAL refusals[] = {
      {"flood fill with a multi-tile brush", 0, 3, 2, 1, FLOOD_FILL, false, "You can not perform a patterned",
       "fill with this button.  Select", "patterned fill from the tools menu."},
      {"flood fill of a tile with itself", 1, 0, 0, 0, FLOOD_FILL, true, "You have tried to fill a",
       "tile with itself.  This is not", "allowed by the command of Quib."},
      {"300 is stored as 44, the cell's value", 3, 300, 0, 0, FLOOD_FILL, true, "You have tried to fill a",
       "tile with itself.  This is not", "allowed by the command of Quib."},
      {"patterned fill on the info layer", 2, 3, 2, 1, PATTERNED_FILL, false, "You can not perform",
       "a patterned fill in", "the info layer."},
      {"patterned fill on the graphical-properties layer", 3, 3, 2, 2, PATTERNED_FILL, false, "You can not perform",
       "a patterned fill in", "the graphical properties layer."},
      {"patterned fill with a single tile", 0, 3, 1, 1, PATTERNED_FILL, false, "You can not perform a non patterned",
       "fill with this button.  Select", "fill area from the tools menu."},
  };
  for (const REFUSAL &r : refusals) {
    SCOPED_TRACE(r.label);
    reset_editor(640, 480);
    map_data.props[6][6] = 44;
    redraw_view();
    edit_layer = r.layer;
    status_text = layer_status_text(r.layer);
    current_tile = r.tile;
    brush_cols = static_cast<signed char>(r.cols);
    brush_rows = static_cast<signed char>(r.rows);
    keep_map();
    open_menu();
    click(r.button);
    if (r.clicks_a_target) click_at(6 * 16 + 3, 6 * 16 + 3);
    answer_alert(1);
    EXPECT_THROW(tools_menu(), SCRIPT_EXHAUSTED);
    ASSERT_EQ(dialogs_asked.size(), 1u);
    const ASKED_DIALOG &alert = dialogs_asked[0];
    EXPECT_EQ(alert.line1, r.line1);
    EXPECT_EQ(alert.line2, r.line2);
    EXPECT_EQ(alert.line3, r.line3);
    EXPECT_EQ(alert.button1, "OK");
    EXPECT_EQ(alert.button2, "");
    EXPECT_EQ(alert.key1, 0);
    EXPECT_EQ(alert.key2, 0);
    EXPECT_TRUE(map_unchanged());
    EXPECT_TRUE(panel_on_screen());
    EXPECT_STREQ(status_text, layer_status_text(r.layer));
  }
}

struct AreaTool : ToolsMenu {
  // The state in which the menu calls a tool: the left button down on its panel button.
  void start_on(PANEL_SPOT spot) {
    set_input(spot.x, spot.y, LEFT);
    script(spot.x, spot.y, 0);
  }
};

TEST_F(AreaTool, TargetOutsideTheMapChangesNothingAndEndsTheTool) {
  map_data.columns = 16;
  map_data.rows = 12;
  current_tile = 5;
  brush_cols = 2;
  brush_rows = 2;
  keep_map();
  start_on(PATTERNED_FILL);
  click_at(20 * 16, 13 * 16);  // beyond the map's right and bottom edges
  EXPECT_EQ(patterned_fill(PANEL_X, PANEL_Y), TOOL_RESULT::REDRAW);
  EXPECT_EQ(passes_left(), 0);
  EXPECT_TRUE(map_unchanged());
  EXPECT_STREQ(status_text, "Editing Background Layer. . .");
  EXPECT_EQ(statuses_seen[1], "Patterned Background Fill.");

  brush_cols = brush_rows = 0;
  start_on(FLOOD_FILL);
  click_at(20 * 16, 5 * 16);
  EXPECT_EQ(flood_fill(PANEL_X, PANEL_Y), TOOL_RESULT::REDRAW);
  EXPECT_EQ(passes_left(), 0);
  EXPECT_TRUE(map_unchanged());
  EXPECT_TRUE(dialogs_asked.empty());
}

// Escape before the click leaves Fill and Pattern as it leaves Copy: nothing changes, no
// undo step is made, and the layer's status line is back, after arrow taps and a scroll.
TEST_F(AreaTool, EscapeBeforeTheClickLeavesTheFills) {
  struct CASE {
    const char *what;
    PANEL_SPOT spot;
    int brush;
    TOOL_RESULT (*tool)(int, int);
  } cases[] = {{"Fill", FLOOD_FILL, 0, flood_fill}, {"Pattern", PATTERNED_FILL, 2, patterned_fill}};
  for (const CASE &c : cases) {
    reset_editor(640, 480);
    map_data.columns = 128;
    current_tile = 5;
    brush_cols = brush_rows = static_cast<signed char>(c.brush);
    keep_map();
    const int steps_before = undo_steps_held();
    start_on(c.spot);
    script(300, 300, 0, {KEY_RIGHT});
    script(300, 300, 0);
    press_escape();
    EXPECT_EQ(c.tool(PANEL_X, PANEL_Y), TOOL_RESULT::REDRAW) << c.what;
    EXPECT_EQ(passes_left(), 0) << c.what;
    EXPECT_TRUE(map_unchanged()) << c.what;
    EXPECT_EQ(undo_steps_held(), steps_before) << c.what;
    EXPECT_EQ(view_x, 16) << c.what << ": the arrow still scrolled";
    EXPECT_STREQ(status_text, "Editing Background Layer. . .") << c.what;
  }
}

TEST_F(AreaTool, PressReleasedOffTheButtonDoesNothing) {
  keep_map();
  set_input(FLOOD_FILL.x, FLOOD_FILL.y, LEFT);
  script(300, 300, LEFT);
  script(300, 300, 0);
  EXPECT_EQ(flood_fill(PANEL_X, PANEL_Y), TOOL_RESULT::NOTHING);
  set_input(PATTERNED_FILL.x, PATTERNED_FILL.y, LEFT);
  script(PATTERNED_FILL.x, PATTERNED_FILL.y + 9, LEFT);  // just below its rectangle
  script(PATTERNED_FILL.x, PATTERNED_FILL.y + 9, 0);
  EXPECT_EQ(patterned_fill(PANEL_X, PANEL_Y), TOOL_RESULT::NOTHING);
  EXPECT_EQ(passes_left(), 0);
  EXPECT_TRUE(map_unchanged());
  EXPECT_TRUE(dialogs_asked.empty());
}

struct PATTERN_CASE {
  const char *label;
  int cols, rows;
  bool strip_is_a_row;  // else a column
  int click_col, click_row;
  // Expected tiles along the strip from cell 0, as offsets from the first tile.
  std::vector<int> offsets;
};

TEST_F(AreaTool, PatternIsAnchoredOnTheClickedCellOnBothSides) {
  const PATTERN_CASE cases[] = {
      {"2 x 1 along a row", 2, 1, true, 7, 5, {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}},
      {"1 x 3 down a column", 1, 3, false, 4, 10, {32, 0, 16, 32, 0, 16, 32, 0, 16, 32, 0, 16}},
  };
  for (const PATTERN_CASE &p : cases) {
    SCOPED_TRACE(p.label);
    reset_editor(640, 480);
    map_data.columns = 12;
    map_data.rows = 12;
    // Walls of 9 round a one-cell strip of 0, which goes on beyond the map's edge.
    for (int c = 0; c < 14; c++)
      for (int r = 0; r < 14; r++) {
        bool strip = p.strip_is_a_row ? r == p.click_row : c == p.click_col;
        map_data.foreground[c][r] = strip ? 0 : 9;
      }
    edit_layer = 1;
    current_tile = 20;
    brush_cols = static_cast<signed char>(p.cols);
    brush_rows = static_cast<signed char>(p.rows);
    start_on(PATTERNED_FILL);
    script(300, 300, 0);  // the outline follows the pointer over the map
    click_at(p.click_col * 16 + 5, p.click_row * 16 + 5);
    EXPECT_EQ(patterned_fill(PANEL_X, PANEL_Y), TOOL_RESULT::REDRAW);
    EXPECT_EQ(passes_left(), 0);
    EXPECT_EQ(cursor_col, p.click_col);
    EXPECT_EQ(cursor_row, p.click_row);
    for (int i = 0; i < 12; i++) {
      int c = p.strip_is_a_row ? i : p.click_col, r = p.strip_is_a_row ? p.click_row : i;
      EXPECT_EQ(map_data.foreground[c][r], 20 + p.offsets[i]) << "cell " << i << " of the strip";
    }
    int beyond_c = p.strip_is_a_row ? 12 : p.click_col, beyond_r = p.strip_is_a_row ? p.click_row : 12;
    EXPECT_EQ(map_data.foreground[beyond_c][beyond_r], 0) << "beyond the map";
    EXPECT_EQ(map_data.foreground[0][0], 9);
    EXPECT_STREQ(status_text, "Editing Foreground Layer. . .");
    EXPECT_EQ(statuses_seen[1], "Patterned Foreground Fill.");
  }
}

}  // namespace
