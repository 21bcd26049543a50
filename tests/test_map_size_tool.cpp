/*
 * Drives the map size tool with scripted mouse input and checks the size it stores, what it leaves
 * on the screen, and that cells outlive a resize. The band grows from the sheet's origin at one
 * screen pixel per map cell, so the pointer's distance from the origin is the new size, held
 * between 16 x 12 and 256 x 192. The tool returns REDRAW and leaves repainting the view to its
 * caller.
 */
#include <gtest/gtest.h>

#include "harness.h"
#include "map/map_data.h"
#include "screen/panels.h"
#include "screen/renderer.h"
#include "screen/view.h"
#include "tool_scripts.h"
#include "tools/map_size_tool.h"

namespace {

// What the readout corner must show for a band of width x height.
bool readout_shows(int width, int height) {
  // Draws the expected text off screen to compare with the bottom right corner. %-5d pads the
  // number, so a short one makes a line of 8 characters.
  BITMAP *expected = create_bitmap(64, 32);
  clear_to_color(expected, 0);
  textprintf_ex(expected, font, 0, 0, 255, -1, "X: %-5d", width);
  textprintf_ex(expected, font, 0, 16, 255, -1, "Y: %-5d", height);
  bool shown = screen_shows(expected, 0, 0, screen_w - 64, screen_h - 32, 64, 32);
  destroy_bitmap(expected);
  return shown;
}

// Opens the tool, rests the pointer on each of `moves` in turn, then clicks on the last.
TOOL_RESULT run_size_tool(std::initializer_list<std::pair<int, int>> moves) {
  // The input must be scripted before map_size_tool runs. moves must not be empty, as its last
  // element is read for the click.
  start_on_toolbar_button(4);
  for (auto &move : moves) script(move.first, move.second, 0);
  click_at(moves.end()[-1].first, moves.end()[-1].second);
  return map_size_tool();
}

TEST(MapSizeTool, ClickWithoutAMoveKeepsTheSize) {
  reset_editor();
  map_data.columns = 40;
  map_data.rows = 30;
  int ox = centred_sheet_left(screen_w), oy = centred_sheet_top(screen_h);
  EXPECT_EQ(ox, 192);
  EXPECT_EQ(oy, 142);
  EXPECT_EQ(run_size_tool({{ox + 40, oy + 30}}), TOOL_RESULT::REDRAW);  // where the tool put the pointer
  EXPECT_EQ(map_data.columns, 40);
  EXPECT_EQ(map_data.rows, 30);
  EXPECT_EQ(passes_left(), 0);
}

TEST(MapSizeTool, SizeAndReadoutStayWithinTheLimitsOnTheSmallestScreen) {
  struct CASE {
    int x, y, columns, rows;
  };
  // Origin (32, 2): the band reaches (288, 194) at most.
  const CASE cases[] = {
      {132, 52, 100, 50}, {288, 194, 256, 192}, {319, 199, 256, 192}, {289, 195, 256, 192},
      {0, 0, 16, 12},     {48, 14, 16, 12},     {47, 13, 16, 12},     {49, 15, 17, 13},
  };
  // Pointer less origin, then clamped: (49, 15) gives 17 x 13, (319, 199) gives 287 x 197 and is
  // cut to 256 x 192, (0, 0) gives -32 x -2 and is raised to 16 x 12.
  for (const CASE &c : cases) {
    reset_editor(320, 200);
    ASSERT_EQ(centred_sheet_left(screen_w), 32);
    ASSERT_EQ(centred_sheet_top(screen_h), 2);
    EXPECT_EQ(run_size_tool({{c.x, c.y}}), TOOL_RESULT::REDRAW);
    EXPECT_EQ(map_data.columns, c.columns) << c.x << ", " << c.y;
    EXPECT_EQ(map_data.rows, c.rows) << c.x << ", " << c.y;
    EXPECT_TRUE(readout_shows(c.columns, c.rows)) << c.x << ", " << c.y;
    // The far corner may lie under the readout, which is drawn last.
    EXPECT_EQ(getpixel(screen, 32 + c.columns, 2), 255) << "band's top right corner";
    EXPECT_EQ(getpixel(screen, 32, 2 + c.rows), 255) << "band's bottom left corner";
    EXPECT_EQ(getpixel(screen, 33 + c.columns, 2), 0) << "nothing beyond it";
  }
}

TEST(MapSizeTool, BlanksTheScreenAndErasesTheBandItLeaves) {
  reset_editor();
  redraw_view();
  int ox = centred_sheet_left(screen_w), oy = centred_sheet_top(screen_h);
  EXPECT_EQ(run_size_tool({{ox + 200, oy + 150}, {ox + 60, oy + 40}}), TOOL_RESULT::REDRAW);
  // Both points are corners of the first band. The final one stops at ox + 60, so a line left
  // behind would still show here.
  EXPECT_EQ(getpixel(screen, ox + 200, oy + 150), 0);
  EXPECT_EQ(getpixel(screen, ox + 200, oy), 0);
  EXPECT_EQ(getpixel(screen, ox + 60, oy + 40), 255);
  EXPECT_EQ(getpixel(screen, 2, 2), 0) << "the view is blanked";
  EXPECT_EQ(getpixel(screen, screen_w - 30, 30), 0) << "the toolbar too";
  EXPECT_TRUE(readout_shows(60, 40));
}

TEST(MapSizeTool, ShrinkingAndGrowingBackShowsTheOldCells) {
  reset_editor();
  map_data.columns = 80;
  map_data.rows = 60;
  for (int col = 0; col < 80; col++)
    for (int row = 0; row < 60; row++) map_data.background[col][row] = static_cast<int16_t>(1 + (col + row) % 40);
  view_x = 400;
  view_y = 300;
  redraw_view();
  BITMAP *before = create_bitmap(screen_w, screen_h);
  blit(screen, before, 0, 0, 0, 0, screen_w, screen_h);
  int ox = centred_sheet_left(screen_w), oy = centred_sheet_top(screen_h);

  // A click on the origin asks for 0 x 0 and gets the minimum. The cells beyond the new size stay
  // in map_data.
  EXPECT_EQ(run_size_tool({{ox, oy}}), TOOL_RESULT::REDRAW);
  EXPECT_EQ(map_data.columns, 16);
  EXPECT_EQ(map_data.rows, 12);
  EXPECT_EQ(view_x, 0) << "the view is brought inside the smaller map";
  EXPECT_EQ(view_y, 0);
  redraw_view();
  EXPECT_FALSE(screen_shows(before, 0, 0, 0, 0, screen_w, screen_h));

  EXPECT_EQ(run_size_tool({{ox + 80, oy + 60}}), TOOL_RESULT::REDRAW);
  EXPECT_EQ(map_data.columns, 80);
  EXPECT_EQ(map_data.rows, 60);
  // Shrinking moved the view to 0, so the old scroll is put back before the pictures are compared.
  view_x = 400;
  view_y = 300;
  redraw_view();
  EXPECT_TRUE(screen_shows(before, 0, 0, 0, 0, screen_w, screen_h));
  destroy_bitmap(before);
}

}  // namespace
