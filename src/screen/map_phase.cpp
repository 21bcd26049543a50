#include "screen/map_phase.h"

#include <allegro.h>

#include "platform/input.h"
#include "screen/editor_undo.h"
#include "screen/press.h"
#include "screen/renderer.h"
#include "screen/toolbar.h"
#include "screen/view.h"

namespace {

bool has_done_button(const MAP_PHASE &phase) { return phase.done_offset != NO_DONE_BUTTON; }

// The toolbar can move during a pass, and the Done button with it.
int done_y(const MAP_PHASE &phase) { return toolbar_y + phase.done_offset; }

// A press at screen point (x, y) is meant for the map there: neither on the toolbar nor on
// the Done button, and for the right button inside (0, 0) to (screen_w - 2, screen_h - 2),
// as the right button at the right or bottom edge is a fast scroll.
bool open_for(const MAP_PHASE &phase, MAP_PRESS press, int x, int y) {
  if (on_toolbar(x, y) || (has_done_button(phase) && on_done_button(done_y(phase), x, y))) return false;
  return press == LEFT_ON_MAP || point_in(x, y, 0, 0, screen_w - 2, screen_h - 2);
}

bool pointer_open_for(const MAP_PHASE &phase, MAP_PRESS press) {
  return open_for(phase, press, pass_input.x, pass_input.y);
}

MAP_PHASE_CONTEXT context_now(void *state) {
  const int x = pass_input.x + view_x, y = pass_input.y + view_y;
  return {state, pointer_cell(), x, y, x, y};
}

void draw(const MAP_PHASE &phase, const MAP_PHASE_CONTEXT &context) {
  redraw_view();
  if (phase.draw) phase.draw(context);
  if (has_done_button(phase)) draw_done_button(done_y(phase));
}

// What every phase updates in a pass; true when it changed what shows.
bool tick(const MAP_PHASE &phase, MAP_CELL &last_cell) {
  bool changed = scroll_view();
  if (phase.cursor_follows && pointer_open_for(phase, LEFT_ON_MAP) && cursor_follows_pointer(last_cell)) changed = true;
  return changed;
}

// The responder's answer to `press`, drawn when it changed what shows; true when it ends
// the phase.
bool answer(const MAP_PHASE &phase, MAP_PHASE_CONTEXT context, MAP_PRESS press) {
  PHASE_ANSWER answer = phase.respond(context, press);
  if (answer.changed) draw(phase, context);
  return answer.ends;
}

// A held button's path: the map pixel it was last answered at, while it goes on over the map.
struct PRESS_PATH {
  bool going = false;
  int x = 0, y = 0;
};

// Answers `press` along the pointer's path since the last pass, as MAP_PHASE says; true
// when an answer ends the phase. The path goes on while the pointer stays on the map.
bool answer_along_path(const MAP_PHASE &phase, void *state, MAP_PRESS press, PRESS_PATH &path) {
  const int x = pass_input.x + view_x, y = pass_input.y + view_y;
  if (!path.going) path = {true, x, y};
  bool ends = false;
  auto off_map = [&](int map_x, int map_y) { return !open_for(phase, press, map_x - view_x, map_y - view_y); };
  for_each_open_stretch(path.x, path.y, x, y, off_map, [&](int from_x, int from_y, int to_x, int to_y) {
    const MAP_PHASE_CONTEXT context = {state, {to_x / TILE_SIZE, to_y / TILE_SIZE}, to_x, to_y, from_x, from_y};
    if (!ends) ends = answer(phase, context, press);
  });
  path = {pointer_open_for(phase, press), x, y};
  return ends;
}

// The button of `press` held, and on the map or on its way from there.
bool held_for(const MAP_PHASE &phase, MAP_PRESS press, const PRESS_PATH &path) {
  const int button = press == LEFT_ON_MAP ? 1 : 2;
  return (pass_input.buttons & button) && (path.going || pointer_open_for(phase, press));
}

bool done_clicked_and_redrawn(const MAP_PHASE &phase) {
  if (!has_done_button(phase) || !done_clicked(done_y(phase))) return false;
  redraw_view();
  return true;
}

}  // namespace

void draw_map_phase(const MAP_PHASE &phase, void *state) { draw(phase, context_now(state)); }

void enter_map_phase(const char *status) {
  status_text = status;
  redraw_view();
  slide_tools_panel_in();
  draw_done_button(tools_panel_top());
}

MAP_PHASE_END run_map_phase(const MAP_PHASE &phase, void *state) {
  MAP_CELL last_cell = {-1, -1};
  bool step_going = false;
  PRESS_PATH left_path, right_path;
  KEY_LATCH escape = key_latch(KEY_ESC);
  for (;;) {
    poll_input();
    if (tick(phase, last_cell)) draw_map_phase(phase, state);
    if (held_for(phase, LEFT_ON_MAP, left_path)) {
      bool ends = answer_along_path(phase, state, LEFT_ON_MAP, left_path);
      if (phase.left_waits_release) wait_for_left_release();
      if (ends) return PHASE_ENDED_ON_MAP;
      step_going = phase.step_per_press;
    } else if (phase.drags_toolbar && (pass_input.buttons & 1) && pointer_on_toolbar_border()) {
      drag_toolbar([&] { draw_map_phase(phase, state); });
    }
    if (!(pass_input.buttons & 1)) left_path.going = false;
    if (step_going && !(pass_input.buttons & 1)) {
      end_map_step();
      step_going = false;
    }
    if (held_for(phase, RIGHT_ON_MAP, right_path) && answer_along_path(phase, state, RIGHT_ON_MAP, right_path))
      return PHASE_ENDED_ON_MAP;
    if (!(pass_input.buttons & 2)) right_path.going = false;
    if (done_clicked_and_redrawn(phase)) return PHASE_DONE;
    if (key_press_began(escape) && phase.ends_on_escape) {
      // A button still held would go on to paint in the editor loop.
      wait_for_buttons_release();
      return PHASE_ESCAPED;
    }
  }
}
