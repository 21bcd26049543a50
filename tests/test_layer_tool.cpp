/*
 * Drives the layer panel and choose_layer through scripted input and checks the layer, tile,
 * palette scroll, brush and status text they leave behind. Each test starts from a reset 640 x 480
 * editor, whose globals the tool and the assertions share. In most panel tests set_input supplies
 * the press that the tool finds on entry, and script queues the passes that follow. The queue has
 * to be filled before the tool is called, because the tool takes its passes from there until a
 * choice or an abandoned press ends it. Where passes_left() must be 0, the test also proves that
 * no queued input was left over.
 */
#include <gtest/gtest.h>

#include "art/artwork.h"
#include "editor/editor_loop.h"
#include "harness.h"
#include "map/map_data.h"
#include "platform/input.h"
#include "screen/brush_choice.h"
#include "screen/toolbar.h"
#include "screen/view.h"
#include "tools/layer_tool.h"

namespace {

// On a 640-wide screen with the toolbar at the right edge the 52-wide panel opens to the
// left of it; its buttons start at toolbar_y + 4.
enum { PANEL_X = 640 - 60 - 52, PANEL_Y = 4, TOOLBAR_BUTTON_X = 600, LAYER_BUTTON_0_Y = 10 };

// Vertical middle of a layer's 16-pixel button: layer 2 gives 4 + 8 + 32 = 44.
int layer_y(int layer) { return PANEL_Y + 8 + 16 * layer; }

struct LayerTool : ::testing::Test {
  // PANEL_X is worked out for a screen 640 wide; with another width the scripted presses would
  // miss the panel.
  void SetUp() override { reset_editor(640, 480); }

  // The tool is called on the first pass of a press on toolbar button 0; the press is
  // released on the button.
  void press_layer_toolbar_button() {
    // Set as the current input, not queued, because layer_tool expects the button to be down
    // already when it is called.
    set_input(TOOLBAR_BUTTON_X, LAYER_BUTTON_0_Y, LEFT);
    script(TOOLBAR_BUTTON_X, LAYER_BUTTON_0_Y, 0);
  }
};

TEST_F(LayerTool, OnlyThePressEdgeChoosesALayer) {
  press_layer_toolbar_button();
  script(100, 100, LEFT);                          // a press beside the panel does nothing
  script(PANEL_X + 10, layer_y(1), LEFT, {}, 3);   // held and moved onto layer 1: not a choice
  script(PANEL_X + 10, layer_y(2), 0, {KEY_ESC});  // nor does Escape: only a choice ends the panel
  script(PANEL_X + 10, layer_y(2), LEFT);          // the press edge on layer 2 chooses it
  script(PANEL_X + 10, layer_y(2), 0);
  EXPECT_EQ(layer_tool(), TOOL_RESULT::REDRAW);
  EXPECT_EQ(edit_layer, 2);
  EXPECT_STREQ(status_text, "Editing Info Layer. . .");
  EXPECT_EQ(passes_left(), 0);
}

// What the screen showed where the panel stands, at the first input pass of the choice.
BITMAP *panel_seen;
// Keeps the harness's input_pass while the function below stands in for it, so that the script
// still plays.
void (*scripted_pass)();
void pass_that_looks_at_the_panel() {
  if (!panel_seen && passes_taken() == 1) {
    // 52 x 64 covers the four buttons. The null check above keeps this to a single copy, taken
    // before the pass is forwarded.
    panel_seen = create_bitmap(52, 64);
    blit(screen, panel_seen, PANEL_X, PANEL_Y, 0, 0, 52, 64);
  }
  scripted_pass();
}

TEST_F(LayerTool, PanelShowsTheEditedLayerSelected) {
  edit_layer = 2;
  press_layer_toolbar_button();
  script(PANEL_X + 10, layer_y(0), LEFT);
  script(PANEL_X + 10, layer_y(0), 0);
  scripted_pass = input_pass;
  input_pass = pass_that_looks_at_the_panel;
  layer_tool();
  // Restored before the ASSERT, which leaves the test when it fails and would otherwise carry the
  // hook into later tests.
  input_pass = scripted_pass;
  ASSERT_NE(panel_seen, nullptr);
  for (int i = 0; i < 4; i++) {
    // Both pictures hold the four buttons one below the other, so button i is compared with the
    // same 16 rows of either; only rows 32 to 47 come from the selected one.
    BITMAP *expected = art_bitmap(i == 2 ? ART_LAYERS_SELECTED : ART_LAYERS);
    int differing = 0;
    for (int y = 0; y < 16; y++)
      for (int x = 0; x < 52; x++)
        differing += getpixel(panel_seen, x, 16 * i + y) != getpixel(expected, x, 16 * i + y);
    EXPECT_EQ(differing, 0) << "layer button " << i;
  }
  EXPECT_EQ(edit_layer, 0);
}

// Both edges of a button count as inside. Row offset 16 touches buttons 0 and 1 and goes to 0,
// while 17 is the first that gives 1. Offset 64 still belongs to layer 3, and 65 gives -1.
TEST_F(LayerTool, SharedBorderRowsBelongToTheUpperButton) {
  struct CASE {
    int x, y, layer;
  } cases[] = {
      {PANEL_X, PANEL_Y, 0},
      {PANEL_X + 52, PANEL_Y + 16, 0},
      {PANEL_X + 20, PANEL_Y + 17, 1},
      {PANEL_X + 20, PANEL_Y + 32, 1},
      {PANEL_X + 20, PANEL_Y + 48, 2},
      {PANEL_X + 20, PANEL_Y + 64, 3},
      {PANEL_X + 53, PANEL_Y + 10, -1},
      {PANEL_X - 1, PANEL_Y + 10, -1},
      {PANEL_X + 20, PANEL_Y + 65, -1},
      {PANEL_X + 20, PANEL_Y - 1, -1},
  };
  for (const CASE &c : cases) {
    set_input(c.x, c.y, LEFT);
    EXPECT_EQ(layer_button_under_pointer(PANEL_X, PANEL_Y), c.layer) << "pointer at " << c.x << ", " << c.y;
  }
}

TEST_F(LayerTool, APressOnABorderRowChoosesTheUpperLayerThroughTheTool) {
  // Starts away from layer 0, so that the 0 expected below can only come from the choice.
  edit_layer = 3;
  press_layer_toolbar_button();
  script(PANEL_X + 52, PANEL_Y + 16, LEFT);
  script(PANEL_X + 52, PANEL_Y + 16, 0);
  EXPECT_EQ(layer_tool(), TOOL_RESULT::REDRAW);
  EXPECT_EQ(edit_layer, 0);
  EXPECT_STREQ(status_text, "Editing Background Layer. . .");
}

TEST_F(LayerTool, MarkLayersKeepAMarkThatExistsAndUnscrollThePalette) {
  struct CASE {
    int layer, tile_before, tile_after;
  } cases[] = {{2, 191, 191}, {2, 192, 0}, {3, 191, 191}, {3, 500, 0}};
  for (const CASE &c : cases) {
    current_tile = c.tile_before;
    palette_scroll = 64;
    brush_cols = 3, brush_rows = 2;
    choose_layer(c.layer);
    EXPECT_EQ(current_tile, c.tile_after) << "layer " << c.layer << " from tile " << c.tile_before;
    EXPECT_EQ(palette_scroll, 0);
    EXPECT_EQ(brush_cols, 3);
    EXPECT_EQ(brush_rows, 2);
  }
}

// Tile 300 would be out of range as a mark, so the reset that layers 2 and 3 make would show up
// here.
TEST_F(LayerTool, TileLayersChangeNeitherTileScrollNorBrush) {
  for (int layer : {0, 1}) {
    current_tile = 300;
    palette_scroll = 64;
    brush_cols = 3, brush_rows = 2;
    choose_layer(layer);
    EXPECT_EQ(current_tile, 300);
    EXPECT_EQ(palette_scroll, 64);
    EXPECT_EQ(brush_cols, 3);
    EXPECT_EQ(brush_rows, 2);
  }
}

TEST_F(LayerTool, EveryChoiceSetsItsStatusTextEvenWhenAlreadyChosen) {
  const char *texts[4] = {"Editing Background Layer. . .", "Editing Foreground Layer. . .", "Editing Info Layer. . .",
                          "Editing Graphical Properties Layer. . ."};
  for (int layer = 0; layer < 4; layer++) {
    // The layer is already the chosen one and the text is a foreign one, so an early return for an
    // unchanged layer would fail.
    edit_layer = static_cast<unsigned char>(layer);
    status_text = "Adding Sprites. . .";
    choose_layer(layer);
    EXPECT_EQ(edit_layer, layer);
    EXPECT_STREQ(status_text, texts[layer]);
  }
}

TEST_F(LayerTool, AbandonedToolbarPressChangesNothing) {
  set_input(TOOLBAR_BUTTON_X, LAYER_BUTTON_0_Y, LEFT);
  script(100, 100, LEFT);  // dragged off the button, then released
  script(100, 100, 0);
  EXPECT_EQ(layer_tool(), TOOL_RESULT::NOTHING);
  EXPECT_EQ(edit_layer, 0);
  EXPECT_EQ(passes_left(), 0);
}

TEST_F(LayerTool, ThePressThatChoosesALayerPaintsNothingUnderThePanel) {
  current_tile = 5;
  // Queued this time, because the poll_input call below must take this pass to create the press
  // that toolbar_dispatch acts on.
  script(TOOLBAR_BUTTON_X, LAYER_BUTTON_0_Y, LEFT);
  script(TOOLBAR_BUTTON_X, LAYER_BUTTON_0_Y, 0);
  script(PANEL_X + 10, layer_y(1), LEFT, {}, 4);
  script(PANEL_X + 10, layer_y(1), 0);
  poll_input();
  toolbar_dispatch();
  EXPECT_EQ(edit_layer, 1);
  // The cell under the pointer is column 538 / 16 = 33, row 28 / 16 = 1. It is read from the
  // foreground, the layer just chosen, where a leaking press would have left tile 5.
  EXPECT_EQ(map_data.foreground[(PANEL_X + 10) / 16][layer_y(1) / 16], 0);
  EXPECT_EQ(passes_left(), 0);
}

}  // namespace
