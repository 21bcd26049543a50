// Scripted steps shared by the tool tests.
#pragma once
#include <allegro.h>

#include <initializer_list>
#include <vector>

// The state in which the editor loop calls a toolbar tool: the left button down on
// button k; the next pass releases it there.
void start_on_toolbar_button(int k);

// How many dialogs of the kind ("alert" or "file") were asked since the last reset.
int dialogs_of_kind(const char *kind);

// A left click at (x, y): held for `held` passes, then released on the spot.
void click_at(int x, int y, int held = 1);

// Escape down for one pass, with the pointer at (300, 300) and no button held.
void press_escape();

// Passes of the editor loop (the input pass, then toolbar_dispatch) until the script is
// used up.
void run_editor_passes();

// The keys held for `passes` passes of the editor loop with the pointer at (300, 300) over
// the map, then let go for a pass.
void press_keys(std::initializer_list<int> keys, int passes = 1);

// True when the w x h area of the screen at (x, y) shows `source` from (sx, sy).
bool screen_shows(BITMAP *source, int sx, int sy, int x, int y, int w, int h);

// The press with which the tools menu calls one of its tools: the left button down on the
// tools panel's button at (bx, by) within the panel; the next pass releases it there.
void start_on_panel_button(int bx, int by);

// True when the toolbar's X/Y readout on the screen shows `col` and `row` (up to three
// digits each).
bool readout_shows(int col, int row);

// Where the tools panel stands beside the toolbar: its top-left corner on the screen.
int tools_panel_x();
int tools_panel_y();

// The editor state as each input pass found it, before the pass applied its input: what a
// tool showed while it waited.
struct SEEN_PASS {
  const char *status;
  signed char brush_cols, brush_rows;
  unsigned char show_info_layer;
  int cursor_col, cursor_row;
  bool readout_shows_cursor;       // the toolbar's X/Y readout on the screen shows those two
  bool done_button_at_tools_menu;  // the Done button's image level with toolbar button 3
};
extern std::vector<SEEN_PASS> passes_seen;

// Starts recording passes_seen afresh; stop before the test ends.
void watch_passes();
void stop_watching_passes();
