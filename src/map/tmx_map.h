// A map as a TMX document of the Tiled map editor, and back, losing nothing.
//
// The tile layers back, fore, info and props hold the cells of the map's window, each drawn
// the way the map view draws it: back cells the view copies opaque use the tileset
// "tiles_opaque", masked ones (graphical properties 1 and 3) and foreground tiles "tiles".
// Values that no picture shows (negative ones, ones past a sheet) use "unseen", 65,536
// transparent tiles of 1 x 1 pixels, one for every 16-bit value. The object layer sprites
// has a tile object for the player start and for every used slot, with the properties slot
// and code; a slot without an object is empty. Map properties: weather, background (the code
// of the picture the sprites choose, for other tools; read back it changes nothing) and
// rest_of_record, the whole record with the window's cells cleared (zlib, base64): the cells
// outside the window, the reserved and padding bytes, the empty slots, and the exact sprite
// positions, which Tiled rounds to six digits.
#pragma once
#include <cstddef>
#include <string>

#include "map/map_data.h"

// The tilesets in the order of their gids.
enum TMX_TILESET {
  TILESET_TILES,
  TILESET_TILES_OPAQUE,
  TILESET_INFO,
  TILESET_PROPS,
  TILESET_SPRITES,
  TILESET_UNSEEN,
  TILESET_COUNT
};

// How many 16 x 16 pictures, 16 a row, each artwork sheet holds.
struct TMX_SHEETS {
  int tiles, info, props, sprites;
};

struct TMX_TILESET_SHAPE {
  const char *name;
  const char *image;  // file name of its picture, beside the TMX file
  int tile_size;      // pixels, square
  int columns, count;
};

TMX_TILESET_SHAPE tmx_tileset_shape(TMX_TILESET tileset, const TMX_SHEETS &sheets);

// The TMX document of a map whose size is within 256 x 192.
std::string map_to_tmx(const MAP_DATA &map, const TMX_SHEETS &sheets, int background_code);

// Reads a TMX document: as map_to_tmx writes it, or after Tiled saved it (CSV, base64,
// zlib or gzip layer data; attributes and properties in any order). Returns "" with the
// record in `map`, or a one-line reason with `map` untouched.
std::string tmx_to_map(const char *text, size_t size, MAP_DATA &map);
