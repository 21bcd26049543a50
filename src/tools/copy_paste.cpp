#include "tools/copy_paste.h"

#include <allegro.h>

#include "document/editor_undo.h"
#include "map/copy_block.h"
#include "map/map_data.h"
#include "platform/dialogs.h"
#include "platform/input.h"
#include "screen/brush_choice.h"
#include "screen/hit_tests.h"
#include "screen/loop_runner.h"
#include "screen/map_phase.h"
#include "screen/panels.h"
#include "screen/toolbar.h"
#include "screen/tools_panel.h"
#include "screen/view.h"

namespace {

bool refuse_layer() {
  if (!is_mark_layer(edit_layer)) return false;
  show_refusal("You can not perform", "a copy / paste in",
               edit_layer == LAYER_INFO ? "the info layer." : "the graphical properties layer.", NO_SHORTCUT);
  return true;
}

// The block and its cells, for one run of the tool.
struct COPY_RUN {
  COPY_BLOCK block;
  COPY_BUFFER buffer = {};
};

void draw_block_frame(COPY_RUN &run, const MAP_PHASE_CONTEXT &) {
  const COPY_BLOCK &block = run.block;
  draw_selection_box(block.col, block.row, block.cols, block.rows);
}

// While copying, the left button sets the block's corner, the right one its far corner;
// both follow a held button.
PHASE_ANSWER choose_block(COPY_RUN &run, const MAP_PHASE_CONTEXT &context, MAP_PRESS press) {
  COPY_BLOCK &block = run.block;
  if (press == LEFT_ON_MAP)
    block = {context.cell.col, context.cell.row, 1, 1};
  else
    block = block_reaching(block, context.cell.col, context.cell.row);
  return {.changed = true};
}

// The block's top-left cell goes on every cell the pointer passes with the left button
// held; the right button does nothing.
PHASE_ANSWER stamp_block(COPY_RUN &run, const MAP_PHASE_CONTEXT &context, MAP_PRESS press) {
  if (press != LEFT_ON_MAP) return {};
  for_each_cell_passed(context, [&](int col, int row) {
    paste_block(TILE_SIZE * col, TILE_SIZE * row, edit_layer, run.block, run.buffer);
  });
  return {.changed = true};
}

// Nothing is written to the map while copying; Escape ends the tool there, where Done
// goes on to pasting.
const MAP_PHASE<COPY_RUN> copying = {
    .respond = choose_block,
    .draw = draw_block_frame,
    .rules =
        {
            .done_offset = AREA_DONE_OFFSET,
            .cursor_follows = true,  // the readout shows the cell under the pointer
            .ends_on_escape = true,
        },
};
const MAP_PHASE<COPY_RUN> pasting = {
    .respond = stamp_block,
    .rules =
        {
            .done_offset = AREA_DONE_OFFSET,
            .cursor_follows = true,               // the brush frame follows the pointer
            .ends_on_escape = true,               // as Done does
            .end_step_at_release = end_map_step,  // each press's stamps are one undo step
        },
};

// The block chosen, the paste phase until Done or Escape: the brush is the block's size
// meanwhile.
void paste_copied_block(COPY_RUN &run, bool background) {
  copy_block(map_data, edit_layer, run.block, run.buffer);
  brush_cols = static_cast<signed char>(run.block.cols);
  brush_rows = static_cast<signed char>(run.block.rows);
  status_text = background ? "Pasteing Background." : "Pasteing Foreground.";
  wait_until([] { return !button_held(LEFT) && !button_held(RIGHT) && !pass_input.keys[KEY_SPACE]; });
  // The Done button stays: the pointer that just clicked it is still on it.
  draw_map_phase(pasting, run);
  run_map_phase(pasting, run);
}

}  // namespace

TOOL_RESULT copy_paste(int panel_x, int panel_y) {
  if (!press_panel_button(panel_x, panel_y + 2 * BUTTON_H)) return TOOL_RESULT::NOTHING;
  if (refuse_layer()) return TOOL_RESULT::NOTHING;

  BRUSH_KEPT kept;
  bool background = edit_layer == LAYER_BACKGROUND;
  enter_map_phase(background ? "Copying Background." : "Copying Foreground.");
  COPY_RUN run = {.block = {0, 0, 1, 1}};
  if (run_map_phase(copying, run) == PHASE_DONE) paste_copied_block(run, background);

  status_text = layer_status_text(edit_layer);
  return TOOL_RESULT::REDRAW;
}
