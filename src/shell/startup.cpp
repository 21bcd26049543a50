#include "shell/startup.h"

#include <allegro.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/recovery.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "shell/artwork.h"
#include "shell/settings.h"
#include "shell/state.h"

void build_strips() {
  BITMAP *sheet = art_bitmap(ART_TILES);
  int sheet_rows = sheet->h / TILE_SIZE;  // a partial last row is ignored
  if (tile_strip) destroy_bitmap(tile_strip);
  if (info_strip) destroy_bitmap(info_strip);
  if (props_strip) destroy_bitmap(props_strip);
  tile_strip = create_bitmap(sheet_rows * 256, TILE_SIZE);
  info_strip = create_bitmap(12 * 256, TILE_SIZE);
  props_strip = create_bitmap(12 * 256, TILE_SIZE);
  for (int r = 0; r < sheet_rows; r++) blit(sheet, tile_strip, 0, TILE_SIZE * r, 256 * r, 0, 256, TILE_SIZE);
  for (int r = 0; r < 12; r++) {
    blit(art_bitmap(ART_INFO_MARKS), info_strip, 0, TILE_SIZE * r, 256 * r, 0, 256, TILE_SIZE);
    blit(art_bitmap(ART_PROPS_MARKS), props_strip, 0, TILE_SIZE * r, 256 * r, 0, 256, TILE_SIZE);
  }
}

void prepare_artwork_derivatives() {
  create_trans_table(&trans_table, art_palette(), 128, 128, 128, nullptr);
  color_map = &trans_table;
  build_strips();
  current_background = art_bitmap(ART_FIRST_BACKGROUND);
}

// Start-up failures end the program with a three-line message and status 1.
[[noreturn]] static void stop(const char *line2, const char *line3) {
  std::string text = std::string("Error . . .\n") + line2 + "\n" + line3;
  show_message(text.c_str());
  exit(1);
}

static void place_weather_and_alert_colours(int width, int height) {
  for (auto &particle : weather_particles) {
    particle[0] = static_cast<float>(rand() % width);
    particle[1] = static_cast<float>(rand() % height);
  }
  gui_fg_color = 122;
  gui_bg_color = 133;
}

enum { FALLBACK_W = 640, FALLBACK_H = 480 };

// A short or hand-edited config.cfg can hold any size. One outside what the display offers
// is refused like a mode it turns down: a zero size breaks everything sized from the
// screen, and an absurd one can take the process down inside the X library.
static bool mode_size_offered(int width, int height) {
  return width >= 320 && width <= 1600 && height >= 200 && height <= 1200;
}

bool set_video_mode(int width, int height) {
  int driver = gfx_driver_for(settings.video_driver, settings.windowed);
  bool set = driver != NO_GFX_DRIVER && mode_size_offered(width, height) &&
             open_graphics_mode(driver, width, height) == 0;
  if (!set) {
    // A refused mode leaves no screen at all: open one that works at once. The settings
    // keep what the user chose.
    width = FALLBACK_W;
    height = FALLBACK_H;
    if (open_graphics_mode(GFX_AUTODETECT_WINDOWED, width, height) != 0)
      stop("Unable to set any graphics mode.", allegro_error);
  }
  screen_w = width;
  screen_h = height;
  set_palette(art_palette());
  if (back_buffer) destroy_bitmap(back_buffer);
  back_buffer = create_bitmap(width, height);
  place_weather_and_alert_colours(width, height);
  return set;
}

void start_up() {
  if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) {
    // Without the library there is no message box either.
    fprintf(stderr, "Error . . .\nUnable to start the Allegro library.\n%s\n", allegro_error);
    exit(1);
  }
  // The library's own handlers for these run its exit path where it deadlocks, and lose
  // the unsaved work.
  guard_unsaved_work();
  if (install_keyboard() != 0) stop("Unable to install the keyboard.", allegro_error);
  if (install_mouse() < 0) stop("Unable to install the mouse.", allegro_error);
  if (install_timer() != 0) stop("Unable to install the timer.", allegro_error);
  // Under a file-size limit a save that reaches it must fail with an alert, not end the
  // editor with the map unsaved.
  signal(SIGXFSZ, SIG_IGN);
  load_settings();
  if (!exists("tunddata.dat")) stop("Unable to locate an appropriate Data File.", "Please re-install Tundrapike.");
  const char *problem = nullptr;
  artwork = load_artwork_file("tunddata.dat", &problem);
  if (!artwork) {
    std::string line2 = std::string("Unusable Data File: ") + problem;
    stop(line2.c_str(), "Please re-install Tundrapike.");
  }
  prepare_artwork_derivatives();
  set_video_mode(settings.video_width, settings.video_height);
  set_palette(art_palette());
  set_mouse_sprite(art_bitmap(ART_POINTER));
  place_weather_and_alert_colours(screen_w, screen_h);
}
