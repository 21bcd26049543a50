/*
 * Places the panel at a fixed offset below toolbar_y, so it follows the toolbar, and builds each
 * button's press from its screen corner.
 */
#include "screen/tools_panel.h"

#include "art/artwork.h"
#include "screen/hit_tests.h"
#include "screen/panels.h"
#include "screen/toolbar.h"

enum { SLIDE_DELAY_MS = 2 };

int tools_panel_top() { return toolbar_y + TOOLS_PANEL_OFFSET; }

int slide_tools_panel_out() { return slide_panel_out(art_bitmap(ART_TOOLS), TOOLS_PANEL_OFFSET, SLIDE_DELAY_MS); }

void slide_tools_panel_in() { slide_panel_in(art_bitmap(ART_TOOLS), TOOLS_PANEL_OFFSET, SLIDE_DELAY_MS); }

PRESSABLE tools_panel_button(int x, int y) {
  // Turns the screen corner into an offset inside the panel; both pictures are read at that same
  // offset, so their buttons must lie in the same places.
  int source_x = x - panel_left_edge(art_bitmap(ART_TOOLS)), source_y = y - tools_panel_top();
  return {x,
          y,
          BUTTON_W,
          BUTTON_H,
          x + BUTTON_W,
          y + BUTTON_H,
          art_bitmap(ART_TOOLS),
          source_x,
          source_y,
          art_bitmap(ART_TOOLS_PRESSED),
          source_x,
          source_y};
}

bool pointer_on_tools_panel_button(int x, int y) { return pointer_in(x, y, x + BUTTON_W, y + BUTTON_H); }

bool press_panel_button(int x, int y) { return press_button(tools_panel_button(x, y)); }
