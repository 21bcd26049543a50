// The tools menu beside toolbar button 3 and the press-track-release of its buttons.
#pragma once

unsigned char tools_menu();

// Tracks a press on the panel button whose top-left corner is on the screen at (x, y).
// 255 when the press ended on the button.
unsigned char press_panel_button(int x, int y);

// The five area tools of the panel, in the panel's order: flood fill, patterned fill,
// copy and paste, background to foreground, foreground to background. Each takes the
// panel's top-left corner.
using panel_tool = unsigned char (*)(int panel_x, int panel_y);
extern panel_tool panel_tools[5];

// The tools panel (artwork 15) beside toolbar button 3, as the menu and its tools move it.
// Top edge of the tools panel, level with toolbar button 3; the area tools' Done button
// stands at the same height.
int tools_panel_top();

int slide_tools_panel_out();
void slide_tools_panel_in();
