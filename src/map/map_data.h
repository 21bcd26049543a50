// The map record: its layout is the .map file format, byte for byte.
#pragma once
#include <cstddef>
#include <cstdint>

enum { MAP_COLUMNS = 256, MAP_ROWS = 192, SPRITE_SLOTS = 256 };
enum { MIN_MAP_COLUMNS = 16, MIN_MAP_ROWS = 12 };  // the smallest size the size tool sets
enum { NEW_MAP_COLUMNS = 32, NEW_MAP_ROWS = 32 };  // the size of a new map, and at start
enum { TILE_SIZE = 16 };                           // a cell is 16 x 16 pixels everywhere
// The artwork sheets hold 16 pictures a row: tile (mark, sprite icon) n lies in row n / 16,
// column n % 16, and a brush's tile i columns right and j rows down of tile t is t + i + 16 j.
enum { SHEET_COLUMNS = 16 };
enum { MARK_COUNT = 192 };  // the info and graphical-properties marks 0..191, 12 sheet rows
// Placed sprites go into slots 1..254: slot 0 is the player start, slot 255 is never given out.
enum { LAST_SPRITE_SLOT = 254 };
enum { LAYER_BACKGROUND = 0, LAYER_FOREGROUND = 1, LAYER_INFO = 2, LAYER_PROPS = 3, LAYER_COUNT = 4 };
// The weather byte. The view previews snow and rain; kinds 3 and 4 are kept for the game only.
enum { WEATHER_NONE = 0, WEATHER_SNOW = 1, WEATHER_RAIN = 2, WEATHER_KIND_3 = 3, WEATHER_KIND_4 = 4 };

struct SPRITE_SLOT {
  int16_t code;  // 0 marks an empty slot
  uint8_t padding[2];
  int32_t x;  // map pixels of the top-left corner
  int32_t y;
};

struct MAP_DATA {
  uint16_t columns;
  uint16_t rows;
  uint8_t reserved_4[80];
  int16_t background[MAP_COLUMNS][MAP_ROWS];  // [column][row], as the file stores them
  int16_t foreground[MAP_COLUMNS][MAP_ROWS];
  int16_t info[MAP_COLUMNS][MAP_ROWS];
  uint8_t props[MAP_COLUMNS][MAP_ROWS];
  SPRITE_SLOT sprites[SPRITE_SLOTS];  // slot 0 is the player start
  uint8_t reserved_347220[4488];
  uint8_t weather;
  uint8_t padding[3];
};

static_assert(sizeof(SPRITE_SLOT) == 12);
static_assert(offsetof(SPRITE_SLOT, code) == 0);
static_assert(offsetof(SPRITE_SLOT, x) == 4);
static_assert(offsetof(SPRITE_SLOT, y) == 8);
static_assert(sizeof(MAP_DATA) == 351712);
static_assert(offsetof(MAP_DATA, columns) == 0);
static_assert(offsetof(MAP_DATA, rows) == 2);
static_assert(offsetof(MAP_DATA, reserved_4) == 4);
static_assert(offsetof(MAP_DATA, background) == 84);
static_assert(offsetof(MAP_DATA, foreground) == 98388);
static_assert(offsetof(MAP_DATA, info) == 196692);
static_assert(offsetof(MAP_DATA, props) == 294996);
static_assert(offsetof(MAP_DATA, sprites) == 344148);
static_assert(offsetof(MAP_DATA, reserved_347220) == 347220);
static_assert(offsetof(MAP_DATA, weather) == 351708);
#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "The map and settings records are stored as they lie in memory: a little-endian host is needed."
#endif

extern MAP_DATA map_data;

// map_data as the editor starts: every byte zero, 32 x 32 cells, no marks in it.
void reset_map_data();

// A tool that writes marks of its own into map_data, marks that are no part of the map (the
// conversions mark cells in the info layer), holds a MAP_MARKED while they are in:
// `MAP_MARKED marked;` keeps map_data as it stands then in `before`, and until the scope
// ends what is kept of the map outside the editor (the copy of unsaved work) is that.
struct MAP_MARKED {
  const MAP_DATA &before;
  MAP_MARKED();
  ~MAP_MARKED();
  MAP_MARKED(const MAP_MARKED &) = delete;
  MAP_MARKED &operator=(const MAP_MARKED &) = delete;
};

// The map without a tool's marks: map_data, or while a MAP_MARKED lives, its `before`.
// Safe to call from another thread.
const MAP_DATA &map_to_keep();

// Calls action(cells) with the cell array of `layer`, a column-major [256][192] array of
// int16_t (uint8_t for graphical properties), const when the map is; an unknown layer calls
// nothing. The one place that maps a layer number to its array.
template <typename Map, typename Action>
void with_layer_cells(Map &map, int layer, Action action) {
  switch (layer) {
    case LAYER_BACKGROUND: action(map.background); break;
    case LAYER_FOREGROUND: action(map.foreground); break;
    case LAYER_INFO: action(map.info); break;
    case LAYER_PROPS: action(map.props); break;
  }
}

// The info and graphical-properties layers hold the 192 marks, not tiles: the palette shows
// the marks for them, and the copy and the patterned fill, which lay blocks of tiles,
// refuse them.
bool is_mark_layer(int layer);

// A layer's short name, as the command line calls it: back, fore, info or props.
const char *layer_word(int layer);

// Cell value as the layer stores it (graphical properties unsigned), 0 outside the grid.
int layer_cell(const MAP_DATA &map, int layer, int col, int row);

// Stores the low 16 bits of value (low 8 for graphical properties). Cells outside the
// 256 x 192 grid and unknown layers are left alone: nothing wraps, nothing leaves the layer.
void put_layer_cell(MAP_DATA &map, int layer, int col, int row, int value);

// value as the layer would store it: its low 16 bits, signed (low 8 bits, unsigned, for
// graphical properties), so it compares with layer_cell.
int stored_cell_value(int layer, int value);

// The column (or row) of the cell that holds map pixel x (or y), also left of or above the
// map: a file can put a sprite anywhere an int reaches.
int cell_of_map_pixel(int32_t pixel);

// Writes the cell of map_data under map pixel (map_x, map_y); a screen point needs the view
// added first. Left of or above the map there is no cell.
void set_cell(int map_x, int map_y, int layer, int value);

// Map pixel of the top-left corner of the cell under screen coordinate `screen_pos`, the
// view `view` pixels into the map.
int snap_to_cell(int screen_pos, int view);

// A background tile under graphical property 1 or 3 is drawn masked, even tile 0: the
// picture behind the level shows through its open parts.
bool background_drawn_masked(int props);

// New's reset: a 32 x 32 empty map, every cell of every layer and every sprite slot's code
// and position cleared, no weather. The other reserved and padding bytes stay as they are.
void clear_map(MAP_DATA &map);
