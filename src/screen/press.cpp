/*
 * Draws buttons on the screen, follows a press until it is decided, and turns a held button or key
 * into a single event. press_button hands the press to one of three helpers, which share
 * draw_pressable for the pictures. The waiting loops read pass_input and call poll_input to move
 * on to the next pass. Latches belong to the caller and are stepped once a pass: a second look in
 * the same pass would take a new press for a held one.
 */
#include "screen/press.h"

#include "platform/input.h"
#include "screen/hit_tests.h"
#include "screen/pointer_hidden.h"

// A held scroll button repeats at the pace of a held arrow key.
enum { REPEAT_SHOWN_MS = 10 };

void blit_to_screen(BITMAP *source, int source_x, int source_y, int x, int y, int w, int h) {
  POINTER_HIDDEN hidden;
  blit(source, screen, source_x, source_y, x, y, w, h);
}

void draw_pressable(const PRESSABLE &button, bool pressed) {
  // The normal picture alone decides, so a button that has one needs a pressed picture too.
  if (!button.normal) return;
  if (pressed)
    blit_to_screen(button.pressed, button.pressed_x, button.pressed_y, button.x, button.y, button.w, button.h);
  else
    blit_to_screen(button.normal, button.normal_x, button.normal_y, button.x, button.y, button.w, button.h);
}

namespace {

unsigned char pointer_on(const PRESSABLE &button) {
  return pointer_in(button.x, button.y, button.hit_x2, button.hit_y2);
}

unsigned char track(const PRESSABLE &button) {
  draw_pressable(button, true);
  // Matches the pressed picture just drawn, so the loop draws again only when the pointer crosses
  // the edge.
  unsigned char on = 255;
  while (pass_input.buttons & 1) {
    unsigned char now = pointer_on(button);
    if (now != on) {
      on = now;
      draw_pressable(button, on != 0);
    }
    // Without a new pass the button state would never change and the loop would not end.
    poll_input();
  }
  draw_pressable(button, false);
  return on;
}

unsigned char held_until_release(const PRESSABLE &button, PRESS_COUNTS counts) {
  draw_pressable(button, true);
  wait_for_left_release();
  if (counts == PRESS_ANYWHERE) return 255;
  draw_pressable(button, false);
  return pointer_on(button);
}

unsigned char repeat(const PRESSABLE &button, void (*on_press)()) {
  // Called without a null test, so PRESS_REPEATS needs on_press set.
  on_press();
  draw_pressable(button, true);
  rest(REPEAT_SHOWN_MS);
  draw_pressable(button, false);
  return 255;
}

}  // namespace

unsigned char press_button(const PRESSABLE &button, const PRESS_OPTIONS &options) {
  if (options.tested_every_pass && !pointer_down_in(button.x, button.y, button.hit_x2, button.hit_y2)) return 0;
  switch (options.counts) {
    case PRESS_TRACKED:
      return track(button);
    case PRESS_ON_RELEASE:
    case PRESS_ANYWHERE:
      return held_until_release(button, options.counts);
    case PRESS_REPEATS:
      return repeat(button, options.on_press);
  }
  return 0;
}

unsigned char clicked_in_design(int x1, int y1, int x2, int y2) {
  // Width and height stay 0 because nothing is drawn without pictures; only the far corner matters
  // to the hit test.
  const PRESSABLE area = {design_x(x1), design_y(y1), 0, 0, design_x(x2), design_y(y2), nullptr, 0, 0, nullptr, 0, 0};
  return press_button(area, {.counts = PRESS_ON_RELEASE, .tested_every_pass = true});
}

int wait_for_button_press(unsigned char &latch, int (*button_under_pointer)(int x, int y), int x, int y,
                          ESCAPE_IN_WAIT escape) {
  KEY_LATCH escape_latch = key_latch(KEY_ESC);
  for (;;) {
    poll_input();
    if (key_press_began(escape_latch) && escape == ESCAPE_ANSWERED) {
      // A button still held would go on to paint in the editor loop.
      wait_for_buttons_release();
      return ESCAPE_PRESSED;
    }
    // A press that misses the buttons still uses up the latch, so sliding onto one while holding
    // picks nothing until the next press.
    if (!left_press_began(latch)) continue;
    int button = button_under_pointer(x, y);
    if (button >= 0) return button;
  }
}

bool left_press_began(unsigned char &latch) {
  if (!(pass_input.buttons & 1)) {
    latch = 0;
    return false;
  }
  // Three passes with the button down leave the latch at 1, 2, 2 and return true, false, false.
  if (latch != 0) {
    latch = 2;
    return false;
  }
  latch = 1;
  return true;
}

KEY_LATCH key_latch(int scancode) { return {scancode, pass_input.keys[scancode]}; }

bool key_press_began(KEY_LATCH &latch) {
  const bool down = pass_input.keys[latch.scancode];
  const bool began = down && !latch.held;
  latch.held = down;
  return began;
}
