#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "map/stroke_line.h"

namespace {

using CELLS = std::vector<std::pair<int, int>>;

CELLS line_cells(int col0, int row0, int col1, int row1) {
  CELLS cells;
  for_each_cell_on_line(col0, row0, col1, row1, [&](int col, int row) { cells.push_back({col, row}); });
  return cells;
}

struct LINE_CASE {
  int col0, row0, col1, row1;
  CELLS expected;
};

TEST(StrokeLine, GivesTheCellsBetweenTwoSamples) {
  CELLS fast_stroke;
  for (int col = 2; col <= 40; col++) fast_stroke.push_back({col, 2});
  const LINE_CASE cases[] = {
      {2, 2, 40, 2, fast_stroke},
      {5, 5, 5, 5, {{5, 5}}},
      {5, 5, 6, 5, {{5, 5}, {6, 5}}},
      {3, 9, 3, 6, {{3, 9}, {3, 8}, {3, 7}, {3, 6}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {5, 2, 0, 0, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
  };
  for (const LINE_CASE &c : cases)
    EXPECT_EQ(line_cells(c.col0, c.row0, c.col1, c.row1), c.expected)
        << "(" << c.col0 << ", " << c.row0 << ") to (" << c.col1 << ", " << c.row1 << ")";
}

// Any line: from its first end to its other, one cell per step along the longer axis, each
// next to the last, none further than half a cell from the exact line.
TEST(StrokeLine, EveryLineIsUnbrokenAndFollowsTheExactLine) {
  std::mt19937 random(3);
  for (int n = 0; n < 2000; n++) {
    const int col0 = static_cast<int>(random() % 300) - 20, row0 = static_cast<int>(random() % 220) - 20;
    const int col1 = static_cast<int>(random() % 300) - 20, row1 = static_cast<int>(random() % 220) - 20;
    SCOPED_TRACE(testing::Message() << "(" << col0 << ", " << row0 << ") to (" << col1 << ", " << row1 << ")");
    const CELLS cells = line_cells(col0, row0, col1, row1);
    ASSERT_EQ(cells.front(), std::make_pair(col0, row0));
    ASSERT_EQ(cells.back(), std::make_pair(col1, row1));
    ASSERT_EQ(static_cast<int>(cells.size()), std::max(std::abs(col1 - col0), std::abs(row1 - row0)) + 1);
    const double length = std::hypot(col1 - col0, row1 - row0);
    for (size_t i = 0; i < cells.size(); i++) {
      if (i > 0) {
        ASSERT_LE(std::abs(cells[i].first - cells[i - 1].first), 1);
        ASSERT_LE(std::abs(cells[i].second - cells[i - 1].second), 1);
      }
      if (length == 0) continue;
      // Distance along the shorter axis from the exact line through the two centres.
      const double cross = (cells[i].first - col0) * double(row1 - row0) - (cells[i].second - row0) * double(col1 - col0);
      const double longer = std::max(std::abs(col1 - col0), std::abs(row1 - row0));
      ASSERT_LE(std::abs(cross) / longer, 0.5 + 1e-9);
    }
  }
}

}  // namespace
