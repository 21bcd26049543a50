#include "tools/overview.h"

#include <allegro.h>

#include "map/map_data.h"
#include "platform/input.h"
#include "screen/hit_tests.h"
#include "screen/loop_runner.h"
#include "screen/overview_picture.h"
#include "screen/press.h"
#include "screen/toolbar.h"
#include "screen/view.h"

namespace {

void centre_view_on(MAP_POINT place) {
  view_x = place.x - screen_w / 2;
  view_y = place.y - screen_h / 2;
  clamp_view();
}

// A click centres the view on its place and ends the overview; so does Tab, which leaves
// the view as it was (Escape too, by the runner).
LOOP_STEP overview_step(const OVERVIEW_FIT &fit) {
  if (take_key_press(KEY_TAB)) return {.ends = true};
  if (!take_button_press(LEFT)) return {};
  centre_view_on(overview_map_point(fit, pass_input.x, pass_input.y));
  wait_for_left_release();
  return {.ends = true};
}

const LOOP<const OVERVIEW_FIT> overview = {
    .rules = {.opens_screen = true, .ends_on_escape = true},
    .step = overview_step,
};

}  // namespace

bool overview_key_pressed() { return take_key_press(KEY_TAB); }

TOOL_RESULT overview_tool() {
  const OVERVIEW_FIT fit = overview_fit(map_data.columns, map_data.rows, screen_w, screen_h);
  draw_overview(back_buffer, fit);
  blit_to_screen(back_buffer, 0, 0, 0, 0, screen_w, screen_h);
  run_loop(overview, fit);
  return TOOL_RESULT::REDRAW;
}
