// The options screen: its 320 x 200 background with a caption for every control,
// the three drop-down lists and the radio and check marks. Every position below is
// the options screen's own hit rectangle or label rectangle.
#include <cstdio>

#include "objects.h"
#include "palette.h"
#include "text.h"
#include "widgets.h"

namespace {

// Because x2 and y2 belong to the box, sizes need + 1: exit_button spans 271 to 304, which is 34
// pixels wide, and 174 to 190, which is 17 high.
struct Box {
  int x1, y1, x2, y2;  // both corners included
};

// Coordinates count from the list image's own corner, not the screen's. draw_list centres the text
// in the rectangle and expects the entries from top to bottom.
struct Label {
  const char *text;
  int x, y, w, h;  // source rectangle inside the list image
};

const int FIELD_FACE = COL_PAPER + PAPER_STEPS - 1;
const int FIELD_TEXT = COL_ALERT_TEXT;
const int CAPTION = COL_PAPER + PAPER_STEPS - 2;
const int CAPTION_DIM = COL_SLATE + 6;
const int GROUP_FACE = COL_SLATE + 3;  // flat, so the opaque marks sit on it seamlessly

// Entries are 9 rows apart and the last ends at row 99, inside the 103-row image. A further entry
// would need a taller image in make_options_resolution_list.
const Label resolution_labels[] = {
    {"320 x 200", 12, 3, 69, 7},    {"320 x 240", 12, 12, 69, 7},   {"400 x 300", 12, 21, 69, 7},
    {"512 x 384", 12, 30, 69, 7},   {"640 x 480", 12, 39, 69, 7},   {"800 x 600", 12, 48, 69, 7},
    {"1024 x 768", 9, 57, 74, 7},   {"1152 x 864", 9, 66, 74, 7},   {"1280 x 960", 9, 75, 74, 7},
    {"1280 x 1024", 9, 84, 74, 7},  {"1600 x 1200", 9, 93, 74, 7},
};
const Label timer_labels[] = {
    {"96", 27, 3, 42, 9}, {"128", 40, 14, 17, 7}, {"160", 34, 24, 29, 7}, {"212", 40, 34, 18, 7}, {"256", 28, 44, 43, 9},
};
const Label list_3_labels[] = {
    {"0", 35, 2, 24, 9}, {"1", 37, 12, 21, 9}, {"2", 32, 24, 29, 7}, {"3", 37, 35, 19, 7}, {"4", 26, 45, 41, 9},
};

const Box resolution_button = {183, 37, 189, 43};
const Box timer_button = {183, 53, 189, 59};
const Box list_3_button = {183, 69, 189, 75};

struct Radio {
  const char *caption;
  const char *value_0, *value_1;
  Box button_0, button_1;
};
const Radio radios[] = {
    {"Choice 1", "0", "1", {162, 89, 169, 96}, {180, 89, 187, 96}},
    {"Driver", "Std", "Acc", {162, 105, 169, 112}, {180, 105, 187, 112}},
    {"Choice 3", "0", "1", {162, 120, 169, 127}, {180, 120, 187, 127}},
};

struct Check {
  const char *caption;
  Box box;
};
const Check left_checks[] = {
    {"Left 1", {144, 141, 151, 148}}, {"Left 2", {144, 155, 151, 162}},
    {"Left 3", {144, 169, 151, 176}}, {"Left 4", {144, 183, 151, 190}},
};
// The first box is 9 rows high (67 to 75) and the others 8, so the drawing code works from y1 and
// ignores y2.
const Check right_checks[] = {
    {"Right 1", {299, 67, 306, 75}},    {"Right 2", {299, 81, 306, 88}},  {"Right 3", {299, 104, 306, 111}},
    {"Right 4", {299, 117, 306, 124}},  {"Right 5", {299, 131, 306, 138}}, {"Windowed", {299, 145, 306, 152}},
    {"Right 7", {299, 159, 306, 166}},
};

struct Number {
  const char *caption;
  int text_x, text_y;
  Box add, subtract;
};
const Number numbers[] = {
    {"Number 1", 280, 30, {305, 27, 311, 33}, {305, 35, 311, 41}},
    {"Number 2", 280, 46, {305, 43, 311, 49}, {305, 51, 311, 57}},
};
const Box exit_button = {271, 174, 304, 190};

BITMAP *new_bitmap(int w, int h) {
  BITMAP *bmp = create_bitmap_ex(8, w, h);
  clear_to_color(bmp, COL_TRANSPARENT);
  return bmp;
}

int box_w(const Box &b) { return b.x2 - b.x1 + 1; }
int box_h(const Box &b) { return b.y2 - b.y1 + 1; }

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
void draw_small_button(BITMAP *bmp, const Box &b) {
  rectfill(bmp, b.x1, b.y1, b.x2, b.y2, shade(RAMP_SLATE, 6));
  rect(bmp, b.x1, b.y1, b.x2, b.y2, COL_INK);
  hline(bmp, b.x1 + 1, b.y1 + 1, b.x2 - 1, shade(RAMP_SLATE, 8));
}

// A drop-down field: sunken paper box holding the value label and the arrow button.
void draw_field(BITMAP *bmp, int y1, int y2, const Box &button) {
  // Width 91 from x 101 reaches column 191, two past the button's edge at 189. The button sits on
  // top of the field, so the inset comes first.
  draw_inset(bmp, 101, y1, 91, y2 - y1 + 1, FIELD_FACE, COL_INK, shade(RAMP_SLATE, 6));
  draw_small_button(bmp, button);
  int cx = button.x1 + 3, cy = button.y1 + 3;
  hline(bmp, cx - 2, cy - 1, cx + 2, COL_UI_TEXT);
  hline(bmp, cx - 1, cy, cx + 1, COL_UI_TEXT);
  putpixel(bmp, cx, cy + 1, COL_UI_TEXT);
}

void draw_step_button(BITMAP *bmp, const Box &b, bool add) {
  draw_small_button(bmp, b);
  int cx = b.x1 + 3, cy = b.y1 + 3;
  hline(bmp, cx - 1, cy, cx + 1, COL_UI_TEXT);
  if (add) vline(bmp, cx, cy - 1, cy + 1, COL_UI_TEXT);
}

// The emblem in the corner: a pike-topped mountain over the ice.
void draw_emblem(BITMAP *bmp, int cx, int cy) {
  Ramp ice = {COL_ICE, 8};
  for (int y = 0; y < 40; y++) {
    // The integer half-width grows by 3 pixels per 4 rows: 0 at the peak and 29 at row 39, so the
    // foot is 59 pixels wide.
    int half = y * 30 / 40;
    for (int x = -half; x <= half; x++) {
      // Light comes from the left: from the centre column rightwards 2.5 steps are taken off. At y
      // = 20 the left side gets 6.5 - 1.6 = 4.9 and the right side 2.4. The top ten rows gain one
      // step as a bright cap.
      double level = 6.5 - y * 0.08 - (x < 0 ? 0 : 2.5) + (y < 10 ? 1 : 0);
      putpixel(bmp, cx + x, cy - 30 + y, dither(ice, level, cx + x, y));
    }
  }
  vline(bmp, cx, cy - 44, cy - 30, COL_INK);
  vline(bmp, cx + 1, cy - 44, cy - 30, shade({COL_STEEL, 8}, 6));
  // The head widens from 2 to 10 pixels over five rows and covers the shaft's top, so it is drawn
  // after it; i / 2 darkens it through steps 7, 7, 6, 6, 5.
  for (int i = 0; i < 5; i++) hline(bmp, cx - i, cy - 44 + i, cx + 1 + i, shade({COL_STEEL, 8}, 7 - i / 2));
  fill_gradient(bmp, cx - 34, cy + 10, 69, 4, {COL_WATER, 8}, 5, 3);
}

void draw_list_frame(BITMAP *bmp) {
  rectfill(bmp, 0, 0, bmp->w - 1, bmp->h - 1, FIELD_FACE);
  rect(bmp, 0, 0, bmp->w - 1, bmp->h - 1, COL_INK);
  hline(bmp, 1, bmp->h - 2, bmp->w - 2, shade(RAMP_PAPER, 6));
  vline(bmp, bmp->w - 2, 1, bmp->h - 2, shade(RAMP_PAPER, 6));
}

// N comes from the array, so a new label is drawn without touching the loop, but w and h are fixed
// by the caller and have to leave room for it.
template <int N>
BITMAP *draw_list(int w, int h, const Label (&labels)[N]) {
  BITMAP *bmp = new_bitmap(w, h);
  draw_list_frame(bmp);
  for (int i = 0; i < N; i++) {
    const Label &l = labels[i];
    if (i > 0) {  // a faint rule halfway between this entry and the one above
      const Label &above = labels[i - 1];
      // above.y + above.h is the first free row and l.y - 1 the last. For the timer entries 96 and
      // 128 that is (12 + 13) / 2 = 12, within the gap of rows 12 and 13.
      int y = (above.y + above.h + l.y - 1) / 2;
      for (int x = 6; x < w - 6; x += 2) putpixel(bmp, x, y, shade(RAMP_PAPER, 7));
    }
    draw_small_text_centred(bmp, l.text, l.x, l.y, l.w, l.h, FIELD_TEXT, -1);
  }
  return bmp;
}

}  // namespace

// Paints the screen in its neutral state: check boxes empty, radios unmarked, fields and readouts
// without values. Order matters, since groups fill their area: backdrop first, then a frame, then
// what sits in it.
BITMAP *make_options_background() {
  BITMAP *bmp = new_bitmap(320, 200);
  fill_gradient(bmp, 0, 0, 320, 200, RAMP_SLATE, 2.2, 0.8);
  // Title bar.
  fill_gradient(bmp, 0, 0, 320, 18, {COL_WATER, 8}, 4.6, 2.6);
  hline(bmp, 0, 18, 319, COL_INK);
  draw_label_text(bmp, "Tundrapike Options", 9, 6, COL_INK);
  draw_label_text(bmp, "Tundrapike Options", 8, 5, COL_UI_TEXT);
  draw_small_text(bmp, "Enter or Done to leave", 318 - small_text_width("Enter or Done to leave"), 7,
                  shade({COL_WATER, 8}, 7));

  draw_group(bmp, 4, 27, 195, 81, "Display");
  caption_left_of(bmp, "Resolution", 96, 38, 44, CAPTION);
  caption_left_of(bmp, "Timer rate (Hz)", 96, 53, 59, CAPTION);
  caption_left_of(bmp, "List 3", 96, 69, 75, CAPTION);
  draw_field(bmp, 34, 46, resolution_button);
  draw_field(bmp, 50, 62, timer_button);
  draw_field(bmp, 66, 78, list_3_button);

  draw_group(bmp, 100, 85, 195, 137, nullptr);
  for (const Radio &r : radios) {
    caption_left_of(bmp, r.caption, 157, r.button_0.y1, r.button_0.y2, CAPTION);
    draw_radio(bmp, r.button_0.x1, r.button_0.y1, false);
    draw_radio(bmp, r.button_1.x1, r.button_1.y1, false);
    // A 16-pixel field starting 4 left of the 8-pixel button shares its centre: 158 to 173 around
    // 162 to 169. y2 + 2 leaves one empty row between them.
    draw_small_text_centred(bmp, r.value_0, r.button_0.x1 - 4, r.button_0.y2 + 2, 16, 5, CAPTION_DIM, -1);
    draw_small_text_centred(bmp, r.value_1, r.button_1.x1 - 4, r.button_1.y2 + 2, 16, 5, CAPTION_DIM, -1);
  }

  draw_group(bmp, 100, 139, 195, 195, nullptr);
  for (const Check &c : left_checks) {
    caption_left_of(bmp, c.caption, 140, c.box.y1, c.box.y1 + 7, CAPTION);
    draw_check_box(bmp, c.box.x1, c.box.y1, false);
  }

  draw_group(bmp, 199, 23, 316, 61, nullptr);
  for (const Number &n : numbers) {
    // Uses the rows from the top of the upper button to the bottom of the lower, 27 to 41 for the
    // first number, so the caption is centred on the pair.
    caption_left_of(bmp, n.caption, 273, n.add.y1, n.subtract.y2, CAPTION);
    draw_inset(bmp, 277, n.add.y1, 27, n.subtract.y2 - n.add.y1 + 1, shade(RAMP_LCD, 0), COL_INK,
               shade(RAMP_SLATE, 6));
    draw_step_button(bmp, n.add, true);
    draw_step_button(bmp, n.subtract, false);
  }

  // Both frames come before the loop: the first two checks lie in the upper one and the other five
  // in the lower, and a later fill would erase them.
  draw_group(bmp, 199, 65, 316, 91, nullptr);
  draw_group(bmp, 199, 100, 316, 170, nullptr);
  for (const Check &c : right_checks) {
    caption_left_of(bmp, c.caption, 295, c.box.y1, c.box.y1 + 7, CAPTION);
    draw_check_box(bmp, c.box.x1, c.box.y1, false);
  }

  draw_emblem(bmp, 50, 140);
  draw_small_text(bmp, "Level editor", 50 - small_text_width("Level editor") / 2, 160, CAPTION_DIM);
  draw_small_text(bmp, "F1 opens this", 50 - small_text_width("F1 opens this") / 2, 170, CAPTION_DIM);

  draw_button(bmp, exit_button.x1, exit_button.y1, box_w(exit_button), box_h(exit_button), "Done",
              {COL_GRASS, 8}, false);
  return bmp;
}

BITMAP *make_options_resolution_list() { return draw_list(92, 103, resolution_labels); }
BITMAP *make_options_timer_list() { return draw_list(92, 56, timer_labels); }
BITMAP *make_options_list_3() { return draw_list(92, 56, list_3_labels); }

// Uses the same routines as the background, so a mark covers its empty counterpart pixel for
// pixel. The radio takes x 0 to 7, the check box 8 to 15.
BITMAP *make_options_marks() {
  BITMAP *bmp = new_bitmap(16, 8);
  draw_radio(bmp, 0, 0, true);
  draw_check_box(bmp, 8, 0, true);
  return bmp;
}
