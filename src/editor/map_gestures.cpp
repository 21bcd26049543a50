#include "editor/map_gestures.h"

#include <allegro.h>

#include <algorithm>
#include <cstdlib>

#include "document/editor_undo.h"
#include "map/brush.h"
#include "map/map_data.h"
#include "platform/input.h"
#include "screen/brush_choice.h"
#include "screen/hit_tests.h"
#include "screen/loop_runner.h"
#include "screen/panels.h"
#include "screen/renderer.h"
#include "screen/toolbar.h"
#include "screen/view.h"

bool pick_on_right_press() {
  if (!take_button_press(RIGHT) || pointer_on_screen_edge() || pointer_on_toolbar()) return false;
  const MAP_CELL cell = pointer_cell();
  return pick_from_map(map_data, edit_layer, cell.col, cell.row);
}

// The rectangle being dragged: from the press's cell to the last cell the pointer was on
// off the toolbar.
struct RECTANGLE_DRAG {
  MAP_CELL anchor, end;
  MAP_CELL last;  // the readout's cell
};

static void draw_rectangle_drag(RECTANGLE_DRAG &drag) {
  redraw_view();
  const int col = std::min(drag.anchor.col, drag.end.col), row = std::min(drag.anchor.row, drag.end.row);
  const int cols = std::abs(drag.end.col - drag.anchor.col) + 1, rows = std::abs(drag.end.row - drag.anchor.row) + 1;
  draw_selection_box(col, row, cols, rows);
}

// The drag's end follows the pointer off the toolbar, the view scrolling meanwhile; the
// release ends it.
static LOOP_STEP drag_step(RECTANGLE_DRAG &drag) {
  if (!button_held(LEFT)) return {.ends = true};
  if (pointer_on_toolbar()) return {};
  drag.end = pointer_cell();
  return {.changed = cursor_follows_pointer(drag.last)};
}

static const LOOP<RECTANGLE_DRAG> rectangle_drag = {
    .rules = {.scrolls = true, .passes_presses_on = true},
    .step = drag_step,
    .draw = draw_rectangle_drag,
};

bool rectangle_on_shift_press() {
  if (!shift_held() || !button_held(LEFT) || pointer_on_toolbar()) return false;
  // A Delete still held is a step of its own.
  end_map_step();
  RECTANGLE_DRAG drag = {pointer_cell(), pointer_cell(), {-1, -1}};
  cursor_follows_pointer(drag.last);
  draw_rectangle_drag(drag);
  run_loop(rectangle_drag, drag);
  paint_rectangle(map_data, edit_layer, drag.anchor.col, drag.anchor.row, drag.end.col, drag.end.row, current_tile,
                  brush_cols, brush_rows);
  end_map_step();
  return true;
}
