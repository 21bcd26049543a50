// The command line: the map to open at start, or a command that needs no window (a picture
// of a map, a map traded with Tiled, the level check); its parser and the dispatch to the
// commands (headless_commands, level_commands).
#pragma once
#include <string>
#include <vector>

enum COMMAND {
  COMMAND_EDIT,  // start the editor, with `source` opened when it is given
  COMMAND_HELP,
  COMMAND_VERSION,
  COMMAND_RENDER,      // source .map, target .png
  COMMAND_EXPORT_TMX,  // source .map, target .tmx
  COMMAND_IMPORT_TMX,  // source .tmx, target .map
  COMMAND_CHECK,       // maps, strict
  COMMAND_DIFF,        // two maps, target .png
  COMMAND_MISUSED      // `problem` says how
};

struct COMMAND_LINE {
  COMMAND command = COMMAND_EDIT;
  const char *source = nullptr, *target = nullptr;
  unsigned layers = 0;             // SCENE_... bits for the render
  std::vector<const char *> maps;  // the maps to check, or the two to compare
  bool strict = false;             // warnings fail the check too
  std::string problem;
};

COMMAND_LINE parse_command_line(int argc, const char *const argv[]);

// The SCENE_... bits of a comma list of picture, weather, back, fore, sprites, info and props;
// 0 when an item is none of them.
unsigned parse_layer_list(const std::string &list);

// Runs every command but COMMAND_EDIT: prints to stdout or stderr and returns the exit
// status (0 done, 1 refused or failed, with a one-line reason, 2 misused, with the usage).
int run_command(const COMMAND_LINE &line);
