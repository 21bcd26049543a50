// The press-track-release of toolbar buttons, the panels that slide out beside the
// toolbar, and the frame drawn round a block of cells.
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

// Tracks a press on toolbar button k (0..10) until release. 255: the tool is to act.
unsigned char press_toolbar_button(int k);

// Slides `panel` out beside the toolbar, its top at toolbar_y + y_offset, resting
// delay_ms per frame. Returns the panel's final left edge on the screen.
int slide_panel_out(BITMAP *panel, int y_offset, int delay_ms);
void slide_panel_in(BITMAP *panel, int y_offset, int delay_ms);

// Where a panel of this width stands beside the toolbar: its left edge on the screen.
int panel_left_edge(BITMAP *panel);

// A colour-255 frame round cols x rows cells from map cell (col, row), on the screen only.
void draw_selection_box(unsigned char col, unsigned char row, unsigned char cols, unsigned char rows);

// Copies a w x h area of `source` to the screen with the pointer hidden.
void blit_to_screen(BITMAP *source, int source_x, int source_y, int x, int y, int w, int h);
