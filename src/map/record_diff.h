// What differs between two map records, as a designer sees a level: the cells of each
// layer, the sprites matched by slot, the weather, the background, the size and the player
// start. The cells are compared over the larger of the two sizes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "map/map_data.h"

struct CELL_PLACE {
  int col, row;
};

// A slot's sprite. The same code at another position is moved; a changed code is the old
// one removed and the new one added.
enum SPRITE_CHANGE_KIND { SPRITE_ADDED, SPRITE_REMOVED, SPRITE_MOVED };
struct SPRITE_CHANGE {
  SPRITE_CHANGE_KIND kind;
  int slot, code;
  int32_t from_x, from_y;  // map pixels where it was: removed and moved
  int32_t x, y;            // where it is: added and moved
};

struct CHANGED_VALUE {
  int before, after;
  bool changed() const { return before != after; }
};

struct RECORD_DIFF {
  bool identical;                              // byte for byte
  int columns, rows;                           // the cells compared
  std::vector<CELL_PLACE> cells[LAYER_COUNT];  // those that differ, column by column
  std::vector<SPRITE_CHANGE> sprites;          // slots 1 to 255, in slot order
  CHANGED_VALUE weather;
  CHANGED_VALUE background;  // the code of the sprite that chooses the picture, 0 for none
  CHANGED_VALUE columns_of, rows_of;
  CHANGED_VALUE start_x, start_y;  // the player start's map pixels
};

// `is_picture` as background_object_of_map takes it.
RECORD_DIFF diff_records(const MAP_DATA &before, const MAP_DATA &after, bool (*is_picture)(int object));

// The lines of the summary: per layer the cells changed, the sprites added, removed and
// moved, then the weather, background, size and player start when they differ, and "other
// bytes of the record" when the records differ in nothing else.
std::vector<std::string> diff_summary(const RECORD_DIFF &diff);
