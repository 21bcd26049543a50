// The editor loop and its toolbar: tool calls, painting, the toolbar drag, Delete, scrolling
// and the Done button.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "art/artwork.h"
#include "editor/editor_loop.h"
#include "harness.h"
#include "map/map_data.h"
#include "map/sprite_rules.h"
#include "platform/input.h"
#include "screen/brush_choice.h"
#include "screen/hit_tests.h"
#include "screen/panels.h"
#include "screen/toolbar.h"
#include "screen/view.h"
#include "tool_scripts.h"
#include "tools/grid_tool.h"

namespace {

// The real tools stay out of these tests: each test puts in the ones it needs.
struct EditorLoop : ::testing::Test {
  toolbar_tool saved_tools[11];
  void SetUp() override {
    reset_editor();
    memcpy(saved_tools, toolbar_tools, sizeof saved_tools);
    // Buttons whose tools do nothing: the loop alone is tested.
    for (auto &tool : toolbar_tools) tool = [] { return TOOL_RESULT::NOTHING; };
    calls = 0;
  }
  void TearDown() override { memcpy(toolbar_tools, saved_tools, sizeof saved_tools); }
  static int calls;
  static TOOL_RESULT counting_tool() {
    calls++;
    return TOOL_RESULT::NOTHING;
  }
  // A tool that starts as every toolbar tool does.
  static TOOL_RESULT tracking_tool() {
    if (!press_toolbar_button(3)) return TOOL_RESULT::NOTHING;
    calls++;
    return TOOL_RESULT::NOTHING;
  }
  static TOOL_RESULT quitting_tool() { return TOOL_RESULT::QUIT; }
};
int EditorLoop::calls;

int button_x(int) { return toolbar_x + 20; }
int button_y(int k) { return toolbar_y + 12 + 16 * k; }

TEST_F(EditorLoop, StartStateAndTheFirstPicture) {
  view_x = 48;
  toolbar_x = 3;
  toolbar_y = 40;
  map_data.columns = 100;
  map_data.rows = 7;
  status_text = "Something else. . .";
  toolbar_tools[10] = quitting_tool;
  // The only input: Quit pressed, with the pointer over the toolbar from the first pass.
  script(640 - 60 + 20, 12 + 160, LEFT);
  editor_loop();

  EXPECT_EQ(view_x, 0);
  EXPECT_EQ(view_y, 0);
  EXPECT_EQ(toolbar_x, 580);
  EXPECT_EQ(toolbar_y, 0);
  EXPECT_EQ(map_data.columns, 32);
  EXPECT_EQ(map_data.rows, 32);
  EXPECT_STREQ(status_text, "Editing Background Layer. . .");
  EXPECT_EQ(cursor_col, -1);
  EXPECT_EQ(cursor_row, -1);
  // The first picture went to back_buffer: the toolbar top right, the readout -1 / -1.
  BITMAP *toolbar = create_bitmap(60, 200);
  blit(art_bitmap(ART_TOOLBAR), toolbar, 0, 0, 0, 0, 60, 200);
  textout_ex(toolbar, font, "X: -1   ", 4, 180, 15, -1);
  textout_ex(toolbar, font, "Y: -1   ", 4, 188, 15, -1);
  int differing = 0;
  for (int y = 0; y < 200; y++)
    for (int x = 0; x < 60; x++) differing += getpixel(back_buffer, 580 + x, y) != getpixel(toolbar, x, y);
  EXPECT_EQ(differing, 0);
  destroy_bitmap(toolbar);
}

TEST_F(EditorLoop, LoopEndsOnQuitAndRestoresTheScreenItFound) {
  clear_to_color(screen, 77);
  toolbar_tools[10] = quitting_tool;
  script(300, 300, 0, {}, 3);
  script(600, 172, LEFT);
  editor_loop();
  EXPECT_EQ(passes_left(), 0);
  EXPECT_EQ(cursor_col, 300 / 16);
  EXPECT_EQ(getpixel(screen, 300, 300), 77);
  EXPECT_EQ(getpixel(screen, 600, 10), 77);
}

TEST_F(EditorLoop, HeldButtonCallsItsToolOncePerPress) {
  toolbar_tools[3] = counting_tool;
  script(button_x(3), button_y(3), LEFT, {}, 5);
  script(button_x(3), button_y(3), 0, {}, 2);
  script(button_x(3), button_y(3), LEFT, {}, 3);
  script(button_x(3), button_y(3), 0);
  run_editor_passes();
  EXPECT_EQ(calls, 2);
}

TEST_F(EditorLoop, ButtonsWithoutToolsDoNothing) {
  unsigned char before[sizeof map_data];
  memcpy(before, &map_data, sizeof map_data);
  for (int k = 0; k < 11; k++) {
    script(button_x(k), button_y(k), LEFT);
    script(button_x(k), button_y(k), 0);
  }
  run_editor_passes();
  EXPECT_EQ(memcmp(before, &map_data, sizeof map_data), 0);
  EXPECT_EQ(toolbar_x, 580);
}

TEST_F(EditorLoop, PressDraggedOffAndReleasedOutsideDoesNothing) {
  toolbar_tools[3] = tracking_tool;
  struct CASE {
    bool back_on;
    int expected_calls;
  } cases[] = {{false, 0}, {true, 1}};
  for (const CASE &c : cases) {
    calls = 0;
    script(300, 300, 0);  // the loop sees the button up between presses
    script(button_x(3), button_y(3), LEFT);
    script(button_x(3), button_y(3) + 16, LEFT, {}, 2);  // onto button 4, still held
    if (c.back_on) script(button_x(3), button_y(3), LEFT);
    script(c.back_on ? button_x(3) : button_x(3) + 100, button_y(3), 0);
    run_editor_passes();
    EXPECT_EQ(calls, c.expected_calls) << "back on: " << c.back_on;
    // The button shows released again either way.
    EXPECT_TRUE(screen_shows(art_bitmap(ART_TOOLBAR), 4, 4 + 48, toolbar_x + 4, toolbar_y + 52, 52, 16));
  }
}

// What the tracking loop showed for button 3 after each of its input passes.
bool pressed_seen, released_seen_outside;
void (*scripted_pass)();
void watching_pass() {
  if (screen_shows(art_bitmap(ART_TOOLBAR_PRESSED), 0, 48, toolbar_x + 4, toolbar_y + 52, 52, 16)) pressed_seen = true;
  if (pass_input.x > toolbar_x + 60 &&
      screen_shows(art_bitmap(ART_TOOLBAR), 4, 52, toolbar_x + 4, toolbar_y + 52, 52, 16))
    released_seen_outside = true;
  scripted_pass();
}

TEST_F(EditorLoop, ButtonShowsPressedWhileHeldInsideAndReleasedWhileOutside) {
  set_input(button_x(3), button_y(3), LEFT);
  script(button_x(3), button_y(3), LEFT);
  script(button_x(3) + 100, button_y(3), LEFT, {}, 2);
  script(button_x(3) + 100, button_y(3), 0);
  pressed_seen = released_seen_outside = false;
  scripted_pass = input_pass;
  input_pass = watching_pass;
  const bool result = press_toolbar_button(3);
  input_pass = scripted_pass;
  EXPECT_FALSE(result);
  EXPECT_TRUE(pressed_seen);
  EXPECT_TRUE(released_seen_outside);
}

TEST_F(EditorLoop, BrushPaintsTheBlockOfThePaletteUnderThePointer) {
  brush_cols = 3;
  brush_rows = 2;
  current_tile = 5;
  set_input(40, 40, LEFT);
  toolbar_dispatch();
  const int expected[2][3] = {{5, 6, 7}, {21, 22, 23}};
  for (int j = 0; j < 2; j++)
    for (int i = 0; i < 3; i++) EXPECT_EQ(map_data.background[2 + i][2 + j], expected[j][i]) << i << "," << j;
  EXPECT_EQ(map_data.background[5][2], 0);
  EXPECT_EQ(map_data.background[2][4], 0);
  EXPECT_EQ(map_data.background[1][2], 0);
}

TEST_F(EditorLoop, PaintsIntoTheEditedLayer) {
  edit_layer = 3;
  current_tile = 9;
  set_input(100, 50, LEFT);
  toolbar_dispatch();
  EXPECT_EQ(map_data.props[6][3], 9);
  EXPECT_EQ(map_data.background[6][3], 0);
}

TEST_F(EditorLoop, StrokeAcrossTheToolbarPausesAndResumesWithoutANewPress) {
  toolbar_x = 200;
  toolbar_y = 0;
  current_tile = 4;
  // Left edge of the panel at 200, right edge (inclusive) at 260.
  for (int x = 150; x <= 300; x += 8) script(x, 100, LEFT);
  script(300, 100, 0);
  run_editor_passes();
  // A cell is painted when some point of the stroke in it lay off the panel.
  for (int col = 150 / 16; col <= 300 / 16; col++) {
    bool painted = false;
    for (int x = 150; x <= 300; x += 8) painted |= x / 16 == col && (x < 200 || x > 260);
    EXPECT_EQ(map_data.background[col][100 / 16], painted ? 4 : 0) << "column " << col;
  }
  EXPECT_EQ(map_data.background[262 / 16][6], 4);  // resumed right of the panel
  EXPECT_EQ(map_data.background[13][6], 0);        // under the panel
}

TEST_F(EditorLoop, FastStrokeIntoTheToolbarPaintsUpToItsEdgeThenPauses) {
  // The toolbar from x 580 at the right edge: one move from x 500 to x 610 on row 7 paints
  // up to x 579 (cells 31 to 36), then the stroke pauses over the toolbar and resumes at
  // x 300 without a new press.
  current_tile = 4;
  script(500, 7 * 16 + 8, LEFT);
  script(610, 7 * 16 + 8, LEFT, {}, 2);
  script(300, 7 * 16 + 8, LEFT);
  script(300, 7 * 16 + 8, 0);
  run_editor_passes();
  for (int col = 0; col < 40; col++) {
    const bool painted = (col >= 31 && col <= 36) || col == 300 / 16;
    EXPECT_EQ(map_data.background[col][7], painted ? 4 : 0) << "column " << col;
  }
  for (int col = 0; col < 40; col++) EXPECT_EQ(map_data.background[col][6], 0) << "row 6, column " << col;
}

TEST_F(EditorLoop, JumpAcrossTheToolbarPaintsBothSidesAndNothingUnderIt) {
  toolbar_x = 200;  // the panel from x 200 to 260
  current_tile = 4;
  script(150, 100, LEFT);
  script(300, 100, LEFT);
  script(300, 100, 0);
  run_editor_passes();
  for (int col = 0; col < 40; col++) {
    const bool painted = (col >= 150 / 16 && col <= 199 / 16) || (col >= 261 / 16 && col <= 300 / 16);
    EXPECT_EQ(map_data.background[col][100 / 16], painted ? 4 : 0) << "column " << col;
  }
}

TEST_F(EditorLoop, ToolbarDragFollowsAndClampsAtTheEdges) {
  struct CASE {
    int grab_x, grab_y, to_x, to_y, expected_x, expected_y;
  } cases[] = {
      {581, 100, 300, 300, 299, 200},  // follows, the grab offset kept
      {300, 300, 639, 479, 580, 280},  // past the right and bottom edges
      {581, 380, 0, 0, 0, 0},          // past the left and top edges
      {1, 1, 620, 5, 580, 4},
  };
  for (const CASE &c : cases) {
    script(c.grab_x, c.grab_y, 0);  // the loop sees the button up between drags
    script(c.grab_x, c.grab_y, LEFT);
    script((c.grab_x + c.to_x) / 2, (c.grab_y + c.to_y) / 2, LEFT);
    script(c.to_x, c.to_y, LEFT);
    script(c.to_x, c.to_y, 0);
    run_editor_passes();
    EXPECT_EQ(toolbar_x, c.expected_x) << "drag to " << c.to_x << "," << c.to_y;
    EXPECT_EQ(toolbar_y, c.expected_y) << "drag to " << c.to_x << "," << c.to_y;
    // No paint from the drag's press.
    EXPECT_EQ(map_data.background[c.to_x / 16][c.to_y / 16], 0);
  }
}

TEST_F(EditorLoop, PressOnTheButtonColumnIsNoDrag) {
  // Between the last button (ends at y 179) and the readout: still the button column.
  script(600, 178, LEFT);
  script(100, 300, LEFT);
  script(100, 300, 0);
  run_editor_passes();
  EXPECT_EQ(toolbar_x, 580);
  EXPECT_EQ(toolbar_y, 0);
}

TEST_F(EditorLoop, DeleteEmptiesEverySlotUnderThePointerButTheLastOne) {
  map_data.weather = 3;
  view_x = 16;
  map_data.columns = 100;
  auto place = [](int slot, int code, int x, int y) {
    map_data.sprites[slot] = {static_cast<int16_t>(code), {}, x, y};
  };
  place(1, 20, 100, 100);  // shares the corner (116, 116) with slot 2
  place(2, 21, 116, 116);
  place(3, 190, 110, 110);  // a weather sprite: the weather goes too
  place(4, 22, 117, 100);   // one pixel right of the corner's reach
  place(255, 23, 116, 116);
  place(0, 0, 116, 116);  // the player start is no sprite to delete
  set_input(116 - 16, 116, 0, {KEY_DEL});
  toolbar_dispatch();
  EXPECT_EQ(map_data.sprites[1].code, 0);
  EXPECT_EQ(map_data.sprites[2].code, 0);
  EXPECT_EQ(map_data.sprites[3].code, 0);
  EXPECT_EQ(map_data.sprites[3].x, 110);  // position kept
  EXPECT_EQ(map_data.weather, 0);
  EXPECT_EQ(map_data.sprites[4].code, 22);
  EXPECT_EQ(map_data.sprites[255].code, 23);
}

// A file can hold any int as a position: the square's far edge lies past the int range
// for corners near its ends, and the test for it must not wrap.
TEST_F(EditorLoop, DeleteReachesTheSquareOfACornerAnywhereAnIntCan) {
  const int top = INT_MAX, bottom = INT_MIN;
  struct CASE {
    int x, y, map_x, map_y;
    bool deleted;
  } cases[] = {
      {top - 16, 100, top, 100, true},  // the far edge is the int limit
      {top - 15, 100, top, 116, true},  // the far edge lies beyond it
      {top, top, top, top, true},      {top, 100, 100, 100, false},
      {100, top - 15, 116, top, true}, {bottom, bottom, bottom + 16, bottom, true},
      {bottom, 100, 0, 100, false},    {bottom, 100, top, 100, false},  // the whole int range apart
      {top, 100, bottom, 100, false},
  };
  for (const CASE &c : cases) {
    map_data.sprites[1] = {20, {}, c.x, c.y};
    delete_sprites_at(map_data, c.map_x, c.map_y);
    EXPECT_EQ(map_data.sprites[1].code == 0, c.deleted)
        << "corner " << c.x << "," << c.y << ", pointer at " << c.map_x << "," << c.map_y;
  }
}

TEST_F(EditorLoop, DeleteKeepsTheWeatherForOtherCodesAndOverTheToolbar) {
  map_data.weather = 2;
  map_data.sprites[1] = {187, {}, 100, 100};
  map_data.sprites[2] = {192, {}, 100, 100};
  map_data.sprites[3] = {30, {}, 590, 10};
  set_input(105, 105, 0, {KEY_DEL});
  toolbar_dispatch();
  EXPECT_EQ(map_data.sprites[1].code, 0);
  EXPECT_EQ(map_data.sprites[2].code, 0);
  EXPECT_EQ(map_data.weather, 2);
  set_input(595, 15, 0, {KEY_DEL});
  toolbar_dispatch();
  EXPECT_EQ(map_data.sprites[3].code, 30);
}

TEST_F(EditorLoop, ScrollStepsAtTheEdgesAndWithTheArrowKeys) {
  map_data.columns = 256;
  map_data.rows = 192;
  struct CASE {
    int x, y, buttons;
    std::initializer_list<int> keys;
    int dx, dy;
  } cases[] = {
      {0, 200, 0, {}, -2, 0},           {0, 200, RIGHT, {}, -16, 0},
      {0, 200, 0, {KEY_LEFT}, -18, 0},  {0, 200, RIGHT, {KEY_LEFT}, -32, 0},
      {300, 0, 0, {}, 0, -2},           {300, 0, RIGHT, {KEY_UP}, 0, -32},
      {639, 200, 0, {}, 2, 0},          {639, 200, RIGHT, {KEY_RIGHT}, 32, 0},
      {300, 479, 0, {KEY_DOWN}, 0, 18}, {300, 200, 0, {KEY_LEFT, KEY_DOWN}, -16, 16},
      {0, 0, RIGHT, {}, -16, -16},
  };
  // Each case one pass after a pass of no scrolling input: one step each, the arrows pressed anew.
  for (const CASE &c : cases) {
    script(300, 200, 0);
    poll_input();
    scroll_view();
    view_x = view_y = 400;
    script(c.x, c.y, c.buttons, c.keys);
    poll_input();
    EXPECT_TRUE(scroll_view());
    EXPECT_EQ(view_x, 400 + c.dx) << "pointer " << c.x << "," << c.y;
    EXPECT_EQ(view_y, 400 + c.dy) << "pointer " << c.x << "," << c.y;
  }
  view_x = 400;
  script(300, 200, RIGHT);
  poll_input();
  EXPECT_FALSE(scroll_view());
  EXPECT_EQ(view_x, 400);
}

TEST_F(EditorLoop, ScrollClampsToTheMapAndReportsTheInputAnyway) {
  struct CASE {
    int columns, rows, start_x, start_y, x, y, expected_x, expected_y;
  } cases[] = {
      {32, 32, 0, 0, 639, 200, 0, 0},    // narrower than the screen: never scrolls
      {32, 32, 0, 30, 300, 479, 0, 32},  // 512 high on 480: stops at 32
      {256, 192, 4096 - 640, 0, 639, 5, 4096 - 640, 0},
      {256, 192, 1, 1, 0, 0, 0, 0},  // left edge with view_x 0 still scrolls
      {100, 100, 5000, 5000, 300, 200, 1600 - 640, 1600 - 480},
  };
  for (const CASE &c : cases) {
    map_data.columns = c.columns;
    map_data.rows = c.rows;
    view_x = c.start_x;
    view_y = c.start_y;
    script(c.x, c.y);
    poll_input();
    scroll_view();
    EXPECT_EQ(view_x, c.expected_x) << c.columns << " columns";
    EXPECT_EQ(view_y, c.expected_y) << c.rows << " rows";
  }
  // The pointer resting on the left edge of an unscrollable view redraws on every pass.
  map_data.columns = 32;
  view_x = 0;
  script(0, 200);
  poll_input();
  EXPECT_TRUE(scroll_view());
  EXPECT_EQ(view_x, 0);
}

TEST_F(EditorLoop, GridToolSwitchesTheGridOnEveryPressOnly) {
  toolbar_tools[2] = grid_tool;
  script(button_x(2), button_y(2), LEFT, {}, 4);
  script(button_x(2), button_y(2), 0);
  run_editor_passes();
  EXPECT_EQ(show_grid, 1);
  script(button_x(2), button_y(2), LEFT, {}, 2);
  script(button_x(2), button_y(2), 0);
  run_editor_passes();
  EXPECT_EQ(show_grid, 0);
}

TEST_F(EditorLoop, DoneButtonSideAndHitRectangle) {
  struct SIDE {
    int toolbar, expected_x;
  } sides[] = {{528, 588}, {529, 477}, {0, 60}, {580, 528}};
  for (const SIDE &side : sides) {
    toolbar_x = side.toolbar;
    EXPECT_EQ(done_button_x(), side.expected_x) << "toolbar at " << side.toolbar;
    set_input(0, 300);
    draw_done_button(100);
    EXPECT_EQ(done_clicked(100), 0);
    EXPECT_TRUE(screen_shows(art_bitmap(ART_DONE), 0, 0, side.expected_x, 100, 52, 16));
  }
  toolbar_x = 528;
  // The far corner (x + 52, y + 16) is inside, one further is not.
  struct Press {
    int x, y;
    bool expected;
  } presses[] = {
      {588 + 52, 100 + 16, true}, {588, 100, true}, {588 + 53, 100, false}, {588, 100 + 17, false}, {587, 100, false}};
  for (const Press &p : presses) {
    set_input(p.x, p.y, LEFT);
    script(p.x, p.y, LEFT);
    script(p.x, p.y, 0);
    EXPECT_EQ(done_clicked(100), p.expected) << p.x << "," << p.y;
    while (passes_left() > 0) poll_input();
  }
}

TEST_F(EditorLoop, DoneButtonReleasedOutsideIsNoClick) {
  toolbar_x = 528;
  set_input(600, 108, LEFT);
  script(600, 108, LEFT);
  script(700, 108, 0);
  EXPECT_EQ(done_clicked(100), 0);
  EXPECT_TRUE(screen_shows(art_bitmap(ART_DONE), 0, 0, 588, 100, 52, 16));
}

// Whether the screen was redrawn since the previous input pass: a pixel is put out of step
// with back_buffer at every pass, and only a copy of back_buffer puts it back.
std::vector<bool> redrawn_before_pass;
void redraw_watching_pass() {
  const int x = 1, y = 470;
  int composed = getpixel(back_buffer, x, y);
  redrawn_before_pass.push_back(getpixel(screen, x, y) == composed);
  putpixel(screen, x, y, composed ^ 1);
  scripted_pass();
}

TEST_F(EditorLoop, RedrawsOnlyForANewCellOrAScrollInput) {
  toolbar_tools[10] = quitting_tool;
  script(300, 300, 0, {}, 3);  // the first pass finds a new cell, then the pointer rests
  script(303, 302, 0, {}, 2);  // moves inside the same cell
  script(330, 300);            // another cell
  script(0, 200, 0, {}, 3);    // the left edge of a view that cannot move
  script(600, 172, LEFT);
  redrawn_before_pass.clear();
  scripted_pass = input_pass;
  input_pass = redraw_watching_pass;
  editor_loop();
  input_pass = scripted_pass;
  // Entry n: redrawn during pass n - 1 (entry 0: the start picture).
  std::vector<bool> expected = {true, true, false, false, false, false, true, true, true, true};
  EXPECT_EQ(redrawn_before_pass, expected);
}

// A press on Quit ends the pass: no scrolling, no options screen, even with their keys held.
TEST_F(EditorLoop, QuitPressEndsThePassAtOnce) {
  toolbar_tools[9] = counting_tool;
  toolbar_tools[10] = counting_tool;
  map_data.columns = 256;
  script(button_x(10), button_y(10), LEFT, {KEY_RIGHT});
  poll_input();
  toolbar_dispatch();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(view_x, 0) << "the arrow waits for the next pass";
  take_key_press(KEY_RIGHT);
  script(300, 300);
  run_editor_passes();
  script(button_x(9), button_y(9), LEFT, {KEY_RIGHT});  // any other button: the pass goes on
  run_editor_passes();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(view_x, 16);
}

TEST_F(EditorLoop, ReadoutKeepsTheLastCellSeenOutsideTheToolbar) {
  toolbar_tools[10] = quitting_tool;
  script(100, 200, 0, {}, 2);
  script(600, 190, 0, {}, 2);  // over the toolbar's readout
  script(600, 172, LEFT);
  editor_loop();
  EXPECT_EQ(cursor_col, 100 / 16);
  EXPECT_EQ(cursor_row, 200 / 16);
}

}  // namespace
