#include "tools/copy_paste.h"

#include <allegro.h>

#include "map/brush.h"
#include "map/copy_block.h"
#include "map/map_data.h"
#include "platform/dialogs.h"
#include "platform/input.h"
#include "screen/hit_tests.h"
#include "screen/map_phase.h"
#include "screen/panels.h"
#include "screen/renderer.h"
#include "screen/toolbar.h"
#include "screen/tools_panel.h"
#include "screen/view.h"

namespace {

bool refuse_layer() {
  if (edit_layer == LAYER_INFO)
    show_refusal("You can not perform", "a copy / paste in", "the info layer.", NO_SHORTCUT);
  else if (edit_layer == LAYER_PROPS)
    show_refusal("You can not perform", "a copy / paste in", "the graphical properties layer.", NO_SHORTCUT);
  else
    return false;
  return true;
}

// The block and its cells, for one run of the tool.
COPY_BLOCK copied_block;
COPY_BUFFER copy_buffer;

bool redraw_with_block() {
  redraw_view();
  draw_selection_box(copied_block.col, copied_block.row, copied_block.cols, copied_block.rows);
  return show_done_button(tools_panel_top());
}

// While copying, the left button sets the block's corner, the right one its far corner.
bool set_block_corner() {
  MAP_CELL cell = pointer_cell();
  copied_block = {cell.col, cell.row, 1, 1};
  return false;
}

void reach_block_to_pointer() {
  MAP_CELL cell = pointer_cell();
  copied_block = block_reaching(copied_block, cell.col, cell.row);
}

// The block's top-left cell goes on the pointer's cell.
bool stamp_block() {
  paste_block(mouse_x + view_x, mouse_y + view_y, edit_layer, copied_block, copy_buffer);
  return false;
}

const MAP_PHASE copying = {
    AREA_DONE_OFFSET, redraw_with_block, set_block_corner, reach_block_to_pointer,
    nullptr,  // no toolbar drag
    false,    // the cursor readout stays
    false,    // the corner follows a held button
    false,    // Escape does not end it
    false,    // nothing is written to the map
};
const MAP_PHASE pasting = {
    AREA_DONE_OFFSET, redraw_with_done_button, stamp_block,
    nullptr,  // the right button does nothing
    nullptr,  // no toolbar drag
    true,     // the brush frame follows the pointer
    false,    // a held button stamps on every pass
    false,    // Escape does not end it
    true,     // each press's stamps are one undo step
};

}  // namespace

unsigned char copy_paste(int panel_x, int panel_y) {
  if (!press_panel_button(panel_x, panel_y + 2 * TOOLS_PANEL_BUTTON_H)) return TOOL_NOTHING;
  if (refuse_layer()) return TOOL_NOTHING;

  signed char saved_cols = brush_cols, saved_rows = brush_rows;
  brush_cols = brush_rows = 0;
  bool background = edit_layer == LAYER_BACKGROUND;
  enter_map_phase(background ? "Copying Background." : "Copying Foreground.");
  copied_block = {0, 0, 1, 1};
  run_map_phase(copying);

  copy_block(map_data, edit_layer, copied_block, copy_buffer);
  brush_cols = static_cast<signed char>(copied_block.cols);
  brush_rows = static_cast<signed char>(copied_block.rows);
  status_text = background ? "Pasteing Background." : "Pasteing Foreground.";
  while ((mouse_b & 3) || key[KEY_SPACE]) poll_input();
  // The Done button stays: the pointer that just clicked it is still on it.
  redraw_with_done_button();
  run_map_phase(pasting);

  brush_cols = saved_cols;
  brush_rows = saved_rows;
  status_text = layer_status_text(edit_layer);
  return TOOL_REDRAW;
}
