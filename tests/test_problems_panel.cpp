// F2's panel of the open map's problems: its lines broken to the panel's width; opened from
// the editor loop, a click on a line goes to its cell (the view as near the middle as the
// map's edges allow) or says on the status line that the place lies off the map, until the
// next press; F2 and Escape close it with the view kept; keys and the wheel scroll a long list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "art/colours.h"
#include "editor/editor_loop.h"
#include "harness.h"
#include "map/brush.h"
#include "map/map_data.h"
#include "platform/input.h"
#include "screen/view.h"
#include "tool_scripts.h"
#include "tools/problems_panel.h"

namespace {

LEVEL_FINDING warning_at(int col, int row, const std::string &text) { return {FINDING_WARNING, true, col, row, text}; }

TEST(ProblemLines, FindingsAreBrokenAtSpacesIntoIndentedLinesOfTheWidth) {
  const LEVEL_FINDINGS findings = {
      warning_at(1, 2, "short"),
      {FINDING_ERROR, false, 0, 0, "the weather is 7, none of the kinds"},
      warning_at(3, 4, "averyveryverylongword x"),
  };
  const std::vector<std::pair<std::string, int>> expected = {
      {"1:2: warning: short", 0}, {"error: the weather is 7,", 1}, {"  none of the kinds", 1},
      {"3:4: warning:", 2},       {"  averyveryverylongword", 2},  {"  x", 2},
  };
  std::vector<PROBLEM_LINE> lines = problem_lines(findings, 24);
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); i++) {
    EXPECT_EQ(lines[i].text, expected[i].first) << i;
    EXPECT_EQ(lines[i].finding, expected[i].second) << i;
  }
  // A word longer than a whole line is cut.
  lines = problem_lines({warning_at(0, 0, "abcdefghij")}, 8);
  std::vector<std::string> texts;
  for (const PROBLEM_LINE &line : lines) texts.push_back(line.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"0:0:", "  warnin", "  g:", "  abcdef", "  ghij"}));
}

// The panel at 640 x 480: its first list line at y 42, 10 pixels a line.
enum { LIST_TOP = 42, LINE_H = 10, PANEL_X = 100 };
int line_y(int i) { return LIST_TOP + LINE_H * i + 5; }

void (*scripted)();
std::vector<bool> panel_shown;  // at each pass, whether the panel was on the screen
void watching_pass() {
  panel_shown.push_back(getpixel(screen, 9, 9) == COL_PROBLEMS_BACK);
  scripted();
}

class ProblemsPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_editor();
    scripted = input_pass;
    input_pass = watching_pass;
    panel_shown.clear();
  }
  void TearDown() override { input_pass = scripted; }
  // F2 over the map, then the panel's passes.
  void open_panel() {
    script(300, 300, 0, {KEY_F2});
    script(300, 300, 0);
  }
  void click(int x, int y) {
    script(x, y, LEFT);
    script(x, y, 0, {}, 2);
  }
  // A columns x rows map whose one sprite stands on cell (col, row).
  void map_with_sprite(int columns, int rows, int col, int row) {
    map_data.columns = static_cast<uint16_t>(columns);
    map_data.rows = static_cast<uint16_t>(rows);
    map_data.sprites[1] = {40, {}, 16 * col, 16 * row};
  }
  // F2, a click on the first line, and the editor loop's passes after it.
  void choose_first_line() {
    open_panel();
    click(PANEL_X, line_y(0));
    run_editor_passes();
  }
};

TEST_F(ProblemsPanel, AClickOnASpriteJustOutsideASmallMapGoesToItsCellOnTheScreen) {
  map_with_sprite(20, 15, 21, 3);
  choose_first_line();
  ASSERT_GE(panel_shown.size(), 3u);
  EXPECT_TRUE(panel_shown[2]) << "the panel showed while it was open";
  EXPECT_FALSE(getpixel(screen, 9, 9) == COL_PROBLEMS_BACK) << "closed by the click";
  EXPECT_EQ(view_x, 0);
  EXPECT_EQ(view_y, 0);
  EXPECT_STREQ(status_text, layer_status_text(0)) << "the cell is on the screen";
}

TEST_F(ProblemsPanel, AClickCentresTheViewOnTheCellAsFarAsTheMapsEdgesAllow) {
  struct CASE {
    int col, row, view_x, view_y;
  } cases[] = {{50, 50, 16 * 50 + 8 - 320, 16 * 50 + 8 - 240}, {2, 98, 0, 1600 - 480}, {99, 1, 1600 - 640, 0}};
  for (const CASE &c : cases) {
    map_with_sprite(100, 100, c.col, c.row);
    map_data.sprites[1].code = 9;  // a code the sheet refuses: an error, the only finding
    view_x = view_y = 0;
    choose_first_line();
    EXPECT_EQ(view_x, c.view_x) << c.col << ", " << c.row;
    EXPECT_EQ(view_y, c.view_y) << c.col << ", " << c.row;
  }
}

TEST_F(ProblemsPanel, APlaceTheViewCannotReachIsSaidOnTheStatusLineUntilTheNextPress) {
  map_with_sprite(100, 100, 200, 5);
  choose_first_line();
  EXPECT_STREQ(status_text, "200:5 lies off the map. . .");
  EXPECT_EQ(view_x, 1600 - 640) << "as near as the view goes";
  script(300, 300, 0, {}, 3);  // moving on says nothing new
  run_editor_passes();
  EXPECT_STREQ(status_text, "200:5 lies off the map. . .");
  script(300, 300, RIGHT);
  script(300, 300, 0);
  run_editor_passes();
  EXPECT_STREQ(status_text, layer_status_text(0));
}

TEST_F(ProblemsPanel, F2OrEscapeCloseTheListWithTheViewKeptAndAClickOffTheLinesDoesNothing) {
  map_with_sprite(100, 100, 200, 5);
  for (int key : {KEY_F2, KEY_ESC}) {
    view_x = 32;
    view_y = 48;
    open_panel();
    click(PANEL_X, line_y(5));  // below the only finding
    click(PANEL_X, 20);         // the summary
    script(300, 300, 0, {key});
    script(300, 300, 0);
    run_editor_passes();
    EXPECT_FALSE(getpixel(screen, 9, 9) == COL_PROBLEMS_BACK) << key;
    EXPECT_EQ(view_x, 32) << key;
    EXPECT_EQ(view_y, 48) << key;
    EXPECT_STREQ(status_text, layer_status_text(0)) << key;
  }
}

TEST_F(ProblemsPanel, ALongListScrollsWithTheArrowsThePageKeysAndTheWheel) {
  map_data.columns = 200;
  map_data.rows = 100;
  for (int col = 0; col < 100; col++) map_data.background[col][0] = -1;  // a finding a cell, one line each
  // Each case scrolls, then clicks the first line shown: the view goes to that finding's cell.
  struct CASE {
    const char *what;
    std::vector<int> keys;
    int notches, first;
  } cases[] = {
      {"Down", {KEY_DOWN}, 0, 1},
      {"Down, Down, Up", {KEY_DOWN, KEY_DOWN, KEY_UP}, 0, 1},
      {"Up at the top", {KEY_UP}, 0, 0},
      {"a notch down", {}, -1, 3},
      {"Page Down", {KEY_PGDN}, 0, 42},
      {"Page Down three times: the last page", {KEY_PGDN, KEY_PGDN, KEY_PGDN}, 0, 100 - 42},
  };
  for (const CASE &c : cases) {
    open_panel();
    for (int key : c.keys) {
      script(300, 300, 0, {key});
      script(300, 300, 0);
    }
    if (c.notches) script_wheel(300, 300, c.notches);
    click(PANEL_X, line_y(0));
    run_editor_passes();
    EXPECT_EQ(view_x, std::max(0, 16 * c.first + 8 - 320)) << c.what;
  }
}

}  // namespace
