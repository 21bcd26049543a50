#include "screen/view.h"

#include "map/map_data.h"

int screen_w, screen_h;

BITMAP *back_buffer;
float weather_particles[64][2];

int view_x, view_y;
int palette_scroll;
int cursor_col = -1, cursor_row = -1;
const char *status_text = "Editing Background Layer. . .";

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

unsigned char scroll_view() {
  unsigned char moved = 0;
  int edge_step = (mouse_b & 2) ? 16 : 2;
  if (mouse_x == 0) view_x -= edge_step, moved = 255;
  if (key[KEY_LEFT]) view_x -= 16, moved = 255;
  if (mouse_y == 0) view_y -= edge_step, moved = 255;
  if (key[KEY_UP]) view_y -= 16, moved = 255;
  if (mouse_x == screen_w - 1) view_x += edge_step, moved = 255;
  if (key[KEY_RIGHT]) view_x += 16, moved = 255;
  if (mouse_y == screen_h - 1) view_y += edge_step, moved = 255;
  if (key[KEY_DOWN]) view_y += 16, moved = 255;
  if (view_x > 16 * map_data.columns - screen_w) view_x = 16 * map_data.columns - screen_w;
  if (view_y > 16 * map_data.rows - screen_h) view_y = 16 * map_data.rows - screen_h;
  if (view_x < 0) view_x = 0;
  if (view_y < 0) view_y = 0;
  return moved;
}
