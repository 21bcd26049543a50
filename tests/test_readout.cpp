// The toolbar's X/Y readout inside the tools' map phases: it shows the cell under the
// pointer while the fill waits for its cell, while Copy chooses its block and while
// sprites are placed, as the editor loop, the marking and the patterned fill show it.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "harness.h"
#include "map/map_data.h"
#include "screen/brush_choice.h"
#include "screen/toolbar.h"
#include "screen/view.h"
#include "tool_scripts.h"
#include "tools/copy_paste.h"
#include "tools/fill_tools.h"
#include "tools/sprites.h"

namespace {

using CELLS = std::vector<std::pair<int, int>>;

// The cells the readout showed on the screen, each once while it stayed.
CELLS readouts_shown() {
  CELLS shown;
  for (const SEEN_PASS &pass : passes_seen) {
    if (!pass.readout_shows_cursor) continue;
    const std::pair<int, int> cell = {pass.cursor_col, pass.cursor_row};
    if (shown.empty() || shown.back() != cell) shown.push_back(cell);
  }
  return shown;
}

struct PHASE_CASE {
  const char *name;
  void (*enter)();  // the press that starts the tool, and what leads to the phase
  void (*leave)();  // what ends the tool from the phase
  TOOL_RESULT (*run)();
};

TOOL_RESULT run_flood_fill() { return flood_fill(tools_panel_x(), tools_panel_y()); }
TOOL_RESULT run_copy_paste() { return copy_paste(tools_panel_x(), tools_panel_y()); }

const PHASE_CASE phases[] = {
    {"fill target", [] { start_on_panel_button(0, 0); }, [] { click_at(200, 150); }, run_flood_fill},
    {"copy's first phase", [] { start_on_panel_button(0, 32); }, press_escape, run_copy_paste},
    {"sprite placement",
     [] {
       start_on_toolbar_button(SPRITES_BUTTON);
       click_at(screen_w / 2 - 128 + 16 * 2 + 8, screen_h / 2 - 98 + 16 * 3 + 8);  // code 50
     },
     press_escape, place_sprites},
};

TEST(Readout, FollowsThePointerInEveryMapPhase) {
  for (const PHASE_CASE &phase : phases) {
    SCOPED_TRACE(phase.name);
    reset_editor();
    map_data.columns = 64;
    map_data.rows = 64;
    current_tile = 5;
    watch_passes();
    phase.enter();
    script(3 * 16 + 5, 4 * 16 + 5);  // cell (3, 4)
    script(10 * 16 + 5, 7 * 16 + 5, 0, {}, 2);
    script(toolbar_x + 20, 150);  // over the toolbar: the readout stays
    script(300, 300);
    script(300, 300, 0, {KEY_RIGHT});  // the view scrolls 16 pixels under the pointer
    script(300, 300);
    phase.leave();
    phase.run();
    stop_watching_passes();
    EXPECT_EQ(passes_left(), 0);
    const CELLS expected = {{3, 4}, {10, 7}, {300 / 16, 300 / 16}, {300 / 16 + 1, 300 / 16}};
    CELLS shown = readouts_shown();
    // The readout showed by the editor before the phase may come first.
    while (!shown.empty() && shown.front() != expected.front()) shown.erase(shown.begin());
    shown.resize(std::min(shown.size(), expected.size()));
    EXPECT_EQ(shown, expected);
  }
}

// No brush frame follows the pointer while sprites are placed; the brush comes back after.
TEST(Readout, SpritePlacementDrawsNoBrushFrameAndKeepsTheBrush) {
  reset_editor();
  brush_cols = 3;
  brush_rows = 2;
  watch_passes();
  phases[2].enter();
  script(3 * 16 + 5, 4 * 16 + 5, 0, {}, 2);
  press_escape();
  EXPECT_EQ(place_sprites(), TOOL_RESULT::REDRAW);
  stop_watching_passes();
  ASSERT_GE(passes_seen.size(), 4u);
  EXPECT_EQ(passes_seen[passes_seen.size() - 1].brush_cols, 0);
  EXPECT_EQ(brush_cols, 3);
  EXPECT_EQ(brush_rows, 2);
}

}  // namespace
