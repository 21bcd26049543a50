#include "fuzz_checks.h"

#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "build_settings.h"
#include "art/artwork.h"
#include "art/strips.h"
#include "editor/startup.h"
#include "screen/brush_choice.h"
#include "map/map_data.h"
#include "map/map_file.h"
#include "tiled/tmx_map.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "picture/png_pictures.h"
#include "screen/renderer.h"
#include "screen/video_mode.h"
#include "screen/view.h"
#include "settings/settings.h"

namespace {

std::string scratch_folder;

int first_button(const char *, const char *, const char *, const char *, const char *, int, int) { return 1; }

int memory_screen(int, int width, int height) {
  if (screen) destroy_bitmap(screen);
  screen = create_bitmap(width, height);
  return 0;
}

std::string write_scratch(const char *name, const uint8_t *data, size_t size) {
  if (scratch_folder.empty()) {
    char pattern[] = "/tmp/tundra-fuzz-XXXXXX";
    scratch_folder = mkdtemp(pattern);
  }
  std::string path = scratch_folder + "/" + name;
  FILE *file = fopen(path.c_str(), "wb");
  if (!file) abort();
  if (size && fwrite(data, 1, size, file) != size) abort();
  fclose(file);
  return path;
}

}  // namespace

void prepare_fuzzing(const char *artwork_file) {
  install_allegro(SYSTEM_NONE, &errno, atexit);
  set_color_depth(8);
  alert_dialog = first_button;
  open_graphics_mode = memory_screen;
  packfile_password(DATAFILE_PASSWORD);
  artwork = load_datafile(artwork_file);
  packfile_password(nullptr);
  if (!artwork || !artwork_problem(artwork).empty()) {
    fprintf(stderr, "fuzzing needs the built artwork file, not %s\n", artwork_file);
    abort();
  }
  prepare_artwork_derivatives();
  settings.video_driver = 0;
  settings.windowed = 255;
  if (!set_video_mode(320, 200).empty()) abort();
  reset_editor_state();
}

void check_map_file_bytes(const uint8_t *data, size_t size) {
  if (size < 8) return;
  std::string path = write_scratch("fuzz.map", data, size);
  if (!read_map_file(path.c_str(), map_data).empty()) return;
  if (map_data.columns > MAP_COLUMNS || map_data.rows > MAP_ROWS) abort();
  // Scroll to a corner chosen by the input, then draw every layer, overlay and sprite.
  view_x = data[0] * 64;
  view_y = data[1] * 64;
  show_info_layer = data[2] & 1;
  show_props_layer = !show_info_layer;
  show_grid = 1;
  cursor_col = static_cast<int8_t>(data[3]);
  cursor_row = static_cast<int8_t>(data[4]);
  brush_cols = static_cast<int8_t>(data[5]);
  brush_rows = static_cast<int8_t>(data[6]);
  scroll_view();
  redraw_view();
  show_background = 0;
  redraw_view();
  show_background = 1;
}

void check_settings_bytes(const uint8_t *data, size_t size) {
  write_scratch("config.cfg", data, size);
  char previous[4096];
  if (!getcwd(previous, sizeof previous)) abort();
  if (chdir(scratch_folder.c_str()) != 0) abort();
  memset(&settings, 0, sizeof settings);
  if (load_settings().failure != SETTINGS_FAILURE::NONE) abort();
  if (size >= sizeof settings && memcmp(&settings, data, sizeof settings) != 0) abort();
  gfx_driver_for(settings.video_driver, settings.windowed);
  if (!save_settings().empty()) abort();
  if (chdir(previous) != 0) abort();
}

void check_artwork_bytes(const uint8_t *data, size_t size) {
  std::string path = write_scratch("tunddata.dat", data, size);
  DATAFILE *loaded = nullptr;
  std::string problem = load_artwork_file(path.c_str(), loaded);
  if ((loaded == nullptr) == problem.empty()) abort();  // exactly one of the two
  if (loaded) unload_datafile(loaded);
}

namespace {

// What a map's tileset file holds for the fuzzed maps: the editor's "info", in the form its
// name says.
std::string tileset_file(const std::string &name, std::string &text) {
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tsx") == 0)
    text = "<tileset name=\"info\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"192\" columns=\"16\">"
           "<image source=\"tundra_info.png\" width=\"256\" height=\"192\"/></tileset>";
  else
    text = "{\"name\":\"info\",\"tilewidth\":16,\"tileheight\":16,\"tilecount\":192,\"columns\":16,"
           "\"image\":\"tundra_info.png\",\"type\":\"tileset\"}";
  return "";
}

std::string read_tiled(const char *text, size_t size, TILED_FORMAT format, MAP_DATA &map) {
  TILED_READING reading;
  reading.format = format;
  reading.files = {[](const std::string &name) { return name; }, tileset_file};
  return tmx_to_map(text, size, map, reading);
}

void check_tiled_bytes(const uint8_t *data, size_t size, TILED_FORMAT format) {
  static MAP_DATA read, again;
  if (!read_tiled(reinterpret_cast<const char *>(data), size, format, read).empty()) return;
  if (read.columns > MAP_COLUMNS || read.rows > MAP_ROWS) abort();
  for (TILED_FORMAT written_as : {TILED_XML, TILED_JSON}) {
    std::string written = map_to_tmx(read, artwork_sheets(), 160, written_as);
    if (!read_tiled(written.data(), written.size(), written_as, again).empty()) abort();
    if (memcmp(&read, &again, sizeof read) != 0) abort();
  }
}

}  // namespace

void check_tmx_bytes(const uint8_t *data, size_t size) { check_tiled_bytes(data, size, TILED_XML); }

void check_tmj_bytes(const uint8_t *data, size_t size) { check_tiled_bytes(data, size, TILED_JSON); }
