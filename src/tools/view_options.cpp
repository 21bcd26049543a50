/*
 * Slides out a panel of switches for the layers the view shows, and toggles them until the close
 * row or Escape ends it. view_switch maps a row to its flag for both drawing and clicking. Row
 * numbers double as layer numbers, so the panel's rows and the layers must keep the same order.
 */
#include "tools/view_options.h"

#include "art/artwork.h"
#include "art/layout.h"
#include "map/map_data.h"
#include "platform/input.h"
#include "screen/hit_tests.h"
#include "screen/panels.h"
#include "screen/pointer_hidden.h"
#include "screen/press.h"
#include "screen/renderer.h"
#include "screen/toolbar.h"
#include "screen/view.h"

enum { PANEL_OFFSET = toolbar_button_offset(VIEW_BUTTON), SLIDE_DELAY_MS = 5 };

unsigned char *view_switch(int row) {
  static unsigned char *const switches[LAYER_COUNT] = {&show_background, &show_foreground, &show_info_layer,
                                                       &show_props_layer};
  return switches[row];
}

void click_view_switch(int row) {
  // The other overlay goes off before the clicked one flips: with props shown, a click on info
  // leaves props 0 and info 1.
  if (row == LAYER_INFO) show_props_layer = 0;
  if (row == LAYER_PROPS) show_info_layer = 0;
  unsigned char &flag = *view_switch(row);
  flag = flag == 1 ? 0 : 1;
}

void draw_view_panel(BITMAP *target, int x, int y, bool close_pressed) {
  for (int row = 0; row <= VIEW_CLOSE_ROW; row++) {
    bool on = row == VIEW_CLOSE_ROW ? close_pressed : *view_switch(row) != 0;
    // Both artworks hold the rows at the same heights, so the state only chooses the bitmap.
    blit(art_bitmap(on ? ART_VIEW_ON : ART_VIEW_OFF), target, 0, BUTTON_H * row, x, y + BUTTON_H * row, VIEW_PANEL_W,
         BUTTON_H);
  }
}

int view_row_under_pointer(int px, int py) {
  for (int row = 0; row <= VIEW_CLOSE_ROW; row++)
    if (pointer_in(px, py + BUTTON_H * row, px + VIEW_PANEL_W, py + BUTTON_H * row + BUTTON_H)) return row;
  return -1;
}

namespace {

PRESSABLE close_button(int px, int py) {
  const int row = VIEW_CLOSE_ROW, y = py + BUTTON_H * row;
  return {px,
          y,
          VIEW_PANEL_W,
          BUTTON_H,
          px + VIEW_PANEL_W,
          y + BUTTON_H,
          art_bitmap(ART_VIEW_OFF),
          0,
          BUTTON_H * row,
          art_bitmap(ART_VIEW_ON),
          0,
          BUTTON_H * row};
}

// A new panel bitmap showing the current switches; the caller destroys it.
BITMAP *new_view_panel() {
  BITMAP *panel = create_bitmap(VIEW_PANEL_W, VIEW_PANEL_H);
  draw_view_panel(panel, 0, 0, false);
  return panel;
}

}  // namespace

TOOL_RESULT view_options() {
  if (!press_toolbar_button(VIEW_BUTTON)) return TOOL_RESULT::NOTHING;
  BITMAP *panel = new_view_panel();
  int px = slide_panel_out(panel, PANEL_OFFSET, SLIDE_DELAY_MS);
  destroy_bitmap(panel);
  int py = toolbar_y + PANEL_OFFSET;

  // A switch acts once per press.
  for (;;) {
    int row = wait_for_button_press(view_row_under_pointer, px, py, ESCAPE_ANSWERED);
    // Escape is tested apart so that its code is never used as a row index.
    if (row != ESCAPE_PRESSED && row < VIEW_CLOSE_ROW) {
      click_view_switch(row);
      redraw_view();
      // The panel is put back after the view is redrawn, with the pointer hidden until this pass
      // of the loop ends.
      POINTER_HIDDEN hidden;
      draw_view_panel(screen, px, py, false);
      continue;
    }
    // Closes wherever the button is let go, and on Escape as if it were pressed: the panel
    // slides in over the pressed picture.
    press_button(close_button(px, py), {.counts = PRESS_ANYWHERE});
    // Built afresh, since the first bitmap is gone and the switches may have changed.
    panel = new_view_panel();
    slide_panel_in(panel, PANEL_OFFSET, SLIDE_DELAY_MS);
    destroy_bitmap(panel);
    return TOOL_RESULT::REDRAW;
  }
}
