// The library's own idle floor, for idle_cpu.sh to measure beside the editor: a window of
// the editor's first size with the mouse, the keyboard and the timer installed, resting
// 50 ms a pass until it is stopped.
#include <allegro.h>

#include <cerrno>
#include <cstdlib>

enum { FLOOR_WIDTH = 640, FLOOR_HEIGHT = 480, REST_MS = 50 };

int main() {
  if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) return 1;
  if (install_keyboard() != 0 || install_mouse() < 0 || install_timer() != 0) return 1;
  set_color_depth(8);
  if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, FLOOR_WIDTH, FLOOR_HEIGHT, 0, 0) != 0) return 1;
  for (;;) rest(REST_MS);
}
END_OF_MAIN()
