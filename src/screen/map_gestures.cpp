#include "screen/map_gestures.h"

#include <allegro.h>

#include "map/brush.h"
#include "map/map_data.h"
#include "screen/hit_tests.h"
#include "screen/toolbar.h"
#include "screen/view.h"

// The right button as the last pass saw it: a press acts in the pass it went down.
static bool right_held;

unsigned char pick_on_right_press() {
  const bool began = (mouse_b & 2) && !right_held;
  right_held = (mouse_b & 2) != 0;
  if (!began || pointer_on_screen_edge() || pointer_on_toolbar()) return 0;
  const MAP_CELL cell = pointer_cell();
  return pick_from_map(map_data, edit_layer, cell.col, cell.row) ? 255 : 0;
}

void reset_map_gestures() { right_held = false; }
