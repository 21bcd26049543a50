#include "map/map_data.h"

#include <cstring>

MAP_DATA map_data;

void reset_map_data() {
  memset(&map_data, 0, sizeof map_data);
  map_data.columns = 32;
  map_data.rows = 32;
}

static bool inside_grid(int col, int row) {
  return col >= 0 && col < MAP_COLUMNS && row >= 0 && row < MAP_ROWS;
}

int layer_cell(const MAP_DATA &map, int layer, int col, int row) {
  if (!inside_grid(col, row)) return 0;
  switch (layer) {
    case LAYER_BACKGROUND: return map.background[col][row];
    case LAYER_FOREGROUND: return map.foreground[col][row];
    case LAYER_INFO: return map.info[col][row];
    case LAYER_PROPS: return map.props[col][row];
  }
  return 0;
}

void put_layer_cell(MAP_DATA &map, int layer, int col, int row, int value) {
  if (!inside_grid(col, row)) return;
  switch (layer) {
    case LAYER_BACKGROUND: map.background[col][row] = static_cast<int16_t>(value); break;
    case LAYER_FOREGROUND: map.foreground[col][row] = static_cast<int16_t>(value); break;
    case LAYER_INFO: map.info[col][row] = static_cast<int16_t>(value); break;
    case LAYER_PROPS: map.props[col][row] = static_cast<uint8_t>(value); break;
  }
}

int stored_cell_value(int layer, int value) {
  return layer == LAYER_PROPS ? static_cast<uint8_t>(value) : static_cast<int16_t>(value);
}

void set_cell(int map_x, int map_y, int layer, int value) {
  if (map_x < 0 || map_y < 0) return;
  put_layer_cell(map_data, layer, map_x / TILE_SIZE, map_y / TILE_SIZE, value);
}

bool background_drawn_masked(int props) { return props == 1 || props == 3; }

void clear_map(MAP_DATA &map) {
  map.reserved_4[0] = 0;
  map.columns = 32;
  map.rows = 32;
  // All 256 columns: cells left beyond column 191 would come back when the map is widened.
  memset(map.background, 0, sizeof map.background);
  memset(map.foreground, 0, sizeof map.foreground);
  memset(map.info, 0, sizeof map.info);
  memset(map.props, 0, sizeof map.props);
  for (SPRITE_SLOT &sprite : map.sprites) {
    sprite.code = 0;
    sprite.x = 0;
    sprite.y = 0;
  }
  map.weather = 0;
}
