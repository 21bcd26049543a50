#include "tools/fills.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/dialogs.h"
#include "platform/input.h"
#include "editor/editor_loop.h"
#include "screen/hit_tests.h"
#include "screen/renderer.h"
#include "screen/panels.h"
#include "screen/view.h"
#include "tools/tools_menu.h"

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

// Calls action with the cell array of the layer (a column-major [256][192] array).
template <typename Map, typename Action>
void on_layer(Map &map, int layer, Action action) {
  switch (layer) {
    case LAYER_BACKGROUND: action(map.background); break;
    case LAYER_FOREGROUND: action(map.foreground); break;
    case LAYER_INFO: action(map.info); break;
    case LAYER_PROPS: action(map.props); break;
  }
}

// Remainder from 0 to n - 1, also for negative a.
int remainder_of(int a, int n) {
  int m = a % n;
  return m < 0 ? m + n : m;
}

}  // namespace

void find_fill_region(const MAP_DATA &map, int layer, int col, int row, FILL_REGION &region) {
  region.run_count = 0;
  // A loaded file may claim more than the layers hold; the layers bound the fill then.
  const int columns = std::min<int>(map.columns, MAP_COLUMNS), rows = std::min<int>(map.rows, MAP_ROWS);
  on_layer(map, layer, [&](auto cells) { find_runs(cells, columns, rows, col, row, region); });
}

void flood_fill_map(MAP_DATA &map, int layer, int col, int row, int value) {
  find_fill_region(map, layer, col, row, found_region);
  on_layer(map, layer, [&](auto cells) {
    using Cell = std::remove_reference_t<decltype(cells[0][0])>;
    for (int i = 0; i < found_region.run_count; i++) {
      const CELL_RUN &run = found_region.runs[i];
      fill_stretch(cells[run.column], run.first_row, run.last_row, static_cast<Cell>(value));
    }
  });
}

void patterned_fill_map(MAP_DATA &map, int layer, int col, int row, int first_tile, int brush_cols,
                        int brush_rows) {
  // The brush is never narrower than one tile; a stray size of 0 lays one tile, never divides by 0.
  const int pattern_cols = std::max(brush_cols, 1), pattern_rows = std::max(brush_rows, 1);
  find_fill_region(map, layer, col, row, found_region);
  on_layer(map, layer, [&](auto cells) {
    using Cell = std::remove_reference_t<decltype(cells[0][0])>;
    for (int i = 0; i < found_region.run_count; i++) {
      const CELL_RUN &run = found_region.runs[i];
      const int column_tile = first_tile + remainder_of(run.column - col, pattern_cols);
      int brush_row = remainder_of(run.first_row - row, pattern_rows);
      for (int r = run.first_row; r <= run.last_row; r++) {
        cells[run.column][r] = static_cast<Cell>(column_tile + 16 * brush_row);
        if (++brush_row == pattern_rows) brush_row = 0;
      }
    }
  });
}

namespace {

const char *fill_status_text(int layer) {
  static const char *const texts[4] = {
      "Background Layer Fill.",
      "Foreground Layer Fill.",
      "Info Layer Fill.",
      "Graphical Properties Layer Fill.",
  };
  return texts[layer & 3];
}

void refuse(const char *line1, const char *line2, const char *line3) {
  show_alert(line1, line2, line3, "OK", nullptr, 0, 0);
}

bool target_clicked() { return (mouse_b & 1) && !pointer_on_toolbar(); }

void redraw_if_scrolled() {
  if (scroll_view()) redraw_view();
}

// Waits for a left press on the map; the view scrolls meanwhile. There is no cancel.
void wait_for_target() {
  do {
    poll_input();
    redraw_if_scrolled();
  } while (!target_clicked());
}

// As wait_for_target, with the brush outline kept under the pointer.
void wait_for_target_with_outline() {
  MAP_CELL last = {-1, -1};
  do {
    poll_input();
    redraw_if_scrolled();
    if (!pointer_on_toolbar() && cursor_follows_pointer(last)) redraw_view();  // the outline follows
  } while (!target_clicked());
}

}  // namespace

unsigned char flood_fill(int panel_x, int panel_y) {
  if (!press_panel_button(panel_x, panel_y)) return 0;
  if (brush_cols > 0 || brush_rows > 0) {
    refuse("You can not perform a patterned", "fill with this button.  Select", "patterned fill from the tools menu.");
    return 0;
  }
  status_text = fill_status_text(edit_layer);
  redraw_view();
  slide_tools_panel_in();

  wait_for_target();
  const MAP_CELL target = pointer_cell();
  // Compared as the layer stores it: 300 on the graphical-properties layer is a 44.
  if (layer_cell(map_data, edit_layer, target.col, target.row) == stored_cell_value(edit_layer, current_tile)) {
    refuse("You have tried to fill a", "tile with itself.  This is not", "allowed by the command of Quib.");
    status_text = layer_status_text(edit_layer);
    redraw_view();
    slide_tools_panel_out();
    return 0;
  }
  flood_fill_map(map_data, edit_layer, target.col, target.row, current_tile);
  wait_for_left_release();
  status_text = layer_status_text(edit_layer);
  return 255;
}

unsigned char patterned_fill(int panel_x, int panel_y) {
  if (!press_panel_button(panel_x, panel_y + 16)) return 0;
  if (edit_layer == LAYER_INFO) {
    refuse("You can not perform", "a patterned fill in", "the info layer.");
    return 0;
  }
  if (edit_layer == LAYER_PROPS) {
    refuse("You can not perform", "a patterned fill in", "the graphical properties layer.");
    return 0;
  }
  if (brush_cols <= 1 && brush_rows <= 1) {
    refuse("You can not perform a non patterned", "fill with this button.  Select", "fill area from the tools menu.");
    return 0;
  }
  status_text = edit_layer == LAYER_BACKGROUND ? "Patterned Background Fill." : "Patterned Foreground Fill.";
  redraw_view();
  slide_tools_panel_in();
  redraw_view();

  wait_for_target_with_outline();
  patterned_fill_map(map_data, edit_layer, cursor_col, cursor_row, current_tile, brush_cols, brush_rows);
  wait_for_left_release();
  status_text = layer_status_text(edit_layer);
  return 255;
}
