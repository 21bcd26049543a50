#include "tools/layer_conversion.h"

#include <cstring>

#include "map/conversion.h"
#include "map/map_data.h"
#include "screen/brush_choice.h"
#include "screen/hit_tests.h"
#include "screen/loop_runner.h"
#include "screen/map_phase.h"
#include "screen/toolbar.h"
#include "screen/tools_panel.h"
#include "screen/view.h"

namespace {

// What the two tools do differently.
struct LAYER_CONVERSION {
  int button_x, button_y;  // in the tools panel
  const char *status;
  int source_layer, destination_layer;
};

const LAYER_CONVERSION background_to_foreground = {BUTTON_W, 0, "Converting Background To Foreground.",
                                                   LAYER_BACKGROUND, LAYER_FOREGROUND};
const LAYER_CONVERSION foreground_to_background = {BUTTON_W, BUTTON_H, "Converting Foreground To Background.",
                                                   LAYER_FOREGROUND, LAYER_BACKGROUND};

// The left button marks every cell the pointer passes, the right one unmarks them.
PHASE_ANSWER mark(MAP_MARKED &, const MAP_PHASE_CONTEXT &context, MAP_PRESS press) {
  const int value = press == LEFT_ON_MAP ? CONVERT_MARK : 0;
  for_each_cell_passed(context, [&](int col, int row) { put_layer_cell(map_data, LAYER_INFO, col, row, value); });
  return {.changed = true};
}

// The marks are no undo step: the conversion at Done is.
const MAP_PHASE<MAP_MARKED> marking = {
    .respond = mark,
    .rules =
        {
            .done_offset = AREA_DONE_OFFSET,
            .cursor_follows = true,  // the cursor readout follows the pointer
        },
};

TOOL_RESULT convert_layers(const LAYER_CONVERSION &conversion, int panel_x, int panel_y) {
  const unsigned char saved_show_info = show_info_layer;
  if (!press_panel_button(panel_x + conversion.button_x, panel_y + conversion.button_y)) return TOOL_RESULT::NOTHING;

  BRUSH_KEPT kept;
  show_info_layer = 1;
  // Until the info layer is back, a copy of unsaved work keeps the map without the marks.
  MAP_MARKED marked;
  memset(map_data.info, 0, sizeof map_data.info);

  enter_map_phase(conversion.status);
  run_map_phase(marking, marked);
  wait_for_buttons_release();

  show_info_layer = saved_show_info;
  convert_marked_cells(map_data, conversion.source_layer, conversion.destination_layer);
  // The whole grid, not only the map's window: marks never reach the user's info values.
  memcpy(map_data.info, marked.before.info, sizeof map_data.info);
  status_text = layer_status_text(edit_layer);
  return TOOL_RESULT::REDRAW;
}

}  // namespace

TOOL_RESULT convert_background_to_foreground(int panel_x, int panel_y) {
  return convert_layers(background_to_foreground, panel_x, panel_y);
}

TOOL_RESULT convert_foreground_to_background(int panel_x, int panel_y) {
  return convert_layers(foreground_to_background, panel_x, panel_y);
}
