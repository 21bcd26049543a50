// The gestures on the map beside painting: picking the tile to paint with the right button,
// rectangles painted with a Shift drag, and the view moved by the wheel and the middle
// button in the editor loop and in the tools' phases on the map.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "art/colours.h"
#include "document/editor_undo.h"
#include "editor/editor_loop.h"
#include "harness.h"
#include "map/brush.h"
#include "map/map_data.h"
#include "map/undo_history.h"
#include "platform/input.h"
#include "screen/brush_choice.h"
#include "screen/map_phase.h"
#include "screen/renderer.h"
#include "screen/toolbar.h"
#include "screen/view.h"
#include "tool_scripts.h"

namespace {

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
  struct CASE {
    int layer, col, row;
    bool picks;
    int tile;
  } cases[] = {
      {0, 4, 5, true, 37},   {1, 4, 5, true, 300},     {2, 4, 5, true, 12},
      {3, 4, 5, true, 191},  {0, 19, 9, true, -5},     {0, 3, 5, true, 0},  // an empty cell picks the empty tile
      {0, 20, 3, false, 99}, {0, 4, 10, false, 99},    {0, -1, 5, false, 99},
      {0, 4, -1, false, 99}, {0, 255, 191, false, 99},
  };
  for (const CASE &c : cases) {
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
    start_map_history();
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
    run_editor_passes();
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
  run_editor_passes();
  EXPECT_EQ(current_tile, 37);
  // A press that begins on the toolbar picks nothing, even once it is dragged onto the map.
  script(toolbar_x + 20, toolbar_y + 12, RIGHT);
  script(cell_x(12), cell_y(5), RIGHT, {}, 2);
  script(cell_x(12), cell_y(5), 0);
  run_editor_passes();
  EXPECT_EQ(current_tile, 37);
  right_click(cell_x(12), cell_y(5));
  run_editor_passes();
  EXPECT_EQ(current_tile, 41);
}

TEST_F(Gestures, NoPickOnTheScreensEdgesOnTheToolbarOrBeyondTheMap) {
  for (auto &column : map_data.background)
    for (auto &cell : column) cell = 37;
  view_x = view_y = 160;  // the edges scroll this way and that without reaching the map's ends
  struct CASE {
    const char *where;
    int x, y;
    bool picks;
  } cases[] = {
      {"the left edge", 0, 200, false},
      {"the top edge", 300, 0, false},
      {"the right edge", 639, 200, false},
      {"the bottom edge", 300, 479, false},
      {"one pixel in from the left", 1, 200, true},
      {"one pixel in from the bottom", 300, 478, true},
      {"the toolbar", toolbar_x + 30, toolbar_y + 30, false},
      {"the toolbar's readout", toolbar_x + 10, toolbar_y + 190, false},
  };
  for (const CASE &c : cases) {
    current_tile = 99;
    brush_cols = 3;
    right_click(c.x, c.y);
    run_editor_passes();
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
    run_editor_passes();
    EXPECT_EQ(current_tile, 99) << point[0] << "," << point[1];
    EXPECT_EQ(brush_cols, 3);
  }
  right_click(cell_x(19), cell_y(14));
  run_editor_passes();
  EXPECT_EQ(current_tile, 37) << "the map's last cell";
}

// --- rectangles

TEST(BrushPattern, RepeatsTheBrushBothWaysFromItsAnchor) {
  struct CASE {
    int first, cols, rows, dc, dr, tile;
  } cases[] = {
      {5, 0, 0, 0, 0, 5},   {5, 0, 0, 7, -3, 5},  // the single-tile brush lays its tile everywhere
      {5, 1, 1, 4, 4, 5},   {5, 3, 2, 0, 0, 5},    {5, 3, 2, 2, 1, 23},
      {5, 3, 2, 3, 2, 5},   {5, 3, 2, 4, 3, 22},    // the pattern starts again
      {5, 3, 2, -1, 0, 7},  {5, 3, 2, -3, -1, 21},  // left of and above the anchor
      {5, 3, 2, -4, -2, 7}, {40, 2, 0, 1, 5, 41},   // a brush of no rows is one row high
      {40, 0, 3, 9, 2, 72},
  };
  for (const CASE &c : cases)
    EXPECT_EQ(brush_pattern_tile(c.first, c.cols, c.rows, c.dc, c.dr), c.tile)
        << c.cols << " x " << c.rows << " at " << c.dc << "," << c.dr;
}

// The cells of the background layer in columns col0..col1 and rows row0..row1, column by column.
std::vector<int> background_cells(int col0, int row0, int col1, int row1) {
  std::vector<int> cells;
  for (int col = col0; col <= col1; col++)
    for (int row = row0; row <= row1; row++) cells.push_back(layer_cell(map_data, 0, col, row));
  return cells;
}

int cells_holding_anything() {
  int count = 0;
  for (int layer = 0; layer < 4; layer++)
    for (int col = 0; col < MAP_COLUMNS; col++)
      for (int row = 0; row < MAP_ROWS; row++) count += layer_cell(map_data, layer, col, row) != 0;
  return count;
}

TEST(PaintRectangle, FillsBetweenTheCornersWithThePatternAnchoredOnTheFirst) {
  struct CASE {
    const char *what;
    int col0, row0, col1, row1, first, cols, rows;
    int view_col0, view_row0, view_col1, view_row1;  // the area read back
    std::vector<int> cells;
  } cases[] = {
      {"one tile, dragged right and down", 2, 3, 4, 4, 9, 0, 0, 1, 3, 5, 4, {0, 0, 9, 9, 9, 9, 9, 9, 0, 0}},
      {"one tile, dragged left and up", 4, 4, 2, 3, 9, 0, 0, 2, 2, 4, 4, {0, 9, 9, 0, 9, 9, 0, 9, 9}},
      {"one cell", 6, 6, 6, 6, 9, 3, 2, 6, 6, 6, 6, {9}},
      {"a 2 x 2 brush over 3 x 3, right and down", 1, 1, 3, 3, 5, 2, 2, 1, 1, 3, 3, {5, 21, 5, 6, 22, 6, 5, 21, 5}},
      {"a 2 x 2 brush over 3 x 3, left and up: anchored at the press",
       3,
       3,
       1,
       1,
       5,
       2,
       2,
       1,
       1,
       3,
       3,
       {5, 21, 5, 6, 22, 6, 5, 21, 5}},
      {"a 3 x 1 brush over 4 x 2, dragged left", 5, 0, 2, 1, 5, 3, 1, 2, 0, 5, 1, {5, 5, 6, 6, 7, 7, 5, 5}},
  };
  for (const CASE &c : cases) {
    memset(&map_data, 0, sizeof map_data);
    paint_rectangle(map_data, 0, c.col0, c.row0, c.col1, c.row1, c.first, c.cols, c.rows);
    EXPECT_EQ(background_cells(c.view_col0, c.view_row0, c.view_col1, c.view_row1), c.cells) << c.what;
    const int area = (std::abs(c.col1 - c.col0) + 1) * (std::abs(c.row1 - c.row0) + 1);
    EXPECT_EQ(cells_holding_anything(), area) << c.what << ": nothing outside the rectangle";
  }
  // Past the grid's edges only the cells inside it are painted, the pattern still anchored.
  memset(&map_data, 0, sizeof map_data);
  paint_rectangle(map_data, 3, 254, 190, 258, 195, 7, 2, 0);
  EXPECT_EQ(cells_holding_anything(), 4);
  EXPECT_EQ(map_data.props[254][191], 7);
  EXPECT_EQ(map_data.props[255][190], 8);
  memset(&map_data, 0, sizeof map_data);
  paint_rectangle(map_data, 2, 1, 1, -5, -5, 30, 0, 0);
  EXPECT_EQ(cells_holding_anything(), 4);
  EXPECT_EQ(map_data.info[0][0], 30);
}

// A left drag with Shift held from the point (x0, y0) through (x1, y1), released there.
void shift_drag(int x0, int y0, int x1, int y1) {
  script(x0, y0, LEFT, {KEY_LSHIFT});
  script((x0 + x1) / 2, (y0 + y1) / 2, LEFT, {KEY_LSHIFT});
  script(x1, y1, LEFT, {KEY_LSHIFT});
  script(x1, y1, 0);
}

TEST_F(Gestures, AShiftDragPaintsTheRectangleAsOneUndoStep) {
  brush_cols = brush_rows = 0;
  current_tile = 9;
  view_y = 32;
  shift_drag(cell_x(3), cell_y(4), cell_x(7), cell_y(6));
  run_editor_passes();
  EXPECT_EQ(background_cells(2, 3, 8, 7), (std::vector<int>{0, 0, 0, 0, 0, 0, 9, 9, 9, 0, 0, 9, 9, 9, 0, 0, 9, 9,
                                                            9, 0, 0, 9, 9, 9, 0, 0, 9, 9, 9, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(cells_holding_anything(), 15) << "no stroke painted on the way";
  EXPECT_EQ(undo_steps_held(), 1);
  script(300, 300, 0, {KEY_LCONTROL, KEY_Z});
  script(300, 300, 0);
  run_editor_passes();
  EXPECT_EQ(cells_holding_anything(), 0) << "one Ctrl+Z takes the whole rectangle back";

  // With the 3 x 2 brush from tile 5, dragged up and left: anchored at the press's cell.
  brush_cols = 3;
  brush_rows = 2;
  current_tile = 5;
  edit_layer = 1;
  shift_drag(cell_x(10), cell_y(10), cell_x(7), cell_y(9));
  run_editor_passes();
  EXPECT_EQ(map_data.foreground[10][10], 5);
  EXPECT_EQ(map_data.foreground[9][10], 7);
  EXPECT_EQ(map_data.foreground[8][10], 6);
  EXPECT_EQ(map_data.foreground[7][10], 5);
  EXPECT_EQ(map_data.foreground[7][9], 21);
  EXPECT_EQ(map_data.foreground[10][9], 21);
  EXPECT_EQ(cells_holding_anything(), 8);
  EXPECT_EQ(undo_steps_held(), 1) << "the undone rectangle's redo is gone, the new one is a step";
}

TEST_F(Gestures, TheRectangleKeepsItsCellAsTheViewScrollsAndEndsOffTheToolbar) {
  brush_cols = brush_rows = 0;
  current_tile = 9;
  script(cell_x(20), cell_y(15), LEFT, {KEY_LSHIFT});
  script(639, cell_y(15), LEFT, {}, 8);                 // Shift let go; the right edge scrolls 2 pixels a pass
  script(toolbar_x + 30, toolbar_y + 30, LEFT, {}, 2);  // over the toolbar: the end stays
  script(toolbar_x + 30, toolbar_y + 30, 0);
  run_editor_passes();
  ASSERT_EQ(view_x, 16);
  // The right edge at 639 + 16 lies in column 40 of the map.
  EXPECT_EQ(background_cells(19, 15, 41, 15),
            (std::vector<int>{0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0}));
  EXPECT_EQ(cells_holding_anything(), 21);
  EXPECT_EQ(cursor_col, 40) << "the readout followed the pointer";
}

TEST_F(Gestures, AFrameShowsTheRectangleWhileItIsDragged) {
  brush_cols = brush_rows = 0;
  script(cell_x(3), cell_y(4), LEFT, {KEY_LSHIFT});
  script(cell_x(6), cell_y(5), LEFT, {KEY_LSHIFT});
  // The script runs out with the button still held: the drag is caught in the middle.
  EXPECT_THROW(run_editor_passes(), SCRIPT_EXHAUSTED);
  // Cells (3, 4) to (6, 5): screen pixels 48..111 across, 64..95 down.
  const int outline[][2] = {{48, 64}, {111, 64}, {48, 95}, {111, 95}, {80, 64}, {48, 80}, {111, 70}, {90, 95}};
  for (const auto &p : outline) EXPECT_EQ(getpixel(screen, p[0], p[1]), COL_FRAME) << p[0] << "," << p[1];
  EXPECT_EQ(cells_holding_anything(), 0) << "nothing painted before the release";
  EXPECT_EQ(cursor_col, 6);
  EXPECT_EQ(cursor_row, 5);
  // The plain view differs there: the frame was drawn over it.
  redraw_view();
  int framed = 0;
  for (const auto &p : outline) framed += getpixel(screen, p[0], p[1]) != COL_FRAME;
  EXPECT_GT(framed, 0);
}

TEST_F(Gestures, ShiftOnTheToolbarIsNoRectangle) {
  brush_cols = brush_rows = 0;
  static int grid_presses;
  grid_presses = 0;
  toolbar_tool saved = toolbar_tools[GRID_BUTTON];
  toolbar_tools[GRID_BUTTON] = [] {
    grid_presses++;
    return TOOL_RESULT::NOTHING;
  };
  script(toolbar_x + 20, toolbar_y + 12 + 16 * GRID_BUTTON, LEFT, {KEY_LSHIFT});
  script(300, 300, LEFT, {KEY_LSHIFT}, 2);
  script(300, 300, 0);
  run_editor_passes();
  toolbar_tools[GRID_BUTTON] = saved;
  EXPECT_EQ(grid_presses, 1);
  EXPECT_EQ(cells_holding_anything(), 1) << "the press goes on as a stroke, which paints as it comes onto the map";
}

// --- the wheel and the grab

struct ViewMoves : Gestures {
  void SetUp() override {
    Gestures::SetUp();
    map_data.columns = MAP_COLUMNS;
    map_data.rows = MAP_ROWS;
    start_map_history();
  }
};

// 4096 x 3072 map pixels on a 640 x 480 screen.
enum { LAST_VIEW_X = 4096 - 640, LAST_VIEW_Y = 3072 - 480 };

TEST_F(ViewMoves, TheWheelScrollsThreeCellsANotchAndAcrossWithShift) {
  struct CASE {
    int view_x, view_y;
    int notches;
    bool shift;
    int moved_x, moved_y;
  } cases[] = {
      {400, 400, -1, false, 400, 448}, {400, 400, 1, false, 400, 352},
      {400, 400, -3, false, 400, 544}, {400, 400, -1, true, 448, 400},
      {400, 400, 2, true, 304, 400},   {20, 20, 1, false, 20, 0},  // stops at the map's edges
      {20, 20, 1, true, 0, 20},        {LAST_VIEW_X, LAST_VIEW_Y - 10, -1, false, LAST_VIEW_X, LAST_VIEW_Y},
  };
  for (const CASE &c : cases) {
    view_x = c.view_x;
    view_y = c.view_y;
    script_wheel(300, 300, c.notches, c.shift ? std::initializer_list<int>{KEY_LSHIFT} : std::initializer_list<int>{});
    script(300, 300, 0);
    run_editor_passes();
    EXPECT_EQ(view_x, c.moved_x) << c.notches << (c.shift ? " with Shift" : "");
    EXPECT_EQ(view_y, c.moved_y) << c.notches << (c.shift ? " with Shift" : "");
  }
  EXPECT_EQ(cells_holding_anything(), 0) << "the wheel paints nothing";
}

TEST_F(ViewMoves, AMiddleDragMovesTheMapWithThePointerWithinTheView) {
  view_x = view_y = 400;
  script(300, 300, MIDDLE);
  script(320, 290, MIDDLE);
  script(250, 330, MIDDLE);
  script(250, 330, 0);
  script(400, 400, 0);  // let go: the pointer moves on alone
  run_editor_passes();
  EXPECT_EQ(view_x, 450);
  EXPECT_EQ(view_y, 370);

  // Past the map's top-left corner the view stops; back again, the map follows at once.
  view_x = view_y = 30;
  script(300, 300, MIDDLE);
  script(400, 400, MIDDLE);
  script(380, 390, MIDDLE);
  script(380, 390, 0);
  run_editor_passes();
  EXPECT_EQ(view_x, 20);
  EXPECT_EQ(view_y, 10);

  // A grab begun on the toolbar moves the map too; nothing is painted, no tool called.
  view_x = view_y = 400;
  script(toolbar_x + 20, toolbar_y + 20, MIDDLE);
  script(toolbar_x - 80, toolbar_y + 120, MIDDLE);
  script(toolbar_x - 80, toolbar_y + 120, 0);
  run_editor_passes();
  EXPECT_EQ(view_x, 500);
  EXPECT_EQ(view_y, 300);
  EXPECT_EQ(cells_holding_anything(), 0);
  EXPECT_EQ(undo_steps_held(), 0);
}

// A phase on the map that ends at its first left press.
PHASE_ANSWER end_at_once(int &, const MAP_PHASE_CONTEXT &, MAP_PRESS press) {
  return {.changed = false, .ends = press == LEFT_ON_MAP};
}

TEST_F(ViewMoves, TheWheelAndTheGrabWorkInTheToolsPhasesOnTheMap) {
  const MAP_PHASE<int> phase = {.respond = end_at_once};
  int state = 0;
  view_x = view_y = 400;
  script_wheel(300, 300, -2);               // down 96
  script_wheel(300, 300, 1, {KEY_RSHIFT});  // left 48
  script(300, 300, MIDDLE);
  script(310, 280, MIDDLE);  // the map follows: left 10, up 20... of the view
  script(310, 280, 0);
  script(310, 280, LEFT);
  script(310, 280, 0);
  EXPECT_EQ(run_map_phase(phase, state), PHASE_ENDED_ON_MAP);
  EXPECT_EQ(view_x, 400 - 48 - 10);
  EXPECT_EQ(view_y, 400 + 96 + 20);
}

TEST_F(ViewMoves, TheWheelScrollsDuringARectangleDrag) {
  brush_cols = brush_rows = 0;
  current_tile = 9;
  view_x = view_y = 400;
  script(cell_x(30), cell_y(30), LEFT, {KEY_LSHIFT});
  script_wheel(cell_x(30), cell_y(30), -1, {}, LEFT);  // three rows further down the map
  script(cell_x(30), cell_y(30), 0);
  run_editor_passes();
  EXPECT_EQ(view_y, 448);
  EXPECT_EQ(cells_holding_anything(), 4) << "the column from the press's cell to the three rows the wheel brought";
  EXPECT_EQ(map_data.background[30][33], 9);
}

}  // namespace
