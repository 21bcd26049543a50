/*
 * Keeps the open map in one global record and gives access to its cells that stays inside the
 * grid. layer_cell and put_layer_cell check the position and let with_layer_cells pick the array;
 * set_cell turns pixels into a cell and goes through put_layer_cell. MAP_MARKED copies the record
 * and raises a flag, by which map_to_keep chooses between the copy and the live map.
 */
#include "map/map_data.h"

#include <atomic>
#include <cstring>
#include <type_traits>

MAP_DATA map_data;

// Written before marks_in_map is set and left alone while it is, so a reader on another
// thread that sees the flag set reads a whole map.
static MAP_DATA map_before_marks;
static std::atomic<bool> marks_in_map;

void reset_map_data() {
  memset(&map_data, 0, sizeof map_data);
  map_data.columns = NEW_MAP_COLUMNS;
  map_data.rows = NEW_MAP_ROWS;
  marks_in_map = false;
}

MAP_MARKED::MAP_MARKED() : before(map_before_marks) {
  // Only one MAP_MARKED may live at a time: a second would overwrite this copy, and its end would
  // clear the flag for both.
  memcpy(&map_before_marks, &map_data, sizeof map_data);
  marks_in_map = true;
}

MAP_MARKED::~MAP_MARKED() { marks_in_map = false; }

const MAP_DATA &map_to_keep() { return marks_in_map ? map_before_marks : map_data; }

bool is_mark_layer(int layer) { return layer == LAYER_INFO || layer == LAYER_PROPS; }

static bool inside_grid(int col, int row) { return col >= 0 && col < MAP_COLUMNS && row >= 0 && row < MAP_ROWS; }

const char *layer_word(int layer) {
  static const char *const words[LAYER_COUNT] = {"back", "fore", "info", "props"};
  // There is no range check: layer must be 0 to 3.
  return words[layer];
}

int layer_cell(const MAP_DATA &map, int layer, int col, int row) {
  int value = 0;
  if (inside_grid(col, row)) with_layer_cells(map, layer, [&](auto cells) { value = cells[col][row]; });
  return value;
}

void put_layer_cell(MAP_DATA &map, int layer, int col, int row, int value) {
  if (!inside_grid(col, row)) return;
  with_layer_cells(map, layer, [&](auto cells) {
    using Cell = std::remove_reference_t<decltype(cells[0][0])>;
    cells[col][row] = static_cast<Cell>(value);
  });
}

int stored_cell_value(int layer, int value) {
  return layer == LAYER_PROPS ? static_cast<uint8_t>(value) : static_cast<int16_t>(value);
}

int cell_of_map_pixel(int32_t pixel) {
  const long long p = pixel;
  // Division rounds toward zero, so negatives are shifted by 15 first: -1 gives -16 / 16 = -1, and
  // -17 gives -32 / 16 = -2. The wider type keeps the lowest int32_t from overflowing.
  return static_cast<int>((p < 0 ? p - (TILE_SIZE - 1) : p) / TILE_SIZE);
}

void set_cell(int map_x, int map_y, int layer, int value) {
  // -5 / 16 is 0, so without this test a point just left of the map would write column 0.
  if (map_x < 0 || map_y < 0) return;
  put_layer_cell(map_data, layer, map_x / TILE_SIZE, map_y / TILE_SIZE, value);
}

int snap_to_cell(int screen_pos, int view) { return (screen_pos + view) / TILE_SIZE * TILE_SIZE; }

bool background_drawn_masked(int props) { return props == 1 || props == 3; }

void clear_map(MAP_DATA &map) {
  map.reserved_4[0] = 0;
  map.columns = NEW_MAP_COLUMNS;
  map.rows = NEW_MAP_ROWS;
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
  map.weather = WEATHER_NONE;
}
