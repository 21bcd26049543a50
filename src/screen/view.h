// Editor state shared by every screen and tool, one instance each for the whole run.
#pragma once
#include <allegro.h>

extern int screen_w, screen_h;

extern BITMAP *back_buffer;   // every full view is composed here, then copied to the screen
extern BITMAP *tile_strip;    // tile n at (16 n, 0)
extern BITMAP *info_strip;    // info mark n at (16 n, 0)
extern BITMAP *props_strip;   // graphical-properties mark n at (16 n, 0)
extern COLOR_MAP trans_table;
extern float weather_particles[64][2];  // fixed screen positions (x, y) of the weather preview

extern BITMAP *current_background;

extern int view_x, view_y;        // scroll offsets in map pixels, never negative
extern int toolbar_x, toolbar_y;  // top-left corner of the 60 x 200 toolbar
extern int cursor_col, cursor_row;
extern unsigned char button_latch;  // 0 released, 1 pressed in this pass, 2 still held
extern const char *status_text;

extern unsigned char edit_layer;  // 0 background, 1 foreground, 2 info, 3 graphical properties
extern int current_tile;
extern signed char brush_cols, brush_rows;  // 0 x 0 is the single-tile brush
extern int palette_scroll;                   // pixels, a multiple of 16

extern unsigned char show_grid;
extern unsigned char show_background, show_foreground;
extern unsigned char show_info_layer, show_props_layer;

enum { TILE_SIZE = 16, TOOLBAR_W = 60, TOOLBAR_H = 200 };

// The status line that says which layer is being edited.
const char *layer_status_text(int layer);
