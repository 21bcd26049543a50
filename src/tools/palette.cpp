#include "tools/palette.h"

#include <allegro.h>

#include <algorithm>

#include "art/artwork.h"
#include "art/colours.h"
#include "art/strips.h"
#include "map/brush.h"
#include "map/map_data.h"
#include "platform/input.h"
#include "screen/hit_tests.h"
#include "screen/panels.h"
#include "screen/press.h"
#include "screen/toolbar.h"
#include "screen/view.h"

namespace {

enum {
  PALETTE_W = int{SHEET_COLUMNS} * TILE_SIZE,
  MARKS_HEIGHT = int{MARK_COUNT} / SHEET_COLUMNS * TILE_SIZE,  // the mark sheets' 12 rows
  PAGE_HEIGHT = 192,   // a page of the palette, and what the last scroll position leaves shown
  LARGEST_BRUSH = 127  // the most a signed-byte brush size holds
};

// The three buttons on the right edge, one column wide: the scroll buttons at the top and
// bottom, the close button in the middle.
enum { SIDE_BUTTON_W = 16, SCROLL_BUTTON_H = 32, CLOSE_BUTTON_H = 64 };

// One of the three buttons on the right edge, w x h at (x, y); its pictures lie at
// (source_x, source_y) of artwork objects 17 and 18, and it is hit exactly on its picture.
PRESSABLE side_button(int x, int y, int w, int h, int source_x, int source_y) {
  return {x, y, w, h, x + w - 1, y + h - 1, art_bitmap(ART_PALETTE_BUTTONS), source_x, source_y,
          art_bitmap(ART_PALETTE_BUTTONS_PRESSED), source_x, source_y};
}

PRESSABLE up_button() {
  return side_button(screen_w - SIDE_BUTTON_W, 0, SIDE_BUTTON_W, SCROLL_BUTTON_H, 0, 0);
}
PRESSABLE down_button() {
  return side_button(screen_w - SIDE_BUTTON_W, screen_h - SCROLL_BUTTON_H, SIDE_BUTTON_W, SCROLL_BUTTON_H, 0,
                     SCROLL_BUTTON_H);
}
PRESSABLE close_button() {
  return side_button(screen_w - SIDE_BUTTON_W, screen_h / 2 - CLOSE_BUTTON_H / 2, SIDE_BUTTON_W, CLOSE_BUTTON_H,
                     SIDE_BUTTON_W, 0);
}

void draw_side_button(const PRESSABLE &b) { blit(b.normal, back_buffer, b.normal_x, b.normal_y, b.x, b.y, b.w, b.h); }

unsigned char pointer_on_palette() { return pointer_in(palette_x(), 0, palette_x() + PALETTE_W - 1, screen_h); }
unsigned char pointer_down_on_palette() {
  return pointer_down_in(palette_x(), 0, palette_x() + PALETTE_W - 1, screen_h);
}

BITMAP *layer_strip() {
  if (edit_layer == LAYER_INFO) return info_strip;
  if (edit_layer == LAYER_PROPS) return props_strip;
  return tile_strip;
}

void draw_cells() {
  bool marks = edit_layer >= LAYER_INFO;
  // The first value shown: a sheet row for each row of scroll; marks are always shown unscrolled.
  int first = marks ? 0 : palette_scroll / TILE_SIZE * SHEET_COLUMNS;
  int x0 = palette_x();
  for (int i = 0; i < screen_h / TILE_SIZE + 2; i++) {
    if (marks && TILE_SIZE * i >= MARKS_HEIGHT) break;
    for (int j = 0; j < SHEET_COLUMNS; j++)
      blit(layer_strip(), back_buffer, TILE_SIZE * (first + SHEET_COLUMNS * i + j), 0, x0 + TILE_SIZE * j,
           TILE_SIZE * i, TILE_SIZE, TILE_SIZE);
  }
}

void draw_picked_box() {
  int x0 = palette_x();
  int x = x0 + TILE_SIZE * (current_tile % SHEET_COLUMNS);
  int y = TILE_SIZE * (current_tile / SHEET_COLUMNS) - palette_scroll;
  int w = TILE_SIZE * std::max<int>(brush_cols, 1), h = TILE_SIZE * std::max<int>(brush_rows, 1);
  set_clip_rect(back_buffer, x0, 0, x0 + PALETTE_W - 1, screen_h);
  rect(back_buffer, x, y, x + w - 1, y + h - 1, COL_FRAME);
  set_clip_rect(back_buffer, 0, 0, back_buffer->w - 1, back_buffer->h - 1);
}

int sheet_largest_scroll() { return largest_palette_scroll(edit_layer, art_bitmap(ART_TILES)->h); }

void scroll_palette_by(int step) {
  palette_scroll = scrolled_palette(palette_scroll, step, sheet_largest_scroll());
  draw_palette();
}

void scroll_palette(int step, int rest_ms) {
  scroll_palette_by(step);
  rest(rest_ms);
}

void scroll_up_a_row() { scroll_palette_by(-TILE_SIZE); }
void scroll_down_a_row() { scroll_palette_by(TILE_SIZE); }

// The arrow buttons scroll on the press and again at every pass while held.
void press_scroll_buttons() {
  press_button(up_button(), {.counts = PRESS_REPEATS, .tested_every_pass = true, .on_press = scroll_up_a_row});
  press_button(down_button(), {.counts = PRESS_REPEATS, .tested_every_pass = true, .on_press = scroll_down_a_row});
}

// Tracked as on the toolbar: the last position seen while the button was held decides, so
// a pointer moved on at once after the release does not undo the click.
bool close_button_clicked() { return press_button(close_button(), {.tested_every_pass = true}); }

}  // namespace

int palette_x() { return centred_sheet_left(screen_w); }

int palette_value_at(int x, int y, int scroll) {
  return SHEET_COLUMNS * ((y + scroll) / TILE_SIZE) + (x - palette_x()) / TILE_SIZE;
}

int largest_palette_scroll(int layer, int sheet_height) {
  if (layer >= LAYER_INFO) return 0;  // the mark layers
  return std::max(sheet_height - PAGE_HEIGHT, 0);
}

int scrolled_palette(int scroll, int step, int largest) { return std::clamp(scroll + step, 0, largest); }

BRUSH_SIZE brush_to_pointer(int x, int y, int scroll, int picked_x, int picked_y) {
  int dx = x - palette_x() - picked_x, dy = y + scroll - picked_y;
  if (dx <= 0 || dy <= 0) return {false, 0, 0};
  return {true, dx / TILE_SIZE + 1, std::min(dy / TILE_SIZE + 1, static_cast<int>(LARGEST_BRUSH))};
}

void draw_palette() {
  clear_to_color(back_buffer, COL_BLACK);
  draw_cells();
  draw_picked_box();
  draw_side_button(up_button());
  draw_side_button(down_button());
  draw_side_button(close_button());
  blit_to_screen(back_buffer, 0, 0, 0, 0, screen_w, screen_h);
}

unsigned char palette_tool() {
  if (!press_toolbar_button(PALETTE_BUTTON)) return TOOL_NOTHING;
  int picked_x = TILE_SIZE * (current_tile % SHEET_COLUMNS), picked_y = TILE_SIZE * (current_tile / SHEET_COLUMNS);
  draw_palette();
  KEY_LATCH escape = key_latch(KEY_ESC);
  for (;;) {
    if (pointer_down_on_palette()) {
      int t = palette_value_at(pass_input.x, pass_input.y, palette_scroll);
      if (t != current_tile) {
        current_tile = t;
        picked_x = TILE_SIZE * (t % SHEET_COLUMNS);
        picked_y = TILE_SIZE * (t / SHEET_COLUMNS);
        brush_cols = brush_rows = 0;
        draw_palette();
      }
    } else if ((pass_input.buttons & 2) && pointer_on_palette()) {
      BRUSH_SIZE brush = brush_to_pointer(pass_input.x, pass_input.y, palette_scroll, picked_x, picked_y);
      if (brush.applies && (brush.cols != brush_cols || brush.rows != brush_rows)) {
        brush_cols = static_cast<signed char>(brush.cols);
        brush_rows = static_cast<signed char>(brush.rows);
        draw_palette();
      }
    }
    if (pass_input.keys[KEY_DOWN] || pass_input.y == screen_h - 1) scroll_palette(TILE_SIZE, 10);  // a row
    if (pass_input.keys[KEY_UP] || pass_input.y == 0) scroll_palette(-TILE_SIZE, 10);
    if (pass_input.keys[KEY_PGDN]) scroll_palette(PAGE_HEIGHT, 25);
    if (pass_input.keys[KEY_PGUP]) scroll_palette(-PAGE_HEIGHT, 25);
    if (const int notches = take_wheel_notches()) scroll_palette_by(-TILE_SIZE * notches);  // a row a notch
    press_scroll_buttons();
    if (close_button_clicked()) break;
    if (key_press_began(escape)) {
      // As the close button's release: no button goes on held into the editor loop.
      wait_for_buttons_release();
      break;
    }
    poll_input();
  }
  // A 1 x 1 selection is the single-tile brush.
  if (brush_cols < 2 && brush_rows < 2) brush_cols = brush_rows = 0;
  return TOOL_REDRAW;
}
