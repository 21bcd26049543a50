#include "tools/layer_tool.h"

#include <allegro.h>

#include "art/artwork.h"
#include "art/layout.h"
#include "map/map_data.h"
#include "platform/input.h"
#include "screen/brush_choice.h"
#include "screen/hit_tests.h"
#include "screen/loop_runner.h"
#include "screen/panels.h"
#include "screen/press.h"
#include "screen/renderer.h"
#include "screen/toolbar.h"
#include "screen/view.h"

namespace {

enum { PANEL_Y_OFFSET = toolbar_button_offset(LAYER_BUTTON), SLIDE_REST_MS = 5 };

// The four layer buttons, the edited layer's shown selected.
BITMAP *layer_panel() {
  BITMAP *panel = create_bitmap(LAYER_PANEL_W, LAYER_PANEL_H);
  for (int i = 0; i < LAYER_COUNT; i++)
    blit(art_bitmap(i == edit_layer ? ART_LAYERS_SELECTED : ART_LAYERS), panel, 0, BUTTON_H * i, 0, BUTTON_H * i,
         BUTTON_W, BUTTON_H);
  return panel;
}

}  // namespace

int layer_button_under_pointer(int panel_x, int panel_y) {
  for (int i = 0; i < LAYER_COUNT; i++) {
    int y = panel_y + BUTTON_H * i;
    if (pointer_in(panel_x, y, panel_x + BUTTON_W, y + BUTTON_H)) return i;
  }
  return -1;
}

void choose_layer(int layer) {
  edit_layer = static_cast<unsigned char>(layer);
  status_text = layer_status_text(layer);
  if (is_mark_layer(layer)) {
    palette_scroll = 0;
    if (current_tile >= MARK_COUNT) current_tile = 0;
  }
}

TOOL_RESULT layer_tool() {
  if (!press_toolbar_button(LAYER_BUTTON)) return TOOL_RESULT::NOTHING;
  BITMAP *panel = layer_panel();
  int panel_x = slide_panel_out(panel, PANEL_Y_OFFSET, SLIDE_REST_MS);
  destroy_bitmap(panel);

  // Only a press made on the panel counts: one held down while moving onto it chooses
  // nothing.
  choose_layer(wait_for_button_press(layer_button_under_pointer, panel_x, toolbar_y + PANEL_Y_OFFSET));
  redraw_view();
  panel = layer_panel();
  slide_panel_in(panel, PANEL_Y_OFFSET, SLIDE_REST_MS);
  destroy_bitmap(panel);
  // The press that chose the layer would otherwise go on painting the map under the panel
  // once the editor loop has it back.
  wait_for_left_release();
  return TOOL_RESULT::REDRAW;
}
