/*
 * Slides panels out from the toolbar's edge and back, drawing straight to the screen. The side is
 * worked out from toolbar_x at each call, so the toolbar must stay put between sliding out and in.
 * Sliding in restores the uncovered part from back_buffer, which must still hold the view.
 */
#include "screen/panels.h"

#include "art/colours.h"
#include "art/layout.h"
#include "map/map_data.h"
#include "platform/input.h"
#include "screen/pointer_hidden.h"
#include "screen/toolbar.h"
#include "screen/view.h"

// The right side is preferred; left is taken only when the panel would pass the screen's right
// edge.
static bool panel_opens_left(BITMAP *panel) { return toolbar_x > screen_w - panel->w - TOOLBAR_W; }

int panel_left_edge(BITMAP *panel) { return panel_opens_left(panel) ? toolbar_x - panel->w : toolbar_x + TOOLBAR_W; }

// Shows the k columns of the panel farthest from the toolbar's far side of travel, so it seems to
// come out from beneath: k = 0 draws nothing, k = panel->w all of it.
static void draw_panel_frame(BITMAP *panel, int k, int y) {
  if (panel_opens_left(panel))
    blit(panel, screen, 0, 0, toolbar_x - k, y, k, panel->h);
  else
    blit(panel, screen, panel->w - k, 0, toolbar_x + TOOLBAR_W, y, k, panel->h);
}

int slide_panel_out(BITMAP *panel, int y_offset, int delay_ms) {
  int y = toolbar_y + y_offset;
  for (int k = 0; k <= panel->w; k++) {
    {
      POINTER_HIDDEN hidden;
      draw_panel_frame(panel, k, y);
    }
    rest(delay_ms);
  }
  // A press made while the panel was coming out was meant for what was there before.
  drop_queued_input();
  return panel_left_edge(panel);
}

void slide_panel_in(BITMAP *panel, int y_offset, int delay_ms) {
  int y = toolbar_y + y_offset;
  int x = panel_left_edge(panel);
  for (int k = panel->w; k >= 0; k--) {
    {
      POINTER_HIDDEN hidden;
      blit(back_buffer, screen, x, y, x, y, panel->w, panel->h);
      draw_panel_frame(panel, k, y);
    }
    rest(delay_ms);
  }
}

int centred_sheet_left(int width) { return width / 2 - SHEET_W / 2; }

int centred_sheet_top(int height) { return height / 2 - SHEET_H / 2 - 2; }

void draw_selection_box(int col, int row, int cols, int rows) {
  int x = TILE_SIZE * col - view_x, y = TILE_SIZE * row - view_y;
  POINTER_HIDDEN hidden;
  // The corners are inclusive, hence the - 1: two 16-pixel cells from x = 8 end at 39.
  rect(screen, x, y, x + TILE_SIZE * cols - 1, y + TILE_SIZE * rows - 1, COL_FRAME);
}
