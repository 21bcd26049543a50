#include "tools/overview.h"

#include <allegro.h>

#include "map/map_data.h"
#include "platform/input.h"
#include "screen/hit_tests.h"
#include "screen/overview_picture.h"
#include "screen/press.h"
#include "screen/toolbar.h"
#include "screen/view.h"

namespace {

// Tab has one latch for the editor loop and the overview, so a Tab let go inside counts
// outside.
KEY_LATCH tab_latch = {KEY_TAB, false};

void centre_view_on(MAP_POINT place) {
  view_x = place.x - screen_w / 2;
  view_y = place.y - screen_h / 2;
  clamp_view();
}

}  // namespace

bool overview_key_pressed() { return key_press_began(tab_latch); }

unsigned char overview_tool() {
  const OVERVIEW_FIT fit = overview_fit(map_data.columns, map_data.rows, screen_w, screen_h);
  draw_overview(back_buffer, fit);
  blit_to_screen(back_buffer, 0, 0, 0, 0, screen_w, screen_h);
  // A button or Escape already down on entry acts only once it is pressed again.
  unsigned char latch = (pass_input.buttons & 1) ? 2 : 0;
  KEY_LATCH escape_latch = key_latch(KEY_ESC);
  for (;;) {
    poll_input();
    const bool tab = key_press_began(tab_latch), escape = key_press_began(escape_latch);
    if (tab || escape) return TOOL_REDRAW;
    if (left_press_began(latch)) {
      centre_view_on(overview_map_point(fit, pass_input.x, pass_input.y));
      wait_for_left_release();
      return TOOL_REDRAW;
    }
  }
}

void reset_overview() { tab_latch = {KEY_TAB, false}; }
