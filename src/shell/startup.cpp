#include "shell/startup.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>

#include "build_settings.h"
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
  cell_scratch = create_bitmap(TILE_SIZE, TILE_SIZE);
  create_trans_table(&trans_table, art_palette(), 128, 128, 128, nullptr);
  color_map = &trans_table;
  build_strips();
  current_background = art_bitmap(ART_FIRST_BACKGROUND);
}

static void place_weather_and_alert_colours(int width, int height) {
  for (auto &particle : weather_particles) {
    particle[0] = static_cast<float>(rand() % width);
    particle[1] = static_cast<float>(rand() % height);
  }
  gui_fg_color = 122;
  gui_bg_color = 133;
}

bool set_video_mode(int width, int height) {
  screen_w = width;
  screen_h = height;
  int driver = gfx_driver_for(settings.video_driver, settings.windowed);
  bool set = driver != NO_GFX_DRIVER && open_graphics_mode(driver, width, height) == 0;
  set_palette(art_palette());
  if (back_buffer) destroy_bitmap(back_buffer);
  back_buffer = create_bitmap(width, height);
  place_weather_and_alert_colours(width, height);
  return set;
}

void start_up() {
  install_allegro(SYSTEM_AUTODETECT, &errno, atexit);
  install_keyboard();
  install_mouse();
  install_timer();
  load_settings();
  packfile_password(DATAFILE_PASSWORD);
  if (!exists("tunddata.dat")) {
    show_message("Error . . .\nUnable to locate an appropriate Data File.\nPlease re-install Tundrapike.");
    exit(0);
  }
  artwork = load_datafile("tunddata.dat");
  prepare_artwork_derivatives();
  set_video_mode(settings.video_width, settings.video_height);
  set_palette(art_palette());
  set_mouse_sprite(art_bitmap(ART_POINTER));
  place_weather_and_alert_colours(screen_w, screen_h);
}
