#include "screen/view.h"

int screen_w, screen_h;

BITMAP *back_buffer;
BITMAP *tile_strip;
BITMAP *info_strip;
BITMAP *props_strip;
COLOR_MAP trans_table;
float weather_particles[64][2];

BITMAP *current_background;

int view_x, view_y;
int toolbar_x, toolbar_y;
int cursor_col = -1, cursor_row = -1;
unsigned char button_latch;
const char *status_text = "Editing Background Layer. . .";

unsigned char edit_layer;
int current_tile;
signed char brush_cols, brush_rows;
int palette_scroll;

unsigned char show_grid;
unsigned char show_background = 1, show_foreground = 1;
unsigned char show_info_layer, show_props_layer;

const char *layer_status_text(int layer) {
  static const char *const texts[4] = {
      "Editing Background Layer. . .",
      "Editing Foreground Layer. . .",
      "Editing Info Layer. . .",
      "Editing Graphical Properties Layer. . .",
  };
  return texts[layer & 3];
}
