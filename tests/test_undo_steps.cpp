// Undo and redo through the editor loop's keys, one step per user action of every kind, run
// through the real dispatch and the real tools; gap-free strokes; scrolling paced in time.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>

#include "art/artwork.h"
#include "art/strips.h"
#include "document/editor_undo.h"
#include "editor/editor_loop.h"
#include "harness.h"
#include "map/map_data.h"
#include "map/map_file.h"
#include "map/undo_history.h"
#include "map_snapshot.h"
#include "platform/input.h"
#include "screen/brush_choice.h"
#include "screen/toolbar.h"
#include "screen/view.h"
#include "temp_folder.h"
#include "tool_scripts.h"

namespace {

// A click whose release lasts two passes: the tool it ends reads the first, and the editor
// loop still sees the button up before the next press.
void click(int x, int y) {
  script(x, y, LEFT);
  script(x, y, 0, {}, 2);
}

enum { REST_X = 300, REST_Y = 300 };

void chord(std::initializer_list<int> keys) {
  script(REST_X, REST_Y, 0, keys);
  script(REST_X, REST_Y, 0);
  run_editor_passes();
}
void undo_key() { chord({KEY_LCONTROL, KEY_Z}); }
void redo_key() { chord({KEY_LCONTROL, KEY_Y}); }

// Screen points on a 640 x 480 screen with the toolbar in its corner at x 580.
int cell_x(int col) { return 16 * col - view_x + 8; }
int cell_y(int row) { return 16 * row - view_y + 8; }
void press_toolbar(int k) { click(606, 12 + 16 * k); }
// The tools panel opens left of the toolbar, level with button 3.
enum { PANEL_X = 640 - 60 - 104, PANEL_Y = 52 };
void press_panel(int bx, int by) { click(PANEL_X + bx + 14, PANEL_Y + by + 8); }
// The Done button left of the toolbar, level with the tools panel or with button 5.
void click_tools_done() { click(528 + 10, PANEL_Y + 8); }
void click_sprites_done() { click(528 + 10, 84 + 8); }
// The sprite sheet is drawn at (192, 142).
void pick_sprite(int code) { click(192 + 16 * (code % 16) + 4, 142 + 16 * (code / 16) + 4); }

// A map with something in every layer, a few sprites and a second background showing.
void busy_map() {
  for (int c = 0; c < MAP_COLUMNS; c++)
    for (int r = 0; r < MAP_ROWS; r++) {
      map_data.background[c][r] = static_cast<int16_t>((c / 4 + r / 3) % 3);
      map_data.foreground[c][r] = static_cast<int16_t>((c + 2 * r) % 5 == 0 ? 9 : 0);
      map_data.info[c][r] = static_cast<int16_t>(c % 7 == 0 ? 4 : 0);
      map_data.props[c][r] = static_cast<uint8_t>(r % 5);
    }
  map_data.columns = 64;
  map_data.rows = 48;
  map_data.sprites[3] = {190, {}, 96, 96};
  map_data.sprites[4] = {12, {}, 112, 96};
  map_data.weather = 1;
  current_background = art_bitmap(ART_FIRST_BACKGROUND + 2);
}

struct ACTION_CASE {
  const char *name;
  std::function<void()> script_action;
  int steps;
};

const ACTION_CASE action_cases[] = {
    {"a paint stroke over several cells and back over the toolbar",
     [] {
       current_tile = 33;
       brush_cols = brush_rows = 2;
       script(cell_x(3), cell_y(3), LEFT);
       script(cell_x(9), cell_y(5), LEFT);
       script(600, 100, LEFT);  // over the toolbar: the stroke pauses
       script(cell_x(20), cell_y(8), LEFT);
       script(cell_x(20), cell_y(8), 0);
     },
     1},
    {"a Delete press held over two sprites, one a weather sprite",
     [] {
       script(112, 100, 0, {KEY_DEL}, 4);
       script(112, 100, 0);
     },
     1},
    {"a flood fill",
     [] {
       current_tile = 7;
       press_toolbar(TOOLS_BUTTON);
       press_panel(0, 0);
       click(cell_x(10), cell_y(10));
     },
     1},
    {"a patterned fill",
     [] {
       current_tile = 20;
       brush_cols = 3;
       brush_rows = 2;
       press_toolbar(TOOLS_BUTTON);
       press_panel(0, 16);
       click(cell_x(10), cell_y(10));
     },
     1},
    {"two paste stamps, one of them dragged",
     [] {
       edit_layer = LAYER_FOREGROUND;
       press_toolbar(TOOLS_BUTTON);
       press_panel(0, 32);
       click(cell_x(0), cell_y(0));  // the corner of a 1 x 1 block
       click_tools_done();
       click(cell_x(12), cell_y(12));
       script(cell_x(14), cell_y(14), LEFT);
       script(cell_x(16), cell_y(14), LEFT);
       script(cell_x(16), cell_y(14), 0);
       click_tools_done();
     },
     2},
    {"a conversion of marked cells, its marks undone with it",
     [] {
       press_toolbar(TOOLS_BUTTON);
       press_panel(52, 0);
       script(cell_x(2), cell_y(2), LEFT);
       script(cell_x(6), cell_y(2), LEFT);
       script(cell_x(6), cell_y(2), 0);
       click_tools_done();
     },
     1},
    {"two sprites and a player start move",
     [] {
       press_toolbar(SPRITES_BUTTON);
       pick_sprite(40);
       click(cell_x(5), cell_y(5));
       click(cell_x(6), cell_y(5));
       click_sprites_done();
       press_toolbar(SPRITES_BUTTON);
       pick_sprite(0);
       click(cell_x(8), cell_y(2));
       click_sprites_done();
     },
     3},
    {"a background sprite, which changes the picture",
     [] {
       press_toolbar(SPRITES_BUTTON);
       pick_sprite(163);
       click(cell_x(7), cell_y(7));
     },
     1},
    {"a size change",
     [] {
       press_toolbar(MAP_SIZE_BUTTON);
       script(192 + 100, 142 + 50, 0);
       click(192 + 100, 142 + 50);
     },
     1},
    {"New",
     [] {
       answer_alert(1);
       press_toolbar(NEW_BUTTON);
     },
     1},
    {"Load of a map with a background sprite",
     [] {
       MAP_DATA loaded = {};
       loaded.columns = 100;
       loaded.rows = 20;
       loaded.background[1][1] = 5;
       loaded.sprites[1] = {161, {}, 0, 0};
       ASSERT_EQ(write_map_file("other.map", loaded), "");
       answer_file("other.map");
       press_toolbar(LOAD_BUTTON);
     },
     1},
};

class UndoSteps : public ::testing::Test {
 protected:
  TEMP_FOLDER temp_folder;
  void SetUp() override {
    reset_editor(640, 480);
    busy_map();
    start_map_history();
  }
};

TEST_F(UndoSteps, EachActionIsUndoneAndRedoneByteForByteWithItsBackground) {
  for (const ACTION_CASE &action : action_cases) {
    SCOPED_TRACE(action.name);
    SetUp();
    const MAP_SNAPSHOT before = map_snapshot();
    action.script_action();
    run_editor_passes();
    const MAP_SNAPSHOT after = map_snapshot();
    ASSERT_FALSE(same_snapshot(before, after)) << "the action changed nothing";
    EXPECT_EQ(undo_steps_held(), action.steps);

    for (int n = 0; n < action.steps; n++) undo_key();
    EXPECT_TRUE(same_snapshot(map_snapshot(), before)) << "undone";
    EXPECT_EQ(undo_steps_held(), 0);
    for (int n = 0; n < action.steps; n++) redo_key();
    EXPECT_TRUE(same_snapshot(map_snapshot(), after)) << "redone";
    EXPECT_EQ(redo_steps_held(), 0);
  }
}

TEST_F(UndoSteps, ViewLayerBrushToolbarAndGridAreNoSteps) {
  script(cell_x(3), cell_y(3), 0, {KEY_RIGHT}, 3);  // scrolled
  press_toolbar(GRID_BUTTON);
  press_toolbar(LAYER_BUTTON);
  click(528 + 26, 4 + 16 * 2 + 8);  // the info layer
  press_toolbar(PALETTE_BUTTON);
  click(640 - 8, 240);     // the palette's close button
  script(581, 190, LEFT);  // the toolbar dragged by its border
  script(400, 150, LEFT);
  script(400, 150, 0);
  run_editor_passes();
  EXPECT_EQ(edit_layer, LAYER_INFO);
  EXPECT_EQ(show_grid, 1);
  EXPECT_NE(view_x, 0);
  EXPECT_EQ(undo_steps_held(), 0);
}

TEST_F(UndoSteps, ANewEditAfterAnUndoDropsTheRedoList) {
  current_tile = 3;
  click(cell_x(1), cell_y(1));
  click(cell_x(2), cell_y(1));
  run_editor_passes();
  undo_key();
  click(cell_x(3), cell_y(1));
  run_editor_passes();
  redo_key();
  EXPECT_EQ(map_data.background[1][1], 3);
  EXPECT_NE(map_data.background[2][1], 3) << "the undone stroke did not come back";
  EXPECT_EQ(map_data.background[3][1], 3);
  EXPECT_EQ(undo_steps_held(), 2);
}

TEST_F(UndoSteps, KeysActOncePerPressAndOnlyWithControl) {
  current_tile = 3;
  for (int col = 1; col <= 4; col++) click(cell_x(col), cell_y(1));
  run_editor_passes();
  ASSERT_EQ(undo_steps_held(), 4);
  struct KEY_CASE {
    const char *what;
    std::initializer_list<int> keys;
    int passes;
    int undone_after;  // steps undone in all after the case
  };
  const KEY_CASE cases[] = {
      {"Z alone", {KEY_Z}, 3, 0},
      {"Ctrl+Z held for ten passes", {KEY_LCONTROL, KEY_Z}, 10, 1},
      {"right Ctrl+Z", {KEY_RCONTROL, KEY_Z}, 1, 2},
      {"Ctrl+Shift+Z redoes", {KEY_LCONTROL, KEY_LSHIFT, KEY_Z}, 5, 1},
      {"Ctrl+Y redoes", {KEY_RCONTROL, KEY_Y}, 1, 0},
      {"Ctrl+Y with nothing to redo", {KEY_LCONTROL, KEY_Y}, 1, 0},
  };
  for (const KEY_CASE &c : cases) {
    script(REST_X, REST_Y, 0, c.keys, c.passes);
    script(REST_X, REST_Y, 0);
    run_editor_passes();
    EXPECT_EQ(undo_steps_held(), 4 - c.undone_after) << c.what;
  }
  // Control held while Z goes down twice: two undos.
  script(REST_X, REST_Y, 0, {KEY_LCONTROL, KEY_Z});
  script(REST_X, REST_Y, 0, {KEY_LCONTROL});
  script(REST_X, REST_Y, 0, {KEY_LCONTROL, KEY_Z});
  script(REST_X, REST_Y, 0);
  run_editor_passes();
  EXPECT_EQ(undo_steps_held(), 2);
  // A modifier let go or pressed while the letter is held starts no other chord.
  script(REST_X, REST_Y, 0, {KEY_LCONTROL, KEY_LSHIFT, KEY_Z});
  script(REST_X, REST_Y, 0, {KEY_LCONTROL, KEY_Z});
  script(REST_X, REST_Y, 0);
  run_editor_passes();
  EXPECT_EQ(undo_steps_held(), 3) << "Ctrl+Shift+Z with Shift let go first: a redo alone";
  script(REST_X, REST_Y, 0, {KEY_LCONTROL, KEY_Z});
  script(REST_X, REST_Y, 0, {KEY_LCONTROL, KEY_LSHIFT, KEY_Z});
  script(REST_X, REST_Y, 0);
  run_editor_passes();
  EXPECT_EQ(undo_steps_held(), 2) << "Ctrl+Z, then Shift pressed: an undo alone";
}

TEST_F(UndoSteps, UndoingNewBringsBackTheOpenMapAndRedoKeepsTheViewInside) {
  map_data.columns = 256;
  map_data.rows = 192;
  start_map_history();
  view_x = 2000;
  view_y = 1000;
  const MAP_SNAPSHOT before = map_snapshot();
  answer_alert(1);
  press_toolbar(NEW_BUTTON);
  run_editor_passes();
  EXPECT_EQ(map_data.columns, 32);
  undo_key();
  EXPECT_TRUE(same_snapshot(map_snapshot(), before));
  redo_key();
  EXPECT_EQ(map_data.columns, 32);
  EXPECT_EQ(view_x, 0) << "the view is kept inside the map";
  EXPECT_EQ(view_y, 16 * 32 - 480);
}

TEST_F(UndoSteps, UnsavedEditsAreKnownAndSavingKeepsTheHistory) {
  EXPECT_FALSE(map_has_unsaved_edits());
  current_tile = 3;
  click(cell_x(1), cell_y(1));
  run_editor_passes();
  EXPECT_TRUE(map_has_unsaved_edits());
  answer_file("saved.map");
  press_toolbar(SAVE_BUTTON);
  run_editor_passes();
  EXPECT_FALSE(map_has_unsaved_edits());
  EXPECT_EQ(undo_steps_held(), 1) << "saving keeps the history";
  undo_key();
  EXPECT_TRUE(map_has_unsaved_edits());
  redo_key();
  EXPECT_FALSE(map_has_unsaved_edits()) << "back at the saved point";
  answer_alert(1);
  press_toolbar(NEW_BUTTON);
  run_editor_passes();
  EXPECT_FALSE(map_has_unsaved_edits()) << "a new map has nothing to save";
}

// Through the real keys and the editor's redraws: the 1,000 newest steps are kept.
TEST_F(UndoSteps, TheThousandNewestStepsAreKept) {
  reset_editor(320, 200);
  for (int n = 0; n <= HISTORY_STEPS; n++) {
    current_tile = 1 + n;  // each stroke changes its cell
    click(cell_x(n % 16), cell_y(n / 16 % 10));
    run_editor_passes();
  }
  EXPECT_EQ(undo_steps_held(), HISTORY_STEPS);
  for (int n = 0; n < HISTORY_STEPS; n++) {
    script(100, 100, 0, {KEY_LCONTROL, KEY_Z});
    script(100, 100, 0);
  }
  run_editor_passes();
  EXPECT_EQ(undo_steps_held(), 0);
  // The first stroke's step was the one dropped: only its cell keeps its paint.
  EXPECT_EQ(map_data.background[0][0], 1);
  EXPECT_EQ(map_data.background[1][0], 0);
  EXPECT_EQ(map_data.background[15][9], 0);
}

// --- strokes ---

TEST_F(UndoSteps, AFastStrokeSampledAtItsEndsPaintsEveryCellBetween) {
  reset_editor(800, 600);
  map_data.columns = 64;
  current_tile = 6;
  script(cell_x(2), cell_y(2), LEFT);
  script(cell_x(40), cell_y(2), LEFT);
  script(cell_x(40), cell_y(2), 0);
  run_editor_passes();
  for (int col = 0; col <= 45; col++)
    EXPECT_EQ(map_data.background[col][2], col >= 2 && col <= 40 ? 6 : 0) << "column " << col;
  for (int col = 0; col <= 45; col++) EXPECT_EQ(map_data.background[col][1] | map_data.background[col][3], 0);
}

TEST_F(UndoSteps, AStrokeAcrossTheToolbarPausesAndResumesBeyondIt) {
  reset_editor(800, 600);
  map_data.columns = 64;
  toolbar_x = 300;  // cells 18 to 22 lie under it, from x 300
  current_tile = 6;
  script(cell_x(12), cell_y(5), LEFT);
  script(cell_x(15), cell_y(5), LEFT);
  script(320, cell_y(5), LEFT, {}, 2);
  script(cell_x(26), cell_y(5), LEFT);
  script(cell_x(28), cell_y(5), LEFT);
  script(cell_x(28), cell_y(5), 0);
  run_editor_passes();
  for (int col = 10; col <= 30; col++) {
    // Up to x 299 on the way in, from the return on the way out.
    const bool painted = (col >= 12 && col <= 18) || (col >= 26 && col <= 28);
    EXPECT_EQ(map_data.background[col][5], painted ? 6 : 0) << "column " << col;
  }
  EXPECT_EQ(undo_steps_held(), 1) << "one stroke, press to release";
}

// --- scrolling ---

TEST_F(UndoSteps, ScrollingIsPacedInTimeNotInPasses) {
  struct PACE_CASE {
    const char *what;
    int x, buttons;
    std::initializer_list<int> keys;
    int passes, ms_per_pass;
    int moved;
  };
  const PACE_CASE cases[] = {
      // A cell at the press; from 250 ms on, 45 steps of the pace up to 999 ms.
      {"right arrow held a second, a pass a millisecond", REST_X, 0, {KEY_RIGHT}, 1000, 1, 736},
      {"right arrow held 300 ms: the press, then steps at 250, 267 and 284 ms", REST_X, 0, {KEY_RIGHT}, 300, 1, 64},
      {"right arrow held 250 ms: the press alone", REST_X, 0, {KEY_RIGHT}, 250, 1, 16},
      {"pointer on the right edge a second", 639, 0, {}, 1000, 1, 120},
      {"right edge with the right button a second", 639, RIGHT, {}, 1000, 1, 960},
      {"a 100 ms tap of the arrow", REST_X, 0, {KEY_RIGHT}, 100, 1, 16},
      {"a 50 ms tap of the arrow", REST_X, 0, {KEY_RIGHT}, 50, 1, 16},
      {"a 5 ms tap of the arrow", REST_X, 0, {KEY_RIGHT}, 5, 1, 16},
      {"a tap seen in one pass of 100 ms", REST_X, 0, {KEY_RIGHT}, 1, 100, 16},
      // The press, then one step a pass from the pass at 250 ms to the one at 950 ms.
      {"arrow held in a slow loop of 50 ms passes", REST_X, 0, {KEY_RIGHT}, 20, 50, 256},
  };
  for (const PACE_CASE &c : cases) {
    reset_editor(640, 480);
    map_data.columns = MAP_COLUMNS;
    map_data.rows = MAP_ROWS;
    script(REST_X, REST_Y, 0, {}, 2);
    script(c.x, REST_Y, c.buttons, c.keys, c.passes, c.ms_per_pass);
    script(REST_X, REST_Y, 0, {}, 50);
    run_editor_passes();
    EXPECT_EQ(view_x, c.moved) << c.what;
  }
}

}  // namespace
