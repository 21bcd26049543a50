#include "map/map_file.h"

#include <cstring>

#include "platform/file_io.h"

static MAP_DATA scratch;  // a refused file must not touch the open map

// The record read into `scratch` (`got` bytes, or what stopped the read) goes into `map`
// when it is a sound map. Returns "", or why it was refused.
static std::string take_sound_map(const FILE_READ &read, size_t got, MAP_DATA &map) {
  if (read.failure == READ_FAILURE::FOLDER) return "That is a folder, not a map file.";
  if (read.failed()) return read.reason();
  if (got < sizeof scratch) return "The file is too short for a map.";
  if (scratch.columns > MAP_COLUMNS || scratch.rows > MAP_ROWS) return "The map is larger than 256 x 192.";
  if (scratch.columns == 0 || scratch.rows == 0) return "The map has no cells.";
  memcpy(&map, &scratch, sizeof map);
  return "";
}

std::string read_map_file(const char *path, MAP_DATA &map) {
  size_t got = 0;
  const FILE_READ read = read_file_start(path, &scratch, sizeof scratch, got);
  return take_sound_map(read, got, map);
}

std::string read_map_file_in(int folder, const char *name, MAP_DATA &map) {
  size_t got = 0;
  const FILE_READ read = read_file_start_in(folder, name, &scratch, sizeof scratch, got);
  return take_sound_map(read, got, map);
}

std::string write_map_file(const char *path, const MAP_DATA &map) { return write_file_safely(path, &map, sizeof map); }

std::string write_map_file_in(int folder, const char *name, const MAP_DATA &map) {
  return write_file_in(folder, name, &map, sizeof map);
}
