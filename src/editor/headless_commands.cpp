#include "editor/headless_commands.h"

#include <allegro.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "art/artwork.h"
#include "art/artwork_paths.h"
#include "art/strips.h"
#include "document/map_files.h"
#include "editor/level_commands.h"
#include "editor/startup.h"
#include "map/map_file.h"
#include "map/sprite_rules.h"
#include "names/escaped_text.h"
#include "picture/png_pictures.h"
#include "platform/file_io.h"
#include "screen/renderer.h"
#include "screen/video_mode.h"
#include "screen/view.h"
#include "tiled/tmx_map.h"

// One line on stderr: the file's name, whatever bytes it holds, cannot split it.
void say(const char *file, const std::string &line) {
  fprintf(stderr, "tundraedit: %s: %s\n", printable_line(file).c_str(), printable_line(line).c_str());
}

int refused(const char *file, const std::string &reason) {
  say(file, reason);
  return 1;
}

// The library without a display, and the artwork: beside the program, else in the current
// folder, else installed; with what the view draws from, for `drawing`. Returns "" or why not.
std::string open_headless(bool drawing) {
  std::string program = own_program_path();
  std::string path = first_present_path(command_artwork_paths(program),
                                        [](const std::string &path) { return access(path.c_str(), F_OK) == 0; });
  if (path.empty()) {
    std::string installed = installed_artwork_folder(program);
    return std::string("No tunddata.dat beside the program") + (installed.empty() ? " or" : ",") +
           " in the current folder" + (installed.empty() ? "" : " or in " + installed) + ".";
  }
  std::string problem = drawing ? start_headless(path.c_str()) : load_artwork_headless(path.c_str());
  if (!problem.empty()) return path + ": " + problem;
  return "";
}

// The sprite code of the background picture showing, for other tools to find.
namespace {

int background_code() {
  const int shown = art_object_of_bitmap(current_background);
  for (int code = BACKGROUND_CODES.first; is_background_code(code); code++)
    if (background_object_of_code(code) == shown) return code;
  return BACKGROUND_CODES.first;  // the picture at start, shown when no sprite chooses one
}

std::string folder_of(const char *path) {
  std::string folder = path;
  size_t slash = folder.rfind('/');
  return slash == std::string::npos ? "" : folder.substr(0, slash + 1);
}

}  // namespace

int export_tmx(const char *map_path, const char *tmx_path) {
  current_background = art_bitmap(ART_FIRST_BACKGROUND);  // as at start: the artwork alone sets none
  std::string reason = load_map_quietly(map_path);
  if (!reason.empty()) return refused(map_path, reason);
  // Nothing is written before every file is known to take its write: the map, then the
  // pictures beside it.
  reason = check_writable(tmx_path);
  if (!reason.empty()) return refused(tmx_path, reason);
  std::string images[TILESET_COUNT];
  for (int t = 0; t < TILESET_COUNT; t++) {
    images[t] = folder_of(tmx_path) + tmx_tileset_shape(static_cast<TMX_TILESET>(t), artwork_sheets()).image;
    reason = check_writable(images[t].c_str());
    if (!reason.empty()) return refused(images[t].c_str(), reason);
  }
  // The pictures first: a TMX file is never left naming ones that are not there.
  for (int t = 0; t < TILESET_COUNT; t++) {
    BITMAP *picture = tileset_picture(static_cast<TMX_TILESET>(t));
    reason = write_png_file(images[t].c_str(), picture);
    destroy_bitmap(picture);
    if (!reason.empty()) return refused(images[t].c_str(), reason);
  }
  LEGENDS_READ legends;
  std::string text = map_to_tmx(map_data, artwork_sheets(), background_code(), tiled_format_of(tmx_path),
                                names_for_map(legends, map_path));
  reason = write_file_safely(tmx_path, text.data(), text.size());
  if (!reason.empty()) return refused(tmx_path, reason);
  return 0;
}

// A TMX file of the largest map, written as one <tile> element a cell, stays far below this.
const size_t LARGEST_TMX = 64 << 20;

// A whole file of a Tiled map into `text`. Returns "" or why not.
[[nodiscard]] std::string read_tiled_file(const std::string &path, std::string &text) {
  const FILE_READ read = read_whole_file(path.c_str(), text, LARGEST_TMX);
  switch (read.failure) {
    case READ_FAILURE::FOLDER: return "That is a folder, not a file of a Tiled map.";
    case READ_FAILURE::TOO_LARGE: return "The file is too large for a Tiled map of the editor.";
    default: return read.reason();
  }
}

int import_tmx(const char *tmx_path, const char *map_path) {
  std::string text;
  std::string reason = read_tiled_file(tmx_path, text);
  if (!reason.empty()) return refused(tmx_path, reason);
  TILED_READING reading;
  reading.format = tiled_format_of(tmx_path);
  // Tileset files are named relative to the map's folder.
  std::string folder = folder_of(tmx_path);
  auto path_of = [&folder](const std::string &name) { return name[0] == '/' ? name : folder + name; };
  reading.files.identify = [&path_of](const std::string &name) { return file_identity(path_of(name).c_str()); };
  reading.files.read = [&path_of](const std::string &name, std::string &bytes) {
    return read_tiled_file(path_of(name), bytes);
  };
  auto map = std::make_unique<MAP_DATA>();
  try {
    reason = tmx_to_map(text.data(), text.size(), *map, reading);
  } catch (const std::bad_alloc &) {  // the reading stays far below any usual limit, but not below every one
    reason = "There is not enough memory to read the file.";
  }
  if (!reason.empty()) return refused(tmx_path, reason);
  reason = write_map_file(map_path, *map);
  if (!reason.empty()) return refused(map_path, reason);
  for (const std::string &note : reading.notes) say(tmx_path, note);
  return 0;
}

std::string render_map_png(const char *path, unsigned layers) {
  if (map_data.columns == 0 || map_data.rows == 0) return "The map has no cells to draw.";
  PALETTE_PICTURE picture = whole_map_picture(layers);
  std::string reason = write_png_file(path, picture);
  destroy_palette_picture(picture);
  return reason;
}

int render_map(const char *map_path, const char *png_path, unsigned layers) {
  std::string reason = load_map_quietly(map_path);
  if (!reason.empty()) return refused(map_path, reason);
  reason = render_map_png(png_path, layers);
  if (!reason.empty()) return refused(png_path, reason);
  return 0;
}
