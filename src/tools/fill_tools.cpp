#include "tools/fill_tools.h"

#include "map/flood_fill.h"
#include "map/map_data.h"
#include "platform/dialogs.h"
#include "screen/brush_choice.h"
#include "screen/hit_tests.h"
#include "screen/loop_runner.h"
#include "screen/map_phase.h"
#include "screen/renderer.h"
#include "screen/tools_panel.h"
#include "screen/view.h"

namespace {

const char *fill_status_text(int layer) {
  static const char *const texts[LAYER_COUNT] = {
      "Background Layer Fill.",
      "Foreground Layer Fill.",
      "Info Layer Fill.",
      "Graphical Properties Layer Fill.",
  };
  // The mask keeps the index within the four texts: layer 5 would read entry 1.
  return texts[layer & 3];
}

// The cell of the first left press on the map is the fill's target.
PHASE_ANSWER take_target(MAP_CELL &target, const MAP_PHASE_CONTEXT &context, MAP_PRESS press) {
  if (press != LEFT_ON_MAP) return {};
  target = context.cell;
  return {.ends = true};
}

// The view scrolls meanwhile and the readout follows the pointer (for Pattern, the brush
// outline too); there is no Done button, and Escape leaves the tool as it leaves Copy.
const MAP_PHASE<MAP_CELL> choosing_target = {.respond = take_target,
                                             .rules = {.cursor_follows = true, .ends_on_escape = true}};

// Escape before the click: no cell changes, and the layer's status line is back.
TOOL_RESULT left_before_the_click() {
  status_text = layer_status_text(edit_layer);
  return TOOL_RESULT::REDRAW;
}

}  // namespace

TOOL_RESULT flood_fill(int panel_x, int panel_y) {
  if (!press_panel_button(panel_x, panel_y)) return TOOL_RESULT::NOTHING;
  if (brush_cols > 0 || brush_rows > 0) {
    show_refusal("You can not perform a patterned", "fill with this button.  Select",
                 "patterned fill from the tools menu.", NO_SHORTCUT);
    return TOOL_RESULT::NOTHING;
  }
  status_text = fill_status_text(edit_layer);
  redraw_view();
  slide_tools_panel_in();

  MAP_CELL target;
  if (run_map_phase(choosing_target, target) == PHASE_ESCAPED) return left_before_the_click();
  // Compared as the layer stores it: 300 on the graphical-properties layer is a 44.
  if (layer_cell(map_data, edit_layer, target.col, target.row) == stored_cell_value(edit_layer, current_tile)) {
    show_refusal("You have tried to fill a", "tile with itself.  This is not", "allowed by the command of Quib.",
                 NO_SHORTCUT);
    status_text = layer_status_text(edit_layer);
    redraw_view();
    slide_tools_panel_out();
    return TOOL_RESULT::NOTHING;
  }
  flood_fill_map(map_data, edit_layer, target.col, target.row, current_tile);
  wait_for_left_release();
  status_text = layer_status_text(edit_layer);
  return TOOL_RESULT::REDRAW;
}

TOOL_RESULT patterned_fill(int panel_x, int panel_y) {
  if (!press_panel_button(panel_x, panel_y + BUTTON_H)) return TOOL_RESULT::NOTHING;
  if (is_mark_layer(edit_layer)) {
    show_refusal("You can not perform", "a patterned fill in",
                 edit_layer == LAYER_INFO ? "the info layer." : "the graphical properties layer.", NO_SHORTCUT);
    return TOOL_RESULT::NOTHING;
  }
  if (brush_cols <= 1 && brush_rows <= 1) {
    show_refusal("You can not perform a non patterned", "fill with this button.  Select",
                 "fill area from the tools menu.", NO_SHORTCUT);
    return TOOL_RESULT::NOTHING;
  }
  status_text = edit_layer == LAYER_BACKGROUND ? "Patterned Background Fill." : "Patterned Foreground Fill.";
  redraw_view();
  slide_tools_panel_in();
  redraw_view();

  MAP_CELL target;
  if (run_map_phase(choosing_target, target) == PHASE_ESCAPED) return left_before_the_click();
  patterned_fill_map(map_data, edit_layer, target.col, target.row, current_tile, brush_cols, brush_rows);
  wait_for_left_release();
  status_text = layer_status_text(edit_layer);
  return TOOL_RESULT::REDRAW;
}
