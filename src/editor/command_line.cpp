#include "editor/command_line.h"

#include <allegro.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "art/artwork.h"
#include "art/artwork_paths.h"
#include "art/strips.h"
#include "build_settings.h"
#include "editor/startup.h"
#include "map/map_file.h"
#include "map/sprite_rules.h"
#include "names/escaped_text.h"
#include "tiled/tmx_map.h"
#include "platform/file_io.h"
#include "picture/png_pictures.h"
#include "screen/renderer.h"
#include "screen/video_mode.h"
#include "screen/view.h"
#include "document/map_files.h"

namespace {

const char USAGE[] =
    "Usage: tundraedit [MAP]\n"
    "       tundraedit --render MAP PNG [--layers LIST]\n"
    "       tundraedit --export-tmx MAP TMX\n"
    "       tundraedit --import-tmx TMX MAP\n"
    "       tundraedit --help | --version\n"
    "\n"
    "  MAP                    open MAP in the editor at start\n"
    "  --render MAP PNG       draw the whole map, 16 pixels a cell, into PNG (no window needed)\n"
    "  --layers LIST          what --render draws: a comma list of picture, weather, back,\n"
    "                         fore, sprites, info, props (default picture,weather,back,sprites,fore)\n"
    "  --export-tmx MAP TMX   write MAP as a Tiled map, its tileset pictures beside it: TMX,\n"
    "                         or Tiled's JSON format when TMX ends in .tmj or .json\n"
    "  --import-tmx TMX MAP   read a map exported to Tiled (and saved there) back into MAP\n";

struct LAYER_NAME {
  const char *name;
  unsigned bit;
};
const LAYER_NAME LAYER_NAMES[] = {
    {"picture", SCENE_PICTURE}, {"weather", SCENE_WEATHER}, {"back", SCENE_BACK}, {"fore", SCENE_FORE},
    {"sprites", SCENE_SPRITES}, {"info", SCENE_INFO},       {"props", SCENE_PROPS},
};

// What a fresh start of the editor shows.
const unsigned DEFAULT_LAYERS = SCENE_PICTURE | SCENE_WEATHER | SCENE_BACK | SCENE_SPRITES | SCENE_FORE;

struct COMMAND_OPTION {
  const char *option;
  COMMAND command;
  size_t files;
};
const COMMAND_OPTION COMMAND_OPTIONS[] = {
    {"--help", COMMAND_HELP, 0},
    {"--version", COMMAND_VERSION, 0},
    {"--render", COMMAND_RENDER, 2},
    {"--export-tmx", COMMAND_EXPORT_TMX, 2},
    {"--import-tmx", COMMAND_IMPORT_TMX, 2},
};

COMMAND_LINE misused(const std::string &problem) {
  COMMAND_LINE line;
  line.command = COMMAND_MISUSED;
  line.problem = problem;
  return line;
}

bool is_option(const char *arg) { return arg[0] == '-' && arg[1] != '\0'; }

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
[[nodiscard]] std::string open_headless(bool drawing) {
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
int background_code() {
  const int shown = art_object_of_bitmap(current_background);
  for (int code = FIRST_BACKGROUND_CODE; is_background_code(code); code++)
    if (background_object_of_code(code) == shown) return code;
  return FIRST_BACKGROUND_CODE;
}

std::string folder_of(const char *path) {
  std::string folder = path;
  size_t slash = folder.rfind('/');
  return slash == std::string::npos ? "" : folder.substr(0, slash + 1);
}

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
  std::string text = map_to_tmx(map_data, artwork_sheets(), background_code(), tiled_format_of(tmx_path));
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

}  // namespace

unsigned parse_layer_list(const std::string &list) {
  unsigned layers = 0;
  size_t start = 0;
  for (;;) {
    size_t comma = list.find(',', start);
    std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    unsigned bit = 0;
    for (const LAYER_NAME &layer : LAYER_NAMES)
      if (item == layer.name) bit = layer.bit;
    if (bit == 0) return 0;
    layers |= bit;
    if (comma == std::string::npos) return layers;
    start = comma + 1;
  }
}

COMMAND_LINE parse_command_line(int argc, const char *const argv[]) {
  COMMAND_LINE line;
  if (argc <= 1) return line;
  if (!is_option(argv[1])) {
    if (argc > 2) return misused("Give one map to open, not " + std::to_string(argc - 1) + " names.");
    line.source = argv[1];
    return line;
  }
  const COMMAND_OPTION *command = nullptr;
  for (const COMMAND_OPTION &option : COMMAND_OPTIONS)
    if (std::string(argv[1]) == option.option) command = &option;
  if (!command) return misused(std::string("Unknown option ") + argv[1] + ".");
  line.command = command->command;
  line.layers = DEFAULT_LAYERS;
  std::vector<const char *> files;
  for (int i = 2; i < argc; i++) {
    std::string arg = argv[i];
    if (command->command == COMMAND_RENDER && arg == "--layers") {
      if (i + 1 == argc) return misused("--layers needs a list of layers.");
      line.layers = parse_layer_list(argv[++i]);
      if (line.layers == 0) return misused(std::string("Unknown layer in '") + argv[i] + "'.");
    } else if (is_option(argv[i])) {
      return misused("Unknown option " + arg + " for " + command->option + ".");
    } else {
      files.push_back(argv[i]);
    }
  }
  if (files.size() != command->files)
    return misused(std::string(command->option) + " takes " + std::to_string(command->files) + " file names, not " +
                   std::to_string(files.size()) + ".");
  if (command->files == 2) {
    line.source = files[0];
    line.target = files[1];
  }
  return line;
}

std::string render_map_png(const char *path, unsigned layers) {
  if (map_data.columns == 0 || map_data.rows == 0) return "The map has no cells to draw.";
  // The view on a memory screen of exactly the map's size, at its origin.
  screen_w = TILE_SIZE * map_data.columns;
  screen_h = TILE_SIZE * map_data.rows;
  view_x = view_y = 0;
  if (back_buffer) destroy_bitmap(back_buffer);
  back_buffer = create_bitmap(screen_w, screen_h);
  place_weather_and_alert_colours(screen_w, screen_h);
  PALETTE_PICTURE picture = scene_picture(layers);
  std::string reason = write_png_file(path, picture);
  destroy_palette_picture(picture);
  return reason;
}

int run_command(const COMMAND_LINE &line) {
  // A write past a file-size limit must fail with its reason, not end the program.
  signal(SIGXFSZ, SIG_IGN);
  switch (line.command) {
    case COMMAND_HELP: fputs(USAGE, stdout); return 0;
    case COMMAND_VERSION: printf("tundraedit %s\n", EDITOR_VERSION); return 0;
    case COMMAND_MISUSED: fprintf(stderr, "tundraedit: %s\n%s", printable_line(line.problem).c_str(), USAGE); return 2;
    case COMMAND_IMPORT_TMX: return import_tmx(line.source, line.target);
    case COMMAND_EDIT: return 2;  // the editor itself is started by main
    default: break;
  }
  std::string problem = open_headless(line.command == COMMAND_RENDER);
  if (!problem.empty()) {
    fprintf(stderr, "tundraedit: %s\n", printable_line(problem).c_str());
    return 1;
  }
  if (line.command == COMMAND_EXPORT_TMX) return export_tmx(line.source, line.target);
  std::string reason = load_map_quietly(line.source);
  if (!reason.empty()) return refused(line.source, reason);
  reason = render_map_png(line.target, line.layers);
  if (!reason.empty()) return refused(line.target, reason);
  return 0;
}
