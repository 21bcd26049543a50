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

// The arrow keys and the way each moves the view.
struct ARROW_KEY {
  int scancode, dx, dy;
};
static const ARROW_KEY arrow_keys[4] = {{KEY_LEFT, -FAST_SCROLL_STEP, 0},
                                        {KEY_UP, 0, -FAST_SCROLL_STEP},
                                        {KEY_RIGHT, FAST_SCROLL_STEP, 0},
                                        {KEY_DOWN, 0, FAST_SCROLL_STEP}};

bool pointer_on_screen_edge() {
  return pass_input.x == 0 || pass_input.y == 0 || pass_input.x == screen_w - 1 || pass_input.y == screen_h - 1;
}

// The arrows' presses move the view a cell at once; true when one did. `repeating` says
// which arrows are held past their delay, for the paced steps.
static bool arrow_presses(long long now_ms, bool repeating[4]) {
  bool moved = false;
  for (int k = 0; k < 4; k++) {
    const int scancode = arrow_keys[k].scancode;
    const STEPPING_INPUT arrow = {take_key_press(scancode), pass_input.keys[scancode], key_down_since_ms(scancode)};
    if (arrow.pressed) {
      view_x += arrow_keys[k].dx;
      view_y += arrow_keys[k].dy;
      moved = true;
    }
    repeating[k] = repeats_now(arrow, now_ms);
    // The repeat starts on time however still the rest of the input is.
    if (arrow.held && !repeating[k]) want_pass_by(repeat_start_ms(arrow));
  }
  return moved;
}

// One paced step of the edges and the repeating arrows.
static void paced_step(const bool repeating[4]) {
  int edge_step = button_held(RIGHT) ? FAST_SCROLL_STEP : SLOW_SCROLL_STEP;
  if (pass_input.x == 0) view_x -= edge_step;
  if (pass_input.y == 0) view_y -= edge_step;
  if (pass_input.x == screen_w - 1) view_x += edge_step;
  if (pass_input.y == screen_h - 1) view_y += edge_step;
  for (int k = 0; k < 4; k++)
    if (repeating[k]) {
      view_x += arrow_keys[k].dx;
      view_y += arrow_keys[k].dy;
    }
}

// Three cells a notch, up for a notch up; across with Shift. True when the wheel turned.
static bool wheel_step() {
  const int notches = take_wheel_notches();
  if (notches == 0) return false;
  const int step = -WHEEL_STEP * notches;
  if (shift_held())
    view_x += step;
  else
    view_y += step;
  return true;
}

// The map follows the pointer while the middle button holds it, from the pass after its
// press. True when it moved.
static bool grab_step() {
  const int dx = pass_edges.moved_x, dy = pass_edges.moved_y;
  if (!button_held(MIDDLE) || (pass_edges.pressed_buttons & MIDDLE) || (dx == 0 && dy == 0)) return false;
  view_x -= dx;
  view_y -= dy;
  return true;
}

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

bool scroll_view() {
  const long long now = clock_ms();
  bool repeating[4];
  bool moved = arrow_presses(now, repeating);
  if (wheel_step()) moved = true;
  if (grab_step()) moved = true;
  const bool paced = pointer_on_screen_edge() || repeating[0] || repeating[1] || repeating[2] || repeating[3];
  if (scroll_step_due(scroll_pace, now, paced)) {
    paced_step(repeating);
    moved = true;
  }
  if (paced) want_pass_by(next_scroll_step_ms(scroll_pace));
  clamp_view();
  return moved;
}

void clamp_view() {
  if (view_x > TILE_SIZE * map_data.columns - screen_w) view_x = TILE_SIZE * map_data.columns - screen_w;
  if (view_y > TILE_SIZE * map_data.rows - screen_h) view_y = TILE_SIZE * map_data.rows - screen_h;
  if (view_x < 0) view_x = 0;
  if (view_y < 0) view_y = 0;
}

VISIBLE_GRID visible_grid() {
  return {view_x / TILE_SIZE, view_y / TILE_SIZE,       view_x % TILE_SIZE,
          view_y % TILE_SIZE, screen_w / TILE_SIZE + 2, screen_h / TILE_SIZE + 2};
}
