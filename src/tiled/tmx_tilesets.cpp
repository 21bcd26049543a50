/*
 * Hands out consecutive gid ranges to the tilesets of an export and finds, for a gid of a read
 * map, the range that holds it. The shape table is the one source of the counts, so first_gids and
 * the shapes can't drift apart.
 */
#include "tiled/tmx_tilesets.h"

#include "map/map_data.h"

enum { UNSEEN_VALUES = 65536 };

TMX_TILESET_SHAPE tmx_tileset_shape(TMX_TILESET tileset, const TMX_SHEETS &sheets) {
  switch (tileset) {
    case TILESET_TILES: return {"tiles", "tundra_tiles.png", TILE_SIZE, SHEET_COLUMNS, sheets.tiles};
    case TILESET_TILES_OPAQUE:
      return {"tiles_opaque", "tundra_tiles_opaque.png", TILE_SIZE, SHEET_COLUMNS, sheets.tiles};
    case TILESET_INFO: return {"info", "tundra_info.png", TILE_SIZE, SHEET_COLUMNS, sheets.info};
    case TILESET_PROPS: return {"props", "tundra_props.png", TILE_SIZE, SHEET_COLUMNS, sheets.props};
    case TILESET_SPRITES: return {"sprites", "tundra_sprites.png", TILE_SIZE, SHEET_COLUMNS, sheets.sprites};
    // One pixel per tile in 256 columns gives 256 rows, so every 16-bit value has its own tile.
    default: return {"unseen", "tundra_unseen.png", 1, 256, UNSEEN_VALUES};
  }
}

FIRST_GIDS first_gids(const TMX_SHEETS &sheets) {
  FIRST_GIDS gids;
  // Gid 0 means an empty cell in Tiled, so numbering starts at 1: with 256 tiles in the first
  // sheet, the second tileset starts at 257.
  uint32_t next = 1;
  for (int t = 0; t < TILESET_COUNT; t++) {
    gids.of[t] = next;
    next += static_cast<uint32_t>(tmx_tileset_shape(static_cast<TMX_TILESET>(t), sheets).count);
  }
  return gids;
}

uint32_t unseen_gid(const FIRST_GIDS &first, int value) {
  // The cast wraps a negative value into the range: -1 becomes tile 65535.
  return first.of[TILESET_UNSEEN] + static_cast<uint16_t>(value);
}

const TILESET_RANGE *tileset_of(const std::vector<TILESET_RANGE> &tilesets, uint32_t gid) {
  const TILESET_RANGE *found = nullptr;
  for (const TILESET_RANGE &range : tilesets)
    if (range.first <= gid && (!found || range.first >= found->first)) found = &range;
  // A gid past the end of the nearest tileset falls in a gap and is not given to an earlier one.
  // The subtraction can't wrap, as found->first is at most gid.
  return found && gid - found->first < found->count ? found : nullptr;
}

bool alignment_anchor(const std::string &alignment, const std::string &orientation, double &x, double &y) {
  static const struct {
    const char *name;
    double x, y;
  } anchors[] = {{"topleft", 0, 0},    {"top", 0.5, 0},      {"topright", 1, 0},
                 {"left", 0, 0.5},     {"center", 0.5, 0.5}, {"right", 1, 0.5},
                 {"bottomleft", 0, 1}, {"bottom", 0.5, 1},   {"bottomright", 1, 1}};
  if (alignment.empty() || alignment == "unspecified") {
    bool bottom = orientation == "isometric" || orientation == "staggered";
    return alignment_anchor(bottom ? "bottom" : "bottomleft", orientation, x, y);
  }
  for (const auto &anchor : anchors)
    if (alignment == anchor.name) {
      x = anchor.x;
      y = anchor.y;
      return true;
    }
  return false;
}
