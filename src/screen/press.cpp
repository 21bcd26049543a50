/*
 * Draws buttons, follows a press until the left button is let go and decides whether it counts.
 * The caller either has taken the press already or asks for a test on every pass, which returns at
 * once when there is none. Panels wait in a loop of their own that yields a button number or
 * Escape.
 */
#include "screen/press.h"

#include "platform/input.h"
#include "screen/hit_tests.h"
#include "screen/loop_runner.h"
#include "screen/pointer_hidden.h"

void blit_to_screen(BITMAP *source, int source_x, int source_y, int x, int y, int w, int h) {
  POINTER_HIDDEN hidden;
  blit(source, screen, source_x, source_y, x, y, w, h);
}

// Only the normal picture is tested for null, so a button that has one needs a pressed one too.
void draw_pressable(const PRESSABLE &button, bool pressed) {
  if (!button.normal) return;
  if (pressed)
    blit_to_screen(button.pressed, button.pressed_x, button.pressed_y, button.x, button.y, button.w, button.h);
  else
    blit_to_screen(button.normal, button.normal_x, button.normal_y, button.x, button.y, button.w, button.h);
}

bool pointer_on(const PRESSABLE &button) { return pointer_in(button.x, button.y, button.hit_x2, button.hit_y2); }

namespace {

bool track(const PRESSABLE &button) {
  draw_pressable(button, true);
  bool on = true;
  wait_until([&] {
    // The release is checked before the pointer, so the result is where the pointer was last seen
    // while held.
    if (!button_held(LEFT)) return true;
    const bool now = pointer_on(button);
    // Redrawn only when the pointer crosses the edge, not on every pass.
    if (now != on) {
      on = now;
      draw_pressable(button, on);
    }
    return false;
  });
  draw_pressable(button, false);
  return on;
}

bool held_until_release(const PRESSABLE &button, PRESS_COUNTS counts) {
  draw_pressable(button, true);
  wait_for_left_release();
  // Returns before the normal picture is drawn, so the button stays pressed on the screen.
  if (counts == PRESS_ANYWHERE) return true;
  draw_pressable(button, false);
  return pointer_on(button);
}

}  // namespace

bool press_button(const PRESSABLE &button, const PRESS_OPTIONS &options) {
  if (options.tested_every_pass) {
    if (!button_held(LEFT) || !pointer_on(button)) return false;
    // Taken here so that the same press is not answered again by a later test.
    take_button_press(LEFT);
  }
  if (options.counts == PRESS_TRACKED) return track(button);
  return held_until_release(button, options.counts);
}

bool clicked_in_design(int x1, int y1, int x2, int y2) {
  const PRESSABLE area = {design_x(x1), design_y(y1), 0, 0, design_x(x2), design_y(y2), nullptr, 0, 0, nullptr, 0, 0};
  return press_button(area, {.counts = PRESS_ON_RELEASE, .tested_every_pass = true});
}

int wait_for_button_press(int (*button_under_pointer)(int x, int y), int x, int y, ESCAPE_IN_WAIT escape) {
  int pressed = -1;
  const LOOP_END end = run_loop_parts({.ends_on_escape = escape == ESCAPE_ANSWERED}, [&] {
    // The pointer is looked up only on a new press; -1 keeps the loop running.
    if (take_button_press(LEFT)) pressed = button_under_pointer(x, y);
    return LOOP_STEP{.ends = pressed >= 0};
  });
  return end == LOOP_END::BY_ESCAPE ? ESCAPE_PRESSED : pressed;
}
