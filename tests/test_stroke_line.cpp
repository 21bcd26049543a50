/*
 * Checks how a line between two points is walked cell by cell, and how it is cut into stretches
 * where some points are blocked. Both walkers report through callbacks, which small helpers
 * collect into vectors so that order and content can be compared at once. Each walker is tried
 * first on hand-worked cases and then on random lines with a fixed seed. The random stretch test
 * takes its expected runs from the cell walker, so a fault in that one can show up in both.
 */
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
  // From (0, 0) to (5, 2) the exact rows are 0, 0.4, 0.8, 1.2, 1.6 and 2, which round to 0, 0, 1,
  // 1, 2, 2. The same line backwards must give the same cells in reverse.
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
    // The cast comes before the subtraction because the generator's values are unsigned: 5 - 20
    // would wrap instead of giving -15. Negative cells are wanted here.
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
      // A line of one point has no direction, and the division below would be by zero.
      if (length == 0) continue;
      // Distance along the shorter axis from the exact line through the two centres.
      const double cross =
          (cells[i].first - col0) * double(row1 - row0) - (cells[i].second - row0) * double(col1 - col0);
      // For (0, 0) to (5, 2) at cell (2, 1), cross is 2 * 2 - 1 * 5 = -1, and 1 / 5 = 0.2 is the
      // gap between the exact row 0.8 and row 1.
      const double longer = std::max(std::abs(col1 - col0), std::abs(row1 - row0));
      // Exactly half a cell does occur, as halfway from (0, 0) to (2, 1); the small margin absorbs
      // rounding there.
      ASSERT_LE(std::abs(cross) / longer, 0.5 + 1e-9);
    }
  }
}

using STRETCHES = std::vector<std::vector<int>>;

// A plain function pointer takes the named walls and a lambda without captures. The random test's
// wall captures its bounds, so it calls for_each_open_stretch itself.
STRETCHES open_stretches(int x0, int y0, int x1, int y1, bool (*blocked)(int, int)) {
  STRETCHES stretches;
  for_each_open_stretch(x0, y0, x1, y1, blocked, [&](int fx, int fy, int tx, int ty) {
    stretches.push_back({fx, fy, tx, ty});
  });
  return stretches;
}

// A wall at x 580 and beyond, as the toolbar stands at the right edge of a 640-wide screen,
// and one from x 200 to 260.
bool right_wall(int x, int) { return x >= 580; }
bool middle_wall(int x, int) { return x >= 200 && x <= 260; }
bool nothing(int, int) { return false; }

TEST(OpenStretch, TheLineIsBrokenWhereItCrossesWhatIsBlocked) {
  struct CASE {
    const char *name;
    int x0, y0, x1, y1;
    bool (*blocked)(int, int);
    STRETCHES expected;
  };
  // Both ends of a stretch are open points. In the slanting case the last open x is 579, 79 steps
  // of 120 along, where y is 100 + 79 * 30 / 120 = 119.75, rounded to 120.
  const CASE cases[] = {
      {"into the wall", 500, 120, 610, 120, right_wall, {{500, 120, 579, 120}}},
      {"into the wall slanting", 500, 100, 620, 130, right_wall, {{500, 100, 579, 120}}},
      {"across a wall", 150, 100, 300, 100, middle_wall, {{150, 100, 199, 100}, {261, 100, 300, 100}}},
      {"out of the wall", 230, 5, 270, 5, middle_wall, {{261, 5, 270, 5}}},
      {"all in the wall", 600, 10, 620, 40, right_wall, {}},
      {"one point", 7, 7, 7, 7, nothing, {{7, 7, 7, 7}}},
      {"nothing in the way", 10, 20, 40, 35, nothing, {{10, 20, 40, 35}}},
      {"one open point between walls", 199, 0, 201, 0, [](int x, int) { return x != 200; }, {{200, 0, 200, 0}}},
  };
  for (const CASE &c : cases) EXPECT_EQ(open_stretches(c.x0, c.y0, c.x1, c.y1, c.blocked), c.expected) << c.name;
}

// On random lines and walls, the stretches are the line's runs of open points, each from
// its first point to its last, in the line's order.
TEST(OpenStretch, StretchesAreTheRunsOfOpenPointsAlongTheLine) {
  std::mt19937 random(5);
  for (int n = 0; n < 500; n++) {
    const int x0 = static_cast<int>(random() % 100), y0 = static_cast<int>(random() % 100);
    const int x1 = static_cast<int>(random() % 100), y1 = static_cast<int>(random() % 100);
    const int wall = static_cast<int>(random() % 100), width = static_cast<int>(random() % 30);
    // The wall is a diagonal band, and a width of 0 blocks nothing, so whole lines are covered
    // too.
    auto blocked = [&](int x, int y) { return (x + y) >= wall && (x + y) < wall + width; };
    const CELLS line = line_cells(x0, y0, x1, y1);
    STRETCHES runs;
    for (size_t i = 0; i < line.size(); i++) {
      if (blocked(line[i].first, line[i].second)) continue;
      size_t last = i;
      while (last + 1 < line.size() && !blocked(line[last + 1].first, line[last + 1].second)) last++;
      runs.push_back({line[i].first, line[i].second, line[last].first, line[last].second});
      // The run is used up; the loop's own step then moves to the blocked point after it or past
      // the end.
      i = last;
    }
    STRETCHES stretches;
    for_each_open_stretch(x0, y0, x1, y1, blocked, [&](int fx, int fy, int tx, int ty) {
      stretches.push_back({fx, fy, tx, ty});
    });
    ASSERT_EQ(stretches, runs) << "(" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << "), wall " << wall;
  }
}

}  // namespace
