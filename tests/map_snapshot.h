// What undo and redo must give back: the record byte for byte and the background picture.
#pragma once
#include <allegro.h>

#include <vector>

struct MAP_SNAPSHOT {
  std::vector<unsigned char> record;
  BITMAP *background;
};

MAP_SNAPSHOT map_snapshot();

bool same_snapshot(const MAP_SNAPSHOT &a, const MAP_SNAPSHOT &b);
