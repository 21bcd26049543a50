// The modal phases on the map (copying, pasting, marking cells for a conversion, placing
// sprites): one loop of input passes, driven by what the phase does, until its Done button
// beside the toolbar is clicked.
#pragma once

#include "screen/tools_panel.h"

struct MAP_PHASE {
  int done_offset;   // the Done button's height below toolbar_y
  bool (*redraw)();  // the view with what the phase shows; true when Done was clicked meanwhile
  bool (*left)();    // acts while the left button is held on the map; true ends the phase
  void (*right)();   // acts while the right button is held on the map inside the extension area; may be null
  void (*drag_redraw)();     // redraws while the toolbar is dragged by its border; null: no drag
  bool cursor_follows;       // cursor_col and cursor_row stay on the pointer's cell, redrawn when it changes
  bool left_waits_release;   // each left action waits for the button's release
  bool ends_on_escape;
  bool step_per_press;       // each left press on the map is one undo step, ended at its release
};

enum MAP_PHASE_END { PHASE_DONE, PHASE_ENDED_ON_MAP };

// The passes of a phase: every scroll, cursor move, left and right action is followed by
// `redraw`. Ends with PHASE_DONE when Done was clicked (the view is then redrawn) or
// Escape pressed, PHASE_ENDED_ON_MAP when `left` ended it.
MAP_PHASE_END run_map_phase(const MAP_PHASE &phase);

// Neither on the toolbar nor on the Done button at height done_y: a press here is meant
// for the map.
bool pointer_on_map(int done_y);

// (0, 0) to (screen_w - 2, screen_h - 2): the right button there is not a fast scroll at
// the right or bottom edge.
bool pointer_in_extension_area();

// Draws the Done button at height done_y (the view's redraw removes it) and answers
// whether it was clicked; a click redraws the view.
bool show_done_button(int done_y);

// The area tools of the tools menu: their Done button stands level with the tools panel.
enum { AREA_DONE_OFFSET = TOOLS_PANEL_OFFSET };

// Sets the status, slides the tools panel in over the freshly drawn view and shows the
// area tools' Done button. Called once the panel button was released, so no click is pending.
void enter_map_phase(const char *status);

// A full redraw, then the area tools' Done button; true when it was clicked.
bool redraw_with_done_button();
