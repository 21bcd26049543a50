// The recovery offer's Show: an earlier run's copy of unsaved work drawn as the overview
// draws a map, every cell that differs from its map's file framed (the whole map when it
// has no file or the file cannot be read), until a key or a click; the view is then drawn
// again for the question that follows.
#pragma once
#include <string>

#include "map/map_data.h"

void show_unsaved_copy(const MAP_DATA &copy, const std::string &file);
