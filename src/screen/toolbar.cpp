/*
 * Holds the panel's top-left corner in toolbar_x and toolbar_y and derives every button place, hit
 * test and press from it at the moment of the call, so moving the corner moves them all, the Done
 * button's left edge included. Pointer tests read pass_input, the state of the current loop pass.
 * Presses are described as PRESSABLE records and tracked by press_button.
 */
#include "screen/toolbar.h"

#include <allegro.h>

#include "art/artwork.h"
#include "platform/input.h"
#include "screen/hit_tests.h"
#include "screen/loop_runner.h"
#include "screen/press.h"
#include "screen/view.h"

int toolbar_x, toolbar_y;

void reset_toolbar() {
  toolbar_x = screen_w - TOOLBAR_W;
  toolbar_y = 0;
}

int toolbar_button_x() { return toolbar_x + TOOLBAR_BUTTON_INSET; }
int toolbar_button_y(int k) { return toolbar_y + toolbar_button_offset(k); }

static bool pointer_on_toolbar_button(int k) {
  int x = toolbar_button_x(), y = toolbar_button_y(k);
  return pointer_in(x, y, x + BUTTON_W - 1, y + BUTTON_H - 1);
}

int toolbar_button_under_pointer() {
  for (int k = 0; k < TOOLBAR_BUTTONS; k++)
    if (pointer_on_toolbar_button(k)) return k;
  return -1;
}

bool on_toolbar(int x, int y) {
  return point_in(x, y, toolbar_x, toolbar_y, toolbar_x + TOOLBAR_W, toolbar_y + TOOLBAR_H);
}

bool pointer_on_toolbar() { return on_toolbar(pass_input.x, pass_input.y); }

bool pointer_on_toolbar_border() {
  int x = toolbar_button_x(), y = toolbar_button_y(0);
  // Offset TOOLBAR_BUTTONS is one past the last button, so the column is tested as one rectangle
  // ending a pixel above it.
  bool on_buttons = pointer_in(x, y, x + BUTTON_W - 1, toolbar_button_y(TOOLBAR_BUTTONS) - 1);
  return pointer_on_toolbar() && !on_buttons;
}

void clamp_toolbar() {
  if (toolbar_x < 0) toolbar_x = 0;
  if (toolbar_y < 0) toolbar_y = 0;
  // These run last, so on a screen smaller than the panel the right and bottom edges win and the
  // corner goes negative.
  if (toolbar_x > screen_w - TOOLBAR_W) toolbar_x = screen_w - TOOLBAR_W;
  if (toolbar_y > screen_h - TOOLBAR_H) toolbar_y = screen_h - TOOLBAR_H;
}

bool press_toolbar_button(int k) {
  int x = toolbar_button_x(), y = toolbar_button_y(k);
  // The normal picture is cut from the panel art at the button's own offset; pressed pictures are
  // stacked from the top, so button 3 starts at row 3 * BUTTON_H.
  PRESSABLE button = {x,
                      y,
                      BUTTON_W,
                      BUTTON_H,
                      x + BUTTON_W - 1,
                      y + BUTTON_H - 1,
                      art_bitmap(ART_TOOLBAR),
                      x - toolbar_x,
                      y - toolbar_y,
                      art_bitmap(ART_TOOLBAR_PRESSED),
                      0,
                      BUTTON_H * k};
  return press_button(button);
}

void drag_toolbar(const std::function<void()> &redraw) {
  // Taken once, before the loop: a panel gripped 5 pixels in goes to x 295 when the pointer
  // reaches 300. Clamping leaves the grip unchanged.
  const int dx = pass_input.x - toolbar_x, dy = pass_input.y - toolbar_y;
  run_loop_parts(
      {.looks_at_once = true, .passes_presses_on = true},
      [&] {
        if (!button_held(LEFT)) return LOOP_STEP{.ends = true};
        toolbar_x = pass_input.x - dx;
        toolbar_y = pass_input.y - dy;
        clamp_toolbar();
        return LOOP_STEP{.changed = true};
      },
      redraw);
}

int done_button_x() {
  return toolbar_x <= screen_w - TOOLBAR_W - BUTTON_W ? toolbar_x + TOOLBAR_W : toolbar_x - BUTTON_W;
}

static PRESSABLE done_button(int y) {
  int x = done_button_x();
  return {
      x, y, BUTTON_W, BUTTON_H, x + BUTTON_W, y + BUTTON_H, art_bitmap(ART_DONE), 0, 0, art_bitmap(ART_DONE_PRESSED),
      0, 0};
}

bool on_done_button(int y, int point_x, int point_y) {
  PRESSABLE button = done_button(y);
  return point_in(point_x, point_y, button.x, button.y, button.hit_x2, button.hit_y2);
}

bool pointer_on_done_button(int y) { return on_done_button(y, pass_input.x, pass_input.y); }

void draw_done_button(int y) { draw_pressable(done_button(y), false); }

bool done_clicked(int y) {
  return press_button(done_button(y), {.counts = PRESS_ON_RELEASE, .tested_every_pass = true});
}
