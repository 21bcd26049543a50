#include "map/flood_fill.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "map/brush.h"

namespace {

struct SEED {
  uint8_t column, row;
};

// A seed is pushed for a run of a neighbouring column that is not reached yet, at most
// once for each pair of overlapping runs in two columns; such pairs are fewer than the
// runs of both columns, so one search pushes fewer seeds than the grid has cells.
SEED seeds[MAP_COLUMNS * MAP_ROWS + 1];

// Cells already in the region; all clear between searches, so a search pays only for
// the cells it reaches.
uint8_t reached[MAP_COLUMNS][MAP_ROWS];

FILL_REGION found_region;

// The scans read a column 8 bytes at a time (4 tile cells or 8 property cells): a column
// is contiguous in memory, and the word tests below need no vector unit.
template <typename Cell>
constexpr int cells_per_word = 8 / sizeof(Cell);

// The value in every lane of a word.
template <typename Cell>
uint64_t in_every_lane(Cell value) {
  const uint64_t lane = static_cast<std::make_unsigned_t<Cell>>(value);
  return lane * (sizeof(Cell) == 1 ? 0x0101010101010101u : 0x0001000100010001u);
}

template <typename Cell>
uint64_t word_at(const Cell *cells) {
  uint64_t word;
  std::memcpy(&word, cells, sizeof word);
  return word;
}

// True when some lane of the word is 0. The borrow can only flag lanes above a zero lane,
// so the yes or no is exact.
template <typename Cell>
bool has_zero_lane(uint64_t word) {
  const uint64_t ones = in_every_lane<Cell>(1), top_bits = ones << (8 * sizeof(Cell) - 1);
  return ((word - ones) & ~word & top_bits) != 0;
}

// The last row of the stretch of old cells through row `from`, going down no further than
// row `limit`; stretch_start is its first row, going up as far as row 0.
template <typename Cell>
int stretch_end(const Cell *column, int from, int limit, Cell old) {
  const int lanes = cells_per_word<Cell>;
  const uint64_t olds = in_every_lane(old);
  while (from + lanes <= limit && word_at(column + from + 1) == olds) from += lanes;
  while (from < limit && column[from + 1] == old) from++;
  return from;
}

template <typename Cell>
int stretch_start(const Cell *column, int from, Cell old) {
  const int lanes = cells_per_word<Cell>;
  const uint64_t olds = in_every_lane(old);
  while (from >= lanes && word_at(column + from - lanes) == olds) from -= lanes;
  while (from > 0 && column[from - 1] == old) from--;
  return from;
}

// Rows first..last of the column take value, a word at a time.
template <typename Cell>
void fill_stretch(Cell *column, int first, int last, Cell value) {
  const uint64_t values = in_every_lane(value);
  int r = first;
  for (; r + cells_per_word<Cell> - 1 <= last; r += cells_per_word<Cell>)
    std::memcpy(column + r, &values, sizeof values);
  for (; r <= last; r++) column[r] = value;
}

// Runs along the columns, the region grown column by column: every cell is read a small
// fixed number of times, and no mark ever goes into the layer.
template <typename Cell>
void find_runs(const Cell (*cells)[MAP_ROWS], int columns, int rows, int col, int row, FILL_REGION &region) {
  region.run_count = 0;
  if (col < 0 || row < 0 || col >= columns || row >= rows) return;
  const Cell old = cells[col][row];
  const uint64_t olds = in_every_lane(old);
  const int lanes = cells_per_word<Cell>;
  int seed_count = 0;
  seeds[seed_count++] = {static_cast<uint8_t>(col), static_cast<uint8_t>(row)};

  // One seed per stretch of old cells within rows first..last of column c not yet reached.
  // A run is reached whole, so one cell tells for its whole stretch.
  auto push_open_stretches = [&](int c, int first, int last) {
    const Cell *column = cells[c];
    for (int r = first; r <= last; r++) {
      if (r + lanes - 1 <= last && !has_zero_lane<Cell>(word_at(column + r) ^ olds)) {
        r += lanes - 1;  // no old cell in this word
        continue;
      }
      if (column[r] != old) continue;
      if (!reached[c][r]) seeds[seed_count++] = {static_cast<uint8_t>(c), static_cast<uint8_t>(r)};
      r = stretch_end(column, r, last, old);
    }
  };

  while (seed_count > 0) {
    const SEED seed = seeds[--seed_count];
    const int c = seed.column;
    if (reached[c][seed.row]) continue;
    const Cell *column = cells[c];
    const int first = stretch_start(column, seed.row, old), last = stretch_end(column, seed.row, rows - 1, old);
    std::memset(&reached[c][first], 1, last - first + 1);
    region.runs[region.run_count++] = {static_cast<uint8_t>(c), static_cast<uint8_t>(first),
                                       static_cast<uint8_t>(last)};
    if (c > 0) push_open_stretches(c - 1, first, last);
    if (c < columns - 1) push_open_stretches(c + 1, first, last);
  }
  for (int i = 0; i < region.run_count; i++) {
    const CELL_RUN &run = region.runs[i];
    std::memset(&reached[run.column][run.first_row], 0, run.last_row - run.first_row + 1);
  }
}

}  // namespace

void find_fill_region(const MAP_DATA &map, int layer, int col, int row, FILL_REGION &region) {
  region.run_count = 0;
  // A loaded file may claim more than the layers hold; the layers bound the fill then.
  const int columns = std::min<int>(map.columns, MAP_COLUMNS), rows = std::min<int>(map.rows, MAP_ROWS);
  with_layer_cells(map, layer, [&](auto cells) { find_runs(cells, columns, rows, col, row, region); });
}

void flood_fill_map(MAP_DATA &map, int layer, int col, int row, int value) {
  find_fill_region(map, layer, col, row, found_region);
  with_layer_cells(map, layer, [&](auto cells) {
    using Cell = std::remove_reference_t<decltype(cells[0][0])>;
    for (int i = 0; i < found_region.run_count; i++) {
      const CELL_RUN &run = found_region.runs[i];
      fill_stretch(cells[run.column], run.first_row, run.last_row, static_cast<Cell>(value));
    }
  });
}

void patterned_fill_map(MAP_DATA &map, int layer, int col, int row, int first_tile, int brush_cols, int brush_rows) {
  find_fill_region(map, layer, col, row, found_region);
  with_layer_cells(map, layer, [&](auto cells) {
    using Cell = std::remove_reference_t<decltype(cells[0][0])>;
    for (int i = 0; i < found_region.run_count; i++) {
      const CELL_RUN &run = found_region.runs[i];
      for (int r = run.first_row; r <= run.last_row; r++)
        cells[run.column][r] =
            static_cast<Cell>(brush_pattern_tile(first_tile, brush_cols, brush_rows, run.column - col, r - row));
    }
  });
}
