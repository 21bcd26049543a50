// The tools panel (artwork 15) beside toolbar button 3: where it stands, its slides and the
// press on one of its buttons, as the tools menu and its area tools move and press it.
#pragma once

#include "screen/press.h"
#include "screen/toolbar.h"

enum { TOOLS_PANEL_OFFSET = toolbar_button_offset(TOOLS_BUTTON) };  // below toolbar_y

// Top edge of the tools panel, level with toolbar button 3; the area tools' Done button
// stands at the same height.
int tools_panel_top();

int slide_tools_panel_out();
void slide_tools_panel_in();

// The panel button whose top-left corner is on the screen at (x, y). Its hit rectangle
// reaches one pixel past its picture on both sides: buttons share their edge lines, which
// go to the button tested first.
PRESSABLE tools_panel_button(int x, int y);
bool pointer_on_tools_panel_button(int x, int y);

// Tracks a press on the panel button whose top-left corner is on the screen at (x, y).
// True when the press ended on the button.
bool press_panel_button(int x, int y);
