// The gestures on the map beside painting: picking the tile to paint with the right button.
#include <gtest/gtest.h>

#include <initializer_list>

#include "harness.h"
#include "editor/editor_loop.h"
#include "map/brush.h"
#include "map/map_data.h"
#include "platform/input.h"
#include "screen/toolbar.h"
#include "screen/view.h"

namespace {

// Passes of the editor loop until the script is used up.
void run_passes() {
  while (passes_left() > 0) {
    poll_input();
    toolbar_dispatch();
  }
}

// The screen point in the middle of map cell (col, row) in the current view.
int cell_x(int col) { return 16 * col - view_x + 8; }
int cell_y(int row) { return 16 * row - view_y + 8; }

// A right click at (x, y): pressed for a pass, then let go there.
void right_click(int x, int y) {
  script(x, y, RIGHT);
  script(x, y, 0);
}

// --- picking

TEST(PickFromMap, TakesTheCellsValueOnEveryLayerAndNothingBeyondTheMap) {
  reset_editor();
  map_data.columns = 20;
  map_data.rows = 10;
  map_data.background[4][5] = 37;
  map_data.foreground[4][5] = 300;
  map_data.info[4][5] = 12;
  map_data.props[4][5] = 191;
  map_data.background[19][9] = -5;  // a stray value a file may hold is taken as it is
  map_data.background[20][3] = 77;  // kept beyond the map's columns
  struct Case {
    int layer, col, row;
    bool picks;
    int tile;
  } cases[] = {
      {0, 4, 5, true, 37},     {1, 4, 5, true, 300},  {2, 4, 5, true, 12},  {3, 4, 5, true, 191},
      {0, 19, 9, true, -5},    {0, 3, 5, true, 0},    // an empty cell picks the empty tile
      {0, 20, 3, false, 99},   {0, 4, 10, false, 99}, {0, -1, 5, false, 99}, {0, 4, -1, false, 99},
      {0, 255, 191, false, 99},
  };
  for (const Case &c : cases) {
    current_tile = 99;
    brush_cols = 3;
    brush_rows = 2;
    EXPECT_EQ(pick_from_map(map_data, c.layer, c.col, c.row), c.picks) << c.layer << ": " << c.col << "," << c.row;
    EXPECT_EQ(current_tile, c.tile) << c.layer << ": " << c.col << "," << c.row;
    EXPECT_EQ(brush_cols, c.picks ? 0 : 3);
    EXPECT_EQ(brush_rows, c.picks ? 0 : 2);
  }
}

struct Gestures : ::testing::Test {
  void SetUp() override {
    reset_editor();
    map_data.columns = 100;
    map_data.rows = 60;
    current_tile = 99;
    brush_cols = 3;
    brush_rows = 2;
  }
};

TEST_F(Gestures, ARightPressPicksTheEditedLayersCellWithTheSingleTileBrush) {
  view_x = 32;
  view_y = 48;
  map_data.background[9][8] = 37;
  map_data.foreground[9][8] = 41;
  map_data.info[9][8] = 12;
  map_data.props[9][8] = 150;
  const int values[4] = {37, 41, 12, 150};
  for (int layer = 0; layer < 4; layer++) {
    edit_layer = static_cast<unsigned char>(layer);
    current_tile = 99;
    brush_cols = 3;
    right_click(cell_x(9), cell_y(8));
    run_passes();
    EXPECT_EQ(current_tile, values[layer]) << "layer " << layer;
    EXPECT_EQ(brush_cols, 0);
    EXPECT_EQ(brush_rows, 0);
  }
  EXPECT_EQ(view_x, 32) << "no scrolling";
  EXPECT_EQ(view_y, 48);
  EXPECT_EQ(map_data.background[9][8], 37) << "nothing painted";
}

TEST_F(Gestures, APickActsOncePerPressWhereThePressBegan) {
  map_data.background[5][5] = 37;
  map_data.background[12][5] = 41;
  script(cell_x(5), cell_y(5), RIGHT);
  script(cell_x(12), cell_y(5), RIGHT, {}, 3);  // held on, over another cell
  script(cell_x(12), cell_y(5), 0);
  run_passes();
  EXPECT_EQ(current_tile, 37);
  // A press that begins on the toolbar picks nothing, even once it is dragged onto the map.
  script(toolbar_x + 20, toolbar_y + 12, RIGHT);
  script(cell_x(12), cell_y(5), RIGHT, {}, 2);
  script(cell_x(12), cell_y(5), 0);
  run_passes();
  EXPECT_EQ(current_tile, 37);
  right_click(cell_x(12), cell_y(5));
  run_passes();
  EXPECT_EQ(current_tile, 41);
}

TEST_F(Gestures, NoPickOnTheScreensEdgesOnTheToolbarOrBeyondTheMap) {
  for (auto &column : map_data.background)
    for (auto &cell : column) cell = 37;
  view_x = view_y = 160;  // the edges scroll this way and that without reaching the map's ends
  struct Case {
    const char *where;
    int x, y;
    bool picks;
  } cases[] = {
      {"the left edge", 0, 200, false},          {"the top edge", 300, 0, false},
      {"the right edge", 639, 200, false},       {"the bottom edge", 300, 479, false},
      {"one pixel in from the left", 1, 200, true}, {"one pixel in from the bottom", 300, 478, true},
      {"the toolbar", toolbar_x + 30, toolbar_y + 30, false},
      {"the toolbar's readout", toolbar_x + 10, toolbar_y + 190, false},
  };
  for (const Case &c : cases) {
    current_tile = 99;
    brush_cols = 3;
    right_click(c.x, c.y);
    run_passes();
    EXPECT_EQ(current_tile, c.picks ? 37 : 99) << c.where;
    EXPECT_EQ(brush_cols, c.picks ? 0 : 3) << c.where;
  }

  // Beyond the map's columns and rows, inside the 256 x 192 grid that holds cells.
  map_data.columns = 20;
  map_data.rows = 15;
  view_x = view_y = 0;
  const int beyond[][2] = {{cell_x(20), cell_y(3)}, {cell_x(3), cell_y(15)}, {cell_x(25), cell_y(20)}};
  for (const auto &point : beyond) {
    right_click(point[0], point[1]);
    run_passes();
    EXPECT_EQ(current_tile, 99) << point[0] << "," << point[1];
    EXPECT_EQ(brush_cols, 3);
  }
  right_click(cell_x(19), cell_y(14));
  run_passes();
  EXPECT_EQ(current_tile, 37) << "the map's last cell";
}

}  // namespace
