// What each fuzz target does with one input; the unit tests replay the kept crash inputs
// through the same functions.
#pragma once
#include <cstddef>
#include <cstdint>

// The library installed headless, the artwork loaded, a memory screen, every dialog
// answered with its first button. `artwork_file` is the built tunddata.dat.
void prepare_fuzzing(const char *artwork_file);

// The bytes as a .map file: read, and when accepted, clamped and drawn.
void check_map_file_bytes(const uint8_t *data, size_t size);

// The bytes as config.cfg: read and used to choose a graphics driver.
void check_settings_bytes(const uint8_t *data, size_t size);

// The bytes as tunddata.dat: loaded with the password and checked against the catalogue.
void check_artwork_bytes(const uint8_t *data, size_t size);

// The bytes as a TMX map: read (a tileset file it names is a small one of the editor's),
// and when accepted, written as TMX and as JSON again and read back to the same record.
void check_tmx_bytes(const uint8_t *data, size_t size);

// The bytes as Tiled's JSON map, checked as check_tmx_bytes checks a TMX map.
void check_tmj_bytes(const uint8_t *data, size_t size);
