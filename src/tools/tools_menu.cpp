#include "tools/tools_menu.h"

#include "screen/press.h"
#include "screen/toolbar.h"
#include "screen/tools_panel.h"
#include "tools/copy_paste.h"
#include "tools/fill_tools.h"
#include "tools/layer_conversion.h"

enum { CLOSE_BUTTON = TOOLS_PANEL_BUTTONS - 1 };  // the last

panel_tool panel_tools[5] = {
    flood_fill,                        // 0 flood fill
    patterned_fill,                    // 1 patterned fill
    copy_paste,                        // 2 copy and paste
    convert_background_to_foreground,  // 3 background to foreground
    convert_foreground_to_background,  // 4 foreground to background
};

namespace {

// The first button under the pointer, or -1.
int panel_button_under_pointer(int panel_x, int panel_y) {
  for (int b = 0; b <= CLOSE_BUTTON; b++)
    if (pointer_on_tools_panel_button(panel_x + tools_panel_button_x(b), panel_y + tools_panel_button_y(b))) return b;
  return -1;
}

// The close button does not follow the pointer while held: only the release counts.
// Escape closes as that release does.
TOOL_RESULT close_menu(int b, int panel_x, int panel_y) {
  int x = panel_x + tools_panel_button_x(CLOSE_BUTTON), y = panel_y + tools_panel_button_y(CLOSE_BUTTON);
  if (b == CLOSE_BUTTON && !press_button(tools_panel_button(x, y), {.counts = PRESS_ON_RELEASE}))
    return TOOL_RESULT::NOTHING;
  slide_tools_panel_in();
  return TOOL_RESULT::REDRAW;
}

TOOL_RESULT run_panel_button(int b, int panel_x, int panel_y) {
  if (b == CLOSE_BUTTON || b == ESCAPE_PRESSED) return close_menu(b, panel_x, panel_y);
  return panel_tools[b](panel_x, panel_y);
}

}  // namespace

TOOL_RESULT tools_menu() {
  if (!press_toolbar_button(TOOLS_BUTTON)) return TOOL_RESULT::NOTHING;
  const int panel_x = slide_tools_panel_out(), panel_y = tools_panel_top();
  // A press acts only where it was made: one that starts off the buttons and slides onto
  // one does nothing, and so does a press still held when a tool gives the menu back.
  for (;;) {
    int b = wait_for_button_press(panel_button_under_pointer, panel_x, panel_y, ESCAPE_ANSWERED);
    if (run_panel_button(b, panel_x, panel_y) == TOOL_RESULT::REDRAW) return TOOL_RESULT::REDRAW;
  }
}
