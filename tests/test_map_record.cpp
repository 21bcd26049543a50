/*
 * Checks the map record in memory and on disk: cell writes into the global map_data, the rule for
 * masked background tiles, and saving and loading a MAP_DATA as raw bytes. Records are filled with
 * seeded random bytes and compared whole, so a change in a cell, a size field or padding shows up.
 * An empty string from write_map_file or read_map_file means success, and other strings give the
 * reason for the failure.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "map/map_data.h"
#include "map/map_file.h"
#include "screen/view.h"
#include "temp_folder.h"

namespace {

std::vector<unsigned char> record_bytes(const MAP_DATA &map) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(&map);
  return std::vector<unsigned char>(p, p + sizeof map);
}

// The same seed gives the same bytes on each run. The size fields turn random too, so a test that
// expects read_map_file to succeed must set columns and rows afterwards.
void fill_with_pattern(MAP_DATA &map, unsigned seed) {
  std::mt19937 random(seed);
  unsigned char *p = reinterpret_cast<unsigned char *>(&map);
  for (size_t i = 0; i < sizeof map; i++) p[i] = static_cast<unsigned char>(random());
}

class CellWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    memset(&map_data, 0, sizeof map_data);
    view_x = view_y = 0;
  }
};

struct CELL_CASE {
  int layer, value, stored;
};

TEST_F(CellWrites, StoresTheLowBitsOfTheLayersWidth) {
  // Layers 0 and 1 keep 16 signed bits, layers 2 and 3 keep 8 unsigned ones: 300 - 256 = 44 and
  // 70000 - 65536 = 4464, while -1 survives in layer 1 and 255 in layer 3.
  const CELL_CASE cases[] = {{3, 300, 44}, {0, 70000, 4464}, {1, -1, -1}, {2, 191, 191}, {3, 255, 255}};
  for (const CELL_CASE &c : cases) {
    set_cell(40, 20, c.layer, c.value);  // cell (2, 1)
    EXPECT_EQ(layer_cell(map_data, c.layer, 2, 1), c.stored) << "layer " << c.layer << " value " << c.value;
  }
}

TEST_F(CellWrites, AddressesTheCellUnderThePointInTheScrolledView) {
  // set_cell takes map pixels and must not add the scroll again: 47 / 16 gives column 2, whereas
  // 47 + 37 = 84 would give column 5.
  view_x = 37;
  view_y = 70;
  set_cell(10 + view_x, 3 + view_y, LAYER_FOREGROUND, 9);  // map pixel (47, 73): cell (2, 4)
  EXPECT_EQ(map_data.foreground[2][4], 9);
  const int16_t *raw = &map_data.foreground[0][0];
  EXPECT_EQ(raw[2 * 192 + 4], 9) << "column-major: element column x 192 + row";
}

TEST_F(CellWrites, UnknownLayersAndCellsOutsideTheGridWriteNothing) {
  MAP_DATA before;
  memcpy(&before, &map_data, sizeof before);
  set_cell(40, 20, 4, 7);
  set_cell(40, 20, 255, 7);
  // With this scroll an offset of 16 is the first pixel outside the grid: 255 * 16 + 16 = 4096
  // gives column 256, and 191 * 16 + 16 = 3072 gives row 192.
  view_x = 255 * 16;
  view_y = 191 * 16;
  set_cell(16 + view_x, 0 + view_y, LAYER_BACKGROUND, 7);  // column 256
  set_cell(0 + view_x, 16 + view_y, LAYER_BACKGROUND, 7);  // row 192 would wrap into column 256's neighbour
  set_cell(16 + view_x, 16 + view_y, LAYER_PROPS, 7);
  set_cell(0 + view_x, 16 + view_y, LAYER_INFO, 7);
  EXPECT_EQ(record_bytes(map_data), record_bytes(before));
  set_cell(15 + view_x, 15 + view_y, LAYER_BACKGROUND, 7);  // the last cell is still written
  EXPECT_EQ(map_data.background[255][191], 7);
}

// Only graphical properties 1 and 3 mask a background tile: not every odd value, not the
// other low ones.
TEST(MapRules, OnlyProperties1And3MaskTheBackgroundTile) {
  // 5, 7 and 129 become 1 or 3 under & 3, so a rule that looked at the low bits in place of the
  // whole value would fail here.
  const struct {
    int props;
    bool masked;
  } cases[] = {{0, false}, {1, true},  {2, false},   {3, true},   {4, false},
               {5, false}, {7, false}, {129, false}, {255, false}};
  for (const auto &c : cases) EXPECT_EQ(background_drawn_masked(c.props), c.masked) << c.props;
}

class MapFile : public ::testing::Test {
 protected:
  TEMP_FOLDER folder;
  MAP_DATA map;
};

TEST_F(MapFile, RecordSurvivesWriteAndReadByteForByte) {
  fill_with_pattern(map, 1);
  // The largest size the reader accepts; 257 columns or 193 rows are refused in a later test.
  map.columns = 256;
  map.rows = 192;
  ASSERT_EQ(write_map_file("level.map", map), "");
  EXPECT_EQ(read_bytes("level.map"), record_bytes(map));
  MAP_DATA loaded;
  memset(&loaded, 0, sizeof loaded);
  ASSERT_EQ(read_map_file("level.map", loaded), "");
  EXPECT_EQ(record_bytes(loaded), record_bytes(map));
}

TEST_F(MapFile, LongerFileLoadsItsFirstRecord) {
  fill_with_pattern(map, 2);
  map.columns = 100;
  map.rows = 50;
  std::vector<unsigned char> file = record_bytes(map);
  file.resize(file.size() + 1000, 0xAB);
  write_bytes("long.map", file);
  MAP_DATA loaded;
  ASSERT_EQ(read_map_file("long.map", loaded), "");
  EXPECT_EQ(record_bytes(loaded), record_bytes(map));
}

TEST_F(MapFile, RefusedFilesLeaveTheRecordUntouched) {
  MAP_DATA good;
  fill_with_pattern(good, 3);
  good.columns = 40;
  good.rows = 30;
  std::vector<unsigned char> short_file = record_bytes(good);
  short_file.resize(sizeof(MAP_DATA) - 1);
  write_bytes("short.map", short_file);
  MAP_DATA wide = good;
  wide.columns = 257;
  // Writing does not check the size, so an oversized record can be put on disk this way. The limit
  // is applied on reading.
  ASSERT_EQ(write_map_file("wide.map", wide), "");
  MAP_DATA tall = good;
  tall.rows = 193;
  ASSERT_EQ(write_map_file("tall.map", tall), "");

  struct REFUSAL {
    const char *path, *reason;
  };
  const REFUSAL refusals[] = {{"missing.map", "The file could not be opened."},
                              {"short.map", "The file is too short for a map."},
                              {"wide.map", "The map is larger than 256 x 192."},
                              {"tall.map", "The map is larger than 256 x 192."},
                              {".", "That is a folder, not a map file."}};
  fill_with_pattern(map, 4);
  // These bytes differ from those in the refused files, so a reader that copied a record in before
  // checking its size would be noticed.
  std::vector<unsigned char> before = record_bytes(map);
  for (const REFUSAL &r : refusals) {
    EXPECT_EQ(read_map_file(r.path, map), r.reason) << r.path;
    EXPECT_EQ(record_bytes(map), before) << r.path;
  }
}

TEST_F(MapFile, FailedWriteLeavesTheOldFileByteForByte) {
  fill_with_pattern(map, 5);
  ASSERT_EQ(write_map_file("level.map", map), "");
  std::vector<unsigned char> old_file = read_bytes("level.map");
  MAP_DATA changed;
  fill_with_pattern(changed, 6);
  std::string reason;
  {
    // The inner block ends the limit before the old file is read back. The two 16-bit layers alone
    // take 256 * 192 * 4 = 196608 bytes, so the save cannot finish under 100000.
    FILE_SIZE_LIMIT limit(100000);  // the disk fills up a third of the way in
    reason = write_map_file("level.map", changed);
  }
  EXPECT_EQ(reason, "The file is too large for the disk.");
  EXPECT_EQ(read_bytes("level.map"), old_file);
  EXPECT_EQ(folder_entries("."), std::vector<std::string>{"level.map"});
  EXPECT_EQ(write_map_file("no/such/folder/level.map", map), "The folder does not exist.");
}

// readlink writes no terminating zero, so the string is built from the returned length. A missing
// or ordinary file gives the placeholder, which equals none of the targets used below.
std::string link_target(const std::string &link) {
  char target[PATH_MAX];
  ssize_t length = readlink(link.c_str(), target, sizeof target);
  return length < 0 ? "(not a link)" : std::string(target, static_cast<size_t>(length));
}

// A write through a link lands in the file the link names, made when missing, and the links
// stay links; a link into a missing folder or round a loop fails as a plain write would.
TEST_F(MapFile, WriteThroughSymbolicLinksWritesTheNamedFile) {
  struct LINK {
    const char *name;
    std::string target;  // "@" stands for the case's folder
  };
  // Each case sets either written or reason: written picks the branch of checks, and reason is
  // read only when written is null.
  struct LINK_CASE {
    const char *what;
    bool old_file;  // levels/cave.map exists before the write
    std::vector<LINK> links;
    const char *save_path;
    const char *written;  // where the bytes land, or nullptr when the write fails
    const char *reason;
  };
  const LINK_CASE cases[] = {
      {"linked file exists", true, {{"current.map", "levels/cave.map"}}, "current.map", "levels/cave.map", nullptr},
      {"linked file missing", false, {{"current.map", "levels/cave.map"}}, "current.map", "levels/cave.map", nullptr},
      {"absolute link, file missing",
       false,
       {{"current.map", "@/levels/cave.map"}},
       "current.map",
       "levels/cave.map",
       nullptr},
      {"chain, each relative to its own folder",
       false,
       {{"links/current.map", "next.map"}, {"links/next.map", "../levels/cave.map"}},
       "links/current.map",
       "levels/cave.map",
       nullptr},
      {"linked folder missing",
       false,
       {{"current.map", "gone/cave.map"}},
       "current.map",
       nullptr,
       "The folder does not exist."},
      {"loop",
       false,
       {{"a.map", "b.map"}, {"b.map", "a.map"}},
       "a.map",
       nullptr,
       "The name leads through a loop of links."},
  };
  fill_with_pattern(map, 8);
  std::vector<unsigned char> old_file(1000, 0x5A);
  for (const LINK_CASE &c : cases) {
    // A new folder for each case keeps mkdir and symlink from failing on names the previous case
    // made.
    TEMP_FOLDER case_folder;
    ASSERT_EQ(mkdir("levels", 0755), 0);
    ASSERT_EQ(mkdir("links", 0755), 0);
    if (c.old_file) write_bytes("levels/cave.map", old_file);
    std::vector<std::string> targets;
    for (const LINK &link : c.links) {
      std::string target = link.target;
      if (target[0] == '@') target = case_folder.path + target.substr(1);
      // symlink does not need its target to exist, which lets the missing file, missing folder and
      // loop cases be set up.
      ASSERT_EQ(symlink(target.c_str(), link.name), 0) << c.what;
      targets.push_back(target);
    }

    std::string reason = write_map_file(c.save_path, map);
    if (c.written) {
      EXPECT_EQ(reason, "") << c.what;
      EXPECT_EQ(read_bytes(c.written), record_bytes(map)) << c.what;
      EXPECT_EQ(folder_entries("levels"), std::vector<std::string>{"cave.map"}) << c.what << ": no temp file left";
    } else {
      EXPECT_EQ(reason, c.reason) << c.what;
      EXPECT_TRUE(folder_entries("levels").empty()) << c.what;
    }
    std::vector<std::string> top_level = {"levels", "links"};
    for (size_t i = 0; i < c.links.size(); i++) {
      EXPECT_EQ(link_target(c.links[i].name), targets[i]) << c.what << ": the link stays as it was";
      // Links inside links/ are not entries of the top folder: the chain case expects just levels
      // and links there, the loop case a.map and b.map as well.
      if (!strchr(c.links[i].name, '/')) top_level.push_back(c.links[i].name);
    }
    std::vector<std::string> entries = folder_entries(".");
    std::sort(entries.begin(), entries.end());
    std::sort(top_level.begin(), top_level.end());
    EXPECT_EQ(entries, top_level) << c.what << ": nothing made beside the links";
  }
}

}  // namespace
