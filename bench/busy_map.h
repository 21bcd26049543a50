// A full 256 x 192 map_data with every cell of the four layers holding something and 254
// sprites spread over the middle of the map: the most the benchmarks that draw it can meet.
#pragma once
#include "map/map_data.h"

inline void fill_busy_map_layers() {
  map_data.columns = MAP_COLUMNS;
  map_data.rows = MAP_ROWS;
  for (int col = 0; col < MAP_COLUMNS; col++)
    for (int row = 0; row < MAP_ROWS; row++) {
      map_data.background[col][row] = static_cast<int16_t>(1 + (col + 3 * row) % 255);
      map_data.foreground[col][row] = static_cast<int16_t>(1 + (5 * col + row) % 255);
      map_data.info[col][row] = static_cast<int16_t>(1 + (col * row) % 191);
      map_data.props[col][row] = 0;
    }
  for (int slot = 1; slot <= 254; slot++)
    map_data.sprites[slot] = {
        static_cast<int16_t>(1 + slot % 150), {}, 1000 + 37 * (slot % 40), 600 + 29 * (slot / 40)};
}
