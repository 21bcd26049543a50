#include <gtest/gtest.h>

#include <cstring>

#include "harness.h"
#include "map/copy_block.h"
#include "map/map_data.h"
#include "screen/brush_choice.h"
#include "screen/toolbar.h"
#include "screen/view.h"
#include "tool_scripts.h"
#include "tools/copy_paste.h"

namespace {

// --- the block's extent and the copy on a bare record ---

TEST(CopyBlock, ExtentGrowsOnlyRightAndDownUpTo32) {
  const int cases[][3] = {
      // corner, pointer cell, extent
      {5, 5, 1},   {5, 6, 2},    {5, 4, 1},      {5, 0, 1},      {0, 31, 32},
      {0, 32, 32}, {0, 255, 32}, {200, 231, 32}, {224, 255, 32}, {254, 255, 2},
  };
  for (auto &c : cases) EXPECT_EQ(block_extent(c[0], c[1]), c[2]) << c[0] << " to " << c[1];

  COPY_BLOCK block = block_reaching({10, 20, 4, 4}, 12, 3);  // right of the corner, above it
  EXPECT_EQ(block.col, 10);
  EXPECT_EQ(block.row, 20);
  EXPECT_EQ(block.cols, 3);
  EXPECT_EQ(block.rows, 1);
}

TEST(CopyBlock, BufferIsColumnMajorFromTheCornerOfTheChosenLayer) {
  static MAP_DATA map;
  memset(&map, 0, sizeof map);
  for (int c = 0; c < MAP_COLUMNS; c++)
    for (int r = 0; r < MAP_ROWS; r++) {
      map.background[c][r] = static_cast<int16_t>(c * 192 + r);
      map.foreground[c][r] = static_cast<int16_t>(-(c * 192 + r));
    }
  COPY_BUFFER buffer = {};
  copy_block(map, LAYER_FOREGROUND, {250, 186, 6, 6}, buffer);  // the grid's last corner
  for (int i = 0; i < 6; i++)
    for (int j = 0; j < 6; j++) EXPECT_EQ(buffer[i][j], map.foreground[250 + i][186 + j]) << i << ", " << j;
  EXPECT_EQ(buffer[6][0], 0);
  EXPECT_EQ(buffer[0][6], 0);
  copy_block(map, LAYER_BACKGROUND, {3, 4, 2, 1}, buffer);
  EXPECT_EQ(buffer[0][0], 3 * 192 + 4);
  EXPECT_EQ(buffer[1][0], 4 * 192 + 4);
}

// --- the tool driven by a script ---

int cell_x(int col) { return 16 * col - view_x + 8; }
int cell_y(int row) { return 16 * row - view_y + 8; }

void click_done() { click_at(done_button_x() + 10, toolbar_y + 60); }

void right_drag_to(int x, int y) {
  script(x, y, RIGHT);
  script(x, y, 0);
}

TOOL_RESULT run_copy_paste() { return copy_paste(tools_panel_x(), tools_panel_y()); }

// The block size lent to the brush, as the paste phase showed it.
struct EXTENT {
  int cols, rows;
};
EXTENT pasted_extent() {
  for (const SEEN_PASS &pass : passes_seen)
    if (strcmp(pass.status, "Pasteing Background.") == 0 || strcmp(pass.status, "Pasteing Foreground.") == 0)
      return {pass.brush_cols, pass.brush_rows};
  return {-1, -1};
}

class CopyPaste : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_editor();
    watch_passes();
  }
  void TearDown() override { stop_watching_passes(); }
  static MAP_DATA before;
};
MAP_DATA CopyPaste::before;

TEST_F(CopyPaste, DoneAtOnceCopiesTheCornerCellAndTheUsersBrushComesBack) {
  for (unsigned char layer : {0, 1}) {
    reset_editor();
    watch_passes();
    edit_layer = layer;
    brush_cols = 3;
    brush_rows = 2;
    map_data.background[0][0] = 77;
    map_data.background[1][0] = 5;
    map_data.foreground[0][0] = 88;
    map_data.foreground[0][1] = 6;
    start_on_panel_button(0, 32);
    click_done();
    click_at(cell_x(10), cell_y(5));
    click_done();
    ASSERT_EQ(run_copy_paste(), TOOL_RESULT::REDRAW) << int(layer);
    EXPECT_EQ(passes_left(), 0);

    EXPECT_EQ(map_data.background[10][5], layer == 0 ? 77 : 0);
    EXPECT_EQ(map_data.foreground[10][5], layer == 1 ? 88 : 0);
    EXPECT_EQ(map_data.background[11][5], 0);  // one cell only
    EXPECT_EQ(map_data.foreground[10][6], 0);
    EXPECT_EQ(brush_cols, 3);
    EXPECT_EQ(brush_rows, 2);
    EXPECT_STREQ(status_text, layer == 0 ? "Editing Background Layer. . ." : "Editing Foreground Layer. . .");

    // While copying: no brush outline; while pasting: the block's 1 x 1 size and the
    // Done button still under the pointer that clicked it.
    ASSERT_GE(passes_seen.size(), 6u);
    EXPECT_STREQ(passes_seen[1].status, layer == 0 ? "Copying Background." : "Copying Foreground.");
    EXPECT_EQ(passes_seen[1].brush_cols, 0);
    EXPECT_EQ(passes_seen[1].brush_rows, 0);
    EXPECT_TRUE(passes_seen[1].done_button_at_tools_menu);
    const SEEN_PASS &pasting = passes_seen[3];
    EXPECT_STREQ(pasting.status, layer == 0 ? "Pasteing Background." : "Pasteing Foreground.");
    EXPECT_EQ(pasting.brush_cols, 1);
    EXPECT_EQ(pasting.brush_rows, 1);
    EXPECT_TRUE(pasting.done_button_at_tools_menu);
  }
}

TEST_F(CopyPaste, LeftSetsTheCornerRightTheFarCornerAndThePasteKeepsItsShape) {
  edit_layer = 1;
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 2; j++) map_data.foreground[2 + i][3 + j] = static_cast<int16_t>(10 * i + j + 1);
  map_data.foreground[5][3] = 99;  // just right of the block
  start_on_panel_button(0, 32);
  click_at(cell_x(9), cell_y(9));  // the corner follows the held left button
  script(cell_x(7), cell_y(7), LEFT);
  script(cell_x(2), cell_y(3), LEFT);
  script(cell_x(2), cell_y(3), 0);
  right_drag_to(cell_x(4), cell_y(4));
  click_done();
  click_at(cell_x(20), cell_y(10));
  click_done();
  ASSERT_EQ(run_copy_paste(), TOOL_RESULT::REDRAW);
  EXPECT_EQ(pasted_extent().cols, 3);
  EXPECT_EQ(pasted_extent().rows, 2);
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 2; j++) EXPECT_EQ(map_data.foreground[20 + i][10 + j], 10 * i + j + 1) << i << ", " << j;
  EXPECT_EQ(map_data.foreground[23][10], 0);
  EXPECT_EQ(map_data.foreground[20][12], 0);
  EXPECT_EQ(map_data.foreground[2][3], 1);  // the source stays
  for (int c = 0; c < MAP_COLUMNS; c++)
    for (int r = 0; r < MAP_ROWS; r++) ASSERT_EQ(map_data.background[c][r], 0);
}

TEST_F(CopyPaste, RightDragIsLimitedTo32AndToTheExtensionArea) {
  // The corner at cell (30, 20), then one right press at `x`, `y` on a 640 x 480 screen
  // and a 32 x 32 map, which never scrolls.
  struct CASE {
    int x, y, cols, rows;
  };
  const CASE cases[] = {
      {638, 478, 10, 10},  // the extension area's last pixel
      {639, 400, 1, 1},    // last pixel column: not in the area
      {600, 479, 1, 1},    // last pixel row
      {100, 100, 1, 1},    // left of and above the corner
      {488, 100, 1, 1},
  };
  for (const CASE &c : cases) {
    reset_editor();
    watch_passes();
    start_on_panel_button(0, 32);
    click_at(cell_x(30), cell_y(20));
    right_drag_to(c.x, c.y);
    click_done();
    click_done();
    ASSERT_EQ(run_copy_paste(), TOOL_RESULT::REDRAW);
    EXPECT_EQ(pasted_extent().cols, c.cols) << c.x << ", " << c.y;
    EXPECT_EQ(pasted_extent().rows, c.rows) << c.x << ", " << c.y;
  }

  // The left button has no such limit: the last pixel column sets the corner.
  reset_editor();
  watch_passes();
  map_data.background[39][18] = 9;
  start_on_panel_button(0, 32);
  click_at(639, 300);
  click_done();
  click_at(cell_x(5), cell_y(5));
  click_done();
  ASSERT_EQ(run_copy_paste(), TOOL_RESULT::REDRAW);
  EXPECT_EQ(map_data.background[5][5], 9);

  // More than 32 cells in both directions on a larger screen.
  reset_editor(800, 600);
  watch_passes();
  map_data.columns = 256;
  map_data.rows = 192;
  start_on_panel_button(0, 32);
  right_drag_to(cell_x(43), cell_y(36));
  click_done();
  click_done();
  ASSERT_EQ(run_copy_paste(), TOOL_RESULT::REDRAW);
  EXPECT_EQ(pasted_extent().cols, 32);
  EXPECT_EQ(pasted_extent().rows, 32);
}

TEST_F(CopyPaste, ClicksOnTheToolbarOrTheDoneButtonNeverSetTheCornerNorPaste) {
  toolbar_x = 300;  // Done to its right, at (360, 52), its hit rectangle to (412, 68)
  map_data.background[0][0] = 77;
  map_data.background[20][6] = 55;  // under the toolbar's buttons
  before = map_data;
  start_on_panel_button(0, 32);
  click_at(toolbar_x + 20, 100);      // a toolbar button
  script(toolbar_x + 2, 190, RIGHT);  // the toolbar's border, right button
  script(toolbar_x + 2, 190, 0);
  click_at(412, 68);  // Done's far corner: ends copying on the corner (0, 0)
  click_at(toolbar_x + 20, 100, 3);
  click_at(toolbar_x + 60, 200);  // the toolbar's own far corner
  click_at(cell_x(5), cell_y(20));
  click_at(412, 68, 2);
  ASSERT_EQ(run_copy_paste(), TOOL_RESULT::REDRAW);
  EXPECT_EQ(passes_left(), 0);
  EXPECT_EQ(toolbar_x, 300);
  EXPECT_EQ(pasted_extent().cols, 1);
  EXPECT_EQ(map_data.background[5][20], 77);  // the corner stayed at (0, 0)
  before.background[5][20] = 77;
  EXPECT_EQ(memcmp(&before, &map_data, sizeof before), 0);
}

TEST_F(CopyPaste, HeldLeftButtonStampsOnEveryCellItsPathPasses) {
  map_data.columns = 64;
  map_data.rows = 64;
  map_data.background[0][0] = 4;
  map_data.background[0][1] = 8;
  start_on_panel_button(0, 32);
  right_drag_to(cell_x(0), cell_y(1));  // 1 x 2
  click_done();
  for (int tap = 0; tap < 2; tap++) {  // two taps of the arrow: view_x becomes 32
    script(300, 300, 0, {KEY_RIGHT});
    script(300, 300, 0);
  }
  for (int k = 0; k < 5; k++) script(16 * 2 * k + 5, 100, LEFT);  // one pass each, two cells apart
  script(300, 300, 0);
  script(16 * 20 + 5, 100 + 16 * 3, LEFT);  // a new press: nothing between the two
  script(16 * 20 + 5, 100 + 16 * 3, 0);
  click_done();
  ASSERT_EQ(run_copy_paste(), TOOL_RESULT::REDRAW);
  EXPECT_EQ(view_x, 32);
  // Map columns 2 to 10, (16 * 2k + 5 + 32) / 16 for k = 0 to 4 and every one between.
  for (int col = 0; col < 30; col++) {
    const bool stamped = (col >= 2 && col <= 10);
    EXPECT_EQ(map_data.background[col][6], stamped ? 4 : 0) << col;
    EXPECT_EQ(map_data.background[col][7], stamped ? 8 : 0) << col;
  }
  EXPECT_EQ(map_data.background[22][9], 4);
  EXPECT_EQ(map_data.background[22][10], 8);
}

TEST_F(CopyPaste, PasteAtTheBottomRightOfAFullMapWritesOnlyCellsInsideTheGrid) {
  // Pointer cell where the 3 x 3 block's top-left lands, and how many of its columns
  // and rows fall inside the grid.
  const int cases[][4] = {{255, 191, 1, 1}, {254, 190, 2, 2}, {255, 180, 1, 3}, {240, 191, 3, 1}};
  for (auto &c : cases) {
    reset_editor();
    watch_passes();
    map_data.columns = 256;
    map_data.rows = 192;
    view_x = 16 * 256 - 640;
    view_y = 16 * 192 - 480;
    for (int i = 0; i < 3; i++)
      for (int j = 0; j < 3; j++) map_data.background[230 + i][170 + j] = static_cast<int16_t>(1 + 3 * i + j);
    for (int r = 0; r < MAP_ROWS; r++) map_data.background[0][r] = 1000;  // where a wrap would land
    before = map_data;
    start_on_panel_button(0, 32);
    click_at(cell_x(230), cell_y(170));
    right_drag_to(cell_x(232), cell_y(172));
    click_done();
    click_at(cell_x(c[0]) - 2, cell_y(c[1]) - 2);  // not on the screen's edge, which would scroll
    click_done();
    ASSERT_EQ(run_copy_paste(), TOOL_RESULT::REDRAW);
    EXPECT_EQ(view_x, 16 * 256 - 640);
    for (int i = 0; i < c[2]; i++)
      for (int j = 0; j < c[3]; j++) {
        EXPECT_EQ(map_data.background[c[0] + i][c[1] + j], 1 + 3 * i + j) << c[0] + i << ", " << c[1] + j;
        before.background[c[0] + i][c[1] + j] = map_data.background[c[0] + i][c[1] + j];
      }
    EXPECT_EQ(memcmp(&before, &map_data, sizeof before), 0) << "a cell outside the block's place changed";
  }
}

TEST_F(CopyPaste, PastingStartsOnlyOnceTheButtonsAndSpaceAreReleased) {
  map_data.background[0][0] = 77;
  start_on_panel_button(0, 32);
  // Done released with the right button and Space still held.
  script(done_button_x() + 10, toolbar_y + 60, LEFT);
  script(done_button_x() + 10, toolbar_y + 60, RIGHT, {KEY_SPACE});
  script(cell_x(8), cell_y(8), BOTH, {KEY_SPACE}, 2);
  script(cell_x(9), cell_y(8), LEFT, {KEY_SPACE}, 2);
  script(cell_x(10), cell_y(8), 0, {KEY_SPACE});
  script(cell_x(10), cell_y(8), LEFT, {KEY_SPACE});  // Space alone still holds the wait
  script(cell_x(10), cell_y(8), 0);                  // ends the wait
  script(cell_x(11), cell_y(8), LEFT);               // the paste phase's first press
  script(cell_x(11), cell_y(8), 0);
  click_done();
  ASSERT_EQ(run_copy_paste(), TOOL_RESULT::REDRAW);
  EXPECT_EQ(passes_left(), 0);
  EXPECT_EQ(map_data.background[8][8], 0);
  EXPECT_EQ(map_data.background[9][8], 0);
  EXPECT_EQ(map_data.background[10][8], 0);
  EXPECT_EQ(map_data.background[11][8], 77);
}

TEST_F(CopyPaste, EscapeWhileCopyingEndsTheToolAsDoneTwiceWithoutAPasteDoes) {
  // After the same block is chosen: Done twice, or Escape (with the right button still
  // sizing the block: the tool waits for its release). Neither pastes; Escape never shows
  // the paste phase.
  for (bool escape : {false, true}) {
    reset_editor();
    watch_passes();
    edit_layer = 1;
    brush_cols = 3;
    brush_rows = 2;
    map_data.foreground[2][3] = 5;
    before = map_data;
    start_on_panel_button(0, 32);
    click_at(cell_x(2), cell_y(3));
    if (escape) {
      script(cell_x(4), cell_y(4), RIGHT);
      script(cell_x(4), cell_y(4), RIGHT, {KEY_ESC});
      script(cell_x(5), cell_y(5), RIGHT, {}, 2);
      script(cell_x(5), cell_y(5), 0);
    } else {
      right_drag_to(cell_x(4), cell_y(4));
      click_done();
      click_done();
    }
    ASSERT_EQ(run_copy_paste(), TOOL_RESULT::REDRAW) << escape;
    EXPECT_EQ(passes_left(), 0) << escape;
    EXPECT_EQ(memcmp(&before, &map_data, sizeof before), 0) << escape;
    EXPECT_EQ(brush_cols, 3);
    EXPECT_EQ(brush_rows, 2);
    EXPECT_STREQ(status_text, "Editing Foreground Layer. . .");
    EXPECT_EQ(pasted_extent().cols, escape ? -1 : 3);
  }
}

TEST_F(CopyPaste, EscapeWhilePastingEndsTheToolKeepingTheStamps) {
  map_data.background[0][0] = 77;
  start_on_panel_button(0, 32);
  click_done();
  click_at(cell_x(10), cell_y(5));
  press_escape();
  ASSERT_EQ(run_copy_paste(), TOOL_RESULT::REDRAW);
  EXPECT_EQ(passes_left(), 0);
  EXPECT_EQ(map_data.background[10][5], 77);
  EXPECT_EQ(map_data.background[300 / 16][300 / 16], 0);  // where Escape came
  EXPECT_EQ(brush_cols, 0);
  EXPECT_STREQ(status_text, "Editing Background Layer. . .");
}

TEST_F(CopyPaste, InfoAndPropertiesLayersAreRefused) {
  const char *third_lines[] = {"the info layer.", "the graphical properties layer."};
  for (unsigned char layer : {2, 3}) {
    reset_editor();
    edit_layer = layer;
    brush_cols = 2;
    status_text = layer_status_text(layer);
    answer_alert(1);
    start_on_panel_button(0, 32);
    EXPECT_EQ(run_copy_paste(), TOOL_RESULT::NOTHING);
    ASSERT_EQ(dialogs_asked.size(), 1u);
    const ASKED_DIALOG &alert = dialogs_asked[0];
    EXPECT_EQ(alert.line1, "You can not perform");
    EXPECT_EQ(alert.line2, "a copy / paste in");
    EXPECT_EQ(alert.line3, third_lines[layer - 2]);
    EXPECT_EQ(alert.button1, "OK");
    EXPECT_EQ(alert.button2, "");
    EXPECT_EQ(brush_cols, 2);
    EXPECT_STREQ(status_text, layer_status_text(layer));
    EXPECT_EQ(passes_left(), 0);
  }
}

}  // namespace
