// The one press behaviour every button shares: a latch so a press acts once, and what a
// press on a button drawn from artwork shows and decides.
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

// When a press counts, from the call on (the left button held at first):
//
//   counts            while held              at the release   result
//   PRESS_TRACKED     pressed while the       normal           255 when the pointer was last
//                     pointer is on it,                        seen on it while held (a press
//                     normal while off                         released before the first look
//                     (drawn when it flips)                    is on it)
//   PRESS_ON_RELEASE  pressed                 normal           255 when the pointer is on it
//                                                              after the release
//   PRESS_ANYWHERE    pressed                 stays pressed    255 wherever it is released
//   PRESS_REPEATS     `on_press` runs, the button shows pressed for 10 ms and normal again,
//                     and 255 comes back at once with the button still held: each pass of
//                     the caller's loop repeats it
enum PRESS_COUNTS { PRESS_TRACKED, PRESS_ON_RELEASE, PRESS_ANYWHERE, PRESS_REPEATS };

struct PRESS_OPTIONS {
  PRESS_COUNTS counts = PRESS_TRACKED;
  // For a button tested every pass: unless the left button is down on it now, nothing is
  // drawn, no pass is taken and the result is 0. Without it the caller found the press.
  bool tested_every_pass = false;
  void (*on_press)() = nullptr;  // PRESS_REPEATS: what the press does, before it shows
};

// The press on `button` as `options` say; 255 when it counts, else 0.
unsigned char press_button(const PRESSABLE &button, const PRESS_OPTIONS &options = {});

// Pressed inside the rectangle in design coordinates and released inside; waits for the
// release. 0 at once without a press inside.
unsigned char clicked_in_design(int x1, int y1, int x2, int y2);

// Steps a press latch (0 released, 1 went down in this pass, 2 still held) for this pass;
// true only in the first pass of a left press, so a press acts once.
bool left_press_began(unsigned char &latch);

// A key's press latch: a press acts once however long the key is held.
struct KEY_LATCH {
  int scancode;
  bool held;  // down when last looked at
};

// A latch on `scancode` that takes the key as it is now: a key already down counts only
// once it is pressed again.
KEY_LATCH key_latch(int scancode);

// True only in the first pass of a press of the latch's key: the one place a key press is
// read as such.
bool key_press_began(KEY_LATCH &latch);

// What a wait for a panel's buttons does with Escape.
enum ESCAPE_IN_WAIT { ESCAPE_IGNORED, ESCAPE_ANSWERED };
enum { ESCAPE_PRESSED = -2 };

// Input passes until the first pass of a left press that lands on a button of the panel
// at (x, y); `button_under_pointer` says which one, or -1. Returns that button, or, with
// ESCAPE_ANSWERED, ESCAPE_PRESSED in the first pass of an Escape press (one already down
// at the call counts once it is pressed again), once the mouse buttons are let go.
int wait_for_button_press(unsigned char &latch, int (*button_under_pointer)(int x, int y), int x, int y,
                          ESCAPE_IN_WAIT escape = ESCAPE_IGNORED);

// Copies a w x h area of `source` to the screen with the pointer hidden.
void blit_to_screen(BITMAP *source, int source_x, int source_y, int x, int y, int w, int h);
