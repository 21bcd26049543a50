#include "screen/video_mode.h"

#include <allegro.h>

#include <cstdlib>

#include "art/artwork.h"
#include "art/colours.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "screen/view.h"
#include "settings/settings.h"

void place_weather_and_alert_colours(int width, int height) {
  for (auto &particle : weather_particles) {
    particle[0] = static_cast<float>(rand() % width);
    particle[1] = static_cast<float>(rand() % height);
  }
  gui_fg_color = COL_ALERT_TEXT;
  gui_bg_color = COL_ALERT_BACK;
}

enum { FALLBACK_W = 640, FALLBACK_H = 480 };

// A short or hand-edited config.cfg can hold any size. One outside what the display offers
// is refused like a mode it turns down: a zero size breaks everything sized from the
// screen, and an absurd one can take the process down inside the X library.
static bool mode_size_offered(int width, int height) {
  return width >= 320 && width <= 1600 && height >= 200 && height <= 1200;
}

std::string set_video_mode(int width, int height) {
  int driver = gfx_driver_for(settings.video_driver, settings.windowed);
  bool set =
      driver != NO_GFX_DRIVER && mode_size_offered(width, height) && open_graphics_mode(driver, width, height) == 0;
  if (!set) {
    // A refused mode leaves no screen at all: open one that works at once. The settings
    // keep what the user chose.
    width = FALLBACK_W;
    height = FALLBACK_H;
    if (open_graphics_mode(GFX_AUTODETECT_WINDOWED, width, height) != 0)
      stop_with_error("Unable to set any graphics mode.", allegro_error);
  }
  screen_w = width;
  screen_h = height;
  set_palette(art_palette());
  if (back_buffer) destroy_bitmap(back_buffer);
  back_buffer = create_bitmap(width, height);
  place_weather_and_alert_colours(width, height);
  return set ? "" : "The chosen video mode is not available.";
}
