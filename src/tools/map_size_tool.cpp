#include "tools/map_size_tool.h"

#include <allegro.h>

#include <algorithm>

#include "art/colours.h"
#include "map/map_data.h"
#include "platform/input.h"
#include "screen/hit_tests.h"
#include "screen/loop_runner.h"
#include "screen/panels.h"
#include "screen/pointer_hidden.h"
#include "screen/toolbar.h"
#include "screen/view.h"

// The pointer range already keeps the pointer there; the limit also holds for a pointer
// that reports a position before the range took effect.
int size_band_corner_x(int pointer_x, int origin_x) {
  return std::clamp(pointer_x, origin_x + MIN_MAP_COLUMNS, origin_x + MAP_COLUMNS);
}
int size_band_corner_y(int pointer_y, int origin_y) {
  return std::clamp(pointer_y, origin_y + MIN_MAP_ROWS, origin_y + MAP_ROWS);
}

static void draw_band(int ox, int oy, int old_x, int old_y, int x, int y) {
  POINTER_HIDDEN hidden;
  rect(screen, ox, oy, old_x, old_y, COL_BLACK);
  rect(screen, ox, oy, x, y, COL_FRAME);
  // The readout: two lines, 16 pixels apart, in the bottom right corner.
  const int readout_x = screen_w - 64, readout_y = screen_h - 32, line_h = 16;
  rectfill(screen, readout_x, readout_y, screen_w, screen_h, COL_BLACK);
  textprintf_ex(screen, font, readout_x, readout_y, COL_FRAME, -1, "X: %-5d", x - ox);
  textprintf_ex(screen, font, readout_x, readout_y + line_h, COL_FRAME, -1, "Y: %-5d", y - oy);
}

namespace {

// The band's fixed corner, and the far corner drawn last.
struct SIZE_BAND {
  int ox, oy;
  int drawn_x, drawn_y;
};

// The band follows the pointer; a left press sets the size it shows.
LOOP_STEP size_step(SIZE_BAND &band) {
  const int x = size_band_corner_x(pass_input.x, band.ox), y = size_band_corner_y(pass_input.y, band.oy);
  if (button_held(LEFT)) {
    take_button_press(LEFT);
    map_data.columns = static_cast<uint16_t>(x - band.ox);
    map_data.rows = static_cast<uint16_t>(y - band.oy);
    return {.ends = true};
  }
  if (x == band.drawn_x && y == band.drawn_y) return {};
  draw_band(band.ox, band.oy, band.drawn_x, band.drawn_y, x, y);
  band.drawn_x = x;
  band.drawn_y = y;
  return {};
}

const LOOP<SIZE_BAND> sizing = {.rules = {.opens_screen = true}, .step = size_step};

}  // namespace

TOOL_RESULT map_size_tool() {
  const int ox = centred_sheet_left(screen_w), oy = centred_sheet_top(screen_h);
  if (!press_toolbar_button(MAP_SIZE_BUTTON)) return TOOL_RESULT::NOTHING;
  wait_for_left_release();

  {
    POINTER_HIDDEN hidden;
    clear_to_color(screen, COL_BLACK);
  }
  position_mouse(ox + map_data.columns, oy + map_data.rows);
  set_mouse_range(ox + MIN_MAP_COLUMNS, oy + MIN_MAP_ROWS, ox + MAP_COLUMNS, oy + MAP_ROWS);

  // (5, 5) lies outside the range, so the first pass draws the band at the current size.
  SIZE_BAND band = {ox, oy, 5, 5};
  run_loop(sizing, band);
  wait_for_left_release();
  scroll_view();
  set_mouse_range(0, 0, screen_w - 1, screen_h - 1);
  return TOOL_RESULT::REDRAW;
}
