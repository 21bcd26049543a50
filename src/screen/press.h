// The one press behaviour every button shares, and what a press on a button drawn from
// artwork shows and decides.
#pragma once
#include <allegro.h>

// A button drawn from artwork: its w x h place on the screen at (x, y), the far corner of
// its inclusive hit rectangle, and where its normal and pressed pictures lie. A button
// without pictures (both null) is only hit-tested.
struct PRESSABLE {
  int x, y, w, h;
  int hit_x2, hit_y2;
  BITMAP *normal;
  int normal_x, normal_y;
  BITMAP *pressed;
  int pressed_x, pressed_y;
};

void draw_pressable(const PRESSABLE &button, bool pressed);

// The pointer on the button's hit rectangle.
bool pointer_on(const PRESSABLE &button);

// When a press counts, from the call on (the left button held at first):
//
//   counts            while held              at the release   result
//   PRESS_TRACKED     pressed while the       normal           true when the pointer was last
//                     pointer is on it,                        seen on it while held (a press
//                     normal while off                         released before the first look
//                     (drawn when it flips)                    is on it)
//   PRESS_ON_RELEASE  pressed                 normal           true when the pointer is on it
//                                                              after the release
//   PRESS_ANYWHERE    pressed                 stays pressed    true wherever it is released
enum PRESS_COUNTS { PRESS_TRACKED, PRESS_ON_RELEASE, PRESS_ANYWHERE };

struct PRESS_OPTIONS {
  PRESS_COUNTS counts = PRESS_TRACKED;
  // For a button tested every pass: unless the left button is down on it now, nothing is
  // drawn, no pass is taken and the result is false; the press is taken. Without it the
  // caller took the press.
  bool tested_every_pass = false;
};

// The press on `button` as `options` say; true when it counts.
bool press_button(const PRESSABLE &button, const PRESS_OPTIONS &options = {});

// Pressed inside the rectangle in design coordinates and released inside; waits for the
// release. False at once without a press inside.
bool clicked_in_design(int x1, int y1, int x2, int y2);

// What a wait for a panel's buttons does with Escape.
enum ESCAPE_IN_WAIT { ESCAPE_IGNORED, ESCAPE_ANSWERED };
enum { ESCAPE_PRESSED = -2 };

// Input passes until a left press lands on a button of the panel at (x, y);
// `button_under_pointer` says which one, or -1 (a press off the buttons is taken, and one
// that slides onto a button does nothing). Returns that button, or, with ESCAPE_ANSWERED,
// ESCAPE_PRESSED once Escape is pressed and the mouse buttons are let go.
int wait_for_button_press(int (*button_under_pointer)(int x, int y), int x, int y,
                          ESCAPE_IN_WAIT escape = ESCAPE_IGNORED);

// Copies a w x h area of `source` to the screen with the pointer hidden.
void blit_to_screen(BITMAP *source, int source_x, int source_y, int x, int y, int w, int h);
