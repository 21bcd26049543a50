#include "tools/palette.h"

#include <allegro.h>

#include <algorithm>

#include "art/artwork.h"
#include "art/colours.h"
#include "art/layout.h"
#include "art/strips.h"
#include "document/mark_legend.h"
#include "map/brush.h"
#include "map/map_data.h"
#include "platform/input.h"
#include "screen/brush_choice.h"
#include "screen/hit_tests.h"
#include "screen/loop_runner.h"
#include "screen/panels.h"
#include "screen/press.h"
#include "screen/scroll_pace.h"
#include "screen/toolbar.h"
#include "screen/view.h"

namespace {

enum {
  PALETTE_W = SHEET_W,
  MARKS_HEIGHT = SHEET_H,  // the mark sheets' 12 rows
  PAGE_HEIGHT = SHEET_H    // a page of the palette, and what the last scroll position leaves shown
};

// The three buttons on the right edge: the scroll buttons at the top and bottom, the close
// button in the middle.

// One of the three buttons on the right edge, w x h at (x, y); its pictures lie at
// (source_x, source_y) of artwork objects 17 and 18, and it is hit exactly on its picture.
PRESSABLE side_button(int x, int y, int w, int h, int source_x, int source_y) {
  return {x,
          y,
          w,
          h,
          x + w - 1,
          y + h - 1,
          art_bitmap(ART_PALETTE_BUTTONS),
          source_x,
          source_y,
          art_bitmap(ART_PALETTE_BUTTONS_PRESSED),
          source_x,
          source_y};
}

PRESSABLE up_button() { return side_button(screen_w - SIDE_BUTTON_W, 0, SIDE_BUTTON_W, SCROLL_BUTTON_H, 0, 0); }
PRESSABLE down_button() {
  return side_button(screen_w - SIDE_BUTTON_W, screen_h - SCROLL_BUTTON_H, SIDE_BUTTON_W, SCROLL_BUTTON_H, 0,
                     SCROLL_BUTTON_H);
}
PRESSABLE close_button() {
  return side_button(screen_w - SIDE_BUTTON_W, screen_h / 2 - CLOSE_BUTTON_H / 2, SIDE_BUTTON_W, CLOSE_BUTTON_H,
                     SIDE_BUTTON_W, 0);
}

void draw_side_button(const PRESSABLE &b, bool pressed) {
  if (pressed)
    blit(b.pressed, back_buffer, b.pressed_x, b.pressed_y, b.x, b.y, b.w, b.h);
  else
    blit(b.normal, back_buffer, b.normal_x, b.normal_y, b.x, b.y, b.w, b.h);
}

bool pointer_on_palette() { return pointer_in(palette_x(), 0, palette_x() + PALETTE_W - 1, screen_h); }
bool pointer_down_on_palette() { return pointer_down_in(palette_x(), 0, palette_x() + PALETTE_W - 1, screen_h); }

BITMAP *layer_strip() {
  if (edit_layer == LAYER_INFO) return info_strip;
  if (edit_layer == LAYER_PROPS) return props_strip;
  return tile_strip;
}

void draw_cells() {
  bool marks = is_mark_layer(edit_layer);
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

// Tracked as on the toolbar: the last position seen while the button was held decides, so
// a pointer moved on at once after the release does not undo the click.
bool close_button_clicked() { return press_button(close_button(), {.tested_every_pass = true}); }

// One run of the palette: where the picked tile lies on the unscrolled sheet, the pace the
// held keys, buttons and edge rows repeat at, and what the last pass saw of the buttons
// and the rows.
struct PALETTE_RUN {
  int picked_x, picked_y;
  SCROLL_PACE pace = {};
  bool up_shown_pressed = false, down_shown_pressed = false;
  int pointer_row = 0;  // -1 on the top row, 1 on the bottom row, else 0
  long long on_row_since_ms = 0;
  int named_mark = 0;  // the mark under the pointer whose name shows, 0 for none
};

// The mark under the pointer, on a mark layer, when the legend names it; else 0.
int named_mark_under_pointer() {
  const MARK_NAMES *names = legend_in_use();
  if (!names || edit_layer < LAYER_INFO || !pointer_on_palette()) return 0;
  const int mark = palette_value_at(pass_input.x, pass_input.y, palette_scroll);
  return mark_name(*names, edit_layer, mark).empty() ? 0 : mark;
}

// The name shown follows the pointer from mark to mark.
bool named_mark_moved(PALETTE_RUN &run) {
  const int mark = named_mark_under_pointer();
  if (mark == run.named_mark) return false;
  run.named_mark = mark;
  return true;
}

// A left press on the palette picks the value under it, and a held one follows the pointer.
bool pick_value(PALETTE_RUN &run) {
  take_button_press(LEFT);
  const int t = palette_value_at(pass_input.x, pass_input.y, palette_scroll);
  if (t == current_tile) return false;
  current_tile = t;
  run.picked_x = TILE_SIZE * (t % SHEET_COLUMNS);
  run.picked_y = TILE_SIZE * (t / SHEET_COLUMNS);
  brush_cols = brush_rows = 0;
  return true;
}

// A right drag from the picked tile sizes the brush.
bool size_brush(const PALETTE_RUN &run) {
  if (!button_held(RIGHT) || !pointer_on_palette()) return false;
  const BRUSH_SIZE brush = brush_to_pointer(pass_input.x, pass_input.y, palette_scroll, run.picked_x, run.picked_y);
  if (!brush.applies || (brush.cols == brush_cols && brush.rows == brush_rows)) return false;
  brush_cols = static_cast<signed char>(brush.cols);
  brush_rows = static_cast<signed char>(brush.rows);
  return true;
}

// A key that steps the palette.
STEPPING_INPUT key_input(int scancode) {
  return {take_key_press(scancode), pass_input.keys[scancode], key_down_since_ms(scancode)};
}

// A scroll button steps from a left press on it, and repeats while the button is held on it.
STEPPING_INPUT button_input(const PRESSABLE &button) {
  const bool held = button_held(LEFT) && pointer_on(button);
  return {held && take_button_press(LEFT), held, button_down_since_ms(LEFT)};
}

// The pointer on the top or bottom row steps as it gets there, and repeats while it stays.
// -1 with the pointer on the top row, 1 on the bottom row, else 0.
int pointer_edge_row() { return pass_input.y == 0 ? -1 : pass_input.y == screen_h - 1 ? 1 : 0; }

STEPPING_INPUT row_input(PALETTE_RUN &run, int row, long long now_ms) {
  const int row_now = pointer_edge_row();
  const bool arrived = row_now == row && run.pointer_row != row;
  if (arrived) run.on_row_since_ms = now_ms;
  return {arrived, row_now == row, run.on_row_since_ms};
}

// The scroll of this pass: every input's step at its press, and the held ones' paced
// repeat. True when it scrolled.
bool scroll_step(PALETTE_RUN &run) {
  const long long now = clock_ms();
  const struct {
    STEPPING_INPUT input;
    int step;
  } steppers[] = {
      {key_input(KEY_UP), -TILE_SIZE},         {key_input(KEY_DOWN), TILE_SIZE},
      {key_input(KEY_PGUP), -PAGE_HEIGHT},     {key_input(KEY_PGDN), PAGE_HEIGHT},
      {button_input(up_button()), -TILE_SIZE}, {button_input(down_button()), TILE_SIZE},
      {row_input(run, -1, now), -TILE_SIZE},   {row_input(run, 1, now), TILE_SIZE},
  };
  run.pointer_row = pointer_edge_row();
  int step = 0;
  bool repeating = false;
  for (const auto &stepper : steppers) {
    if (stepper.input.pressed) step += stepper.step;
    repeating = repeating || repeats_now(stepper.input, now);
    if (stepper.input.held && !repeats_now(stepper.input, now)) want_pass_by(repeat_start_ms(stepper.input));
  }
  if (scroll_step_due(run.pace, now, repeating))
    for (const auto &stepper : steppers)
      if (repeats_now(stepper.input, now)) step += stepper.step;
  if (repeating) want_pass_by(next_scroll_step_ms(run.pace));
  if (const int notches = take_wheel_notches()) step -= TILE_SIZE * notches;  // a row a notch
  if (step == 0) return false;
  palette_scroll = scrolled_palette(palette_scroll, step, sheet_largest_scroll());
  return true;
}

// The scroll buttons show pressed while the left button holds them.
bool buttons_flipped(PALETTE_RUN &run) {
  const bool up = button_held(LEFT) && pointer_on(up_button());
  const bool down = button_held(LEFT) && pointer_on(down_button());
  const bool flipped = up != run.up_shown_pressed || down != run.down_shown_pressed;
  run.up_shown_pressed = up;
  run.down_shown_pressed = down;
  return flipped;
}

LOOP_STEP palette_step(PALETTE_RUN &run) {
  if (close_button_clicked()) return {.ends = true};
  bool changed = pointer_down_on_palette() ? pick_value(run) : size_brush(run);
  if (scroll_step(run)) changed = true;
  if (buttons_flipped(run)) changed = true;
  if (named_mark_moved(run)) changed = true;
  return {.changed = changed};
}

void draw_palette_run(PALETTE_RUN &run) { draw_palette(run.up_shown_pressed, run.down_shown_pressed); }

const LOOP<PALETTE_RUN> palette = {
    .rules = {.looks_at_once = true, .opens_screen = true, .ends_on_escape = true},
    .step = palette_step,
    .draw = draw_palette_run,
};

}  // namespace

int palette_x() { return centred_sheet_left(screen_w); }

int palette_value_at(int x, int y, int scroll) {
  return SHEET_COLUMNS * ((y + scroll) / TILE_SIZE) + (x - palette_x()) / TILE_SIZE;
}

int largest_palette_scroll(int layer, int sheet_height) {
  if (is_mark_layer(layer)) return 0;
  return std::max(sheet_height - PAGE_HEIGHT, 0);
}

int scrolled_palette(int scroll, int step, int largest) { return std::clamp(scroll + step, 0, largest); }

BRUSH_SIZE brush_to_pointer(int x, int y, int scroll, int picked_x, int picked_y) {
  int dx = x - palette_x() - picked_x, dy = y + scroll - picked_y;
  if (dx <= 0 || dy <= 0) return {false, 0, 0};
  return {true, dx / TILE_SIZE + 1, std::min(dy / TILE_SIZE + 1, static_cast<int>(LARGEST_BRUSH))};
}

void draw_palette(bool up_pressed, bool down_pressed) {
  clear_to_color(back_buffer, COL_BLACK);
  draw_cells();
  draw_picked_box();
  draw_side_button(up_button(), up_pressed);
  draw_side_button(down_button(), down_pressed);
  draw_side_button(close_button(), false);
  draw_mark_name(edit_layer, named_mark_under_pointer());
  blit_to_screen(back_buffer, 0, 0, 0, 0, screen_w, screen_h);
}

TOOL_RESULT palette_tool() {
  if (!press_toolbar_button(PALETTE_BUTTON)) return TOOL_RESULT::NOTHING;
  PALETTE_RUN run = {TILE_SIZE * (current_tile % SHEET_COLUMNS), TILE_SIZE * (current_tile / SHEET_COLUMNS)};
  draw_palette();
  run_loop(palette, run);
  // A 1 x 1 selection is the single-tile brush.
  if (brush_cols < 2 && brush_rows < 2) brush_cols = brush_rows = 0;
  return TOOL_RESULT::REDRAW;
}
