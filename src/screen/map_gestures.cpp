#include "screen/map_gestures.h"

#include <allegro.h>

#include <algorithm>
#include <cstdlib>

#include "map/brush.h"
#include "map/map_data.h"
#include "platform/input.h"
#include "screen/editor_undo.h"
#include "screen/hit_tests.h"
#include "screen/panels.h"
#include "screen/renderer.h"
#include "screen/toolbar.h"
#include "screen/view.h"

// The right button as the last pass saw it: a press acts in the pass it went down.
static bool right_held;

bool pick_on_right_press() {
  const bool began = (pass_input.buttons & 2) && !right_held;
  right_held = (pass_input.buttons & 2) != 0;
  if (!began || pointer_on_screen_edge() || pointer_on_toolbar()) return false;
  const MAP_CELL cell = pointer_cell();
  return pick_from_map(map_data, edit_layer, cell.col, cell.row);
}

// The rectangle being dragged: from the press's cell to the last cell the pointer was on
// off the toolbar.
struct RECTANGLE_DRAG {
  MAP_CELL anchor, end;
};

static void draw_rectangle_drag(const RECTANGLE_DRAG &drag) {
  redraw_view();
  const int col = std::min(drag.anchor.col, drag.end.col), row = std::min(drag.anchor.row, drag.end.row);
  const int cols = std::abs(drag.end.col - drag.anchor.col) + 1, rows = std::abs(drag.end.row - drag.anchor.row) + 1;
  draw_selection_box(col, row, cols, rows);
}

bool rectangle_on_shift_press() {
  if (!shift_held() || !(pass_input.buttons & 1) || pointer_on_toolbar()) return false;
  // A Delete still held is a step of its own.
  end_map_step();
  RECTANGLE_DRAG drag = {pointer_cell(), pointer_cell()};
  MAP_CELL last = {-1, -1};
  cursor_follows_pointer(last);
  draw_rectangle_drag(drag);
  for (;;) {
    poll_input();
    if (!(pass_input.buttons & 1)) break;
    bool changed = scroll_view();
    if (!pointer_on_toolbar()) {
      drag.end = pointer_cell();
      if (cursor_follows_pointer(last)) changed = true;
    }
    if (changed) draw_rectangle_drag(drag);
  }
  paint_rectangle(map_data, edit_layer, drag.anchor.col, drag.anchor.row, drag.end.col, drag.end.row, current_tile,
                  brush_cols, brush_rows);
  end_map_step();
  return true;
}

void reset_map_gestures() { right_held = false; }
