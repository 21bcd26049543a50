// What the editor screen shows and from where: the mode's size, the buffer every view is
// composed in, the scroll of the map and of the palette, the cursor readout, the status
// line and the view switches. One instance each for the whole run.
#pragma once
#include <allegro.h>

extern int screen_w, screen_h;

extern BITMAP *back_buffer;             // every full view is composed here, then copied to the screen
extern float weather_particles[64][2];  // fixed screen positions (x, y) of the weather preview

extern int view_x, view_y;  // scroll offsets in map pixels, never negative
extern int palette_scroll;  // pixels, a multiple of 16
extern int cursor_col, cursor_row;
extern const char *status_text;

extern unsigned char show_grid;
extern unsigned char show_background, show_foreground;
extern unsigned char show_info_layer, show_props_layer;

// The view as the editor starts: the map's top-left corner and the palette's first row in
// view, no cell under the pointer yet, the background layer's status line, the grid off,
// the background and foreground shown without overlays, no scroll under way (no arrow
// held, the map not grabbed). The mode's size, back_buffer and the weather preview belong
// to the mode: set_video_mode sets them.
void reset_view();

// The status line that says which layer is being edited.
const char *layer_status_text(int layer);

// How far a notch of the wheel scrolls the view, in pixels: three cells.
enum { WHEEL_STEP = 48 };

// Scrolls at the screen edges, with the arrow keys, the wheel and the middle button, then
// keeps the view inside the map. An arrow's press moves the view one cell at once; held
// KEY_REPEAT_DELAY_MS it repeats, as the edges scroll, in steps paced in time: at most 60
// a second however often it is called, so a repeating arrow scrolls 960 pixels a second,
// an edge 120 (960 with the right button). Each notch of the wheel the pass showed (taken
// from take_wheel_notches) scrolls WHEEL_STEP up or down at once, left or right with
// Shift. While the middle button is held the map follows the pointer pixel for pixel, as
// far as the map's edges let it. Asks for the input passes the repeat and the pace need.
// Returns true when a step was taken, even one the map's edge undid.
bool scroll_view();

// The pointer on the screen's outermost row or column of pixels, where it scrolls the view
// (fast with the right button).
bool pointer_on_screen_edge();

// Keeps the view inside the map: never past its right or bottom edge, never negative.
void clamp_view();

// The cell grid the layer passes visit: map cell (col0 + i, row0 + j) at screen
// (16 i - x_off, 16 j - y_off) for i < cols, j < rows.
struct VISIBLE_GRID {
  int col0, row0, x_off, y_off, cols, rows;
};
VISIBLE_GRID visible_grid();
