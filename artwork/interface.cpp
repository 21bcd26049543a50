// The editor's panels and buttons beside the toolbar, and the pointer.
#include "objects.h"
#include "palette.h"
#include "text.h"
#include "widgets.h"

namespace {

// One button cell. The toolbar stacks eleven of these from y 4, so they end at row 179 and the
// readout can begin at 180.
const int BUTTON_W = 52, BUTTON_H = 16;
const Ramp RAMP_FILE = {COL_WATER, TILE_RAMP_STEPS};
const Ramp RAMP_GREEN = {COL_GRASS, TILE_RAMP_STEPS};
const Ramp RAMP_AMBER = {COL_GOLD, TILE_RAMP_STEPS};

struct ToolbarButton {
  const char *label;
  Ramp ramp;
};

// Tints group the buttons: editing tools slate, file commands blue, Quit red.
const ToolbarButton toolbar_buttons[11] = {
    {"Layer", RAMP_SLATE}, {"Tiles", RAMP_SLATE}, {"Grid", RAMP_SLATE}, {"Tools", RAMP_SLATE},
    {"Size", RAMP_SLATE},  {"Sprites", RAMP_SLATE}, {"New", RAMP_FILE},  {"View", RAMP_SLATE},
    {"Load", RAMP_FILE},   {"Save", RAMP_FILE},   {"Quit", RAMP_SIGNAL},
};

// create_bitmap_ex leaves the pixels undefined, hence the clear; what is not drawn later stays
// COL_TRANSPARENT. The caller takes ownership of the bitmap.
BITMAP *new_bitmap(int w, int h) {
  BITMAP *bmp = create_bitmap_ex(8, w, h);
  clear_to_color(bmp, COL_TRANSPARENT);
  return bmp;
}

// A check mark whose short stroke starts at (x, y + 2).
void draw_tick(BITMAP *bmp, int x, int y, int colour) {
  for (int i = 0; i < 3; i++) {
    putpixel(bmp, x + i, y + 2 + i, colour);
    putpixel(bmp, x + i, y + 3 + i, colour);
  }
  // The long stroke climbs from (x + 3, y + 3) to (x + 7, y - 1), so the tick reaches one row
  // above the y passed in. Both strokes are two pixels thick.
  for (int i = 0; i < 5; i++) {
    putpixel(bmp, x + 3 + i, y + 3 - i, colour);
    putpixel(bmp, x + 3 + i, y + 4 - i, colour);
  }
}

// The arms are doubled one pixel to the right to look solid, so the cross spans cx - r to cx + r +
// 1: r = 2 gives 6 columns by 5 rows.
void draw_cross(BITMAP *bmp, int cx, int cy, int r, int colour) {
  for (int i = -r; i <= r; i++) {
    putpixel(bmp, cx + i, cy + i, colour);
    putpixel(bmp, cx + i + 1, cy + i, colour);
    putpixel(bmp, cx + i, cy - i, colour);
    putpixel(bmp, cx + i + 1, cy - i, colour);
  }
}

// A filled triangle pointing up (dir -1) or down (dir 1), centred on (cx, cy).
void draw_arrow_head(BITMAP *bmp, int cx, int cy, int dir, int colour) {
  for (int row = 0; row < 5; row++) {
    // Row 0 is the one-pixel tip, two rows from cy on the side dir points to; row 4 is nine pixels
    // wide on the opposite side.
    int y = cy + dir * (2 - row);
    hline(bmp, cx - row, y, cx + row, colour);
  }
}

// A button with a lamp on the left: the view switches and the layer choices.
void draw_lamp_row(BITMAP *bmp, int y, const char *label, Ramp ramp, bool lit, Ramp lamp) {
  draw_bevel(bmp, 0, y, BUTTON_W, BUTTON_H, ramp, lit);
  int offset = lit ? 1 : 0;
  draw_lamp(bmp, 8 + offset, y + 7 + offset, lamp, lit);
  int text = lit ? COL_UI_TEXT : shade(RAMP_SLATE, SLATE_STEPS - 2);
  // The dark copy goes first, one pixel lower and to the right, so the label drawn over it keeps a
  // shadow edge; swapped, the ink would cover the letters.
  draw_label_text(bmp, label, 15 + offset + 1, y + 5 + offset, COL_INK);
  draw_label_text(bmp, label, 15 + offset, y + 4 + offset, text);
}

}  // namespace

BITMAP *make_done_button(bool pressed) {
  BITMAP *bmp = new_bitmap(BUTTON_W, BUTTON_H);
  draw_bevel(bmp, 0, 0, BUTTON_W, BUTTON_H, RAMP_GREEN, pressed);
  int offset = pressed ? 1 : 0;
  draw_tick(bmp, 7 + offset + 1, 4 + offset + 1, COL_INK);
  draw_tick(bmp, 7 + offset, 4 + offset, COL_UI_TEXT);
  draw_label_text(bmp, "Done", 19 + offset + 1, 5 + offset, COL_INK);
  draw_label_text(bmp, "Done", 19 + offset, 4 + offset, COL_UI_TEXT);
  return bmp;
}

BITMAP *make_toolbar() {
  BITMAP *bmp = new_bitmap(60, 200);
  draw_bevel(bmp, 0, 0, 60, 200, RAMP_SLATE, false);
  // Grip dots along the top and sides: the border is where the toolbar is dragged.
  for (int y = 8; y < 176; y += 4) {
    putpixel(bmp, 2, y, shade(RAMP_SLATE, 8));
    putpixel(bmp, 57, y, shade(RAMP_SLATE, 2));
  }
  for (int k = 0; k < 11; k++)
    draw_button(bmp, 4, 4 + 16 * k, BUTTON_W, BUTTON_H, toolbar_buttons[k].label, toolbar_buttons[k].ramp,
                false);
  // Readout window for the X/Y lines the editor prints in colour 15.
  draw_inset(bmp, 3, 180, 54, 17, shade(RAMP_LCD, 0), COL_INK, shade(RAMP_SLATE, 8));
  // Row 196 is the bottom row of the readout inset (180 + 17 - 1), so this dotted line must come
  // after it.
  for (int x = 5; x < 56; x += 2) putpixel(bmp, x, 196, shade(RAMP_LCD, 1));
  return bmp;
}

// The same eleven buttons without the toolbar's 4-pixel margin: button k lies at (0, 16k) here and
// at (4, 4 + 16k) in the full toolbar. Label, colour and order changes reach both through the
// shared table.
BITMAP *make_toolbar_pressed() {
  BITMAP *bmp = new_bitmap(BUTTON_W, 176);
  for (int k = 0; k < 11; k++)
    draw_button(bmp, 0, 16 * k, BUTTON_W, BUTTON_H, toolbar_buttons[k].label, toolbar_buttons[k].ramp, true);
  return bmp;
}

// Four lamp rows fill y 0 to 63 and Close takes 64 to 79. One flag sets the state of the whole
// strip, so showing a mixed state takes parts of both images.
BITMAP *make_view_panel(bool on) {
  BITMAP *bmp = new_bitmap(BUTTON_W, 80);
  const char *labels[4] = {"Back", "Fore", "Info", "Props"};
  for (int i = 0; i < 4; i++) draw_lamp_row(bmp, 16 * i, labels[i], RAMP_SLATE, on, RAMP_LCD);
  draw_bevel(bmp, 0, 64, BUTTON_W, BUTTON_H, RAMP_SLATE, on);
  int offset = on ? 1 : 0;
  draw_cross(bmp, 8 + offset, 71 + offset, 2, COL_UI_TEXT);
  draw_label_text(bmp, "Close", 15 + offset + 1, 69 + offset, COL_INK);
  draw_label_text(bmp, "Close", 15 + offset, 68 + offset, COL_UI_TEXT);
  return bmp;
}

BITMAP *make_layer_panel(bool selected) {
  BITMAP *bmp = new_bitmap(BUTTON_W, 64);
  const char *labels[4] = {"Back", "Fore", "Info", "Props"};
  const Ramp lamps[4] = {{COL_EARTH, 8}, {COL_GRASS, 8}, {COL_WATER, 8}, RAMP_MAGENTA};
  for (int i = 0; i < 4; i++)
    draw_lamp_row(bmp, 16 * i, labels[i], selected ? RAMP_AMBER : RAMP_SLATE, selected, lamps[i]);
  return bmp;
}

// Buttons run down the first column, then the second: i = 4 gives column 1, row 1, so FG>BG lands
// at (52, 16).
BITMAP *make_tools_panel(bool pressed) {
  BITMAP *bmp = new_bitmap(104, 48);
  const char *labels[6] = {"Fill", "Pattern", "Copy", "BG>FG", "FG>BG", "Close"};
  for (int i = 0; i < 6; i++)
    draw_button(bmp, 52 * (i / 3), 16 * (i % 3), BUTTON_W, BUTTON_H, labels[i], RAMP_SLATE, pressed);
  return bmp;
}

BITMAP *make_palette_buttons(bool pressed) {
  BITMAP *bmp = new_bitmap(32, 64);
  int offset = pressed ? 1 : 0;
  draw_bevel(bmp, 0, 0, 16, 32, RAMP_SLATE, pressed);
  draw_arrow_head(bmp, 8 + offset, 15 + offset, -1, COL_UI_TEXT);
  draw_bevel(bmp, 0, 32, 16, 32, RAMP_SLATE, pressed);
  draw_arrow_head(bmp, 8 + offset, 48 + offset, 1, COL_UI_TEXT);
  draw_bevel(bmp, 16, 0, 16, 64, RAMP_SIGNAL, pressed);
  draw_cross(bmp, 23 + offset, 31 + offset, 3, COL_UI_TEXT);
  return bmp;
}

BITMAP *make_pointer() {
  // Classic arrow: '#' outline, 'o' fill, '.' transparent.
  static const char *rows[] = {
      "#...........", "##..........", "#o#.........", "#oo#........", "#ooo#.......", "#oooo#......",
      "#ooooo#.....", "#oooooo#....", "#ooooooo#...", "#oooooooo#..", "#ooooo#####.", "#oo#oo#.....",
      "#o#.#oo#....", "##..#oo#....", "#....#oo#...", ".....#oo#...", "......##....",
  };
  BITMAP *bmp = new_bitmap(12, 17);
  // The 17 here and in the bitmap height must match the number of rows; the width comes from the
  // end of the string, which must stay within 12 characters.
  for (int y = 0; y < 17; y++)
    for (int x = 0; rows[y][x]; x++) {
      // Dots match neither test, which leaves the transparent background from new_bitmap.
      if (rows[y][x] == '#') putpixel(bmp, x, y, COL_INK);
      if (rows[y][x] == 'o') putpixel(bmp, x, y, COL_WHITE);
    }
  return bmp;
}
