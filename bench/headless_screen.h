// The library without a display, as the tests run it: the artwork loaded once, and a
// memory bitmap of the mode's size as the screen. For the benchmarks that draw.
#pragma once
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "art/artwork.h"
#include "art/strips.h"
#include "editor/startup.h"
#include "platform/display.h"
#include "screen/video_mode.h"

inline int memory_screen(int, int width, int height) {
  if (screen) destroy_bitmap(screen);
  screen = create_bitmap(width, height);
  return 0;
}

// A width x height mode on the memory screen with the editor's state as it starts; the
// first call starts the library and loads TUNDDATA_PATH, or ends the program saying why it
// could not.
inline void open_headless(int width, int height) {
  static bool ready = false;
  if (!ready) {
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(8);
    open_graphics_mode = memory_screen;
    std::string problem = load_artwork_file(TUNDDATA_PATH, artwork);
    if (!problem.empty()) {
      fprintf(stderr, "%s: %s\n", TUNDDATA_PATH, problem.c_str());
      exit(1);
    }
    prepare_artwork_derivatives();
    ready = true;
  }
  if (!set_video_mode(width, height).empty()) abort();
  reset_editor_state();
}
