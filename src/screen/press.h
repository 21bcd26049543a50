// The one press behaviour every button shares: a latch so a press acts once, and the
// press-track-release of a button drawn from artwork.
#pragma once
#include <allegro.h>

// A button drawn from artwork: its w x h place on the screen at (x, y), the far corner of
// its inclusive hit rectangle, and where its normal and pressed pictures lie.
struct PRESSABLE {
  int x, y, w, h;
  int hit_x2, hit_y2;
  BITMAP *normal;
  int normal_x, normal_y;
  BITMAP *pressed;
  int pressed_x, pressed_y;
};

void draw_pressable(const PRESSABLE &button, bool pressed);

// The press-track-release every button shares: drawn pressed, then while the left button
// is held the picture follows the pointer on and off it (redrawn only on a change), and
// normal again at the release. 255 when the pointer was last seen on it while held; a
// press released before the first look counts as on it.
unsigned char track_press(const PRESSABLE &button);

// Steps a press latch (0 released, 1 went down in this pass, 2 still held) for this pass;
// true only in the first pass of a left press, so a press acts once.
bool left_press_began(unsigned char &latch);

// Input passes until the first pass of a left press that lands on a button of the panel
// at (x, y); `button_under_pointer` says which one, or -1. Returns that button.
int wait_for_button_press(unsigned char &latch, int (*button_under_pointer)(int x, int y), int x, int y);

// Copies a w x h area of `source` to the screen with the pointer hidden.
void blit_to_screen(BITMAP *source, int source_x, int source_y, int x, int y, int w, int h);
