#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "art/artwork.h"
#include "art/strips.h"
#include "harness.h"
#include "map/map_data.h"
#include "map/sprite_rules.h"
#include "screen/brush_choice.h"
#include "screen/toolbar.h"
#include "screen/view.h"
#include "tool_scripts.h"
#include "tools/sprites.h"

namespace {

int sheet_x() { return screen_w / 2 - 128; }
int sheet_y() { return screen_h / 2 - 98; }

// The button press that opens the tool, then the pick of `code` on the sheet.
void open_with_code(int code) {
  start_on_toolbar_button(5);
  click_at(sheet_x() + 16 * (code % 16) + 8, sheet_y() + 16 * (code / 16) + 8);
}

int used_slots() {
  int used = 0;
  for (int slot = 1; slot < SPRITE_SLOTS; slot++) used += map_data.sprites[slot].code != 0;
  return used;
}

// --- the rules on a bare record ---

TEST(SpriteRules, PickSquareCodesIncludeTheQuarterBelowThePicture) {
  const int cases[][3] = {{0, 0, 0}, {15, 15, 0}, {16, 0, 1}, {0, 16, 16}, {8, 200, 192}, {255, 255, 255}};
  for (auto &c : cases) EXPECT_EQ(sprite_code_at(c[0], c[1]), c[2]) << c[0] << ", " << c[1];
}

TEST(SpriteRules, CodeClassesAtTheirBorders) {
  struct CASE {
    int code;
    bool refused, background;
    int weather;
  };
  const CASE cases[] = {
      {0, false, false, 0},   {7, false, false, 0},   {8, true, false, 0},    {13, true, false, 0},
      {14, false, false, 0},  {21, false, false, 0},  {22, true, false, 0},   {23, true, false, 0},
      {24, false, false, 0},  {159, false, false, 0}, {160, false, true, 0},  {169, false, true, 0},
      {170, false, false, 0}, {187, false, false, 0}, {188, false, false, 3}, {189, false, false, 4},
      {190, false, false, 1}, {191, false, false, 2}, {192, false, false, 0}, {255, false, false, 0},
  };
  for (const CASE &c : cases) {
    EXPECT_EQ(sprite_code_refused(c.code), c.refused) << c.code;
    EXPECT_EQ(is_background_code(c.code), c.background) << c.code;
    EXPECT_EQ(weather_of_code(c.code), c.weather) << c.code;
  }
  EXPECT_EQ(background_object_of_code(160), 20);
  EXPECT_EQ(background_object_of_code(169), 29);
}

// The last slot among 1..254 whose background code names a picture chooses it; here
// objects 26 and 22 are no pictures.
TEST(SpriteRules, LastBackgroundSpriteNamingAPictureChoosesTheBackground) {
  struct CASE {
    const char *what;
    std::vector<std::pair<int, int>> slots;  // slot, code
    int object;
  };
  const CASE cases[] = {
      {"no sprites", {}, -1},
      {"one background sprite", {{9, 165}}, 25},
      {"the higher slot wins, not the higher code", {{3, 169}, {200, 161}}, 21},
      {"both ends of the code range", {{1, 169}, {254, 160}}, 20},
      {"slot 0 and slot 255 are not looked at", {{0, 161}, {255, 163}}, -1},
      {"no picture: the slot before stands", {{4, 163}, {5, 166}, {6, 162}}, 23},
      {"only codes that name no picture", {{4, 166}, {5, 162}}, -1},
      {"codes next to the range and other sprites", {{1, 159}, {2, 170}, {3, 188}}, -1},
  };
  for (const CASE &c : cases) {
    MAP_DATA map = {};
    for (auto &slot : c.slots) map.sprites[slot.first].code = static_cast<int16_t>(slot.second);
    EXPECT_EQ(background_object_of_map(map, [](int object) { return object != 26 && object != 22; }), c.object)
        << c.what;
  }
}

TEST(SpriteRules, SnapsToTheCellUnderThePointer) {
  const int cases[][3] = {{5, 32, 32}, {6, 64, 64}, {15, 0, 0}, {16, 0, 16}, {639, 3456, 4080}};
  for (auto &c : cases) EXPECT_EQ(snap_to_cell(c[0], c[1]), c[2]) << c[0] << " + " << c[1];
}

class SpriteSlots : public ::testing::Test {
 protected:
  void SetUp() override { memset(&map, 0, sizeof map); }
  MAP_DATA map;
};

TEST_F(SpriteSlots, FirstFreeSlotAmongOneTo254) {
  EXPECT_EQ(free_sprite_slot(map), 1);
  map.sprites[1].code = 7;
  map.sprites[2].code = -3;  // a loaded file may hold anything: only 0 is free
  EXPECT_EQ(free_sprite_slot(map), 3);
  for (int slot = 1; slot <= 254; slot++) map.sprites[slot].code = 1;
  EXPECT_EQ(free_sprite_slot(map), -1);  // slot 255 is never used
  EXPECT_FALSE(add_sprite(map, 5, 16, 16));
  EXPECT_EQ(map.sprites[255].code, 0);
  map.sprites[100].code = 0;
  EXPECT_TRUE(add_sprite(map, 200, 48, 96));
  EXPECT_EQ(map.sprites[100].code, 200);
  EXPECT_EQ(map.sprites[100].x, 48);
  EXPECT_EQ(map.sprites[100].y, 96);
}

TEST_F(SpriteSlots, PlayerStartMovesOnEachClickAndTakesNoSlot) {
  EXPECT_EQ(apply_sprite_click(map, 0, 16, 32), CLICK_KEEPS_PLACING);
  EXPECT_EQ(map.sprites[0].x, 16);
  EXPECT_EQ(map.sprites[0].y, 32);
  EXPECT_EQ(apply_sprite_click(map, 0, 48, 64), CLICK_KEEPS_PLACING);
  EXPECT_EQ(map.sprites[0].x, 48);
  EXPECT_EQ(map.sprites[0].y, 64);
  EXPECT_EQ(map.sprites[0].code, 0);
  EXPECT_EQ(free_sprite_slot(map), 1);
}

TEST_F(SpriteSlots, WeatherSpriteOnlyWhileNoWeatherIsSet) {
  EXPECT_EQ(apply_sprite_click(map, 189, 16, 16), CLICK_KEEPS_PLACING);
  EXPECT_EQ(map.weather, 4);
  EXPECT_EQ(map.sprites[1].code, 189);
  EXPECT_EQ(apply_sprite_click(map, 191, 32, 32), CLICK_FOUND_WEATHER_SET);
  EXPECT_EQ(map.weather, 4);
  EXPECT_EQ(map.sprites[2].code, 0);
}

TEST_F(SpriteSlots, FullSlotsStillSetTheWeather) {
  for (int slot = 1; slot <= 254; slot++) map.sprites[slot].code = 1;
  EXPECT_EQ(apply_sprite_click(map, 188, 16, 16), CLICK_KEEPS_PLACING);
  EXPECT_EQ(map.weather, 3);
  EXPECT_EQ(map.sprites[255].code, 0);
  EXPECT_EQ(apply_sprite_click(map, 164, 16, 16), CLICK_SET_BACKGROUND);
}

// --- the tool driven by a script ---

class SpritePlacement : public ::testing::Test {
 protected:
  void SetUp() override { reset_editor(); }
};

TEST_F(SpritePlacement, PlayerStartClickedTwiceMovesTwiceAndUsesNoSlot) {
  open_with_code(0);
  click_at(100, 50);
  click_at(200, 120);
  press_escape();
  EXPECT_EQ(place_sprites(), TOOL_RESULT::REDRAW);
  EXPECT_EQ(map_data.sprites[0].x, 192);
  EXPECT_EQ(map_data.sprites[0].y, 112);
  EXPECT_EQ(used_slots(), 0);
  EXPECT_EQ(passes_left(), 0);
}

// Escape tapped while a placing click is still held is not lost in the wait for its release:
// placing ends once the button is let go, with only that click's sprite.
TEST_F(SpritePlacement, EscapeTappedDuringAHeldClickEndsPlacingAfterTheRelease) {
  open_with_code(50);
  script(100, 100, LEFT, {}, 2);
  script(100, 100, LEFT, {KEY_ESC});
  script(100, 100, LEFT, {}, 2);
  script(100, 100, 0);  // the script ends here: a tool still placing would run out of input
  EXPECT_EQ(place_sprites(), TOOL_RESULT::REDRAW);
  EXPECT_EQ(used_slots(), 1);
  EXPECT_EQ(passes_left(), 0);
}

TEST_F(SpritePlacement, SecondWeatherClickEndsTheToolAddingNothing) {
  open_with_code(190);
  click_at(100, 100);
  click_at(200, 200);  // the script ends here: a tool still placing would run out of input
  EXPECT_EQ(place_sprites(), TOOL_RESULT::NOTHING);
  EXPECT_EQ(map_data.weather, 1);
  EXPECT_EQ(map_data.sprites[1].code, 190);
  EXPECT_EQ(map_data.sprites[1].x, 96);
  EXPECT_EQ(map_data.sprites[1].y, 96);
  EXPECT_EQ(used_slots(), 1);
  EXPECT_STREQ(status_text, "Editing Background Layer. . .");
  EXPECT_EQ(passes_left(), 0);
}

TEST_F(SpritePlacement, BackgroundCodeEndsTheToolAfterOneClick) {
  struct CASE {
    int code, background_object;
  };
  // Object 26 is a font: its sprite is placed but the background stays as it was.
  const CASE cases[] = {{165, 25}, {160, 20}, {161, 21}, {166, 24}, {169, 29}};
  for (const CASE &c : cases) {
    reset_editor();
    current_background = art_bitmap(24);
    edit_layer = 1;
    open_with_code(c.code);
    click_at(100, 100);
    EXPECT_EQ(place_sprites(), TOOL_RESULT::NOTHING) << c.code;
    EXPECT_EQ(current_background, art_bitmap(c.background_object)) << c.code;
    EXPECT_EQ(map_data.sprites[1].code, c.code);
    EXPECT_EQ(used_slots(), 1);
    EXPECT_STREQ(status_text, "Editing Foreground Layer. . .");
    EXPECT_EQ(passes_left(), 0);
  }
}

TEST_F(SpritePlacement, RefusedCodesReturnAtOnceWithTheMapUnchanged) {
  for (int code : {8, 10, 13, 22, 23}) {
    reset_editor();
    map_data.sprites[3].code = 40;
    static MAP_DATA before;
    before = map_data;
    open_with_code(code);
    EXPECT_EQ(place_sprites(), TOOL_RESULT::REDRAW) << code;
    EXPECT_EQ(memcmp(&before, &map_data, sizeof before), 0) << code;
    EXPECT_STREQ(status_text, "Editing Background Layer. . .");
    EXPECT_EQ(passes_left(), 0);
    // What the user saw: the sheet two pixels above the centre on a cleared screen.
    EXPECT_TRUE(screen_shows(art_bitmap(ART_SPRITES), 0, 0, sheet_x(), sheet_y(), 256, 192));
    EXPECT_EQ(sheet_y(), 142);
    EXPECT_EQ(getpixel(screen, sheet_x() - 1, sheet_y()), 0);
    EXPECT_EQ(getpixel(screen, sheet_x(), sheet_y() + 192), 0);
  }
}

TEST_F(SpritePlacement, EscapeLeavesTheSheetAsACrossedOutPickDoes) {
  // Either way out places nothing and returns at once, with the sheet still shown for the
  // editor loop to draw over. Escape picks no icon the pointer was over, and waits for a
  // button held beside the sheet, which would go on to paint.
  map_data.sprites[3].code = 40;
  edit_layer = 1;
  status_text = layer_status_text(1);
  brush_cols = 2;
  static MAP_DATA before;
  before = map_data;
  BITMAP *refused_screen = create_bitmap(screen_w, screen_h);
  for (bool escape : {false, true}) {
    if (escape) {
      start_on_toolbar_button(5);
      script(sheet_x() + 40, sheet_y() + 40, 0, {}, 2);
      script(50, 50, LEFT, {KEY_ESC});
      script(50, 50, LEFT, {}, 2);
      script(50, 50, 0);
    } else {
      open_with_code(10);
    }
    EXPECT_EQ(place_sprites(), TOOL_RESULT::REDRAW) << escape;
    EXPECT_EQ(passes_left(), 0) << escape;
    EXPECT_EQ(memcmp(&before, &map_data, sizeof before), 0) << escape;
    EXPECT_STREQ(status_text, "Editing Foreground Layer. . .");
    EXPECT_EQ(brush_cols, 2);
    if (escape)
      EXPECT_TRUE(screen_shows(refused_screen, 0, 0, 0, 0, screen_w, screen_h));
    else
      blit(screen, refused_screen, 0, 0, 0, 0, screen_w, screen_h);
  }
  destroy_bitmap(refused_screen);
}

TEST_F(SpritePlacement, PressBelowThePictureGivesACodeFrom192AndIsPlaced) {
  start_on_toolbar_button(5);
  click_at(sheet_x() + 256, sheet_y() + 100);  // right of the pick square: not a pick
  click_at(sheet_x() + 3 * 16 + 8, sheet_y() + 200);
  click_at(100, 100);
  press_escape();
  EXPECT_EQ(place_sprites(), TOOL_RESULT::REDRAW);
  EXPECT_EQ(map_data.sprites[1].code, 12 * 16 + 3);
  EXPECT_EQ(used_slots(), 1);
}

TEST_F(SpritePlacement, BottomRightCornerOfThePickSquareIsCode255) {
  start_on_toolbar_button(5);
  click_at(sheet_x() + 255, sheet_y() + 255);
  click_at(100, 100);
  press_escape();
  EXPECT_EQ(place_sprites(), TOOL_RESULT::REDRAW);
  EXPECT_EQ(map_data.sprites[1].code, 255);
}

TEST_F(SpritePlacement, ClickAfterScrollingStoresTheCellCorner) {
  map_data.columns = 64;
  map_data.rows = 64;
  open_with_code(50);
  // Two taps of the right arrow and four of the down arrow, a cell each.
  for (int tap = 0; tap < 6; tap++) {
    script(300, 300, 0, {tap < 2 ? KEY_RIGHT : KEY_DOWN});
    script(300, 300, 0);
  }
  click_at(5, 6);  // map pixel (37, 70)
  press_escape();
  EXPECT_EQ(place_sprites(), TOOL_RESULT::REDRAW);
  EXPECT_EQ(view_x, 32);
  EXPECT_EQ(view_y, 64);
  EXPECT_EQ(map_data.sprites[1].code, 50);
  EXPECT_EQ(map_data.sprites[1].x, 32);
  EXPECT_EQ(map_data.sprites[1].y, 64);
}

TEST_F(SpritePlacement, FullSlotsAddNothingButWeatherAndBackgroundAreSet) {
  for (int slot = 1; slot <= 254; slot++) map_data.sprites[slot].code = 1;
  open_with_code(188);
  click_at(100, 100);
  press_escape();  // a click that found no slot keeps the tool placing
  EXPECT_EQ(place_sprites(), TOOL_RESULT::REDRAW);
  EXPECT_EQ(map_data.weather, 3);

  open_with_code(162);
  click_at(100, 100);
  EXPECT_EQ(place_sprites(), TOOL_RESULT::NOTHING);
  EXPECT_EQ(current_background, art_bitmap(22));
  EXPECT_EQ(used_slots(), 254);
  EXPECT_EQ(map_data.sprites[255].code, 0);
  EXPECT_EQ(passes_left(), 0);
}

TEST_F(SpritePlacement, EscapeOrDoneEndsBetweenClicksAndRestoresTheLayerText) {
  edit_layer = 2;
  open_with_code(50);
  click_at(100, 100);
  script(100, 100, 0, {}, 3);
  press_escape();
  EXPECT_EQ(place_sprites(), TOOL_RESULT::REDRAW);
  EXPECT_EQ(used_slots(), 1);
  EXPECT_STREQ(status_text, "Editing Info Layer. . .");

  edit_layer = 3;
  open_with_code(50);
  click_at(done_button_x(), toolbar_y + 84 + 16);  // the bottom corner of its hit rectangle, off the toolbar
  EXPECT_EQ(place_sprites(), TOOL_RESULT::REDRAW);
  EXPECT_EQ(used_slots(), 1);
  EXPECT_STREQ(status_text, "Editing Graphical Properties Layer. . .");
  EXPECT_EQ(passes_left(), 0);
}

TEST_F(SpritePlacement, DonePressedWhileTheViewScrollsStillEndsTheTool) {
  open_with_code(50);
  // An arrow key held makes every pass redraw the view and the Done button; the press on
  // Done in such a pass must still end the tool.
  script(done_button_x() + 10, toolbar_y + 90, LEFT, {KEY_RIGHT}, 2);
  script(done_button_x() + 10, toolbar_y + 90, 0, {KEY_RIGHT});
  EXPECT_EQ(place_sprites(), TOOL_RESULT::REDRAW);
  EXPECT_EQ(used_slots(), 0);
  EXPECT_STREQ(status_text, "Editing Background Layer. . .");
  EXPECT_EQ(passes_left(), 0);
}

TEST_F(SpritePlacement, ToolbarDragsByItsBorderWhileButtonsDoNothing) {
  open_with_code(50);
  click_at(toolbar_x + 20, toolbar_y + 12 + 16 * 10);  // Quit's button: ignored here
  script(toolbar_x + 2, toolbar_y + 190, LEFT);
  script(300, 290, LEFT, {}, 2);
  script(300, 290, 0);
  press_escape();
  EXPECT_EQ(place_sprites(), TOOL_RESULT::REDRAW);
  EXPECT_EQ(toolbar_x, 298);
  EXPECT_EQ(toolbar_y, 100);
  EXPECT_EQ(used_slots(), 0);
  // The Done button came along to the height of button 5.
  EXPECT_TRUE(screen_shows(art_bitmap(ART_DONE), 0, 0, 358, 184, 52, 16));
}

}  // namespace
