#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "harness.h"
#include "map/conversion.h"
#include "map/map_data.h"
#include "screen/brush_choice.h"
#include "screen/toolbar.h"
#include "screen/view.h"
#include "tool_scripts.h"
#include "tools/copy_paste.h"
#include "tools/layer_conversion.h"
#include "tools/tools_menu.h"

namespace {

// Every cell of every layer distinct from its neighbours and from the other layers; the
// user's own info layer holds CONVERT_MARK here and there, which the tools must ignore.
void fill_layers(MAP_DATA &map) {
  for (int c = 0; c < MAP_COLUMNS; c++)
    for (int r = 0; r < MAP_ROWS; r++) {
      map.background[c][r] = static_cast<int16_t>(1 + c * 192 + r);
      map.foreground[c][r] = static_cast<int16_t>(-1 - c * 192 - r);
      map.info[c][r] = static_cast<int16_t>((c + r) % 7 == 0 ? CONVERT_MARK : (c * 3 + r) % 192);
      map.props[c][r] = static_cast<uint8_t>(c ^ r);
    }
}

// --- converting marked cells on a bare record ---

TEST(ConvertMarkedCells, OnlyMarkedCellsOfTheWholeGridTakeTheSourceValue) {
  static MAP_DATA map, before;
  for (int direction = 0; direction < 2; direction++) {
    int source = direction == 0 ? LAYER_BACKGROUND : LAYER_FOREGROUND;
    int destination = direction == 0 ? LAYER_FOREGROUND : LAYER_BACKGROUND;
    memset(&map, 0, sizeof map);
    fill_layers(map);
    map.columns = 32;
    map.rows = 32;
    memset(map.info, 0, sizeof map.info);
    const int marked[][2] = {{0, 0}, {31, 31}, {200, 100}, {255, 191}};  // inside and outside the map's size
    for (auto &cell : marked) map.info[cell[0]][cell[1]] = CONVERT_MARK;
    map.info[1][0] = 190;  // other info values are no marks
    map.info[2][0] = -1;
    before = map;
    convert_marked_cells(map, source, destination);
    for (auto &cell : marked) {
      int c = cell[0], r = cell[1];
      EXPECT_EQ(layer_cell(map, destination, c, r), layer_cell(before, source, c, r)) << c << ", " << r;
      put_layer_cell(before, destination, c, r, layer_cell(before, source, c, r));
    }
    EXPECT_EQ(memcmp(&before, &map, sizeof map), 0) << "a cell that was not marked changed";
  }
}

// --- the tools driven by a script ---

using conversion_tool = TOOL_RESULT (*)(int, int);

struct CONVERSION {
  conversion_tool tool;
  int button_x, button_y;
  const char *status;
  int source, destination;
};
const CONVERSION to_foreground = {convert_background_to_foreground,
                                  52,
                                  0,
                                  "Converting Background To Foreground.",
                                  LAYER_BACKGROUND,
                                  LAYER_FOREGROUND};
const CONVERSION to_background = {convert_foreground_to_background,
                                  52,
                                  16,
                                  "Converting Foreground To Background.",
                                  LAYER_FOREGROUND,
                                  LAYER_BACKGROUND};

int cell_x(int col) { return 16 * col - view_x + 8; }
int cell_y(int row) { return 16 * row - view_y + 8; }

void click_done() { click_at(done_button_x() + 10, toolbar_y + 60); }

TOOL_RESULT run(const CONVERSION &conversion) { return conversion.tool(tools_panel_x(), tools_panel_y()); }

class LayerConversion : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_editor();
    fill_layers(map_data);
    watch_passes();
  }
  void TearDown() override { stop_watching_passes(); }
  static MAP_DATA before;

  // A fresh 64 x 64 map, kept in `before`, and the press that starts `conversion`.
  void start_on_a_larger_map(const CONVERSION &conversion) {
    SetUp();
    map_data.columns = 64;
    map_data.rows = 64;
    before = map_data;
    start_on_panel_button(conversion.button_x, conversion.button_y);
  }

  // The cells (column, row) of the destination took the source's value, and nothing else of
  // the record changed.
  void expect_only_converted(const CONVERSION &conversion, const std::vector<std::pair<int, int>> &cells) {
    for (auto [c, r] : cells) {
      const int source_value = layer_cell(before, conversion.source, c, r);
      EXPECT_EQ(layer_cell(map_data, conversion.destination, c, r), source_value) << "column " << c << ", row " << r;
      put_layer_cell(before, conversion.destination, c, r, source_value);
    }
    EXPECT_EQ(memcmp(&before, &map_data, sizeof before), 0) << "beyond the marked cells, something changed";
  }
};
MAP_DATA LayerConversion::before;

TEST_F(LayerConversion, DoneWithoutMarksChangesNothingAndTheFlagsComeBack) {
  for (const CONVERSION *conversion : {&to_foreground, &to_background})
    for (unsigned char shown : {0, 1}) {
      SetUp();
      show_info_layer = shown;
      edit_layer = 3;
      brush_cols = 4;
      brush_rows = 3;
      before = map_data;
      start_on_panel_button(conversion->button_x, conversion->button_y);
      script(cell_x(3), cell_y(3), 0);  // the pointer crosses the map
      click_done();
      ASSERT_EQ(run(*conversion), TOOL_RESULT::REDRAW);
      EXPECT_EQ(passes_left(), 0);
      EXPECT_EQ(memcmp(&before, &map_data, sizeof before), 0);
      EXPECT_EQ(show_info_layer, shown);
      EXPECT_EQ(brush_cols, 4);
      EXPECT_EQ(brush_rows, 3);
      EXPECT_STREQ(status_text, "Editing Graphical Properties Layer. . .");
      // While marking: the overlay on, no brush outline, the tool's own status line.
      ASSERT_GE(passes_seen.size(), 2u);
      EXPECT_EQ(passes_seen[1].show_info_layer, 1);
      EXPECT_EQ(passes_seen[1].brush_cols, 0);
      EXPECT_EQ(passes_seen[1].brush_rows, 0);
      EXPECT_STREQ(passes_seen[1].status, conversion->status);
      EXPECT_TRUE(passes_seen[1].done_button_at_tools_menu);
    }
}

TEST_F(LayerConversion, MarkedCellsAreConvertedUnmarkedOnesAndTheSourceAreNot) {
  for (const CONVERSION *conversion : {&to_foreground, &to_background}) {
    start_on_a_larger_map(*conversion);
    script(cell_x(2), cell_y(2), LEFT);  // a trail of marks, one per pass
    script(cell_x(3), cell_y(2), LEFT);
    script(cell_x(4), cell_y(2), LEFT);
    script(cell_x(4), cell_y(2), 0);
    script(cell_x(3), cell_y(2), RIGHT);  // unmarked again
    script(cell_x(3), cell_y(2), 0);
    click_at(toolbar_x + 20, 100);       // no mark under the toolbar
    script(300, 300, 0, {KEY_DOWN}, 1);  // view_y becomes 16
    click_at(5, 5);                      // cell (0, 1)
    click_done();
    ASSERT_EQ(run(*conversion), TOOL_RESULT::REDRAW);
    EXPECT_EQ(passes_left(), 0);
    EXPECT_EQ(view_y, 16);
    expect_only_converted(*conversion, {{2, 2}, {4, 2}, {0, 1}});
  }
}

TEST_F(LayerConversion, FastDragsMarkAndUnmarkEveryCellBetweenTheirSamples) {
  // Each drag is one move between two samples. Marked in the end: row 2 columns 6 to 8 (a
  // 32-pixel jump), row 10 columns 2 to 4 and 10 to 12 (unmarked between), row 4 columns 30
  // to 36 (into the toolbar at x 580, up to its edge).
  for (const CONVERSION *conversion : {&to_foreground, &to_background}) {
    start_on_a_larger_map(*conversion);
    script(6 * 16 + 8, cell_y(2), LEFT);
    script(6 * 16 + 8 + 32, cell_y(2), LEFT);
    script(6 * 16 + 8 + 32, cell_y(2), 0);
    script(cell_x(2), cell_y(10), LEFT);
    script(cell_x(12), cell_y(10), LEFT);
    script(cell_x(12), cell_y(10), 0);
    script(cell_x(5), cell_y(10), RIGHT);
    script(cell_x(9), cell_y(10), RIGHT);
    script(cell_x(9), cell_y(10), 0);
    script(cell_x(30), cell_y(4), LEFT);
    script(610, cell_y(4), LEFT);
    script(610, cell_y(4), 0);
    click_done();
    ASSERT_EQ(run(*conversion), TOOL_RESULT::REDRAW);
    EXPECT_EQ(passes_left(), 0);
    std::vector<std::pair<int, int>> marked;
    const int runs[][3] = {{2, 6, 8}, {10, 2, 4}, {10, 10, 12}, {4, 30, 36}};  // row, first and last column
    for (const auto &run : runs)
      for (int c = run[1]; c <= run[2]; c++) marked.push_back({c, run[0]});
    expect_only_converted(*conversion, marked);
  }
}

TEST_F(LayerConversion, BothConversionsOnTheSameCellsLeaveTheLayersEqualThere) {
  const int cells[][2] = {{1, 1}, {5, 9}, {30, 20}};
  auto mark_and_run = [&](const CONVERSION &conversion) {
    start_on_panel_button(conversion.button_x, conversion.button_y);
    for (auto &cell : cells) click_at(cell_x(cell[0]), cell_y(cell[1]));
    click_done();
    ASSERT_EQ(run(conversion), TOOL_RESULT::REDRAW);
  };
  before = map_data;
  mark_and_run(to_background);
  mark_and_run(to_foreground);
  for (auto &cell : cells) {
    int c = cell[0], r = cell[1];
    EXPECT_EQ(map_data.background[c][r], before.foreground[c][r]);
    EXPECT_EQ(map_data.foreground[c][r], before.foreground[c][r]);
    EXPECT_EQ(map_data.info[c][r], before.info[c][r]);
  }
  EXPECT_EQ(map_data.background[2][1], before.background[2][1]);
  EXPECT_EQ(memcmp(map_data.info, before.info, sizeof before.info), 0);
  EXPECT_EQ(passes_left(), 0);
}

// A press on Done in a pass that also scrolls (an arrow key held) is caught by the Done
// button drawn after the scroll's redraw; that click ends the phase like any other.
TEST_F(LayerConversion, DoneClickedWhileAnArrowKeyScrollsEndsEachPhase) {
  auto click_done_scrolling = [] {
    int x = done_button_x() + 10, y = toolbar_y + 60;
    script(x, y, LEFT, {KEY_RIGHT});
    script(x, y, 0);
  };
  for (const CONVERSION *conversion : {&to_foreground, &to_background}) {
    SetUp();
    before = map_data;
    start_on_panel_button(conversion->button_x, conversion->button_y);
    click_at(cell_x(4), cell_y(5));
    click_done_scrolling();
    ASSERT_EQ(run(*conversion), TOOL_RESULT::REDRAW);
    EXPECT_EQ(passes_left(), 0);
    EXPECT_EQ(layer_cell(map_data, conversion->destination, 4, 5), layer_cell(before, conversion->source, 4, 5));
  }

  SetUp();
  before = map_data;
  start_on_panel_button(0, 32);
  click_at(cell_x(4), cell_y(5));
  click_done_scrolling();  // ends copying
  click_at(cell_x(9), cell_y(2));
  click_done_scrolling();  // ends pasting
  ASSERT_EQ(copy_paste(tools_panel_x(), tools_panel_y()), TOOL_RESULT::REDRAW);
  EXPECT_EQ(passes_left(), 0);
  EXPECT_EQ(map_data.background[9][2], before.background[4][5]);
}

TEST_F(LayerConversion, PressReleasedOffTheButtonDoesNothing) {
  // The three tools of the panel that end with Done, each released off its own button.
  struct CASE {
    conversion_tool tool;
    int button_x, button_y;
  };
  const CASE cases[] = {
      {convert_background_to_foreground, 52, 0}, {convert_foreground_to_background, 52, 16}, {copy_paste, 0, 32}};
  for (const CASE &c : cases) {
    SetUp();
    brush_cols = 2;
    before = map_data;
    int x = tools_panel_x() + c.button_x + 20, y = tools_panel_y() + c.button_y + 8;
    set_input(x, y, LEFT);
    script(x, y + 17, LEFT);  // onto the button below
    script(x, y + 17, 0);
    EXPECT_EQ(c.tool(tools_panel_x(), tools_panel_y()), TOOL_RESULT::NOTHING);
    EXPECT_EQ(passes_left(), 0);
    EXPECT_EQ(memcmp(&before, &map_data, sizeof before), 0);
    EXPECT_EQ(brush_cols, 2);
    EXPECT_EQ(show_info_layer, 0);
    EXPECT_STREQ(status_text, "Editing Background Layer. . .");
  }
}

TEST_F(LayerConversion, TheToolsMenuRunsEachToolFromItsPanelButton) {
  // Each tool gets one click on cell (6, 7): the corner of copy and paste, which then
  // pastes on (6, 8), or a conversion's mark.
  struct CASE {
    int button_x, button_y;
    int layer, row;    // the cell (6, row) of `layer` that takes the value
    int source_layer;  // of cell (6, 7) of this layer
  };
  const CASE cases[] = {
      {0, 32, LAYER_BACKGROUND, 8, LAYER_BACKGROUND},
      {52, 0, LAYER_FOREGROUND, 7, LAYER_BACKGROUND},
      {52, 16, LAYER_BACKGROUND, 7, LAYER_FOREGROUND},
  };
  for (const CASE &c : cases) {
    SetUp();
    before = map_data;
    start_on_toolbar_button(3);
    click_at(tools_panel_x() + c.button_x + 20, tools_panel_y() + c.button_y + 8);
    click_at(cell_x(6), cell_y(7));
    click_done();
    if (c.row == 8) {
      click_at(cell_x(6), cell_y(8));
      click_done();
    }
    EXPECT_EQ(tools_menu(), TOOL_RESULT::REDRAW) << c.button_x << ", " << c.button_y;
    EXPECT_EQ(passes_left(), 0);
    EXPECT_EQ(layer_cell(map_data, c.layer, 6, c.row), layer_cell(before, c.source_layer, 6, 7));
    EXPECT_NE(layer_cell(before, c.layer, 6, c.row), layer_cell(before, c.source_layer, 6, 7));
  }
}

}  // namespace
