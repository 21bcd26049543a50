#include "screen/map_phase.h"

#include <allegro.h>

#include "platform/input.h"
#include "editor/editor_loop.h"
#include "screen/hit_tests.h"
#include "screen/renderer.h"
#include "screen/view.h"
#include "tools/tools_menu.h"

int map_phase_done_y() { return tools_panel_top(); }

bool pointer_on_map() { return !pointer_on_toolbar() && !pointer_on_done_button(map_phase_done_y()); }

bool pointer_in_extension_area() { return pointer_in(0, 0, screen_w - 2, screen_h - 2) != 0; }

void enter_map_phase(const char *status) {
  status_text = status;
  redraw_view();
  slide_tools_panel_in();
  show_done_button();
}

bool show_done_button() { return done_button(0, map_phase_done_y()) == 255; }

bool redraw_with_done_button() {
  redraw_view();
  return show_done_button();
}

void run_map_phase(void (*left)(), void (*right)(), phase_redraw redraw, bool cursor_follows) {
  MAP_CELL last = {-1, -1};
  for (bool done = false; !done;) {
    poll_input();
    if (scroll_view() == 255) done |= redraw();
    if (cursor_follows && pointer_on_map() && cursor_follows_pointer(last)) done |= redraw();
    if ((mouse_b & 1) && pointer_on_map()) {
      left();
      done |= redraw();
    }
    if (right && (mouse_b & 2) && pointer_in_extension_area() && pointer_on_map()) {
      right();
      done |= redraw();
    }
    done = done || done_button(1, map_phase_done_y()) == 255;
  }
}
