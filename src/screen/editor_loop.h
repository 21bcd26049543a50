// The editor screen: the loop, the toolbar dispatch, scrolling, the grid switch and the
// Done button of the modal tools.
#pragma once

// Runs until Quit is confirmed. `map_at_start`, when given, is loaded as Load does once the
// screen is up (a refused file leaves the empty map).
void editor_loop(const char *map_at_start = nullptr);

// One pass of the loop. Returns 1 when Quit was confirmed, else 0.
unsigned char toolbar_dispatch();

// Scrolls at the screen edges and with the arrow keys, then keeps the view inside the
// map. Returns 255 when any scrolling input was active.
unsigned char scroll_view();

unsigned char grid_tool();

// mode 0 draws the button first; mode 1 only tests it. Returns 255 once it was clicked.
unsigned char done_button(unsigned char mode, int y);

// Left edge of the Done button beside the toolbar.
int done_button_x();

// The Done button's hit rectangle at height y (one pixel larger than its image).
unsigned char pointer_on_done_button(int y);

// Moves the toolbar with the pointer while the left button is held, the pointer's offset
// from its corner fixed; `redraw` runs at every step.
void drag_toolbar(void (*redraw)());

// Toolbar button k's tool; a null entry is a button whose tool is not there yet.
using toolbar_tool = unsigned char (*)();
extern toolbar_tool toolbar_tools[11];
