/*
 * Numbers the tilesets one after the other for writing, and finds a gid's tileset again when a map
 * is read.
 */
#include "map/tmx_tilesets.h"

FIRST_GIDS first_gids(const TMX_SHEETS &sheets) {
  FIRST_GIDS gids;
  // Gid 0 means an empty cell in Tiled, so the first tileset starts at 1.
  uint32_t next = 1;
  for (int t = 0; t < TILESET_COUNT; t++) {
    gids.of[t] = next;
    next += static_cast<uint32_t>(tmx_tileset_shape(static_cast<TMX_TILESET>(t), sheets).count);
  }
  return gids;
}

uint32_t unseen_gid(const FIRST_GIDS &first, int value) {
  // The cast wraps negative values: -1 becomes tile 65535.
  return first.of[TILESET_UNSEEN] + static_cast<uint16_t>(value);
}

const TILESET_RANGE *tileset_of(const std::vector<TILESET_RANGE> &tilesets, uint32_t gid) {
  const TILESET_RANGE *found = nullptr;
  for (const TILESET_RANGE &range : tilesets)
    if (range.first <= gid && (!found || range.first >= found->first)) found = &range;
  return found && gid - found->first < found->count ? found : nullptr;
}
