// What changed between two records: cells over the larger size, sprites matched by slot, the
// values the summary names, "other bytes" when nothing else differs; and the picture of it,
// frames a layer one pixel further in, the sprites' marks and the legend's band.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "art/colours.h"
#include "harness.h"
#include "map/map_data.h"
#include "map/record_diff.h"
#include "picture/diff_picture.h"

namespace {

// Code 166 names the options font, not a picture.
bool is_picture(int object) { return object != 26; }

// Zeroes the whole record with memset, padding included, because the comparison looks at padding
// too: a stray byte there would make two otherwise equal maps differ.
std::unique_ptr<MAP_DATA> plain_map(int columns, int rows) {
  auto map = std::make_unique<MAP_DATA>();
  memset(map.get(), 0, sizeof(MAP_DATA));
  map->columns = static_cast<uint16_t>(columns);
  map->rows = static_cast<uint16_t>(rows);
  return map;
}

// Overwrites the whole slot, its padding cleared by the empty braces, so a filled slot brings in
// no difference beyond the code and position given. Positions are in pixels, 16 to a cell.
void put_sprite(MAP_DATA &map, int slot, int code, int x, int y) {
  map.sprites[slot] = {static_cast<int16_t>(code), {}, x, y};
}

// The changed cells expected, one list of (column, row) a layer, indexed by layer number. An empty
// `{}` expects no changed cell in any layer.
struct CELLS {
  std::vector<std::pair<int, int>> of[LAYER_COUNT];
};

// Compares whole lists, so a missing cell, an extra one or a different order fails; the message
// names the layer.
void expect_cells(const RECORD_DIFF &diff, const CELLS &expected) {
  for (int layer = 0; layer < LAYER_COUNT; layer++) {
    std::vector<std::pair<int, int>> found;
    for (const CELL_PLACE &cell : diff.cells[layer]) found.push_back({cell.col, cell.row});
    EXPECT_EQ(found, expected.of[layer]) << layer_word(layer);
  }
}

TEST(RecordDiff, AMapAgainstItselfIsIdenticalAndTheSummarySaysNothingChanged) {
  auto map = plain_map(32, 24);
  map->background[3][4] = 9;
  put_sprite(*map, 5, 42, 16, 32);
  RECORD_DIFF diff = diff_records(*map, *map, is_picture);
  EXPECT_TRUE(diff.identical);
  expect_cells(diff, {});
  EXPECT_TRUE(diff.sprites.empty());
  // The four layer counts and the sprite count are given even at zero. Lines for weather,
  // background, size and player start come only when those values differ, which is why the tests
  // below look for them from index 5 on.
  EXPECT_EQ(diff_summary(diff),
            (std::vector<std::string>{"back: 0 cells changed", "fore: 0 cells changed", "info: 0 cells changed",
                                      "props: 0 cells changed", "sprites: 0 added, 0 removed, 0 moved"}));
}

TEST(RecordDiff, EveryKindOfChangeIsFoundAndSummed) {
  auto before = plain_map(32, 24), after = plain_map(40, 24);
  before->weather = 1;
  put_sprite(*before, 1, 190, 0, 0);
  put_sprite(*before, 2, 163, 16, 16);
  put_sprite(*before, 3, 42, 48, 48);  // moved
  put_sprite(*before, 4, 43, 64, 64);  // removed
  put_sprite(*before, 6, 50, 80, 80);  // its code changed: removed and added
  put_sprite(*before, 7, 51, 96, 96);  // stays
  // Slot 0 is the player start, not an ordinary sprite: x 32 is column 2, so the summary says 2:0
  // here and 2:10 once y becomes 160. It appears in none of the sprite counts.
  before->sprites[0].x = 32;
  // Copied after `before` is filled and before `after` is edited, so that each line below makes
  // one difference and slot 7 stays equal.
  memcpy(after->sprites, before->sprites, sizeof before->sprites);
  after->weather = 2;
  after->sprites[1].code = 191;  // weather 2: removed and added
  after->sprites[2].code = 165;  // the background
  after->sprites[3].x = 480;
  // Code 0 empties the slot. Its old position stays behind in the record, yet the sprite counts as
  // removed, not as moved.
  after->sprites[4].code = 0;
  put_sprite(*after, 5, 44, 112, 112);
  after->sprites[6].code = 52;
  after->sprites[0].y = 160;
  after->background[0][0] = 1;
  // Column 31, row 23 is the last cell inside the smaller 32 x 24 size.
  after->foreground[31][23] = -1;
  after->info[35][10] = 3;  // beyond the first map's size, inside the second's
  after->props[39][23] = 200;
  // Columns compared run from 0 to 39, so column 40 yields no changed cell. It yields no "other
  // bytes" line either, since the summary has other changes to name.
  after->props[40][0] = 1;  // beyond both
  RECORD_DIFF diff = diff_records(*before, *after, is_picture);
  EXPECT_FALSE(diff.identical);
  EXPECT_EQ(diff.columns, 40);
  EXPECT_EQ(diff.rows, 24);
  expect_cells(diff, {{{{0, 0}}, {{31, 23}}, {{35, 10}}, {{39, 23}}}});
  struct EXPECTED {
    SPRITE_CHANGE_KIND kind;
    int slot, code, from_x, from_y, x, y;
  };
  // In slot order, with the removal before the addition where a slot's code changed. Slots 1, 2, 5
  // and 6 make the 4 added, slots 1, 2, 4 and 6 the 4 removed, and slot 3 the 1 moved.
  const EXPECTED sprites[] = {
      {SPRITE_REMOVED, 1, 190, 0, 0, 0, 0},   {SPRITE_ADDED, 1, 191, 0, 0, 0, 0},
      {SPRITE_REMOVED, 2, 163, 16, 16, 0, 0}, {SPRITE_ADDED, 2, 165, 0, 0, 16, 16},
      {SPRITE_MOVED, 3, 42, 48, 48, 480, 48}, {SPRITE_REMOVED, 4, 43, 64, 64, 0, 0},
      {SPRITE_ADDED, 5, 44, 0, 0, 112, 112},  {SPRITE_REMOVED, 6, 50, 80, 80, 0, 0},
      {SPRITE_ADDED, 6, 52, 0, 0, 80, 80},
  };
  // Stops the test here on a wrong count, as the loop below would index past the end of a shorter
  // list.
  ASSERT_EQ(diff.sprites.size(), std::size(sprites));
  for (size_t i = 0; i < std::size(sprites); i++) {
    const SPRITE_CHANGE &c = diff.sprites[i];
    const EXPECTED &e = sprites[i];
    EXPECT_EQ(c.kind, e.kind) << i;
    EXPECT_EQ(c.slot, e.slot) << i;
    EXPECT_EQ(c.code, e.code) << i;
    // An added sprite has no earlier place and a removed one no later place, so the zeros in those
    // columns of the table are fillers and are not compared.
    if (e.kind != SPRITE_ADDED) {
      EXPECT_EQ(c.from_x, e.from_x) << i;
      EXPECT_EQ(c.from_y, e.from_y) << i;
    }
    if (e.kind != SPRITE_REMOVED) {
      EXPECT_EQ(c.x, e.x) << i;
      EXPECT_EQ(c.y, e.y) << i;
    }
  }
  EXPECT_EQ(diff_summary(diff),
            (std::vector<std::string>{"back: 1 cell changed", "fore: 1 cell changed", "info: 1 cell changed",
                                      "props: 1 cell changed", "sprites: 4 added, 4 removed, 1 moved",
                                      "weather: 1 -> 2", "background: sprite 163's picture -> sprite 165's picture",
                                      "size: 32 x 24 -> 40 x 24", "player start: 2:0 -> 2:10"}));
}

TEST(RecordDiff, ABackgroundSpriteNamingNoPictureChoosesNone) {
  auto before = plain_map(32, 24), after = plain_map(32, 24);
  put_sprite(*before, 2, 163, 0, 0);
  put_sprite(*after, 2, 166, 0, 0);
  RECORD_DIFF diff = diff_records(*before, *after, is_picture);
  EXPECT_EQ(diff.background.before, 163);
  EXPECT_EQ(diff.background.after, 0);
  // Index 5 is the first line after the five counts. The code change in slot 2 is also counted
  // there, as one sprite removed and one added.
  EXPECT_EQ(diff_summary(diff)[5], "background: sprite 163's picture -> none");
}

TEST(RecordDiff, BytesNoneOfTheSummaryNamesAreOtherBytesOfTheRecord) {
  // A reserved byte, a slot's padding, an empty slot's position, the player start's code, a
  // cell beyond both sizes, the trailing padding.
  void (*changes[])(MAP_DATA &) = {
      [](MAP_DATA &m) { m.reserved_4[10] = 1; },       [](MAP_DATA &m) { m.sprites[3].padding[1] = 7; },
      [](MAP_DATA &m) { m.sprites[9].x = 160; },       [](MAP_DATA &m) { m.sprites[0].code = 5; },
      [](MAP_DATA &m) { m.background[100][100] = 4; }, [](MAP_DATA &m) { m.padding[2] = 1; },
  };
  // Each change is made alone in a fresh pair of maps, so the sixth summary line can come from
  // that change only.
  for (auto change : changes) {
    auto before = plain_map(32, 24), after = plain_map(32, 24);
    change(*after);
    RECORD_DIFF diff = diff_records(*before, *after, is_picture);
    EXPECT_FALSE(diff.identical);
    std::vector<std::string> summary = diff_summary(diff);
    ASSERT_EQ(summary.size(), 6u);
    // Moving an empty slot or giving the player start a code must not pass for a sprite change.
    EXPECT_EQ(summary[4], "sprites: 0 added, 0 removed, 0 moved");
    EXPECT_EQ(summary[5], "other bytes of the record");
  }
  // Said only when nothing else is.
  auto before = plain_map(32, 24), after = plain_map(32, 24);
  after->reserved_4[10] = 1;
  after->weather = 3;
  EXPECT_EQ(diff_summary(diff_records(*before, *after, is_picture)).back(), "weather: 0 -> 3");
}

// --- the picture ----------------------------------------------------------------------------

class DiffPicture : public ::testing::Test {
 protected:
  void SetUp() override { reset_editor(); }
  void TearDown() override {
    for (const PALETTE_PICTURE &picture : made) destroy_palette_picture(picture);
  }
  // A render of columns x rows cells, every pixel colour `colour`, transparent.
  PALETTE_PICTURE render(int columns, int rows, int colour) {
    // Colour and alpha are separate bitmaps of the same size, so a test can tell a pixel that was
    // drawn on from one that merely has the same colour.
    PALETTE_PICTURE picture = {create_bitmap(16 * columns, 16 * rows), create_bitmap(16 * columns, 16 * rows), nullptr};
    clear_to_color(picture.colours, colour);
    clear_to_color(picture.alphas, 0);
    made.push_back(picture);
    return picture;
  }
  PALETTE_PICTURE picture_of(const PALETTE_PICTURE &render, const RECORD_DIFF &diff) {
    // Both the render and the result are recorded in `made`, and TearDown destroys each entry
    // once. The result therefore has to own its bitmaps rather than share the render's.
    made.push_back(diff_picture(render, diff));
    return made.back();
  }
  // Owns the bitmaps of every picture handed out; the copies the tests hold point to the same
  // bitmaps and must not be destroyed by them.
  std::vector<PALETTE_PICTURE> made;
};

RECORD_DIFF no_changes(int columns, int rows) {
  RECORD_DIFF diff = {};
  diff.columns = columns;
  diff.rows = rows;
  return diff;
}

// The colour and alpha at a pixel.
using PIXEL = std::pair<int, int>;
PIXEL at(const PALETTE_PICTURE &picture, int x, int y) {
  return {getpixel(picture.colours, x, y), getpixel(picture.alphas, x, y)};
}

TEST_F(DiffPicture, EachLayersFrameLiesOnePixelFurtherInAndAllFourShow) {
  const int fill = COL_GRASS;
  RECORD_DIFF diff = no_changes(4, 3);
  // All four layers change in cell (2, 1), pixels 32 to 47 across and 16 to 31 down, so their
  // frames must nest without hiding one another.
  for (int layer = 0; layer < LAYER_COUNT; layer++) diff.cells[layer].push_back({2, 1});
  diff.cells[LAYER_FOREGROUND].push_back({0, 0});
  PALETTE_PICTURE picture = picture_of(render(4, 3, fill), diff);
  // Indexed by layer number, so the colours must stand in the order of the layer constants.
  const int frame[LAYER_COUNT] = {COL_CHANGED_BACK, COL_CHANGED_FORE, COL_CHANGED_INFO, COL_CHANGED_PROPS};
  for (int layer = 0; layer < LAYER_COUNT; layer++) {
    // Every side of the frame, opaque over a transparent render.
    const int first = 16 * 2 + layer, last = 16 * 2 + 15 - layer, top = 16 + layer, bottom = 16 + 15 - layer;
    // One pixel from each side, away from the corners. For layer 3 these are x 35 and 44 at y 24,
    // then y 19 and 28 at x 40.
    for (auto [x, y] : {std::pair{first, top + 5}, {last, top + 5}, {first + 5, top}, {first + 5, bottom}})
      EXPECT_EQ(at(picture, x, y), (PIXEL{frame[layer], 255})) << layer_word(layer) << " at " << x << ", " << y;
  }
  EXPECT_EQ(at(picture, 16 * 2 + 8, 16 + 8), (PIXEL{fill, 0})) << "the cell's middle is the render's";
  EXPECT_EQ(at(picture, 1, 5), (PIXEL{COL_CHANGED_FORE, 255})) << "the fore frame alone";
  EXPECT_EQ(at(picture, 0, 5), (PIXEL{fill, 0})) << "no back frame where only fore changed";
  EXPECT_EQ(at(picture, 16 + 5, 16), (PIXEL{fill, 0})) << "an unchanged cell";
}

TEST_F(DiffPicture, SpritesAddedRemovedAndMovedAreMarkedWhereTheyAreOrWere) {
  const int fill = COL_GRASS;
  RECORD_DIFF diff = no_changes(8, 4);
  // The last four numbers are the old x and y, then the new x and y. A removed sprite is placed by
  // the old pair, an added one by the new.
  diff.sprites = {{SPRITE_ADDED, 1, 40, 0, 0, 16, 16},
                  {SPRITE_REMOVED, 2, 41, 48, 16, 0, 0},
                  {SPRITE_MOVED, 3, 42, 80, 48, 80, 16},
                  {SPRITE_ADDED, 4, 43, 0, 0, -2000000000, 2000000000}};  // far off: nothing drawn
  PALETTE_PICTURE picture = picture_of(render(8, 4, fill), diff);
  EXPECT_EQ(at(picture, 16 + 7, 16 + 5), (PIXEL{COL_SPRITE_ADDED, 255})) << "the plus, down the middle";
  EXPECT_EQ(at(picture, 16 + 5, 16 + 8), (PIXEL{COL_SPRITE_ADDED, 255})) << "the plus, across";
  EXPECT_EQ(at(picture, 16 + 5, 16 + 5), (PIXEL{fill, 0}));
  // Offsets 4 and 11 mirror each other across the 16-pixel cell, so the two samples catch both
  // strokes of the cross.
  EXPECT_EQ(at(picture, 48 + 4, 16 + 4), (PIXEL{COL_SPRITE_REMOVED, 255})) << "the cross where it was";
  EXPECT_EQ(at(picture, 48 + 11, 16 + 4), (PIXEL{COL_SPRITE_REMOVED, 255}));
  EXPECT_EQ(at(picture, 80 + 4, 16 + 6), (PIXEL{COL_SPRITE_MOVED, 255})) << "the square where it is";
  // The move runs straight up from y 48 to y 16, and y 40 lies between the two cells, where only
  // the connecting line can colour it.
  EXPECT_EQ(at(picture, 80 + 8, 40), (PIXEL{COL_SPRITE_MOVED, 255})) << "the line from where it was";
  EXPECT_EQ(at(picture, 80 + 4, 48 + 6), (PIXEL{fill, 0})) << "no square where it was";
}

TEST_F(DiffPicture, TheCanvasCoversTheCellsComparedAndTheLegendStandsBelow) {
  // The comparison covers 160 x 96 pixels while the render below has only 128 x 64, so the canvas
  // has to follow the diff's size.
  RECORD_DIFF diff = no_changes(10, 6);  // the first map was larger than this render
  diff.cells[LAYER_BACKGROUND].push_back({9, 5});
  PALETTE_PICTURE picture = picture_of(render(8, 4, COL_GRASS), diff);
  EXPECT_EQ(picture.colours->w, 160);
  // Without rows below y 96 the loop over the band would count nothing, and the opaque count would
  // match trivially at zero.
  ASSERT_GT(picture.colours->h, 96);
  EXPECT_EQ(at(picture, 144, 88), (PIXEL{COL_CHANGED_BACK, 255})) << "framed beyond the render";
  EXPECT_EQ(at(picture, 140, 70), (PIXEL{COL_BLACK, 0})) << "transparent beyond the render";
  // The band: opaque across the whole width, with the legend's frames and words in it.
  int band = 0, back_samples = 0, words = 0;
  // Starts at 16 * 6, just under the last cell row, so the frame of the changed cell (9, 5), which
  // ends at y 95, adds nothing to the back colour's count.
  for (int y = 96; y < picture.colours->h; y++)
    for (int x = 0; x < picture.colours->w; x++) {
      auto [colour, alpha] = at(picture, x, y);
      band += alpha == 255;
      back_samples += colour == COL_CHANGED_BACK;
      words += colour == COL_LEGEND_TEXT;
    }
  EXPECT_EQ(band, picture.colours->w * (picture.colours->h - 96));
  // A one-pixel outline of a 16 x 16 square has 4 * 16 - 4 = 60 pixels, the corners counted once.
  EXPECT_EQ(back_samples, 60) << "the back frame's sample: one 16 x 16 outline";
  EXPECT_GT(words, 0);
}

TEST_F(DiffPicture, ALegendWiderThanATinyMapWidensThePicture) {
  PALETTE_PICTURE picture = picture_of(render(1, 1, COL_GRASS), no_changes(1, 1));
  EXPECT_GT(picture.colours->w, 16);
  // The widening must leave the map's own cell in place at the top left, still transparent like
  // its render.
  EXPECT_EQ(at(picture, 8, 8), (PIXEL{COL_GRASS, 0}));
}

}  // namespace
