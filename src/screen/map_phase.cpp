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

// Neither on the toolbar nor on the Done button: a press here is meant for the map.
bool pointer_on_map(const MAP_PHASE &phase) {
  return !pointer_on_toolbar() && !(has_done_button(phase) && pointer_on_done_button(done_y(phase)));
}

// (0, 0) to (screen_w - 2, screen_h - 2): the right button there is not a fast scroll at
// the right or bottom edge.
bool pointer_in_extension_area() { return pointer_in(0, 0, screen_w - 2, screen_h - 2) != 0; }

MAP_PHASE_CONTEXT context_now(void *state) { return {state, pointer_cell(), mouse_x + view_x, mouse_y + view_y}; }

void draw(const MAP_PHASE &phase, const MAP_PHASE_CONTEXT &context) {
  redraw_view();
  if (phase.draw) phase.draw(context);
  if (has_done_button(phase)) draw_done_button(done_y(phase));
}

// What every phase updates in a pass; true when it changed what shows.
bool tick(const MAP_PHASE &phase, MAP_CELL &last_cell) {
  bool changed = scroll_view() == 255;
  if (phase.cursor_follows && pointer_on_map(phase) && cursor_follows_pointer(last_cell)) changed = true;
  return changed;
}

// The responder's answer to `press`, drawn when it changed what shows; true when it ends
// the phase.
bool answer(const MAP_PHASE &phase, void *state, MAP_PRESS press) {
  MAP_PHASE_CONTEXT context = context_now(state);
  PHASE_ANSWER answer = phase.respond(context, press);
  if (answer.changed) draw(phase, context);
  return answer.ends;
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
  KEY_LATCH escape = key_latch(KEY_ESC);
  for (;;) {
    poll_input();
    if (tick(phase, last_cell)) draw_map_phase(phase, state);
    if ((mouse_b & 1) && pointer_on_map(phase)) {
      bool ends = answer(phase, state, LEFT_ON_MAP);
      if (phase.left_waits_release) wait_for_left_release();
      if (ends) return PHASE_ENDED_ON_MAP;
      step_going = phase.step_per_press;
    } else if (phase.drags_toolbar && (mouse_b & 1) && pointer_on_toolbar_border()) {
      drag_toolbar([&] { draw_map_phase(phase, state); });
    }
    if (step_going && !(mouse_b & 1)) {
      end_map_step();
      step_going = false;
    }
    if ((mouse_b & 2) && pointer_in_extension_area() && pointer_on_map(phase) && answer(phase, state, RIGHT_ON_MAP))
      return PHASE_ENDED_ON_MAP;
    if (done_clicked_and_redrawn(phase)) return PHASE_DONE;
    if (key_press_began(escape) && phase.ends_on_escape) {
      // A button still held would go on to paint in the editor loop.
      wait_for_buttons_release();
      return PHASE_ESCAPED;
    }
  }
}
