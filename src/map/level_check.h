// The level check: what in a map contradicts a rule its record states (an error), and what
// the rules allow but a designer rarely means (a warning). Each check is a pure function of
// the record and of what the artwork holds; check_level runs them all, in the order below.
// Two different sprites on one cell are neither: levels stack them on purpose.
#pragma once
#include <string>
#include <vector>

#include "map/map_data.h"
#include "map/mark_names.h"

enum FINDING_KIND { FINDING_ERROR, FINDING_WARNING };

struct LEVEL_FINDING {
  FINDING_KIND kind;
  bool at_cell;  // false: about the whole map
  int col, row;  // the cell, counted from 0 as the X/Y readout counts; it may lie off the map
  std::string text;
};
using LEVEL_FINDINGS = std::vector<LEVEL_FINDING>;

// What the checks know besides the record.
struct CHECK_CONTEXT {
  int tiles;                       // pictures in the tile sheet: tiles 0 to tiles - 1
  bool (*is_picture)(int object);  // whether the artwork object a background code names is a picture
  const MARK_NAMES *names;         // the map's legend, nullptr for none
};

// Errors.
// The weather byte is one of the kinds 0 to 4.
LEVEL_FINDINGS check_weather_kind(const MAP_DATA &map, const CHECK_CONTEXT &context);
// The weather is the kind the first weather sprite sets, and none without one (placing a
// weather sprite sets it, deleting one clears it).
LEVEL_FINDINGS check_weather_explained(const MAP_DATA &map, const CHECK_CONTEXT &context);
// No second weather sprite: placement refuses one while a weather is set.
LEVEL_FINDINGS check_one_weather_sprite(const MAP_DATA &map, const CHECK_CONTEXT &context);
// Every sprite's code is one of the icons 1 to 255 and not one the sheet refuses.
LEVEL_FINDINGS check_sprite_codes(const MAP_DATA &map, const CHECK_CONTEXT &context);

// Warnings.
// The player start and every sprite lie on the map's cells.
LEVEL_FINDINGS check_sprites_on_map(const MAP_DATA &map, const CHECK_CONTEXT &context);
// One background sprite among slots 1 to 254, the slots a load scans: of several, the last
// naming a picture wins and the others choose nothing.
LEVEL_FINDINGS check_one_background_sprite(const MAP_DATA &map, const CHECK_CONTEXT &context);
// No code twice at the same position.
LEVEL_FINDINGS check_sprites_not_repeated(const MAP_DATA &map, const CHECK_CONTEXT &context);
// Slot 255 empty: the editor never fills it, and Delete never empties it.
LEVEL_FINDINGS check_slot_255_empty(const MAP_DATA &map, const CHECK_CONTEXT &context);
// Every cell of the map holds a tile of the tile sheet, or a mark among 0 to 191.
LEVEL_FINDINGS check_values_in_sheets(const MAP_DATA &map, const CHECK_CONTEXT &context);
// The cells beyond the map's size hold nothing (they come back when the map grows).
LEVEL_FINDINGS check_nothing_beyond_map(const MAP_DATA &map, const CHECK_CONTEXT &context);
// With a legend, every mark on the map has a name in it: the legend names the marks the
// game knows.
LEVEL_FINDINGS check_marks_named(const MAP_DATA &map, const CHECK_CONTEXT &context);

// Every check, in the order above.
LEVEL_FINDINGS check_level(const MAP_DATA &map, const CHECK_CONTEXT &context);

// Sprite slots 1 to 254 holding a sprite: how many of the 254 placement can fill are used.
int sprite_slots_used(const MAP_DATA &map);

// "COL:ROW: error: TEXT", or "warning: TEXT" for the whole map.
std::string finding_text(const LEVEL_FINDING &finding);

// "MAP:COL:ROW: error: TEXT", or "MAP: warning: TEXT" for the whole map.
std::string finding_line(const std::string &map_name, const LEVEL_FINDING &finding);

// "MAP: 1 error, 2 warnings, 17 of 254 sprite slots used".
std::string check_summary(const std::string &map_name, const LEVEL_FINDINGS &findings, int slots_used);
