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

// The bytes as the files of a recovery slot an earlier run left. The first byte chooses
// what each of its names is (the copy: a file, a link, a folder or a pipe; the name file: a
// file, a link, nothing or a folder; the lock: nothing, a file, a dangling link or a folder),
// whether the copy is padded to a whole record, and whether the offer is answered Yes or No;
// the next two say how many of the rest are the name file's, the copy's the others. The
// start's offers run, then a copy is kept: no link is ever followed (the files they name stay
// as they were, nothing is made where they point), the map opened is a sound one, and its
// file is a plain path or none.
void check_recovery_slot_bytes(const uint8_t *data, size_t size);
