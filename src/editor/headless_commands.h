// The commands that need no window and no X display but the artwork: a picture of a map,
// and a map traded with Tiled. Each prints what went wrong on stderr, one line naming the
// file, and returns the exit status: 0 done, 1 refused or failed.
#pragma once
#include <string>

// The library without a display, and the artwork: beside the program, else in the current
// folder, else installed; with what the view draws from, for `drawing`. Returns "" or why not.
[[nodiscard]] std::string open_headless(bool drawing);

// One line on stderr naming `file`: its name, whatever bytes it holds, cannot split it.
void say(const char *file, const std::string &line);

// say, then the status of a refusal: 1.
int refused(const char *file, const std::string &reason);

// --render: the map at `map_path` drawn whole into `png_path`.
int render_map(const char *map_path, const char *png_path, unsigned layers);

// The whole map, as the view draws it on a screen of the map's size (with the background
// picture repeated at its own size), into a PNG file. The artwork and the map are loaded.
// Returns "", or why no picture was written.
[[nodiscard]] std::string render_map_png(const char *path, unsigned layers);

// --export-tmx and --import-tmx.
int export_tmx(const char *map_path, const char *tmx_path);
int import_tmx(const char *tmx_path, const char *map_path);
