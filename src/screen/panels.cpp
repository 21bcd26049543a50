#include "screen/panels.h"

#include "platform/input.h"
#include "screen/hit_tests.h"
#include "art/artwork.h"
#include "screen/view.h"

void blit_to_screen(BITMAP *source, int source_x, int source_y, int x, int y, int w, int h) {
  show_mouse(nullptr);
  blit(source, screen, source_x, source_y, x, y, w, h);
  show_mouse(screen);
}

void draw_pressable(const PRESSABLE &button, bool pressed) {
  if (pressed)
    blit_to_screen(button.pressed, button.pressed_x, button.pressed_y, button.x, button.y, button.w, button.h);
  else
    blit_to_screen(button.normal, button.normal_x, button.normal_y, button.x, button.y, button.w, button.h);
}

unsigned char track_press(const PRESSABLE &button) {
  draw_pressable(button, true);
  unsigned char on = 255;
  while (mouse_b & 1) {
    unsigned char now = pointer_in(button.x, button.y, button.hit_x2, button.hit_y2);
    if (now != on) {
      on = now;
      draw_pressable(button, on != 0);
    }
    poll_input();
  }
  draw_pressable(button, false);
  return on;
}

unsigned char press_toolbar_button(int k) {
  int x = toolbar_x + 4, y = toolbar_y + 4 + 16 * k;
  PRESSABLE button = {x, y, 52, 16, x + 51, y + 15, art_bitmap(ART_TOOLBAR), 4, 4 + 16 * k,
                      art_bitmap(ART_TOOLBAR_PRESSED), 0, 16 * k};
  return track_press(button);
}

static bool panel_opens_left(BITMAP *panel) { return toolbar_x > screen_w - panel->w - TOOLBAR_W; }

int panel_left_edge(BITMAP *panel) { return panel_opens_left(panel) ? toolbar_x - panel->w : toolbar_x + TOOLBAR_W; }

static void draw_panel_frame(BITMAP *panel, int k, int y) {
  if (panel_opens_left(panel))
    blit(panel, screen, 0, 0, toolbar_x - k, y, k, panel->h);
  else
    blit(panel, screen, panel->w - k, 0, toolbar_x + TOOLBAR_W, y, k, panel->h);
}

int slide_panel_out(BITMAP *panel, int y_offset, int delay_ms) {
  int y = toolbar_y + y_offset;
  for (int k = 0; k <= panel->w; k++) {
    show_mouse(nullptr);
    draw_panel_frame(panel, k, y);
    show_mouse(screen);
    rest(delay_ms);
  }
  return panel_left_edge(panel);
}

void slide_panel_in(BITMAP *panel, int y_offset, int delay_ms) {
  int y = toolbar_y + y_offset;
  int x = panel_left_edge(panel);
  for (int k = panel->w; k >= 0; k--) {
    show_mouse(nullptr);
    blit(back_buffer, screen, x, y, x, y, panel->w, panel->h);
    draw_panel_frame(panel, k, y);
    show_mouse(screen);
    rest(delay_ms);
  }
}

void draw_selection_box(unsigned char col, unsigned char row, unsigned char cols, unsigned char rows) {
  int x = 16 * col - view_x, y = 16 * row - view_y;
  show_mouse(nullptr);
  rect(screen, x, y, x + 16 * cols - 1, y + 16 * rows - 1, 255);
  show_mouse(screen);
}
