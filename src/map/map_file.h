// Reading and writing the map record as a .map file.
#pragma once
#include <string>

#include "map/map_data.h"

// Reads the first sizeof(MAP_DATA) bytes of the file into `map` when the file is a sound
// map (long enough, at least one column and one row, at most 256 x 192); otherwise leaves
// `map` exactly as it was. Returns "", or why it was refused.
[[nodiscard]] std::string read_map_file(const char *path, MAP_DATA &map);

// Writes the whole record; the file that was there survives a failure. Returns "", or why
// the map was not written.
[[nodiscard]] std::string write_map_file(const char *path, const MAP_DATA &map);

// The same two for a file named relative to the open folder `folder`, never through a
// symbolic link (read_file_start_in, write_file_in).
[[nodiscard]] std::string read_map_file_in(int folder, const char *name, MAP_DATA &map);
[[nodiscard]] std::string write_map_file_in(int folder, const char *name, const MAP_DATA &map);
