// A map as a map of the Tiled map editor, in its XML form (TMX) or its JSON form, and back,
// losing nothing.
//
// The tile layers back, fore, info and props hold the cells of the map's window, each drawn
// the way the map view draws it: back cells the view copies opaque use the tileset
// "tiles_opaque", masked ones (graphical properties 1 and 3) and foreground tiles "tiles".
// Values that no picture shows (negative ones, ones past a sheet) use "unseen", 65,536
// transparent tiles of 1 x 1 pixels, one for every 16-bit value. The object layer sprites
// has a tile object for the player start and for every used slot (map/tmx_sprites.h). Map
// properties: weather, background (the code of the picture the sprites choose; both for
// other tools: read back, the sprites decide, and a property that disagrees gets a note) and
// rest_of_record, the whole record with the
// window's cells cleared (zlib, base64): the cells outside the window, the reserved and
// padding bytes, the empty slots, the player start's code and the exact sprite positions,
// which Tiled rounds to six digits.
//
// Read back, the five layers are found by name, also inside group layers. An object placed
// from a template file (XML or JSON) takes the template's fields under its own; the
// template's gid is counted as the map's tileset of the same file, else of the same name.
// A map without rest_of_record (one begun in Tiled) starts from a record of zeros, with a
// note. What the record cannot hold is left out, each with a note: other layers, other tilesets, other
// properties, a layer's offset, the map's orientation, and what map/tmx_sprites.h names. A
// layer's visibility, lock and opacity are Tiled's view settings and pass without a word.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "map/map_data.h"
#include "map/mark_names.h"
#include "tiled/tmx_tilesets.h"

enum TILED_FORMAT { TILED_XML, TILED_JSON };

// The form a map file's name asks for: JSON for .tmj and .json, else TMX.
TILED_FORMAT tiled_format_of(const std::string &path);

// The Tiled map of a map whose size is within 256 x 192. The names of a legend become the
// mark tiles' type, which Tiled shows as their class; read back, a type or class changes
// nothing and says nothing.
std::string map_to_tmx(const MAP_DATA &map, const TMX_SHEETS &sheets, int background_code, TILED_FORMAT format,
                       const MARK_NAMES *names = nullptr);

// The files a map names (external tilesets, templates), by the names the map gives them.
struct TILED_FILES {
  // The same text for every name of one file, so that it is read once however often it is
  // named.
  std::function<std::string(const std::string &name)> identify;
  // "" with the file's bytes in `text`, or why it cannot be read.
  std::function<std::string(const std::string &name, std::string &text)> read;
};

// How a map is read, and what the reading found to say.
struct TILED_READING {
  TILED_FORMAT format = TILED_XML;
  TILED_FILES files;               // none: a map with an external tileset is refused
  std::vector<std::string> notes;  // one line for each thing left out, when the read succeeds
};

// Reads a Tiled map: as map_to_tmx writes it, or after Tiled saved it (CSV, base64, zlib,
// gzip or zstd layer data, tilesets embedded or in their own files, attributes and
// properties in any order). Returns "" with the record in `map`, or a one-line reason with
// `map` untouched. A tileset whose picture Tiled did not find (no tiles) is refused. Layers
// the record leaves out are never built, and the memory the reading takes stays within a
// dozen times the size of the files read and a few tens of megabytes, whatever they hold.
std::string tmx_to_map(const char *text, size_t size, MAP_DATA &map, TILED_READING &reading);
