// Steps shared by the tools of the tools menu that work on the map until their Done
// button beside the toolbar is clicked (copy and paste, the layer conversions).
#pragma once

#include "screen/hit_tests.h"

// The Done button stands level with toolbar button 3, which opened the tools menu.
int map_phase_done_y();

// Neither on the toolbar nor on the Done button: a press here is meant for the map.
bool pointer_on_map();

// (0, 0) to (screen_w - 2, screen_h - 2): the right button there is not a fast scroll at
// the right or bottom edge.
bool pointer_in_extension_area();

// Sets the status, slides the tools panel in over the freshly drawn view and shows the
// Done button. Called once the panel button was released, so no click is pending.
void enter_map_phase(const char *status);

// Draws the Done button (the view's redraw removes it) and answers whether it was clicked.
bool show_done_button();

// A full redraw, then the Done button; true when it was clicked.
bool redraw_with_done_button();

// How a phase redraws the view with its Done button; true when Done was clicked.
using phase_redraw = bool (*)();

// The passes of a phase until Done: `left` acts while the left button is held on the map,
// `right` (when given) while the right button is held on the map inside the extension
// area, each followed by `redraw`, as is every scroll. When `cursor_follows`, cursor_col and
// cursor_row stay on the pointer's cell and the view is redrawn when that cell changes.
void run_map_phase(void (*left)(), void (*right)(), phase_redraw redraw, bool cursor_follows);
