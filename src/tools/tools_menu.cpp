#include "tools/tools_menu.h"

#include "platform/input.h"
#include "screen/hit_tests.h"
#include "screen/panels.h"
#include "art/artwork.h"
#include "screen/view.h"
#include "tools/copy_paste.h"
#include "tools/fills.h"
#include "tools/layer_conversion.h"

enum { TOOLS_BUTTON = 3, PANEL_OFFSET = 52, SLIDE_DELAY_MS = 2, BUTTON_W = 52, BUTTON_H = 16, CLOSE_BUTTON = 5 };

panel_tool panel_tools[5] = {
    flood_fill,                        // 0 flood fill
    patterned_fill,                    // 1 patterned fill
    copy_paste,                        // 2 copy and paste
    convert_background_to_foreground,  // 3 background to foreground
    convert_foreground_to_background,  // 4 foreground to background
};

int tools_panel_top() { return toolbar_y + PANEL_OFFSET; }

int slide_tools_panel_out() { return slide_panel_out(art_bitmap(ART_TOOLS), PANEL_OFFSET, SLIDE_DELAY_MS); }

void slide_tools_panel_in() { slide_panel_in(art_bitmap(ART_TOOLS), PANEL_OFFSET, SLIDE_DELAY_MS); }

namespace {

// Button b (0..5, the order the menu tests them in) within the panel: two columns of three.
int button_x(int b) { return b < 3 ? 0 : BUTTON_W; }
int button_y(int b) { return BUTTON_H * (b % 3); }

// The button at screen point (x, y); the panel stands where the toolbar puts it. Buttons
// share their edge lines, which go to the button tested first.
PRESSABLE panel_button(int x, int y) {
  int source_x = x - panel_left_edge(art_bitmap(ART_TOOLS)), source_y = y - tools_panel_top();
  return {x, y, BUTTON_W, BUTTON_H, x + BUTTON_W, y + BUTTON_H, art_bitmap(ART_TOOLS), source_x, source_y,
          art_bitmap(ART_TOOLS_PRESSED), source_x, source_y};
}

unsigned char pointer_on_panel_button(int x, int y) { return pointer_in(x, y, x + BUTTON_W, y + BUTTON_H); }

// The first button under a held left press, or -1.
int pressed_panel_button(int panel_x, int panel_y) {
  if (!(mouse_b & 1)) return -1;
  for (int b = 0; b <= CLOSE_BUTTON; b++)
    if (pointer_on_panel_button(panel_x + button_x(b), panel_y + button_y(b))) return b;
  return -1;
}

// The close button does not follow the pointer while held: only the release counts.
unsigned char close_menu(int panel_x, int panel_y) {
  int x = panel_x + button_x(CLOSE_BUTTON), y = panel_y + button_y(CLOSE_BUTTON);
  draw_pressable(panel_button(x, y), true);
  wait_for_left_release();
  draw_pressable(panel_button(x, y), false);
  if (!pointer_on_panel_button(x, y)) return 0;
  slide_tools_panel_in();
  return 255;
}

unsigned char run_panel_button(int b, int panel_x, int panel_y) {
  if (b == CLOSE_BUTTON) return close_menu(panel_x, panel_y);
  return panel_tools[b](panel_x, panel_y);
}

}  // namespace

unsigned char press_panel_button(int x, int y) { return track_press(panel_button(x, y)); }

unsigned char tools_menu() {
  if (!press_toolbar_button(TOOLS_BUTTON)) return 0;
  const int panel_x = slide_tools_panel_out(), panel_y = tools_panel_top();
  // A press acts only in its first pass: one that starts off the buttons and slides onto
  // one does nothing, and so does a press still held when a tool gives the menu back.
  unsigned char latch = 0;
  for (;;) {
    poll_input();
    if (!left_press_began(latch)) continue;
    int b = pressed_panel_button(panel_x, panel_y);
    if (b < 0) continue;
    if (run_panel_button(b, panel_x, panel_y) == 255) return 255;
    if (b == CLOSE_BUTTON) latch = 0;
  }
}
