#include "screen/map_phase.h"

#include <allegro.h>

#include "platform/input.h"
#include "screen/hit_tests.h"
#include "screen/editor_undo.h"
#include "screen/renderer.h"
#include "screen/toolbar.h"
#include "screen/tools_panel.h"
#include "screen/view.h"

bool pointer_on_map(int done_y) { return !pointer_on_toolbar() && !pointer_on_done_button(done_y); }

bool pointer_in_extension_area() { return pointer_in(0, 0, screen_w - 2, screen_h - 2) != 0; }

static bool done_clicked_and_redrawn(int done_y) {
  if (!done_clicked(done_y)) return false;
  redraw_view();
  return true;
}

bool show_done_button(int done_y) {
  draw_done_button(done_y);
  return done_clicked_and_redrawn(done_y);
}

void enter_map_phase(const char *status) {
  status_text = status;
  redraw_view();
  slide_tools_panel_in();
  show_done_button(tools_panel_top());
}

bool redraw_with_done_button() {
  redraw_view();
  return show_done_button(tools_panel_top());
}

MAP_PHASE_END run_map_phase(const MAP_PHASE &phase) {
  // The toolbar can move during a pass, and the Done button with it.
  auto done_y = [&] { return toolbar_y + phase.done_offset; };
  MAP_CELL last = {-1, -1};
  bool step_going = false;
  for (;;) {
    poll_input();
    bool done = false;
    if (scroll_view() == 255) done |= phase.redraw();
    if (phase.cursor_follows && pointer_on_map(done_y()) && cursor_follows_pointer(last)) done |= phase.redraw();
    if ((mouse_b & 1) && pointer_on_map(done_y())) {
      bool ended = phase.left();
      step_going = phase.step_per_press;
      if (!ended) done |= phase.redraw();
      if (phase.left_waits_release) wait_for_left_release();
      if (ended) return PHASE_ENDED_ON_MAP;
    } else if (phase.drag_redraw && (mouse_b & 1) && pointer_on_toolbar_border()) {
      drag_toolbar(phase.drag_redraw);
    }
    if (step_going && !(mouse_b & 1)) {
      end_map_step();
      step_going = false;
    }
    if (phase.right && (mouse_b & 2) && pointer_in_extension_area() && pointer_on_map(done_y())) {
      phase.right();
      done |= phase.redraw();
    }
    if (done || done_clicked_and_redrawn(done_y()) || (phase.ends_on_escape && key[KEY_ESC])) return PHASE_DONE;
  }
}
