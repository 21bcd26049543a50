#include "screen/view.h"

#include "map/map_data.h"
#include "platform/input.h"
#include "screen/scroll_pace.h"

int screen_w, screen_h;

BITMAP *back_buffer;
float weather_particles[64][2];

int view_x, view_y;
int palette_scroll;
int cursor_col, cursor_row;
const char *status_text;

unsigned char show_grid;
unsigned char show_background, show_foreground;
unsigned char show_info_layer, show_props_layer;

const char *layer_status_text(int layer) {
  static const char *const texts[LAYER_COUNT] = {
      "Editing Background Layer. . .",
      "Editing Foreground Layer. . .",
      "Editing Info Layer. . .",
      "Editing Graphical Properties Layer. . .",
  };
  return texts[layer & 3];
}

static SCROLL_PACE scroll_pace;

// Pixels a step: the arrow keys and the right-button edge scroll, and the plain edge scroll.
enum { FAST_SCROLL_STEP = 16, SLOW_SCROLL_STEP = 2 };

void reset_view() {
  view_x = view_y = 0;
  palette_scroll = 0;
  cursor_col = cursor_row = -1;
  status_text = layer_status_text(LAYER_BACKGROUND);
  show_grid = 0;
  show_background = show_foreground = 1;
  show_info_layer = show_props_layer = 0;
  scroll_pace = {};
}

static bool scroll_input_active() {
  return mouse_x == 0 || mouse_y == 0 || mouse_x == screen_w - 1 || mouse_y == screen_h - 1 || key[KEY_LEFT] ||
         key[KEY_UP] || key[KEY_RIGHT] || key[KEY_DOWN];
}

unsigned char scroll_view() {
  if (!scroll_step_due(scroll_pace, clock_ms(), scroll_input_active())) {
    clamp_view();
    return 0;
  }
  int edge_step = (mouse_b & 2) ? FAST_SCROLL_STEP : SLOW_SCROLL_STEP;
  if (mouse_x == 0) view_x -= edge_step;
  if (key[KEY_LEFT]) view_x -= FAST_SCROLL_STEP;
  if (mouse_y == 0) view_y -= edge_step;
  if (key[KEY_UP]) view_y -= FAST_SCROLL_STEP;
  if (mouse_x == screen_w - 1) view_x += edge_step;
  if (key[KEY_RIGHT]) view_x += FAST_SCROLL_STEP;
  if (mouse_y == screen_h - 1) view_y += edge_step;
  if (key[KEY_DOWN]) view_y += FAST_SCROLL_STEP;
  clamp_view();
  return 255;
}

void clamp_view() {
  if (view_x > TILE_SIZE * map_data.columns - screen_w) view_x = TILE_SIZE * map_data.columns - screen_w;
  if (view_y > TILE_SIZE * map_data.rows - screen_h) view_y = TILE_SIZE * map_data.rows - screen_h;
  if (view_x < 0) view_x = 0;
  if (view_y < 0) view_y = 0;
}

VISIBLE_GRID visible_grid() {
  return {view_x / TILE_SIZE,       view_y / TILE_SIZE,       view_x % TILE_SIZE,
          view_y % TILE_SIZE,       screen_w / TILE_SIZE + 2, screen_h / TILE_SIZE + 2};
}
