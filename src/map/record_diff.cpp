/*
 * Compares two map records and turns the result into summary lines. diff_records fills a
 * RECORD_DIFF: the two sizes first, since diff_cells loops over them, then the cell and sprite
 * lists and the before and after pairs. diff_summary works from that result alone, without the
 * maps, so whatever it is to print must already be in the RECORD_DIFF.
 */
#include "map/record_diff.h"

#include <algorithm>
#include <cstring>

#include "map/sprite_rules.h"

namespace {

// Slot -1, no picture chosen, becomes 0. The code is compared and not the slot, so the same
// background sprite in another slot is no change of background.
int background_code(const MAP_DATA &map, bool (*is_picture)(int object)) {
  int slot = background_slot_of_map(map, is_picture);
  return slot < 0 ? 0 : map.sprites[slot].code;
}

void diff_cells(const MAP_DATA &before, const MAP_DATA &after, RECORD_DIFF &diff) {
  for (int layer = 0; layer < LAYER_COUNT; layer++)
    with_layer_cells(before, layer, [&](const auto &old_cells) {
      with_layer_cells(after, layer, [&](const auto &new_cells) {
        for (int col = 0; col < diff.columns; col++)
          for (int row = 0; row < diff.rows; row++)
            if (old_cells[col][row] != new_cells[col][row]) diff.cells[layer].push_back({col, row});
      });
    });
}

void diff_sprites(const MAP_DATA &before, const MAP_DATA &after, RECORD_DIFF &diff) {
  for (int slot = 1; slot < SPRITE_SLOTS; slot++) {
    const SPRITE_SLOT &was = before.sprites[slot], &is = after.sprites[slot];
    if (was.code == is.code) {
      // An empty slot can still hold old coordinates; when they differ under code 0, nothing is
      // listed.
      if (was.code != 0 && (was.x != is.x || was.y != is.y))
        diff.sprites.push_back({SPRITE_MOVED, slot, is.code, was.x, was.y, is.x, is.y});
      continue;
    }
    // Code 5 turned into 7 gives two entries, 5 removed and then 7 added; a slot that was or
    // became empty gives just one.
    if (was.code != 0) diff.sprites.push_back({SPRITE_REMOVED, slot, was.code, was.x, was.y, 0, 0});
    if (is.code != 0) diff.sprites.push_back({SPRITE_ADDED, slot, is.code, 0, 0, is.x, is.y});
  }
}

std::string counted(size_t n, const char *what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

std::string cell_of_pixels(int x, int y) {
  return std::to_string(cell_of_map_pixel(x)) + ":" + std::to_string(cell_of_map_pixel(y));
}

std::string arrow(int before, int after) { return std::to_string(before) + " -> " + std::to_string(after); }

std::string background_of(int code) { return code ? "sprite " + std::to_string(code) + "'s picture" : "none"; }

}  // namespace

RECORD_DIFF diff_records(const MAP_DATA &before, const MAP_DATA &after, bool (*is_picture)(int object)) {
  RECORD_DIFF diff = {};
  // Takes in every byte, also those no later comparison looks at, such as the x of an empty slot;
  // diff_summary relies on that for its last line.
  diff.identical = memcmp(&before, &after, sizeof(MAP_DATA)) == 0;
  // A record that claims more than MAP_COLUMNS is compared only that far; columns_of below keeps
  // the uncapped values.
  diff.columns = std::min<int>(std::max(before.columns, after.columns), MAP_COLUMNS);
  diff.rows = std::min<int>(std::max(before.rows, after.rows), MAP_ROWS);
  diff_cells(before, after, diff);
  diff_sprites(before, after, diff);
  diff.weather = {before.weather, after.weather};
  diff.background = {background_code(before, is_picture), background_code(after, is_picture)};
  diff.columns_of = {before.columns, after.columns};
  diff.rows_of = {before.rows, after.rows};
  diff.start_x = {before.sprites[0].x, after.sprites[0].x};
  diff.start_y = {before.sprites[0].y, after.sprites[0].y};
  return diff;
}

std::vector<std::string> diff_summary(const RECORD_DIFF &diff) {
  std::vector<std::string> lines;
  bool cells = false;
  for (int layer = 0; layer < LAYER_COUNT; layer++) {
    lines.push_back(std::string(layer_word(layer)) + ": " + counted(diff.cells[layer].size(), "cell") + " changed");
    cells = cells || !diff.cells[layer].empty();
  }
  // Indexed by SPRITE_CHANGE_KIND, whose values run from 0 to 2; another kind needs a longer
  // array.
  size_t kinds[3] = {};
  for (const SPRITE_CHANGE &change : diff.sprites) kinds[change.kind]++;
  lines.push_back("sprites: " + std::to_string(kinds[SPRITE_ADDED]) + " added, " +
                  std::to_string(kinds[SPRITE_REMOVED]) + " removed, " + std::to_string(kinds[SPRITE_MOVED]) +
                  " moved");
  const bool start_moved = diff.start_x.changed() || diff.start_y.changed();
  if (diff.weather.changed()) lines.push_back("weather: " + arrow(diff.weather.before, diff.weather.after));
  if (diff.background.changed())
    lines.push_back("background: " + background_of(diff.background.before) + " -> " +
                    background_of(diff.background.after));
  if (diff.columns_of.changed() || diff.rows_of.changed())
    lines.push_back("size: " + std::to_string(diff.columns_of.before) + " x " + std::to_string(diff.rows_of.before) +
                    " -> " + std::to_string(diff.columns_of.after) + " x " + std::to_string(diff.rows_of.after));
  if (start_moved)
    lines.push_back("player start: " + cell_of_pixels(diff.start_x.before, diff.start_y.before) + " -> " +
                    cell_of_pixels(diff.start_x.after, diff.start_y.after));
  // The layer and sprite lines are there even with zero counts, so the number of lines cannot tell
  // whether a change was reported. A new optional line needs its condition here too, or its change
  // would also bring the last line.
  const bool said = cells || !diff.sprites.empty() || diff.weather.changed() || diff.background.changed() ||
                    diff.columns_of.changed() || diff.rows_of.changed() || start_moved;
  if (!diff.identical && !said) lines.push_back("other bytes of the record");
  return lines;
}
