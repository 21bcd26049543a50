// The editor's tilesets in a Tiled map: the gids the export gives them, and the tileset a
// gid of a read map belongs to. Shared by the tile layers and the sprite objects.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "map/tmx_map.h"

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
};

// The tileset a gid (flags cleared) belongs to: the one with the largest first gid not
// above it, as Tiled finds it, when the gid lies within its tiles; else nullptr.
const TILESET_RANGE *tileset_of(const std::vector<TILESET_RANGE> &tilesets, uint32_t gid);
