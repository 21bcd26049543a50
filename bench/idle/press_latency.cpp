// Presses the left button at (x, y) of the X display with XTest, again and again, and
// measures how long it takes until the pixel (px, py) changes: the delay from a real press
// to the redrawn screen. Prints the median in milliseconds.
//
//   press_latency X Y PX PY PRESSES
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using CLOCK = std::chrono::steady_clock;

unsigned long pixel_at(Display *display, int x, int y) {
  XImage *image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  unsigned long value = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return value;
}

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

int main(int argc, char **argv) {
  if (argc != 6) {
    fprintf(stderr, "usage: %s X Y PX PY PRESSES\n", argv[0]);
    return 2;
  }
  int x = atoi(argv[1]), y = atoi(argv[2]), px = atoi(argv[3]), py = atoi(argv[4]), presses = atoi(argv[5]);
  Display *display = XOpenDisplay(nullptr);
  if (!display) {
    fprintf(stderr, "no X display\n");
    return 1;
  }
  XTestFakeMotionEvent(display, -1, x, y, 0);
  XFlush(display);
  pause_ms(200);
  std::vector<double> delays;
  for (int i = 0; i < presses; i++) {
    unsigned long before = pixel_at(display, px, py);
    CLOCK::time_point pressed = CLOCK::now();
    XTestFakeButtonEvent(display, 1, True, 0);
    XFlush(display);
    bool changed = false;
    while (CLOCK::now() - pressed < std::chrono::seconds(2)) {
      if (pixel_at(display, px, py) != before) {
        changed = true;
        break;
      }
    }
    double ms = std::chrono::duration<double, std::milli>(CLOCK::now() - pressed).count();
    if (changed) delays.push_back(ms);
    pause_ms(std::max(0, 100 - static_cast<int>(ms)));  // a 100 ms press
    XTestFakeButtonEvent(display, 1, False, 0);
    XFlush(display);
    pause_ms(150);
  }
  XCloseDisplay(display);
  if (delays.empty()) {
    fprintf(stderr, "the pixel never changed\n");
    return 1;
  }
  std::sort(delays.begin(), delays.end());
  printf("%.2f\n", delays[delays.size() / 2]);
  fprintf(stderr, "%zu of %d presses seen, %.2f .. %.2f ms\n", delays.size(), presses, delays.front(), delays.back());
  return 0;
}
