/*
 * Turns the program's arguments into a COMMAND_LINE and carries it out. parse_command_line finds
 * the first argument in COMMAND_OPTIONS, gathers the file names and checks their number against
 * that row; a mistake comes back as COMMAND_MISUSED with its message, and nothing is printed until
 * run_command. The file names are pointers into argv, not copies, so argv must outlive the result.
 */
#include "editor/command_line.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "build_settings.h"
#include "editor/headless_commands.h"
#include "editor/level_commands.h"
#include "names/escaped_text.h"
#include "screen/renderer.h"

namespace {

// Goes to stdout for --help and to stderr after a misuse. The default named under --layers repeats
// DEFAULT_LAYERS, so change both together.
const char USAGE[] =
    "Usage: tundraedit [MAP]\n"
    "       tundraedit --render MAP PNG [--layers LIST]\n"
    "       tundraedit --export-tmx MAP TMX\n"
    "       tundraedit --import-tmx TMX MAP\n"
    "       tundraedit --check [--strict] MAP...\n"
    "       tundraedit --diff A B PNG\n"
    "       tundraedit --help | --version\n"
    "\n"
    "  MAP                    open MAP in the editor at start\n"
    "  --render MAP PNG       draw the whole map, 16 pixels a cell, into PNG (no window needed)\n"
    "  --layers LIST          what --render draws: a comma list of picture, weather, back,\n"
    "                         fore, sprites, info, props (default picture,weather,back,sprites,fore)\n"
    "  --export-tmx MAP TMX   write MAP as a Tiled map, its tileset pictures beside it: TMX,\n"
    "                         or Tiled's JSON format when TMX ends in .tmj or .json\n"
    "  --import-tmx TMX MAP   read a map exported to Tiled (and saved there) back into MAP\n"
    "  --check MAP...         list each map's problems, a line each, and a summary line a map;\n"
    "                         status 1 with an error (--strict: or a warning), 2 when a map\n"
    "                         cannot be read\n"
    "  --diff A B PNG         say what changed from map A to map B, and draw B with each\n"
    "                         change marked into PNG; status 0 when the two are the same\n"
    "                         byte for byte, 1 when not, 2 when a file cannot be read\n";

// No row may have a bit of 0, which parse_layer_list takes to mean that no name matched.
struct LAYER_NAME {
  const char *name;
  unsigned bit;
};
const LAYER_NAME LAYER_NAMES[] = {
    {"picture", SCENE_PICTURE}, {"weather", SCENE_WEATHER}, {"back", SCENE_BACK},   {"fore", SCENE_FORE},
    {"sprites", SCENE_SPRITES}, {"info", SCENE_INFO},       {"props", SCENE_PROPS},
};

// What a fresh start of the editor shows.
const unsigned DEFAULT_LAYERS = SCENE_PICTURE | SCENE_WEATHER | SCENE_BACK | SCENE_SPRITES | SCENE_FORE;

// `files` is an exact count, save for ONE_OR_MORE. It also decides where parse_command_line puts
// the names: 2 fill source and target, 3 fill two maps and target.
struct COMMAND_OPTION {
  const char *option;
  COMMAND command;
  size_t files;
};
const size_t ONE_OR_MORE = SIZE_MAX;
const COMMAND_OPTION COMMAND_OPTIONS[] = {
    {"--help", COMMAND_HELP, 0},
    {"--version", COMMAND_VERSION, 0},
    {"--render", COMMAND_RENDER, 2},
    {"--export-tmx", COMMAND_EXPORT_TMX, 2},
    {"--import-tmx", COMMAND_IMPORT_TMX, 2},
    {"--check", COMMAND_CHECK, ONE_OR_MORE},
    {"--diff", COMMAND_DIFF, 3},
};

COMMAND_LINE misused(const std::string &problem) {
  COMMAND_LINE line;
  line.command = COMMAND_MISUSED;
  line.problem = problem;
  return line;
}

// A lone "-" and an empty argument count as file names. A file whose name starts with '-' can be
// given as "./-name".
bool is_option(const char *arg) { return arg[0] == '-' && arg[1] != '\0'; }

}  // namespace

unsigned parse_layer_list(const std::string &list) {
  unsigned layers = 0;
  size_t start = 0;
  for (;;) {
    size_t comma = list.find(',', start);
    // For "back,fore" the first comma is at 4, so the item is "back" and the next search starts at
    // 5. An empty list, a doubled comma or one at the end gives an empty item, which matches no
    // name and refuses the whole list.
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
  // Set for every command, not just --render: --diff takes no --layers, yet run_command passes
  // these bits to diff_maps.
  line.layers = DEFAULT_LAYERS;
  std::vector<const char *> files;
  for (int i = 2; i < argc; i++) {
    std::string arg = argv[i];
    if (command->command == COMMAND_RENDER && arg == "--layers") {
      // Must come before ++i below, which would otherwise step to the null pointer that ends argv
      // and build a string from it.
      if (i + 1 == argc) return misused("--layers needs a list of layers.");
      // Stepping i past the list keeps it from being taken as a file name. When --layers is given
      // twice, the last list wins.
      line.layers = parse_layer_list(argv[++i]);
      if (line.layers == 0) return misused(std::string("Unknown layer in '") + argv[i] + "'.");
    } else if (command->command == COMMAND_CHECK && arg == "--strict") {
      line.strict = true;
    } else if (is_option(argv[i])) {
      return misused("Unknown option " + arg + " for " + command->option + ".");
    } else {
      files.push_back(argv[i]);
    }
  }
  if (command->files == ONE_OR_MORE) {
    if (files.empty()) return misused(std::string(command->option) + " takes one or more file names.");
    line.maps = files;
  } else if (files.size() != command->files)
    return misused(std::string(command->option) + " takes " + std::to_string(command->files) + " file names, not " +
                   std::to_string(files.size()) + ".");
  // The count was checked above, so these indexes exist. Commands with no files leave source and
  // target null.
  if (command->files == 2) {
    line.source = files[0];
    line.target = files[1];
  } else if (command->files == 3) {  // two maps, then the picture
    line.maps = {files[0], files[1]};
    line.target = files[2];
  }
  return line;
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
  // Only --render and --diff draw, so only they ask for what the view needs; --check and
  // --export-tmx get the artwork alone. --import-tmx has already returned and works without it.
  std::string problem = open_headless(line.command == COMMAND_RENDER || line.command == COMMAND_DIFF);
  if (!problem.empty()) {
    fprintf(stderr, "tundraedit: %s\n", printable_line(problem).c_str());
    // Their 1 says what they found.
    return line.command == COMMAND_CHECK || line.command == COMMAND_DIFF ? 2 : 1;
  }
  if (line.command == COMMAND_CHECK) return check_maps(line.maps, line.strict);
  if (line.command == COMMAND_DIFF) return diff_maps(line.maps[0], line.maps[1], line.target, line.layers);
  if (line.command == COMMAND_EXPORT_TMX) return export_tmx(line.source, line.target);
  // Reached by whatever no branch above took, which is --render today. A new command needs its own
  // branch before this line, or it would be run as a render.
  return render_map(line.source, line.target, line.layers);
}
