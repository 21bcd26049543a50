// The toolbar: a panel of eleven buttons over a border (art/layout.h), its place on the
// screen, the press on a button, the drag by the border, and the Done button the modal
// tools show beside it.
#pragma once

#include <functional>

#include "art/layout.h"

// The buttons, top to bottom.
enum {
  LAYER_BUTTON,
  PALETTE_BUTTON,
  GRID_BUTTON,
  TOOLS_BUTTON,
  MAP_SIZE_BUTTON,
  SPRITES_BUTTON,
  NEW_BUTTON,
  VIEW_BUTTON,
  LOAD_BUTTON,
  SAVE_BUTTON,
  QUIT_BUTTON
};

extern int toolbar_x, toolbar_y;  // top-left corner of the panel

// The toolbar as the editor starts: in the screen's top right corner (the mode must be
// set).
void reset_toolbar();

// What a toolbar tool returns to the editor loop, and an area tool to the tools menu.
enum class TOOL_RESULT {
  NOTHING,  // nothing to redraw (an area tool: the panel is still out)
  REDRAW,   // the view is to be scroll-clamped and redrawn
  QUIT      // Quit was confirmed: the editor loop ends
};

// Button k's top-left corner (k = 0 to 10).
int toolbar_button_x();
int toolbar_button_y(int k);

// The first toolbar button under the pointer, or -1.
int toolbar_button_under_pointer();

// The screen point (x, y), or the pointer, over the toolbar panel.
bool on_toolbar(int x, int y);
bool pointer_on_toolbar();

// The pointer over the toolbar's border, outside its column of buttons: where a press drags it.
bool pointer_on_toolbar_border();

// Keeps the toolbar inside the screen.
void clamp_toolbar();

// Tracks a press on toolbar button k (0..10) until release. True: the tool is to act.
bool press_toolbar_button(int k);

// Moves the toolbar with the pointer while the left button is held, the pointer's offset
// from its corner fixed; `redraw` runs at every step.
void drag_toolbar(const std::function<void()> &redraw);

// Left edge of the Done button: right of the toolbar, or left of it when there is no room.
int done_button_x();

// The Done button's hit rectangle at height y (one pixel larger than its image): the
// screen point (x, y), or the pointer, on it.
bool on_done_button(int y, int point_x, int point_y);
bool pointer_on_done_button(int y);

// Draws the Done button at height y on the screen.
void draw_done_button(int y);

// A left press on the Done button at height y: shown pressed until the release, then
// normal again. True when the release was on it, false when there was no press or it slid
// off.
bool done_clicked(int y);
