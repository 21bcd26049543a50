#include "screen/press.h"

#include "platform/input.h"
#include "screen/hit_tests.h"
#include "screen/pointer_hidden.h"

void blit_to_screen(BITMAP *source, int source_x, int source_y, int x, int y, int w, int h) {
  POINTER_HIDDEN hidden;
  blit(source, screen, source_x, source_y, x, y, w, h);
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

int wait_for_button_press(unsigned char &latch, int (*button_under_pointer)(int x, int y), int x, int y) {
  for (;;) {
    poll_input();
    if (!left_press_began(latch)) continue;
    int button = button_under_pointer(x, y);
    if (button >= 0) return button;
  }
}

bool left_press_began(unsigned char &latch) {
  if (!(mouse_b & 1)) {
    latch = 0;
    return false;
  }
  if (latch != 0) {
    latch = 2;
    return false;
  }
  latch = 1;
  return true;
}
