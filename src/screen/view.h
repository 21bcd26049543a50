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
// the background and foreground shown without overlays, no scroll under way. The mode's
// size, back_buffer and the weather preview belong to the mode: set_video_mode sets them.
void reset_view();

// The status line that says which layer is being edited.
const char *layer_status_text(int layer);

// Scrolls at the screen edges and with the arrow keys, then keeps the view inside the
// map. The steps are paced in time: at most 60 a second however often it is called, so a
// held arrow scrolls 960 pixels a second, an edge 120 (960 with the right button). Returns
// 255 when a step was taken, even one the map's edge undid.
unsigned char scroll_view();

// Keeps the view inside the map: never past its right or bottom edge, never negative.
void clamp_view();

// The cell grid the layer passes visit: map cell (col0 + i, row0 + j) at screen
// (16 i - x_off, 16 j - y_off) for i < cols, j < rows.
struct VISIBLE_GRID {
  int col0, row0, x_off, y_off, cols, rows;
};
VISIBLE_GRID visible_grid();
