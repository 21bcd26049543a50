#include "tools/fill_tools.h"

#include <allegro.h>

#include "map/brush.h"
#include "map/flood_fill.h"
#include "map/map_data.h"
#include "platform/dialogs.h"
#include "platform/input.h"
#include "screen/hit_tests.h"
#include "screen/renderer.h"
#include "screen/toolbar.h"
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
  return texts[layer & 3];
}

bool target_clicked() { return (mouse_b & 1) && !pointer_on_toolbar(); }

// Waits for a left press on the map; the view scrolls meanwhile, and with `outline` the
// brush outline follows the pointer. There is no cancel.
void wait_for_target(bool outline) {
  MAP_CELL last = {-1, -1};
  do {
    poll_input();
    if (scroll_view()) redraw_view();
    if (outline && !pointer_on_toolbar() && cursor_follows_pointer(last)) redraw_view();
  } while (!target_clicked());
}

}  // namespace

unsigned char flood_fill(int panel_x, int panel_y) {
  if (!press_panel_button(panel_x, panel_y)) return TOOL_NOTHING;
  if (brush_cols > 0 || brush_rows > 0) {
    show_refusal("You can not perform a patterned", "fill with this button.  Select", "patterned fill from the tools menu.", NO_SHORTCUT);
    return TOOL_NOTHING;
  }
  status_text = fill_status_text(edit_layer);
  redraw_view();
  slide_tools_panel_in();

  wait_for_target(false);
  const MAP_CELL target = pointer_cell();
  // Compared as the layer stores it: 300 on the graphical-properties layer is a 44.
  if (layer_cell(map_data, edit_layer, target.col, target.row) == stored_cell_value(edit_layer, current_tile)) {
    show_refusal("You have tried to fill a", "tile with itself.  This is not", "allowed by the command of Quib.", NO_SHORTCUT);
    status_text = layer_status_text(edit_layer);
    redraw_view();
    slide_tools_panel_out();
    return TOOL_NOTHING;
  }
  flood_fill_map(map_data, edit_layer, target.col, target.row, current_tile);
  wait_for_left_release();
  status_text = layer_status_text(edit_layer);
  return TOOL_REDRAW;
}

unsigned char patterned_fill(int panel_x, int panel_y) {
  if (!press_panel_button(panel_x, panel_y + TOOLS_PANEL_BUTTON_H)) return TOOL_NOTHING;
  if (edit_layer == LAYER_INFO) {
    show_refusal("You can not perform", "a patterned fill in", "the info layer.", NO_SHORTCUT);
    return TOOL_NOTHING;
  }
  if (edit_layer == LAYER_PROPS) {
    show_refusal("You can not perform", "a patterned fill in", "the graphical properties layer.", NO_SHORTCUT);
    return TOOL_NOTHING;
  }
  if (brush_cols <= 1 && brush_rows <= 1) {
    show_refusal("You can not perform a non patterned", "fill with this button.  Select", "fill area from the tools menu.", NO_SHORTCUT);
    return TOOL_NOTHING;
  }
  status_text = edit_layer == LAYER_BACKGROUND ? "Patterned Background Fill." : "Patterned Foreground Fill.";
  redraw_view();
  slide_tools_panel_in();
  redraw_view();

  wait_for_target(true);
  patterned_fill_map(map_data, edit_layer, cursor_col, cursor_row, current_tile, brush_cols, brush_rows);
  wait_for_left_release();
  status_text = layer_status_text(edit_layer);
  return TOOL_REDRAW;
}
