// The options screen: its background with a caption for every control, the three
// drop-down lists and the radio and check marks. Every control stands where the options
// screen hits it (art/layout.h); the captions, frames and decoration are this file's own.
#include <cstdio>

#include "art/layout.h"
#include "objects.h"
#include "palette.h"
#include "text.h"
#include "widgets.h"

namespace {

const int FIELD_FACE = COL_PAPER + PAPER_STEPS - 1;
const int FIELD_TEXT = COL_ALERT_TEXT;
const int CAPTION = COL_PAPER + PAPER_STEPS - 2;
const int CAPTION_DIM = COL_SLATE + 6;
const int GROUP_FACE = COL_SLATE + 3;  // flat, so the opaque marks sit on it seamlessly

BITMAP *new_bitmap(int w, int h) {
  BITMAP *bmp = create_bitmap_ex(8, w, h);
  clear_to_color(bmp, COL_TRANSPARENT);
  return bmp;
}

// Caption right-aligned to `right`, on the capital height of the box rows y1..y2.
void caption_left_of(BITMAP *bmp, const char *text, int right, int y1, int y2, int colour) {
  // `right` is the last column the text may use, hence the + 1: a 20-pixel caption with right = 96
  // starts at 77.
  int x = right - small_text_width(text) + 1;
  int y = (y1 + y2 + 1 - SMALL_CAP_HEIGHT) / 2;
  draw_small_text(bmp, text, x, y, colour);
}

// A group frame: etched border with its heading in the library's font.
void draw_group(BITMAP *bmp, int x1, int y1, int x2, int y2, const char *heading) {
  // The fill wipes what lies beneath, so a group must be drawn before its captions and controls.
  rectfill(bmp, x1, y1, x2, y2, GROUP_FACE);
  rect(bmp, x1, y1, x2, y2, shade(RAMP_SLATE, 1));
  rect(bmp, x1 + 1, y1 + 1, x2 - 1, y2 - 1, shade(RAMP_SLATE, 5));
  if (heading) {
    int w = label_text_width(heading);
    // Covers the top border behind the heading so the line doesn't run through the letters. The
    // text starts 4 rows above y1, so that space must be free.
    rectfill(bmp, x1 + 5, y1 - 1, x1 + 8 + w, y1 + 1, shade(RAMP_SLATE, 2));
    draw_label_text(bmp, heading, x1 + 8, y1 - 3, COL_INK);
    draw_label_text(bmp, heading, x1 + 7, y1 - 4, shade(RAMP_SLATE, 9));
  }
}

// The 8 x 8 radio button, empty or marked: both the background and object 31 use it.
void draw_radio(BITMAP *bmp, int x, int y, bool marked) {
  static const char *ring[8] = {"..####..", ".#oooo#.", "#oooooo#", "#oooooo#",
                                "#oooooo#", "#oooooo#", ".#oooo#.", "..####.."};
  for (int j = 0; j < 8; j++)
    for (int i = 0; i < 8; i++) {
      char c = ring[j][i];
      // The corner dots are painted in GROUP_FACE, not left transparent, so a marked radio copied
      // whole over an empty one replaces the full 8 x 8 square.
      int colour = c == '#' ? COL_INK : c == 'o' ? FIELD_FACE : GROUP_FACE;
      putpixel(bmp, x + i, y + j, colour);
    }
  hline(bmp, x + 2, y + 1, x + 5, shade(RAMP_PAPER, 5));  // inner shade at the top
  if (marked) {
    rectfill(bmp, x + 2, y + 3, x + 5, y + 4, shade({COL_WATER, 8}, 4));
    rectfill(bmp, x + 3, y + 2, x + 4, y + 5, shade({COL_WATER, 8}, 4));
    putpixel(bmp, x + 3, y + 3, shade({COL_WATER, 8}, 7));
  }
}

void draw_check_box(BITMAP *bmp, int x, int y, bool marked) {
  rect(bmp, x, y, x + 7, y + 7, COL_INK);
  rectfill(bmp, x + 1, y + 1, x + 6, y + 6, FIELD_FACE);
  hline(bmp, x + 1, y + 1, x + 6, shade(RAMP_PAPER, 5));
  vline(bmp, x + 1, y + 1, y + 6, shade(RAMP_PAPER, 5));
  if (marked) {
    int tick = shade({COL_GRASS, 8}, 2);
    static const char *rows[6] = {".....#", "....##", "#..##.", "####..", ".##...", "..#..."};
    for (int j = 0; j < 6; j++)
      for (int i = 0; i < 6; i++)
        if (rows[j][i] == '#') putpixel(bmp, x + 1 + i, y + 1 + j, tick);
  }
}

// A drop-down field: sunken paper box holding the value label and the arrow button.
// The small square buttons of the form: flat face, dark rim, a white symbol.
void draw_small_button(BITMAP *bmp, const DESIGN_RECT &b) {
  rectfill(bmp, b.x1, b.y1, b.x2, b.y2, shade(RAMP_SLATE, 6));
  rect(bmp, b.x1, b.y1, b.x2, b.y2, COL_INK);
  hline(bmp, b.x1 + 1, b.y1 + 1, b.x2 - 1, shade(RAMP_SLATE, 8));
}

// A drop-down field: sunken paper box holding the value label and the arrow button.
void draw_field(BITMAP *bmp, const OPTIONS_DROP_DOWN &field) {
  const DESIGN_RECT &box = field.field, &button = field.button;
  draw_inset(bmp, box.x1, box.y1, rect_w(box), rect_h(box), FIELD_FACE, COL_INK, shade(RAMP_SLATE, 6));
  draw_small_button(bmp, button);
  int cx = button.x1 + 3, cy = button.y1 + 3;
  hline(bmp, cx - 2, cy - 1, cx + 2, COL_UI_TEXT);
  hline(bmp, cx - 1, cy, cx + 1, COL_UI_TEXT);
  putpixel(bmp, cx, cy + 1, COL_UI_TEXT);
}

void draw_step_button(BITMAP *bmp, const DESIGN_RECT &b, bool add) {
  draw_small_button(bmp, b);
  int cx = b.x1 + 3, cy = b.y1 + 3;
  hline(bmp, cx - 1, cy, cx + 1, COL_UI_TEXT);
  if (add) vline(bmp, cx, cy - 1, cy + 1, COL_UI_TEXT);
}

// The emblem in the corner: a pike-topped mountain over the ice.
void draw_emblem(BITMAP *bmp, int cx, int cy) {
  RAMP ice = {COL_ICE, 8};
  for (int y = 0; y < 40; y++) {
    int half = y * 30 / 40;
    for (int x = -half; x <= half; x++) {
      double level = 6.5 - y * 0.08 - (x < 0 ? 0 : 2.5) + (y < 10 ? 1 : 0);
      putpixel(bmp, cx + x, cy - 30 + y, dither(ice, level, cx + x, y));
    }
  }
  vline(bmp, cx, cy - 44, cy - 30, COL_INK);
  vline(bmp, cx + 1, cy - 44, cy - 30, shade({COL_STEEL, 8}, 6));
  for (int i = 0; i < 5; i++) hline(bmp, cx - i, cy - 44 + i, cx + 1 + i, shade({COL_STEEL, 8}, 7 - i / 2));
  fill_gradient(bmp, cx - 34, cy + 10, 69, 4, {COL_WATER, 8}, 5, 3);
}

void draw_list_frame(BITMAP *bmp) {
  rectfill(bmp, 0, 0, bmp->w - 1, bmp->h - 1, FIELD_FACE);
  rect(bmp, 0, 0, bmp->w - 1, bmp->h - 1, COL_INK);
  hline(bmp, 1, bmp->h - 2, bmp->w - 2, shade(RAMP_PAPER, 6));
  vline(bmp, bmp->w - 2, 1, bmp->h - 2, shade(RAMP_PAPER, 6));
}

// The image of an open list, as large as the rectangle it shows over.
BITMAP *draw_list(const OPTIONS_DROP_DOWN &field) {
  const int w = rect_w(field.list);
  BITMAP *bmp = new_bitmap(w, rect_h(field.list));
  draw_list_frame(bmp);
  for (int i = 0; i < field.entry_count; i++) {
    const OPTIONS_LIST_ENTRY &l = field.entries[i];
    if (i > 0) {  // a faint rule halfway between this entry and the one above
      const OPTIONS_LIST_ENTRY &above = field.entries[i - 1];
      int y = (above.label_y + above.label_h + l.label_y - 1) / 2;
      for (int x = 6; x < w - 6; x += 2) putpixel(bmp, x, y, shade(RAMP_PAPER, 7));
    }
    draw_small_text_centred(bmp, l.text, l.label_x, l.label_y, l.label_w, l.label_h, FIELD_TEXT, -1);
  }
  return bmp;
}

}  // namespace

BITMAP *make_options_background() {
  BITMAP *bmp = new_bitmap(OPTIONS_W, OPTIONS_H);
  fill_gradient(bmp, 0, 0, OPTIONS_W, OPTIONS_H, RAMP_SLATE, 2.2, 0.8);
  // Title bar.
  fill_gradient(bmp, 0, 0, OPTIONS_W, 18, {COL_WATER, 8}, 4.6, 2.6);
  hline(bmp, 0, 18, OPTIONS_W - 1, COL_INK);
  draw_label_text(bmp, "Tundrapike Options", 9, 6, COL_INK);
  draw_label_text(bmp, "Tundrapike Options", 8, 5, COL_UI_TEXT);
  draw_small_text(bmp, "Enter or Done to leave", 318 - small_text_width("Enter or Done to leave"), 7,
                  shade({COL_WATER, 8}, 7));

  draw_group(bmp, 4, 27, 195, 81, "Display");
  // Each caption ends a few pixels left of its control, level with it; the resolution's
  // sits a pixel lower than its button.
  for (const OPTIONS_DROP_DOWN *field : {&RESOLUTION_FIELD, &TIMER_RATE_FIELD, &LIST_3_FIELD}) {
    const int lower = field == &RESOLUTION_FIELD ? 1 : 0;
    caption_left_of(bmp, field->caption, field->field.x1 - 5, field->button.y1 + lower, field->button.y2 + lower,
                    CAPTION);
  }
  for (const OPTIONS_DROP_DOWN *field : {&RESOLUTION_FIELD, &TIMER_RATE_FIELD, &LIST_3_FIELD}) draw_field(bmp, *field);

  draw_group(bmp, 100, 85, 195, 137, nullptr);
  for (const OPTIONS_RADIO_ROW &r : RADIO_ROWS) {
    caption_left_of(bmp, r.caption, r.buttons[0].x1 - 5, r.buttons[0].y1, r.buttons[0].y2, CAPTION);
    for (int value = 0; value <= 1; value++) {
      const DESIGN_RECT &button = r.buttons[value];
      draw_radio(bmp, button.x1, button.y1, false);
      draw_small_text_centred(bmp, r.value_labels[value], button.x1 - 4, button.y2 + 2, 16, 5, CAPTION_DIM, -1);
    }
  }

  draw_group(bmp, 100, 139, 195, 195, nullptr);
  for (const OPTIONS_CHECK_BOX &c : LEFT_CHECK_BOXES) {
    caption_left_of(bmp, c.caption, c.box.x1 - 4, c.box.y1, c.box.y1 + 7, CAPTION);
    draw_check_box(bmp, c.box.x1, c.box.y1, false);
  }

  draw_group(bmp, 199, 23, 316, 61, nullptr);
  for (const OPTIONS_NUMBER &n : NUMBERS) {
    // The readout's window reaches from a little left of the number to its buttons.
    const int window_x = n.text_x - 3;
    caption_left_of(bmp, n.caption, window_x - 4, n.add.y1, n.subtract.y2, CAPTION);
    draw_inset(bmp, window_x, n.add.y1, n.add.x1 - 1 - window_x, n.subtract.y2 - n.add.y1 + 1, shade(RAMP_LCD, 0),
               COL_INK, shade(RAMP_SLATE, 6));
    draw_step_button(bmp, n.add, true);
    draw_step_button(bmp, n.subtract, false);
  }

  draw_group(bmp, 199, 65, 316, 91, nullptr);
  draw_group(bmp, 199, 100, 316, 170, nullptr);
  for (const OPTIONS_CHECK_BOX &c : RIGHT_CHECK_BOXES) {
    caption_left_of(bmp, c.caption, c.box.x1 - 4, c.box.y1, c.box.y1 + 7, CAPTION);
    draw_check_box(bmp, c.box.x1, c.box.y1, false);
  }

  draw_emblem(bmp, 50, 140);
  draw_small_text(bmp, "Level editor", 50 - small_text_width("Level editor") / 2, 160, CAPTION_DIM);
  draw_small_text(bmp, "F1 opens this", 50 - small_text_width("F1 opens this") / 2, 170, CAPTION_DIM);

  draw_button(bmp, OPTIONS_DONE.x1, OPTIONS_DONE.y1, rect_w(OPTIONS_DONE), rect_h(OPTIONS_DONE), "Done", {COL_GRASS, 8},
              false);
  return bmp;
}

BITMAP *make_options_resolution_list() { return draw_list(RESOLUTION_FIELD); }
BITMAP *make_options_timer_list() { return draw_list(TIMER_RATE_FIELD); }
BITMAP *make_options_list_3() { return draw_list(LIST_3_FIELD); }

BITMAP *make_options_marks() {
  BITMAP *bmp = new_bitmap(2 * OPTIONS_MARK_SIZE, OPTIONS_MARK_SIZE);
  draw_radio(bmp, 0, 0, true);
  draw_check_box(bmp, OPTIONS_MARK_SIZE, 0, true);
  return bmp;
}
