/*
 * Tests a map record against the rules for weather, sprites and cell values and reports what
 * breaks them as findings. The checks share no state and leave the map alone: each scans the
 * record, builds its texts with the small helpers at the top and returns an empty list when it has
 * nothing to say. check_level joins their lists through a table, and finding_text, finding_line
 * and check_summary turn the result into text. The cell scans index by the map's own size, so
 * columns must be at most 256 and rows at most 192 before a record gets here.
 */
#include "map/level_check.h"

#include <iterator>

#include "map/sprite_rules.h"

namespace {

// The last slot the view draws; placement fills only up to LAST_SPRITE_SLOT.
const int LAST_DRAWN_SLOT = SPRITE_SLOTS - 1;
// check_weather_kind spells this limit out in its text as "0 to 4", so the two change together.
const int HIGHEST_WEATHER = 4;
const int HIGHEST_CODE = 255;  // the sheet's icons

// The zeros for the cell are fillers: at_cell is false, and finding_text prints col and row only
// when it is true.
LEVEL_FINDING about_map(FINDING_KIND kind, const std::string &text) { return {kind, false, 0, 0, text}; }

// Puts the finding on the cell under the sprite's top-left corner. The division rounds down, so x
// = 31 gives column 1 and x = -1 gives column -1, a cell off the map rather than column 0.
LEVEL_FINDING at_sprite(FINDING_KIND kind, const SPRITE_SLOT &sprite, const std::string &text) {
  return {kind, true, cell_of_map_pixel(sprite.x), cell_of_map_pixel(sprite.y), text};
}

// The slot is named beside the code because several sprites can share a code; slot must be a valid
// index, 0 to 255.
std::string sprite_named(const char *what, const MAP_DATA &map, int slot) {
  return std::string(what) + " " + std::to_string(map.sprites[slot].code) + " (slot " + std::to_string(slot) + ")";
}

std::string place_of(const SPRITE_SLOT &sprite) {
  return std::to_string(cell_of_map_pixel(sprite.x)) + ":" + std::to_string(cell_of_map_pixel(sprite.y));
}

std::string map_size(const MAP_DATA &map) {
  return std::to_string(map.columns) + " x " + std::to_string(map.rows) + " map";
}

struct CELL_AT {
  int col, row;
};

// Tests against the map's own size, not the 256 x 192 grid behind it: on a 32 x 32 map column 32
// is off, though the record has storage for it.
bool on_map(const MAP_DATA &map, int col, int row) {
  return col >= 0 && col < map.columns && row >= 0 && row < map.rows;
}

// Weather sprites among the slots the view draws, in slot order.
std::vector<int> weather_slots(const MAP_DATA &map) {
  std::vector<int> slots;
  // Slot 0 is left out because it is the player start. The ascending order matters: both callers
  // take the first entry as the sprite that decides the weather.
  for (int slot = 1; slot <= LAST_DRAWN_SLOT; slot++)
    if (weather_of_code(map.sprites[slot].code)) slots.push_back(slot);
  return slots;
}

std::string counted(size_t n, const char *what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

}  // namespace

LEVEL_FINDINGS check_weather_kind(const MAP_DATA &map, const CHECK_CONTEXT &) {
  // The weather byte is unsigned, so the upper bound is the only test needed.
  if (map.weather <= HIGHEST_WEATHER) return {};
  return {about_map(FINDING_ERROR, "the weather is " + std::to_string(map.weather) + ", none of the kinds 0 to 4")};
}

// Compares only the first weather sprite; later ones are left to check_one_weather_sprite. With
// weather 1 and a first sprite that sets 2, the error sits on that sprite; weather 1 without such
// a sprite gives an error about the whole map, as there is no cell to point at.
LEVEL_FINDINGS check_weather_explained(const MAP_DATA &map, const CHECK_CONTEXT &) {
  if (map.weather > HIGHEST_WEATHER) return {};  // check_weather_kind says so
  std::vector<int> slots = weather_slots(map);
  if (slots.empty()) {
    if (map.weather == 0) return {};
    return {
        about_map(FINDING_ERROR, "the weather is " + std::to_string(map.weather) + ", but no weather sprite sets it")};
  }
  const SPRITE_SLOT &sprite = map.sprites[slots[0]];
  const int kind = weather_of_code(sprite.code);
  if (kind == map.weather) return {};
  std::string found = map.weather ? "the map's weather is " + std::to_string(map.weather) : "the map has no weather";
  return {at_sprite(FINDING_ERROR, sprite,
                    sprite_named("weather sprite", map, slots[0]) + " sets the weather to " + std::to_string(kind) +
                        ", but " + found)};
}

LEVEL_FINDINGS check_one_weather_sprite(const MAP_DATA &map, const CHECK_CONTEXT &) {
  std::vector<int> slots = weather_slots(map);
  LEVEL_FINDINGS findings;
  // Starts at the second entry, so no sprite or a single one yields nothing. With weather sprites
  // in slots 4, 9 and 12, the findings stand at 9 and 12 and both refer back to 4.
  for (size_t i = 1; i < slots.size(); i++)
    findings.push_back(at_sprite(FINDING_ERROR, map.sprites[slots[i]],
                                 "a second " + sprite_named("weather sprite", map, slots[i]) + ": the first, " +
                                     sprite_named("weather sprite", map, slots[0]) + ", is at " +
                                     place_of(map.sprites[slots[0]])));
  return findings;
}

LEVEL_FINDINGS check_sprite_codes(const MAP_DATA &map, const CHECK_CONTEXT &) {
  LEVEL_FINDINGS findings;
  for (int slot = 1; slot <= LAST_DRAWN_SLOT; slot++) {
    const int code = map.sprites[slot].code;
    // The range tests come first, so sprite_code_refused is asked only about 0 to 255. Empty slots
    // are not skipped: code 0 goes to it too, and such a slot passes only if the answer is false.
    const char *why = code < 0                    ? " is negative"
                      : code > HIGHEST_CODE       ? " is beyond the sheet's icons 1 to 255"
                      : sprite_code_refused(code) ? " is one the sprite sheet refuses"
                                                  : nullptr;
    if (why)
      findings.push_back(at_sprite(FINDING_ERROR, map.sprites[slot], sprite_named("sprite code", map, slot) + why));
  }
  return findings;
}

LEVEL_FINDINGS check_sprites_on_map(const MAP_DATA &map, const CHECK_CONTEXT &) {
  LEVEL_FINDINGS findings;
  // Judges the top-left corner alone: on a map 32 columns wide, x = 511 falls in column 31 and
  // passes, x = 512 falls in column 32 and is reported.
  auto outside = [&map](const SPRITE_SLOT &sprite) {
    return !on_map(map, cell_of_map_pixel(sprite.x), cell_of_map_pixel(sprite.y));
  };
  const std::string where = " lies outside the " + map_size(map);
  // Slot 0 is tested whatever its code, since it holds the player start; in the other slots code 0
  // means empty and the position is ignored.
  if (outside(map.sprites[0]))
    findings.push_back(at_sprite(FINDING_WARNING, map.sprites[0], "the player start" + where));
  for (int slot = 1; slot <= LAST_DRAWN_SLOT; slot++)
    if (map.sprites[slot].code != 0 && outside(map.sprites[slot]))
      findings.push_back(at_sprite(FINDING_WARNING, map.sprites[slot], sprite_named("sprite", map, slot) + where));
  return findings;
}

LEVEL_FINDINGS check_one_background_sprite(const MAP_DATA &map, const CHECK_CONTEXT &context) {
  std::vector<int> slots;
  for (int slot = 1; slot <= LAST_SPRITE_SLOT; slot++)
    if (is_background_code(map.sprites[slot].code)) slots.push_back(slot);
  // A single background sprite is not reported here, even when it names no picture.
  if (slots.size() < 2) return {};
  const int shown = background_slot_of_map(map, context.is_picture);
  // A negative shown must be caught before it indexes map.sprites. It also equals no entry of
  // slots, so the loop below then reports them all; otherwise the winning slot is spared.
  const std::string load_shows = shown < 0
                                     ? " is one of " + std::to_string(slots.size()) +
                                           " and none names a picture: a load keeps the picture shown before"
                                     : " chooses nothing: a load shows the picture of " +
                                           sprite_named("sprite", map, shown) + " at " + place_of(map.sprites[shown]);
  LEVEL_FINDINGS findings;
  for (int slot : slots)
    if (slot != shown)
      findings.push_back(
          at_sprite(FINDING_WARNING, map.sprites[slot], sprite_named("background sprite", map, slot) + load_shows));
  return findings;
}

LEVEL_FINDINGS check_sprites_not_repeated(const MAP_DATA &map, const CHECK_CONTEXT &) {
  LEVEL_FINDINGS findings;
  for (int slot = 2; slot <= LAST_DRAWN_SLOT; slot++) {
    const SPRITE_SLOT &sprite = map.sprites[slot];
    // Empty slots would otherwise match each other: clear_map leaves them all with code 0 at
    // position 0.
    if (sprite.code == 0) continue;
    for (int earlier = 1; earlier < slot; earlier++) {
      const SPRITE_SLOT &other = map.sprites[earlier];
      // Compares exact pixels, not cells, so the same code one pixel away is no repeat.
      if (other.code == sprite.code && other.x == sprite.x && other.y == sprite.y) {
        findings.push_back(at_sprite(FINDING_WARNING, sprite,
                                     sprite_named("sprite", map, slot) + " repeats slot " + std::to_string(earlier) +
                                         ": the same code at the same place"));
        // Stops at the earliest match, so a slot gets one finding at most: equal sprites in slots
        // 5, 8 and 9 give two, each naming slot 5.
        break;
      }
    }
  }
  return findings;
}

LEVEL_FINDINGS check_slot_255_empty(const MAP_DATA &map, const CHECK_CONTEXT &) {
  if (map.sprites[LAST_DRAWN_SLOT].code == 0) return {};
  return {at_sprite(FINDING_WARNING, map.sprites[LAST_DRAWN_SLOT],
                    sprite_named("sprite", map, LAST_DRAWN_SLOT) +
                        ", a slot the editor never fills: Delete leaves it and a load does not look at it")};
}

LEVEL_FINDINGS check_values_in_sheets(const MAP_DATA &map, const CHECK_CONTEXT &context) {
  LEVEL_FINDINGS findings;
  for (int layer = 0; layer < LAYER_COUNT; layer++) {
    const bool tiles = layer == LAYER_BACKGROUND || layer == LAYER_FOREGROUND;
    const int count = tiles ? context.tiles : MARK_COUNT;
    const std::string what = std::string(layer_word(layer)) + (tiles ? " tile " : " mark ");
    const std::string sheet =
        tiles ? " is not in the tile sheet's 0 to " + std::to_string(count - 1) : " is not among the marks 0 to 191";
    with_layer_cells(map, layer, [&](const auto &cells) {
      for (int col = 0; col < map.columns; col++)
        for (int row = 0; row < map.rows; row++) {
          const int value = cells[col][row];
          // The int16_t layers can hold negative values, hence the lower bound. Each bad cell gets
          // its own finding, so a tile count that is too small can produce thousands.
          if (value >= 0 && value < count) continue;
          findings.push_back({FINDING_WARNING, true, col, row, what + std::to_string(value) + sheet});
        }
    });
  }
  return findings;
}

LEVEL_FINDINGS check_nothing_beyond_map(const MAP_DATA &map, const CHECK_CONTEXT &) {
  LEVEL_FINDINGS findings;
  for (int layer = 0; layer < LAYER_COUNT; layer++) {
    int held = 0, first_col = 0, first_row = 0;
    with_layer_cells(map, layer, [&](const auto &cells) {
      // A column inside the map is scanned from the first row below the map, a column beyond it
      // from row 0: at 32 x 32, column 5 starts at row 32 and column 40 at row 0. held++ runs only
      // for nonzero cells, so it counts them and is 0 just once, at the cell to report.
      for (int col = 0; col < MAP_COLUMNS; col++)
        for (int row = col < map.columns ? map.rows : 0; row < MAP_ROWS; row++)
          if (cells[col][row] != 0 && held++ == 0) {
            first_col = col;
            first_row = row;
          }
    });
    if (held)
      findings.push_back({FINDING_WARNING, true, first_col, first_row,
                          std::string("the ") + layer_word(layer) + " layer holds data in " + counted(held, "cell") +
                              " beyond the " + map_size(map) + ", the first here; the map shows them when it grows"});
  }
  return findings;
}

LEVEL_FINDINGS check_marks_named(const MAP_DATA &map, const CHECK_CONTEXT &context) {
  if (!context.names) return {};
  LEVEL_FINDINGS findings;
  for (int layer : {LAYER_INFO, LAYER_PROPS}) {
    int cells[MARK_COUNT] = {};
    // Left unset until its mark is met; the loop below reads first[mark] only where cells[mark] is
    // above 0.
    CELL_AT first[MARK_COUNT];
    with_layer_cells(map, layer, [&](const auto &marks) {
      for (int col = 0; col < map.columns; col++)
        for (int row = 0; row < map.rows; row++) {
          const int mark = marks[col][row];
          // Skips mark 0, the empty cell, and values that would index outside the arrays, which
          // check_values_in_sheets reports. The range tests must stay ahead of cells[mark]++,
          // which counts the cell and yields 0 only at the first one, the one kept.
          if (mark <= 0 || mark >= MARK_COUNT || cells[mark]++) continue;
          first[mark] = {col, row};
        }
    });
    for (int mark = 1; mark < MARK_COUNT; mark++)
      if (cells[mark] && mark_name(*context.names, layer, mark).empty())
        findings.push_back({FINDING_WARNING, true, first[mark].col, first[mark].row,
                            std::string(layer_word(layer)) + " mark " + std::to_string(mark) +
                                " has no name in the legend (" + counted(cells[mark], "cell") + ", the first here)"});
  }
  return findings;
}

LEVEL_FINDINGS check_level(const MAP_DATA &map, const CHECK_CONTEXT &context) {
  using CHECK = LEVEL_FINDINGS (*)(const MAP_DATA &, const CHECK_CONTEXT &);
  // A check runs only if it is listed here, and findings come out in this order. The table needs
  // one signature for all, which is why some checks take a context they ignore.
  static const CHECK checks[] = {
      check_weather_kind,     check_weather_explained,     check_one_weather_sprite,   check_sprite_codes,
      check_sprites_on_map,   check_one_background_sprite, check_sprites_not_repeated, check_slot_255_empty,
      check_values_in_sheets, check_nothing_beyond_map,    check_marks_named,
  };
  LEVEL_FINDINGS all;
  for (CHECK check : checks) {
    LEVEL_FINDINGS found = check(map, context);
    all.insert(all.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  }
  return all;
}

int sprite_slots_used(const MAP_DATA &map) {
  int used = 0;
  for (int slot = 1; slot <= LAST_SPRITE_SLOT; slot++) used += map.sprites[slot].code != 0;
  return used;
}

std::string finding_text(const LEVEL_FINDING &finding) {
  std::string place = finding.at_cell ? std::to_string(finding.col) + ":" + std::to_string(finding.row) + ": " : "";
  // A kind other than FINDING_ERROR prints as a warning, and check_summary counts it as one, so a
  // new kind needs changes in both.
  return place + (finding.kind == FINDING_ERROR ? "error: " : "warning: ") + finding.text;
}

std::string finding_line(const std::string &map_name, const LEVEL_FINDING &finding) {
  // With a cell, finding_text begins with its place, as in "3:4: ", and a bare colon joins it to
  // the map name.
  return map_name + (finding.at_cell ? ":" : ": ") + finding_text(finding);
}

std::string check_summary(const std::string &map_name, const LEVEL_FINDINGS &findings, int slots_used) {
  size_t errors = 0;
  for (const LEVEL_FINDING &finding : findings) errors += finding.kind == FINDING_ERROR;
  return map_name + ": " + counted(errors, "error") + ", " + counted(findings.size() - errors, "warning") + ", " +
         std::to_string(slots_used) + " of " + std::to_string(LAST_SPRITE_SLOT) + " sprite slots used";
}
