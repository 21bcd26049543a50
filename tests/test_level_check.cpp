// The level check: each check finds its problem in a map that has it, and nothing in the
// same map without it; no other check speaks up for it either.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "map/level_check.h"
#include "map/map_data.h"

namespace {

// Tile numbers run from 0 to 511, so TILES itself is the first value out of range.
const int TILES = 512;
// Code 166 names the options font, not a picture.
const CHECK_CONTEXT CONTEXT = {TILES, [](int object) { return object != 26; }, nullptr};

// Takes cells and stores pixels, so the sprite sits on the top left pixel of its cell.
void put_sprite(MAP_DATA &map, int slot, int code, int col, int row) {
  map.sprites[slot] = {static_cast<int16_t>(code), {}, TILE_SIZE * col, TILE_SIZE * row};
}

// A 32 x 24 level with nothing wrong, and values at the edges of what is right: the last
// tile and marks, a weather sprite with its weather, one background sprite, two different
// sprites on one cell, sprites in the map's last cells.
std::unique_ptr<MAP_DATA> clean_level() {
  auto map = std::make_unique<MAP_DATA>();
  // Zero means an empty cell, an unused sprite slot and no weather, so only what is set below can
  // cause a finding.
  memset(map.get(), 0, sizeof(MAP_DATA));
  map->columns = 32;
  map->rows = 24;
  map->background[0][0] = TILES - 1;
  map->foreground[31][23] = 1;
  map->info[31][0] = MARK_COUNT - 1;
  map->props[0][23] = MARK_COUNT - 1;
  map->sprites[0].x = 16 * 31;
  // Slot 0 is the player start. y = 383 is the last pixel row of a map 24 cells high, so a check
  // that compared with anything less than the full cell would complain.
  map->sprites[0].y = 16 * 23 + 15;
  put_sprite(*map, 1, 190, 4, 4);  // weather 1
  map->weather = 1;
  // Slot 2 stays empty, so the checks also have to get past a gap between used slots.
  put_sprite(*map, 3, 163, 10, 2);
  // Slots 4 and 5 share a cell but differ in code, which is no repetition.
  put_sprite(*map, 4, 42, 7, 7);
  put_sprite(*map, 5, 43, 7, 7);
  put_sprite(*map, 6, 255, 31, 23);
  // Codes 7 and 14 sit right beside the refused codes 8 and 13, and must pass.
  put_sprite(*map, 7, 7, 0, 0);
  put_sprite(*map, 8, 14, 1, 0);
  put_sprite(*map, 9, 24, 2, 0);
  return map;
}

using CHECK = LEVEL_FINDINGS (*)(const MAP_DATA &, const CHECK_CONTEXT &);

// col and row are compared only when at_cell is true; for a finding about the whole map they are
// placeholders.
struct EXPECTED {
  FINDING_KIND kind;
  bool at_cell;
  int col, row;
  const char *text;
};

// One change to the clean level and what it must produce. The findings are listed in the order in
// which the check reports them, since they are compared by index.
struct CHECK_CASE {
  const char *problem;
  CHECK check;
  void (*add_problem)(MAP_DATA &map);
  std::vector<EXPECTED> findings;
};

// Each change must trouble one check alone, because the same list is expected from check_level.
// Weather 7, for instance, also disagrees with sprite 190, which sets 1, yet
// check_weather_explained has to stay silent about a kind that does not exist. The second weather
// sprite is another 190 for the same reason: a different code would contradict the map's weather
// too.
const CHECK_CASE CASES[] = {
    {"weather above 4",
     check_weather_kind,
     [](MAP_DATA &m) { m.weather = 7; },
     {{FINDING_ERROR, false, 0, 0, "the weather is 7, none of the kinds 0 to 4"}}},
    {"weather with no weather sprite",
     check_weather_explained,
     [](MAP_DATA &m) { m.sprites[1].code = 0; },
     {{FINDING_ERROR, false, 0, 0, "the weather is 1, but no weather sprite sets it"}}},
    {"weather of another kind than its sprite",
     check_weather_explained,
     [](MAP_DATA &m) { m.weather = 2; },
     {{FINDING_ERROR, true, 4, 4, "weather sprite 190 (slot 1) sets the weather to 1, but the map's weather is 2"}}},
    {"a weather sprite with no weather",
     check_weather_explained,
     [](MAP_DATA &m) { m.weather = 0; },
     {{FINDING_ERROR, true, 4, 4, "weather sprite 190 (slot 1) sets the weather to 1, but the map has no weather"}}},
    {"two weather sprites",
     check_one_weather_sprite,
     [](MAP_DATA &m) { put_sprite(m, 12, 190, 20, 1); },
     {{FINDING_ERROR, true, 20, 1,
       "a second weather sprite 190 (slot 12): the first, weather sprite 190 (slot 1), is at 4:4"}}},
    {"codes the sheet refuses, beyond it, negative",
     check_sprite_codes,
     [](MAP_DATA &m) {
       // Slots 10 to 14 are free in the clean level, and each sprite gets a cell of its own, so
       // nothing is overwritten or repeated.
       put_sprite(m, 10, 8, 1, 1);
       put_sprite(m, 11, 13, 2, 1);
       put_sprite(m, 12, 22, 3, 1);
       put_sprite(m, 13, 256, 4, 1);
       put_sprite(m, 14, -4, 5, 1);
     },
     {{FINDING_ERROR, true, 1, 1, "sprite code 8 (slot 10) is one the sprite sheet refuses"},
      {FINDING_ERROR, true, 2, 1, "sprite code 13 (slot 11) is one the sprite sheet refuses"},
      {FINDING_ERROR, true, 3, 1, "sprite code 22 (slot 12) is one the sprite sheet refuses"},
      {FINDING_ERROR, true, 4, 1, "sprite code 256 (slot 13) is beyond the sheet's icons 1 to 255"},
      {FINDING_ERROR, true, 5, 1, "sprite code -4 (slot 14) is negative"}}},
    {"sprites and the player start outside the map",
     check_sprites_on_map,
     [](MAP_DATA &m) {
       // x = 512 is the first pixel beyond 32 columns, while y stays 383; hence cell 32:23 in the
       // finding.
       m.sprites[0].x = 16 * 32;
       put_sprite(m, 10, 50, 3, 24);
       // Pixel -1 must be reported as column -1. Plain integer division would round it to 0, a
       // column inside the map. -100000 / 16 is exactly -6250.
       m.sprites[11] = {51, {}, -1, 0};
       m.sprites[12] = {52, {}, 0, -100000};
     },
     {{FINDING_WARNING, true, 32, 23, "the player start lies outside the 32 x 24 map"},
      {FINDING_WARNING, true, 3, 24, "sprite 50 (slot 10) lies outside the 32 x 24 map"},
      {FINDING_WARNING, true, -1, 0, "sprite 51 (slot 11) lies outside the 32 x 24 map"},
      {FINDING_WARNING, true, 0, -6250, "sprite 52 (slot 12) lies outside the 32 x 24 map"}}},
    {"two background sprites",
     check_one_background_sprite,
     [](MAP_DATA &m) { put_sprite(m, 20, 165, 12, 3); },
     {{FINDING_WARNING, true, 10, 2,
       "background sprite 163 (slot 3) chooses nothing: a load shows the picture of sprite 165 (slot 20) at 12:3"}}},
    {"a later background sprite that names no picture",
     check_one_background_sprite,
     [](MAP_DATA &m) { put_sprite(m, 20, 166, 12, 3); },
     {{FINDING_WARNING, true, 12, 3,
       "background sprite 166 (slot 20) chooses nothing: a load shows the picture of sprite 163 (slot 3) at 10:2"}}},
    {"background sprites none of which names a picture",
     check_one_background_sprite,
     [](MAP_DATA &m) {
       // The clean level's only background sprite loses its picture as well, so no sprite is left
       // to win and both are reported.
       m.sprites[3].code = 166;
       put_sprite(m, 20, 166, 12, 3);
     },
     {{FINDING_WARNING, true, 10, 2,
       "background sprite 166 (slot 3) is one of 2 and none names a picture: a load keeps the picture shown before"},
      {FINDING_WARNING, true, 12, 3,
       "background sprite 166 (slot 20) is one of 2 and none names a picture: a load keeps the picture shown "
       "before"}}},
    {"the same code twice at one place",
     check_sprites_not_repeated,
     [](MAP_DATA &m) {
       // Both copies are reported against slot 4, the first holder of the code; slot 31 is not
       // reported a second time for repeating slot 30.
       put_sprite(m, 30, 42, 7, 7);
       put_sprite(m, 31, 42, 7, 7);
     },
     {{FINDING_WARNING, true, 7, 7, "sprite 42 (slot 30) repeats slot 4: the same code at the same place"},
      {FINDING_WARNING, true, 7, 7, "sprite 42 (slot 31) repeats slot 4: the same code at the same place"}}},
    {"a sprite in slot 255",
     check_slot_255_empty,
     [](MAP_DATA &m) { put_sprite(m, 255, 60, 9, 9); },
     {{FINDING_WARNING, true, 9, 9,
       "sprite 60 (slot 255), a slot the editor never fills: Delete leaves it and a load does not look at it"}}},
    {"tiles and marks beyond their sheets",
     check_values_in_sheets,
     [](MAP_DATA &m) {
       // One bad value per layer, on both sides of the range: 512 and 192 are the first values too
       // high, -1 the first too low. The findings come layer by layer.
       m.background[3][4] = TILES;
       m.foreground[0][1] = -1;
       m.info[31][23] = MARK_COUNT;
       m.props[5][6] = 255;
     },
     {{FINDING_WARNING, true, 3, 4, "back tile 512 is not in the tile sheet's 0 to 511"},
      {FINDING_WARNING, true, 0, 1, "fore tile -1 is not in the tile sheet's 0 to 511"},
      {FINDING_WARNING, true, 31, 23, "info mark 192 is not among the marks 0 to 191"},
      {FINDING_WARNING, true, 5, 6, "props mark 255 is not among the marks 0 to 191"}}},
    {"cells beyond the map's size holding data",
     check_nothing_beyond_map,
     [](MAP_DATA &m) {
       // One cell lies beyond the columns, the other beyond the rows. The first one reported is
       // 5:24, because the search goes column by column and 5 comes before 40. The -7 is no valid
       // mark, but check_values_in_sheets must not mention it, as it looks only inside the map.
       m.info[40][3] = 5;
       m.info[5][24] = -7;
       // The last cell of the whole grid, which also brings out the singular "1 cell" in the text.
       m.props[255][191] = 1;
     },
     {{FINDING_WARNING, true, 5, 24,
       "the info layer holds data in 2 cells beyond the 32 x 24 map, the first here; the map shows them when it "
       "grows"},
      {FINDING_WARNING, true, 255, 191,
       "the props layer holds data in 1 cell beyond the 32 x 24 map, the first here; the map shows them when it "
       "grows"}}},
};

void expect_findings(const LEVEL_FINDINGS &found, const std::vector<EXPECTED> &expected, const std::string &what) {
  // A wrong count ends this helper before the loop could index past the shorter list; the calling
  // test goes on with its next case.
  ASSERT_EQ(found.size(), expected.size()) << what;
  for (size_t i = 0; i < found.size(); i++) {
    EXPECT_EQ(found[i].kind, expected[i].kind) << what << ", finding " << i;
    EXPECT_EQ(found[i].at_cell, expected[i].at_cell) << what << ", finding " << i;
    if (expected[i].at_cell) {
      EXPECT_EQ(found[i].col, expected[i].col) << what << ", finding " << i;
      EXPECT_EQ(found[i].row, expected[i].row) << what << ", finding " << i;
    }
    EXPECT_EQ(found[i].text, expected[i].text) << what << ", finding " << i;
  }
}

TEST(LevelCheck, TheCleanLevelHasNothingToSay) {
  auto map = clean_level();
  EXPECT_TRUE(check_level(*map, CONTEXT).empty());
  // Slots 1 and 3 to 9 make 8; the player start in slot 0 is not counted.
  EXPECT_EQ(sprite_slots_used(*map), 8);
}

TEST(LevelCheck, EachWeatherSpriteExplainsItsOwnKind) {
  const int kinds[][2] = {{188, 3}, {189, 4}, {190, 1}, {191, 2}};
  for (auto [code, weather] : kinds) {
    auto map = clean_level();
    // Sprite and weather are changed together, since either one alone would be a mismatch.
    map->sprites[1].code = static_cast<int16_t>(code);
    map->weather = static_cast<uint8_t>(weather);
    EXPECT_TRUE(check_level(*map, CONTEXT).empty()) << code;
  }
}

TEST(LevelCheck, EachCheckFindsItsProblemAndOnlyItsCheckDoes) {
  for (const CHECK_CASE &c : CASES) {
    // A fresh level for each case keeps one problem from showing up in the next.
    auto map = clean_level();
    EXPECT_TRUE(c.check(*map, CONTEXT).empty()) << c.problem << ": found in the map without it";
    c.add_problem(*map);
    expect_findings(c.check(*map, CONTEXT), c.findings, c.problem);
    // An identical list from all checks together proves that the others added nothing.
    expect_findings(check_level(*map, CONTEXT), c.findings, std::string(c.problem) + ", all checks");
  }
}

TEST(LevelCheck, ATileSheetOfAnotherSizeMovesTheLimit) {
  auto map = clean_level();
  // With 511 tiles the last one is 510, so the 511 at cell 0:0 becomes the single finding; the
  // foreground's tile 1 stays valid.
  EXPECT_EQ(check_values_in_sheets(*map, {TILES - 1, CONTEXT.is_picture, nullptr}).size(), 1u);
  EXPECT_TRUE(check_values_in_sheets(*map, {TILES, CONTEXT.is_picture, nullptr}).empty());
}

TEST(LevelCheck, WithALegendEveryMarkOnTheMapHasAName) {
  auto map = clean_level();  // info 191 and props 191 on the map
  map->info[2][3] = map->info[5][1] = 7;
  auto names = std::make_unique<MARK_NAMES>();
  // Mark 0 gets no name although it fills most cells, so the check below also shows that empty
  // cells need none.
  names->info[191] = names->info[7] = names->props[191] = "named";
  CHECK_CONTEXT with_legend = CONTEXT;
  // The context only borrows the legend; names must outlive its use.
  with_legend.names = names.get();
  EXPECT_TRUE(check_level(*map, with_legend).empty());
  // Set after the check_level call, because check_nothing_beyond_map would report this cell; from
  // here on only check_marks_named runs.
  map->info[40][0] = 8;  // beyond the map: none of its marks
  names->info[7].clear();
  names->props[191].clear();
  // Must not count as a name for info mark 7: each layer looks up its own names. Mark 7 is
  // reported at 2:3 and not at 5:1, as column 2 is searched first.
  names->props[7] = "named";  // the other layer's mark 7
  expect_findings(check_marks_named(*map, with_legend),
                  {{FINDING_WARNING, true, 2, 3, "info mark 7 has no name in the legend (2 cells, the first here)"},
                   {FINDING_WARNING, true, 0, 23, "props mark 191 has no name in the legend (1 cell, the first here)"}},
                  "marks with no name");
  EXPECT_TRUE(check_marks_named(*map, CONTEXT).empty()) << "no legend, nothing to say";
}

TEST(LevelCheck, LinesNameTheMapTheCellAndTheKind) {
  // The negative row shows that a cell outside the map is printed as it is; the finding for the
  // whole map leaves the cell out.
  const LEVEL_FINDING at_cell = {FINDING_ERROR, true, 12, -3, "text one"};
  const LEVEL_FINDING whole = {FINDING_WARNING, false, 0, 0, "text two"};
  EXPECT_EQ(finding_line("a/cave.map", at_cell), "a/cave.map:12:-3: error: text one");
  EXPECT_EQ(finding_line("cave.map", whole), "cave.map: warning: text two");
  EXPECT_EQ(check_summary("cave.map", {}, 0), "cave.map: 0 errors, 0 warnings, 0 of 254 sprite slots used");
  // One error against two warnings covers singular and plural; the summary above shows that zero
  // takes the plural.
  EXPECT_EQ(check_summary("cave.map", {at_cell, whole, whole}, 254),
            "cave.map: 1 error, 2 warnings, 254 of 254 sprite slots used");
}

TEST(LevelCheck, SlotsUsedCountOneTo254) {
  auto map = clean_level();
  // Every slot is filled, including 0 and the last, so the 254 expected below shows that those two
  // are left out of the count.
  for (int slot = 0; slot < SPRITE_SLOTS; slot++) map->sprites[slot].code = 1;
  EXPECT_EQ(sprite_slots_used(*map), 254);
}

}  // namespace
