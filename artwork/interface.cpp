// The editor's panels and buttons beside the toolbar, and the pointer.
#include "art/layout.h"
#include "objects.h"
#include "palette.h"
#include "text.h"
#include "widgets.h"

namespace {

// A RAMP pairs a first palette index with a number of steps. The three here reuse the water, grass
// and gold colours, so a change to those tile colours in the palette also changes these buttons.
const RAMP RAMP_FILE = {COL_WATER, TILE_RAMP_STEPS};
const RAMP RAMP_GREEN = {COL_GRASS, TILE_RAMP_STEPS};
const RAMP RAMP_AMBER = {COL_GOLD, TILE_RAMP_STEPS};

// The position in the table is the button's number k. Both make_toolbar and make_toolbar_pressed
// walk it by k, so reordering the entries moves the raised and the pressed faces together.
struct TOOLBAR_BUTTON {
  const char *label;
  RAMP ramp;
};

// Tints group the buttons: editing tools slate, file commands blue, Quit red.
const TOOLBAR_BUTTON toolbar_buttons[TOOLBAR_BUTTONS] = {
    {"Layer", RAMP_SLATE}, {"Tiles", RAMP_SLATE},   {"Grid", RAMP_SLATE},  {"Tools", RAMP_SLATE},
    {"Size", RAMP_SLATE},  {"Sprites", RAMP_SLATE}, {"New", RAMP_FILE},    {"View", RAMP_SLATE},
    {"Load", RAMP_FILE},   {"Save", RAMP_FILE},     {"Quit", RAMP_SIGNAL},
};

// Allegro leaves the pixels of a new bitmap undefined, so the clear is needed wherever a drawing
// leaves gaps, as the pointer does. The caller owns the result.
BITMAP *new_bitmap(int w, int h) {
  BITMAP *bmp = create_bitmap_ex(8, w, h);
  clear_to_color(bmp, COL_TRANSPARENT);
  return bmp;
}

// A check mark whose short stroke starts at (x, y + 2).
void draw_tick(BITMAP *bmp, int x, int y, int colour) {
  // Each stroke is two pixels thick, made by plotting every step again one row lower. This one
  // runs down to the right, from (x, y + 2) to (x + 2, y + 4).
  for (int i = 0; i < 3; i++) {
    putpixel(bmp, x + i, y + 2 + i, colour);
    putpixel(bmp, x + i, y + 3 + i, colour);
  }
  // The long stroke climbs from (x + 3, y + 3) to (x + 7, y - 1), so the whole mark covers columns
  // x to x + 7 and rows y - 1 to y + 5, one row above the given y.
  for (int i = 0; i < 5; i++) {
    putpixel(bmp, x + 3 + i, y + 3 - i, colour);
    putpixel(bmp, x + 3 + i, y + 4 - i, colour);
  }
}

// Both diagonals are doubled one pixel to the right, which makes the cross one column wider than
// it is high: r = 2 gives 6 x 5 pixels, from cx - 2 to cx + 3.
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
  // Row 0 is the one-pixel tip at cy + 2 * dir and row 4 the nine-pixel base on the opposite side.
  // With dir -1 the tip lies at cy - 2, so the head points up.
  for (int row = 0; row < 5; row++) {
    int y = cy + dir * (2 - row);
    hline(bmp, cx - row, y, cx + row, colour);
  }
}

// The index is both the layer and its row, in the view panel and the layer panel alike.
const char *const layer_labels[LAYER_COUNT] = {"Back", "Fore", "Info", "Props"};

// A button with a lamp on the left: the view switches and the layer choices.
void draw_lamp_row(BITMAP *bmp, int y, const char *label, RAMP ramp, bool lit, RAMP lamp) {
  draw_bevel(bmp, 0, y, BUTTON_W, BUTTON_H, ramp, lit);
  // A lit row is drawn pressed in, so its lamp and text move one pixel right and down with the
  // face.
  int offset = lit ? 1 : 0;
  draw_lamp(bmp, 8 + offset, y + 7 + offset, lamp, lit);
  int text = lit ? COL_UI_TEXT : shade(RAMP_SLATE, SLATE_STEPS - 2);
  // The ink copy goes first, one pixel right and down, so that the text painted over it leaves
  // only a shadow showing.
  draw_label_text(bmp, label, 15 + offset + 1, y + 5 + offset, COL_INK);
  draw_label_text(bmp, label, 15 + offset, y + 4 + offset, text);
}

}  // namespace

BITMAP *make_done_button(bool pressed) {
  BITMAP *bmp = new_bitmap(BUTTON_W, BUTTON_H);
  draw_bevel(bmp, 0, 0, BUTTON_W, BUTTON_H, RAMP_GREEN, pressed);
  int offset = pressed ? 1 : 0;
  // Shadow before mark, as with the text below; in the other order the ink would cover part of the
  // tick.
  draw_tick(bmp, 7 + offset + 1, 4 + offset + 1, COL_INK);
  draw_tick(bmp, 7 + offset, 4 + offset, COL_UI_TEXT);
  draw_label_text(bmp, "Done", 19 + offset + 1, 5 + offset, COL_INK);
  draw_label_text(bmp, "Done", 19 + offset, 4 + offset, COL_UI_TEXT);
  return bmp;
}

BITMAP *make_toolbar() {
  BITMAP *bmp = new_bitmap(TOOLBAR_W, TOOLBAR_H);
  draw_bevel(bmp, 0, 0, TOOLBAR_W, TOOLBAR_H, RAMP_SLATE, false);
  // Grip dots along the top and sides: the border is where the toolbar is dragged.
  for (int y = 8; y < READOUT_TOP - 4; y += 4) {
    // Light dots on the left and dark ones on the right, matching a raised edge lit from the left.
    putpixel(bmp, 2, y, shade(RAMP_SLATE, 8));
    putpixel(bmp, TOOLBAR_W - 3, y, shade(RAMP_SLATE, 2));
  }
  for (int k = 0; k < TOOLBAR_BUTTONS; k++)
    draw_button(bmp, TOOLBAR_BUTTON_INSET, toolbar_button_offset(k), BUTTON_W, BUTTON_H, toolbar_buttons[k].label,
                toolbar_buttons[k].ramp, false);
  // Readout window round the X/Y lines the editor prints in colour 15.
  const int readout_h = READOUT_LINES * READOUT_LINE_H;
  // The window starts one pixel left of the buttons and is two pixels wider, so it sticks out by
  // one on either side.
  draw_inset(bmp, TOOLBAR_BUTTON_INSET - 1, READOUT_TOP, BUTTON_W + 2, readout_h + 1, shade(RAMP_LCD, 0), COL_INK,
             shade(RAMP_SLATE, 8));
  // A dotted line on every second pixel of the last of the window's readout_h + 1 rows.
  for (int x = TOOLBAR_BUTTON_INSET + 1; x < TOOLBAR_BUTTON_INSET + BUTTON_W; x += 2)
    putpixel(bmp, x, READOUT_TOP + readout_h, shade(RAMP_LCD, 1));
  return bmp;
}

// The faces are stacked without gaps, button k at BUTTON_H * k, and not at the
// toolbar_button_offset(k) used on the toolbar itself. Code that takes a face from this strip has
// to use the strip's own spacing.
BITMAP *make_toolbar_pressed() {
  BITMAP *bmp = new_bitmap(BUTTON_W, TOOLBAR_BUTTONS * BUTTON_H);
  for (int k = 0; k < TOOLBAR_BUTTONS; k++)
    draw_button(bmp, 0, BUTTON_H * k, BUTTON_W, BUTTON_H, toolbar_buttons[k].label, toolbar_buttons[k].ramp, true);
  return bmp;
}

// All rows share one state, so the images for on and off have the same layout and differ only in
// how the rows look.
BITMAP *make_view_panel(bool on) {
  BITMAP *bmp = new_bitmap(VIEW_PANEL_W, VIEW_PANEL_H);
  for (int i = 0; i < LAYER_COUNT; i++) draw_lamp_row(bmp, BUTTON_H * i, layer_labels[i], RAMP_SLATE, on, RAMP_LCD);
  // The row of Close comes from the layout constant and not from LAYER_COUNT, so adding a layer
  // means checking that the two do not collide.
  const int close_y = BUTTON_H * VIEW_CLOSE_ROW;
  draw_bevel(bmp, 0, close_y, BUTTON_W, BUTTON_H, RAMP_SLATE, on);
  int offset = on ? 1 : 0;
  draw_cross(bmp, 8 + offset, close_y + 7 + offset, 2, COL_UI_TEXT);
  draw_label_text(bmp, "Close", 15 + offset + 1, close_y + 5 + offset, COL_INK);
  draw_label_text(bmp, "Close", 15 + offset, close_y + 4 + offset, COL_UI_TEXT);
  return bmp;
}

BITMAP *make_layer_panel(bool selected) {
  BITMAP *bmp = new_bitmap(LAYER_PANEL_W, LAYER_PANEL_H);
  // One lamp colour for each layer, in the order of layer_labels: Back earth, Fore grass, Info
  // water, Props magenta.
  const RAMP lamps[LAYER_COUNT] = {{COL_EARTH, 8}, {COL_GRASS, 8}, {COL_WATER, 8}, RAMP_MAGENTA};
  for (int i = 0; i < LAYER_COUNT; i++)
    draw_lamp_row(bmp, BUTTON_H * i, layer_labels[i], selected ? RAMP_AMBER : RAMP_SLATE, selected, lamps[i]);
  return bmp;
}

BITMAP *make_tools_panel(bool pressed) {
  BITMAP *bmp = new_bitmap(TOOLS_PANEL_W, TOOLS_PANEL_H);
  // The order must agree with the positions that tools_panel_button_x and tools_panel_button_y
  // give for the same b.
  const char *labels[TOOLS_PANEL_BUTTONS] = {"Fill", "Pattern", "Copy", "BG>FG", "FG>BG", "Close"};
  for (int b = 0; b < TOOLS_PANEL_BUTTONS; b++)
    draw_button(bmp, tools_panel_button_x(b), tools_panel_button_y(b), BUTTON_W, BUTTON_H, labels[b], RAMP_SLATE,
                pressed);
  return bmp;
}

// The two scroll buttons stand one above the other in the left column, and the close button has
// the right column to itself.
BITMAP *make_palette_buttons(bool pressed) {
  BITMAP *bmp = new_bitmap(SIDE_BUTTONS_W, SIDE_BUTTONS_H);
  int offset = pressed ? 1 : 0;
  draw_bevel(bmp, 0, 0, SIDE_BUTTON_W, SCROLL_BUTTON_H, RAMP_SLATE, pressed);
  draw_arrow_head(bmp, 8 + offset, 15 + offset, -1, COL_UI_TEXT);
  draw_bevel(bmp, 0, SCROLL_BUTTON_H, SIDE_BUTTON_W, SCROLL_BUTTON_H, RAMP_SLATE, pressed);
  draw_arrow_head(bmp, 8 + offset, SCROLL_BUTTON_H + 16 + offset, 1, COL_UI_TEXT);
  draw_bevel(bmp, SIDE_BUTTON_W, 0, SIDE_BUTTON_W, CLOSE_BUTTON_H, RAMP_SIGNAL, pressed);
  draw_cross(bmp, SIDE_BUTTON_W + 7 + offset, CLOSE_BUTTON_H / 2 - 1 + offset, 3, COL_UI_TEXT);
  return bmp;
}

BITMAP *make_pointer() {
  // Classic arrow: '#' outline, 'o' fill, '.' transparent.
  static const char *rows[] = {
      "#...........", "##..........", "#o#.........", "#oo#........", "#ooo#.......", "#oooo#......",
      "#ooooo#.....", "#oooooo#....", "#ooooooo#...", "#oooooooo#..", "#ooooo#####.", "#oo#oo#.....",
      "#o#.#oo#....", "##..#oo#....", "#....#oo#...", ".....#oo#...", "......##....",
  };
  // The size has to match the table: 17 strings of 12 characters. The inner loop stops at the end
  // of each string, so x is bounded by the string and not by the bitmap.
  BITMAP *bmp = new_bitmap(12, 17);
  for (int y = 0; y < 17; y++)
    for (int x = 0; rows[y][x]; x++) {
      if (rows[y][x] == '#') putpixel(bmp, x, y, COL_INK);
      if (rows[y][x] == 'o') putpixel(bmp, x, y, COL_WHITE);
    }
  return bmp;
}
