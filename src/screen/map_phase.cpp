#include "screen/map_phase.h"

#include <allegro.h>

#include "platform/input.h"
#include "screen/loop_runner.h"
#include "screen/press.h"
#include "screen/renderer.h"
#include "screen/toolbar.h"
#include "screen/view.h"

namespace {

bool has_done_button(const MAP_PHASE_RULES &rules) { return rules.done_offset != NO_DONE_BUTTON; }

// The toolbar can move during a pass, and the Done button with it.
int done_y(const MAP_PHASE_RULES &rules) { return toolbar_y + rules.done_offset; }

// A press at screen point (x, y) is meant for the map there: neither on the toolbar nor on
// the Done button, and for the right button inside (0, 0) to (screen_w - 2, screen_h - 2),
// as the right button at the right or bottom edge is a fast scroll.
bool open_for(const MAP_PHASE_RULES &rules, MAP_PRESS press, int x, int y) {
  if (on_toolbar(x, y) || (has_done_button(rules) && on_done_button(done_y(rules), x, y))) return false;
  return press == LEFT_ON_MAP || point_in(x, y, 0, 0, screen_w - 2, screen_h - 2);
}

bool pointer_open_for(const MAP_PHASE_RULES &rules, MAP_PRESS press) {
  return open_for(rules, press, pass_input.x, pass_input.y);
}

MAP_PHASE_CONTEXT context_now() {
  const int x = pass_input.x + view_x, y = pass_input.y + view_y;
  return {pointer_cell(), x, y, x, y};
}

void draw(const MAP_PHASE_RULES &rules, const PHASE_DRAWER &drawer, const MAP_PHASE_CONTEXT &context) {
  redraw_view();
  if (drawer) drawer(context);
  if (has_done_button(rules)) draw_done_button(done_y(rules));
}

// A held button's path: the map pixel it was last answered at, while it goes on over the map.
struct PRESS_PATH {
  bool going = false;
  int x = 0, y = 0;
};

// One run of a phase: its parts, the cell the cursor was last put on, the paths of the two
// buttons, whether an undo step is going, and how the phase ended.
struct PHASE_RUN {
  const MAP_PHASE_RULES &rules;
  const PHASE_RESPONDER &respond;
  const PHASE_DRAWER &drawer;
  MAP_CELL last_cell = {-1, -1};
  bool step_going = false;
  PRESS_PATH left_path = {}, right_path = {};
  MAP_PHASE_END end = PHASE_ENDED_ON_MAP;
};

// The responder's answer to `press`, drawn when it changed what shows; true when it ends
// the phase.
bool answer(const PHASE_RUN &run, const MAP_PHASE_CONTEXT &context, MAP_PRESS press) {
  const PHASE_ANSWER answer = run.respond(context, press);
  if (answer.changed) draw(run.rules, run.drawer, context);
  return answer.ends;
}

// Answers `press` along the pointer's path since the last pass, as MAP_PHASE says; true
// when an answer ends the phase. The path goes on while the pointer stays on the map.
bool answer_along_path(const PHASE_RUN &run, MAP_PRESS press, PRESS_PATH &path) {
  const int x = pass_input.x + view_x, y = pass_input.y + view_y;
  if (!path.going) path = {true, x, y};
  bool ends = false;
  auto off_map = [&](int map_x, int map_y) { return !open_for(run.rules, press, map_x - view_x, map_y - view_y); };
  for_each_open_stretch(path.x, path.y, x, y, off_map, [&](int from_x, int from_y, int to_x, int to_y) {
    const MAP_PHASE_CONTEXT context = {{to_x / TILE_SIZE, to_y / TILE_SIZE}, to_x, to_y, from_x, from_y};
    if (!ends) ends = answer(run, context, press);
  });
  path = {pointer_open_for(run.rules, press), x, y};
  return ends;
}

// The button of `press` held, and on the map or on its way from there. Its press is the
// phase's: taken.
bool held_for(const PHASE_RUN &run, MAP_PRESS press, const PRESS_PATH &path) {
  const MOUSE_BUTTON button = press == LEFT_ON_MAP ? LEFT : RIGHT;
  if (!button_held(button) || !(path.going || pointer_open_for(run.rules, press))) return false;
  take_button_press(button);
  return true;
}

bool done_clicked_and_redrawn(const MAP_PHASE_RULES &rules) {
  if (!has_done_button(rules) || !done_clicked(done_y(rules))) return false;
  redraw_view();
  return true;
}

LOOP_STEP left_button_step(PHASE_RUN &run) {
  if (held_for(run, LEFT_ON_MAP, run.left_path)) {
    const bool ends = answer_along_path(run, LEFT_ON_MAP, run.left_path);
    if (run.rules.left_waits_release) wait_for_left_release();
    if (ends) return {.ends = true};
    run.step_going = run.rules.end_step_at_release != nullptr;
  } else if (run.rules.drags_toolbar && button_held(LEFT) && pointer_on_toolbar_border()) {
    take_button_press(LEFT);
    drag_toolbar([&] { draw(run.rules, run.drawer, context_now()); });
  }
  if (!button_held(LEFT)) run.left_path.going = false;
  if (run.step_going && !button_held(LEFT)) {
    run.rules.end_step_at_release();
    run.step_going = false;
  }
  return {};
}

LOOP_STEP phase_step(PHASE_RUN &run) {
  const bool cursor_moved =
      run.rules.cursor_follows && pointer_open_for(run.rules, LEFT_ON_MAP) && cursor_follows_pointer(run.last_cell);
  // What the pass scrolled or moved shows before the presses are answered over it.
  if (cursor_moved) draw(run.rules, run.drawer, context_now());
  if (left_button_step(run).ends) return {.ends = true};
  if (held_for(run, RIGHT_ON_MAP, run.right_path) && answer_along_path(run, RIGHT_ON_MAP, run.right_path))
    return {.ends = true};
  if (!button_held(RIGHT)) run.right_path.going = false;
  if (done_clicked_and_redrawn(run.rules)) {
    run.end = PHASE_DONE;
    return {.ends = true};
  }
  return {};
}

}  // namespace

void draw_map_phase_parts(const MAP_PHASE_RULES &rules, const PHASE_DRAWER &drawer) {
  draw(rules, drawer, context_now());
}

void enter_map_phase(const char *status) {
  status_text = status;
  redraw_view();
  slide_tools_panel_in();
  draw_done_button(tools_panel_top());
}

MAP_PHASE_END run_map_phase_parts(const MAP_PHASE_RULES &rules, const PHASE_RESPONDER &respond,
                                  const PHASE_DRAWER &drawer) {
  PHASE_RUN run = {rules, respond, drawer};
  const LOOP_END end = run_loop_parts(
      {.scrolls = true, .ends_on_escape = rules.ends_on_escape}, [&] { return phase_step(run); },
      [&] { draw(rules, drawer, context_now()); });
  return end == LOOP_END::BY_ESCAPE ? PHASE_ESCAPED : run.end;
}
