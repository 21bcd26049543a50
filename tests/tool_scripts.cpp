#include "tool_scripts.h"

#include "harness.h"
#include "shell/state.h"

void start_on_toolbar_button(int k) {
  int x = toolbar_x + 20, y = toolbar_y + 12 + 16 * k;
  set_input(x, y, LEFT);
  script(x, y, 0);
}

void click_at(int x, int y, int held) {
  script(x, y, LEFT, {}, held);
  script(x, y, 0);
}

bool screen_shows(BITMAP *source, int sx, int sy, int x, int y, int w, int h) {
  for (int j = 0; j < h; j++)
    for (int i = 0; i < w; i++)
      if (getpixel(screen, x + i, y + j) != getpixel(source, sx + i, sy + j)) return false;
  return true;
}
