#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "map/flood_fill.h"
#include "map/map_data.h"
#include "sweep_reference.h"

namespace {

MAP_DATA filled, expected;

// Cells drawn from a few values fill the layer, the cells beyond the map included, so
// regions of every shape appear and the outside holds the old value too.
void random_layers(MAP_DATA &map, std::mt19937 &random) {
  static const int16_t tile_values[] = {0, 1, 2, -3};
  static const uint8_t props_values[] = {0, 1, 2, 200};
  std::memset(&map, 0, sizeof map);
  std::uniform_int_distribution<int> pick(0, 3), weights(0, 9);
  // Two values most of the time, with a sprinkle of the others: long walls and rooms.
  int common_a = pick(random), common_b = pick(random);
  auto draw = [&]() {
    int w = weights(random);
    return w < 5 ? common_a : w < 9 ? common_b : pick(random);
  };
  for (int c = 0; c < MAP_COLUMNS; c++)
    for (int r = 0; r < MAP_ROWS; r++) {
      map.background[c][r] = tile_values[draw()];
      map.foreground[c][r] = tile_values[draw()];
      map.info[c][r] = tile_values[draw()];
      map.props[c][r] = props_values[draw()];
    }
  std::uniform_int_distribution<int> any_columns(1, MAP_COLUMNS), any_rows(1, MAP_ROWS), small(1, 24);
  bool full = weights(random) == 0;
  map.columns = full ? MAP_COLUMNS : weights(random) < 7 ? small(random) : any_columns(random);
  map.rows = full ? MAP_ROWS : weights(random) < 7 ? small(random) : any_rows(random);
}

void reference_flood_fill_layer(MAP_DATA &map, int layer, int col, int row, int value) {
  with_layer_cells(map, layer,
                   [&](auto cells) { reference_flood_fill(cells, map.columns, map.rows, col, row, value); });
}

// Empty when the two records are equal byte for byte, else where the first difference lies.
std::string first_difference(const MAP_DATA &a, const MAP_DATA &b) {
  if (std::memcmp(&a, &b, sizeof a) == 0) return "";
  for (int layer = 0; layer < 4; layer++)
    for (int c = 0; c < MAP_COLUMNS; c++)
      for (int r = 0; r < MAP_ROWS; r++)
        if (layer_cell(a, layer, c, r) != layer_cell(b, layer, c, r))
          return "layer " + std::to_string(layer) + " cell (" + std::to_string(c) + ", " + std::to_string(r) +
                 "): " + std::to_string(layer_cell(a, layer, c, r)) + " instead of " +
                 std::to_string(layer_cell(b, layer, c, r));
  return "outside the layers";
}

// A click in the map or a little beyond it, where a small map leaves screen space.
void random_click(const MAP_DATA &map, std::mt19937 &random, int &col, int &row) {
  std::uniform_int_distribution<int> beyond(0, 9);
  col = std::uniform_int_distribution<int>(0, map.columns - 1)(random);
  row = std::uniform_int_distribution<int>(0, map.rows - 1)(random);
  if (beyond(random) == 0) col = std::min(MAP_COLUMNS - 1, map.columns + beyond(random));
  if (beyond(random) == 0) row = std::min(MAP_ROWS - 1, map.rows + beyond(random));
}

TEST(FloodFillMap, MatchesTheSweepingFillOnRandomMapsOnEveryLayer) {
  std::mt19937 random(20240607);
  // 300 and 65,537 are stored as 44 and 1 (300 only on the graphical-properties layer).
  const int values[] = {0, 1, 2, 3, -3, 300, 65537};
  std::uniform_int_distribution<int> pick_value(0, 6), pick_layer(0, 3);
  int fills_run = 0;
  for (int trial = 0; trial < 400; trial++) {
    random_layers(filled, random);
    int layer = pick_layer(random), col, row;
    random_click(filled, random, col, row);
    int value = values[pick_value(random)];
    // The tool refuses a fill of a value with itself, where the sweep would never end.
    if (layer_cell(filled, layer, col, row) == stored_cell_value(layer, value)) continue;
    expected = filled;
    reference_flood_fill_layer(expected, layer, col, row, value);
    flood_fill_map(filled, layer, col, row, value);
    ASSERT_EQ(first_difference(filled, expected), "")
        << "trial " << trial << ": layer " << layer << ", " << filled.columns << " x " << filled.rows << " map, click ("
        << col << ", " << row << "), value " << value;
    fills_run++;
  }
  EXPECT_GT(fills_run, 250);
}

TEST(PatternedFillMap, MatchesTheSweepingFillOnRandomMapsAndBrushes) {
  std::mt19937 random(977);
  struct BRUSH {
    int cols, rows;
  };
  const BRUSH brushes[] = {{2, 1}, {1, 3}, {3, 2}, {5, 7}, {16, 12}};
  std::uniform_int_distribution<int> pick_brush(0, 4), pick_layer(0, 1), pick_tile(0, 3);
  for (int trial = 0; trial < 300; trial++) {
    random_layers(filled, random);
    int layer = pick_layer(random), col, row;
    random_click(filled, random, col, row);
    const BRUSH &brush = brushes[pick_brush(random)];
    // Small first tiles put pattern tiles equal to the old value into the region.
    int first_tile = pick_tile(random);
    expected = filled;
    reference_patterned_fill(layer == LAYER_BACKGROUND ? expected.background : expected.foreground, expected.columns,
                             expected.rows, col, row, first_tile, brush.cols, brush.rows);
    patterned_fill_map(filled, layer, col, row, first_tile, brush.cols, brush.rows);
    ASSERT_EQ(first_difference(filled, expected), "")
        << "trial " << trial << ": layer " << layer << ", " << filled.columns << " x " << filled.rows << " map, click ("
        << col << ", " << row << "), brush " << brush.cols << " x " << brush.rows << " from " << first_tile;
  }
}

class FillFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(&filled, 0, sizeof filled);
    filled.columns = 8;
    filled.rows = 6;
  }
};

TEST_F(FillFaults, CellsHoldingTheOldMarkValuesAreFilledOnlyWhenInTheRegion) {
  // Column 3 walls off the left part; marks beyond it stay, a mark inside the region is
  // not the old value, so it stays too.
  for (int r = 0; r < 6; r++) filled.background[3][r] = 9;
  filled.background[6][2] = static_cast<int16_t>(0xFFFF);
  filled.background[1][1] = static_cast<int16_t>(0xFD66);
  flood_fill_map(filled, LAYER_BACKGROUND, 0, 0, 5);
  EXPECT_EQ(filled.background[6][2], -1);
  EXPECT_EQ(filled.background[1][1], static_cast<int16_t>(0xFD66));
  EXPECT_EQ(filled.background[0][0], 5);
  EXPECT_EQ(filled.background[2][5], 5);
  EXPECT_EQ(filled.background[4][0], 0);
}

TEST_F(FillFaults, GraphicalPropertiesValueEndingIn255FillsTheRegion) {
  filled.props[7][5] = 4;  // a different cell keeps its value
  flood_fill_map(filled, LAYER_PROPS, 2, 3, 511);
  for (int c = 0; c < 8; c++)
    for (int r = 0; r < 6; r++) EXPECT_EQ(filled.props[c][r], c == 7 && r == 5 ? 4 : 255) << c << ", " << r;
  EXPECT_EQ(filled.props[8][0], 0) << "beyond the map";
}

TEST_F(FillFaults, ClickedCellHoldingThePatternMarkIsPatterned) {
  const int16_t pattern_mark = static_cast<int16_t>(0xFD66);
  for (int c = 0; c < 8; c++)
    for (int r = 0; r < 6; r++) filled.foreground[c][r] = pattern_mark;
  filled.foreground[8][0] = pattern_mark;  // beyond the map
  patterned_fill_map(filled, LAYER_FOREGROUND, 1, 1, 10, 2, 2);
  EXPECT_EQ(filled.foreground[1][1], 10);
  EXPECT_EQ(filled.foreground[0][0], 10 + 1 + 16);
  EXPECT_EQ(filled.foreground[7][5], 10 + 0 + 0);
  EXPECT_EQ(filled.foreground[8][0], pattern_mark);
}

TEST(FillRegion, IsTheRunsOfTheConnectedCellsAndNothingOutsideTheMap) {
  static MAP_DATA map;
  static FILL_REGION region;
  std::memset(&map, 0, sizeof map);
  map.columns = 4;
  map.rows = 5;
  // 1 1 0 0   rows top to bottom, columns left to right; (3, 1) touches only at a corner
  // 0 1 0 1
  // 1 1 1 0
  // 0 0 1 0
  // 1 0 1 1
  const int picture[5][4] = {{1, 1, 0, 0}, {0, 1, 0, 1}, {1, 1, 1, 0}, {0, 0, 1, 0}, {1, 0, 1, 1}};
  for (int r = 0; r < 5; r++)
    for (int c = 0; c < 4; c++) map.info[c][r] = static_cast<int16_t>(picture[r][c]);
  map.info[4][0] = 1;  // beyond the map, beside a region cell's row
  find_fill_region(map, LAYER_INFO, 1, 0, region);
  int in_region[4][5] = {};
  int cells = 0;
  for (int i = 0; i < region.run_count; i++)
    for (int r = region.runs[i].first_row; r <= region.runs[i].last_row; r++) {
      in_region[region.runs[i].column][r]++;
      cells++;
    }
  const int region_picture[5][4] = {{1, 1, 0, 0}, {0, 1, 0, 0}, {1, 1, 1, 0}, {0, 0, 1, 0}, {0, 0, 1, 1}};
  for (int r = 0; r < 5; r++)
    for (int c = 0; c < 4; c++) EXPECT_EQ(in_region[c][r], region_picture[r][c]) << c << ", " << r;
  EXPECT_EQ(cells, 9);

  find_fill_region(map, LAYER_INFO, 4, 0, region);
  EXPECT_EQ(region.run_count, 0) << "a click beyond the map";
}

}  // namespace
