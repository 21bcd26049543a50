// The editor's tilesets in a Tiled map: their shapes, the gids the export gives them, and
// the tileset a gid of a read map belongs to. Shared by the tile layers and the sprite
// objects.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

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
  const char *image;  // file name of its picture, beside the map file
  int tile_size;      // pixels, square
  int columns, count;
};

TMX_TILESET_SHAPE tmx_tileset_shape(TMX_TILESET tileset, const TMX_SHEETS &sheets);

// Tiled keeps these flags in a gid's top bits: flipped, mirrored, rotated.
const uint32_t GID_FLAGS = 0xF0000000u;

// The first gid of every tileset as the export writes them: one after the other.
struct FIRST_GIDS {
  uint32_t of[TILESET_COUNT];
};
FIRST_GIDS first_gids(const TMX_SHEETS &sheets);

// The gid of the unseen tile of a 16-bit value.
uint32_t unseen_gid(const FIRST_GIDS &first, int value);

// A tileset of a read map.
struct TILESET_RANGE {
  uint32_t first, count;
  int kind;  // a TMX_TILESET, or -1 for one the editor does not know
  std::string name;
  // The point of a tile object its x and y name, as parts of its width and height from its
  // top-left corner (Tiled's object alignment), and the tiles' drawing offset in pixels.
  double anchor_x = 0, anchor_y = 1;
  double offset_x = 0, offset_y = 0;
};

// The anchor of a tileset's object alignment on a map of `orientation`; false for a value
// Tiled does not have.
bool alignment_anchor(const std::string &alignment, const std::string &orientation, double &x, double &y);

// The tileset a gid (flags cleared) belongs to: the one with the largest first gid not
// above it, as Tiled finds it, when the gid lies within its tiles; else nullptr.
const TILESET_RANGE *tileset_of(const std::vector<TILESET_RANGE> &tilesets, uint32_t gid);
