/*
 * Copies the whole global map record, and compares backgrounds by bitmap address, so a change to
 * the picture's pixels goes unnoticed.
 */
#include "map_snapshot.h"

#include "art/strips.h"
#include "map/map_data.h"

MAP_SNAPSHOT map_snapshot() {
  const unsigned char *bytes = reinterpret_cast<const unsigned char *>(&map_data);
  return {std::vector<unsigned char>(bytes, bytes + sizeof map_data), current_background};
}

bool same_snapshot(const MAP_SNAPSHOT &a, const MAP_SNAPSHOT &b) {
  return a.record == b.record && a.background == b.background;
}
