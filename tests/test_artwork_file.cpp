// The artwork file the build packs: it loads the way the editor loads it, holds every
// object the editor relies on, and the colours the code names do their jobs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "art/artwork.h"
#include "art/layout.h"
#include "harness.h"

namespace {

struct LOADED_ARTWORK {
  DATAFILE *data = nullptr;
  std::string problem;
  LOADED_ARTWORK() { problem = load_artwork_file(artwork_path(), data); }
  ~LOADED_ARTWORK() {
    if (data) unload_datafile(data);
  }
};

// Perceived brightness, 0..63 like the palette's own entries.
double brightness(const RGB &c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

double contrast(const RGB &a, const RGB &b) { return std::abs(brightness(a) - brightness(b)); }

BITMAP *object_bitmap(const LOADED_ARTWORK &art, int index) { return static_cast<BITMAP *>(art.data[index].dat); }

// The edge of the w x h rectangle at (x, y) of `picture` is all `ink`: a button drawn exactly
// there, with its outline round it.
::testing::AssertionResult outlined(BITMAP *picture, int x, int y, int w, int h, int ink) {
  for (int j = 0; j < h; j++)
    for (int i = 0; i < w; i++) {
      bool edge = i == 0 || j == 0 || i == w - 1 || j == h - 1;
      if (edge && getpixel(picture, x + i, y + j) != ink)
        return ::testing::AssertionFailure()
               << "the edge of " << w << " x " << h << " at " << x << "," << y << " is "
               << getpixel(picture, x + i, y + j) << " at " << x + i << "," << y + j << ", not the outline " << ink;
    }
  return ::testing::AssertionSuccess();
}

TEST(ArtworkFile, LoadsWithTheBuildPasswordAndHoldsTheWholeCatalogue) {
  LOADED_ARTWORK art;
  ASSERT_NE(art.data, nullptr) << art.problem;
  EXPECT_EQ(artwork_problem(art.data), "");
  int count = 0;
  while (art.data[count].type != DAT_END) count++;
  EXPECT_EQ(count, ART_OBJECT_COUNT);
  // Tile 0 is the empty tile; the sheet is tall enough for the palette to scroll.
  BITMAP *tiles = static_cast<BITMAP *>(art.data[ART_TILES].dat);
  EXPECT_GE(tiles->h, 512);
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) ASSERT_EQ(getpixel(tiles, x, y), 0) << "tile 0 at " << x << "," << y;
}

TEST(ArtworkFile, TheFontsDrawnInTheirOwnColoursAreColourFonts) {
  LOADED_ARTWORK art;
  ASSERT_NE(art.data, nullptr) << art.problem;
  for (int index : {ART_STATUS_FONT, ART_OPTIONS_FONT}) {
    FONT *f = static_cast<FONT *>(art.data[index].dat);
    EXPECT_TRUE(is_color_font(f)) << "font " << index << " would come out in colour 255";
    EXPECT_GT(text_length(f, "Editing Background Layer. . ."), 0) << "font " << index;
  }
}

TEST(ArtworkFile, TheColoursTheCodeNamesAreVisible) {
  LOADED_ARTWORK art;
  ASSERT_NE(art.data, nullptr) << art.problem;
  const RGB *pal = static_cast<const RGB *>(art.data[ART_PALETTE].dat);
  EXPECT_EQ(brightness(pal[0]), 0) << "0 is black, the see-through colour";
  EXPECT_EQ(brightness(pal[255]), 63) << "255 is white";
  EXPECT_GT(contrast(pal[122], pal[133]), 35) << "alert text on the alert background";

  // The readout in colour 15 against the toolbar strip it is printed on.
  BITMAP *toolbar = static_cast<BITMAP *>(art.data[ART_TOOLBAR].dat);
  for (int y = READOUT_TOP; y < READOUT_TOP + READOUT_LINES * READOUT_LINE_H; y++)
    for (int x = TOOLBAR_BUTTON_INSET; x < TOOLBAR_BUTTON_INSET + BUTTON_W; x++)
      ASSERT_GT(contrast(pal[15], pal[getpixel(toolbar, x, y)]), 25) << "readout strip at " << x << "," << y;

  // The rain streak brightens upward: 20 at the bottom, 26 at the top.
  EXPECT_LT(brightness(pal[20]), brightness(pal[22]));
  EXPECT_LT(brightness(pal[22]), brightness(pal[24]));
  EXPECT_LT(brightness(pal[24]), brightness(pal[26]));
  // 24 is also the brush frame over the white grid.
  EXPECT_GT(contrast(pal[24], pal[255]), 12);
}

// Every button stands in its object exactly where the editor draws it from and hits it.
TEST(ArtworkFile, InterfaceButtonsStandWhereTheEditorHitsThem) {
  LOADED_ARTWORK art;
  ASSERT_NE(art.data, nullptr) << art.problem;
  const int ink = getpixel(object_bitmap(art, ART_DONE), 0, 0);
  for (int object : {ART_DONE, ART_DONE_PRESSED})
    EXPECT_TRUE(outlined(object_bitmap(art, object), 0, 0, BUTTON_W, BUTTON_H, ink)) << "object " << object;
  for (int k = 0; k < TOOLBAR_BUTTONS; k++) {
    EXPECT_TRUE(outlined(object_bitmap(art, ART_TOOLBAR), TOOLBAR_BUTTON_INSET, toolbar_button_offset(k), BUTTON_W,
                         BUTTON_H, ink))
        << "toolbar button " << k;
    EXPECT_TRUE(outlined(object_bitmap(art, ART_TOOLBAR_PRESSED), 0, BUTTON_H * k, BUTTON_W, BUTTON_H, ink))
        << "pressed toolbar button " << k;
  }
  for (int object : {ART_LAYERS, ART_LAYERS_SELECTED})
    for (int row = 0; row < LAYER_COUNT; row++)
      EXPECT_TRUE(outlined(object_bitmap(art, object), 0, BUTTON_H * row, BUTTON_W, BUTTON_H, ink))
          << "object " << object << " row " << row;
  for (int object : {ART_VIEW_OFF, ART_VIEW_ON})
    for (int row = 0; row <= VIEW_CLOSE_ROW; row++)
      EXPECT_TRUE(outlined(object_bitmap(art, object), 0, BUTTON_H * row, BUTTON_W, BUTTON_H, ink))
          << "object " << object << " row " << row;
  for (int object : {ART_TOOLS, ART_TOOLS_PRESSED})
    for (int b = 0; b < TOOLS_PANEL_BUTTONS; b++)
      EXPECT_TRUE(outlined(object_bitmap(art, object), tools_panel_button_x(b), tools_panel_button_y(b), BUTTON_W,
                           BUTTON_H, ink))
          << "object " << object << " button " << b;
  for (int object : {ART_PALETTE_BUTTONS, ART_PALETTE_BUTTONS_PRESSED}) {
    BITMAP *buttons = object_bitmap(art, object);
    EXPECT_TRUE(outlined(buttons, 0, 0, SIDE_BUTTON_W, SCROLL_BUTTON_H, ink)) << "object " << object << " up";
    EXPECT_TRUE(outlined(buttons, 0, SCROLL_BUTTON_H, SIDE_BUTTON_W, SCROLL_BUTTON_H, ink))
        << "object " << object << " down";
    EXPECT_TRUE(outlined(buttons, SIDE_BUTTON_W, 0, SIDE_BUTTON_W, CLOSE_BUTTON_H, ink))
        << "object " << object << " close";
  }
}

// The form's buttons are drawn on the rectangles the options screen hits, and each radio or
// check mark, put on the corner of its button as the screen puts it, lines up with the
// empty button the background shows there: the edge of its square is the same, only the
// inside changes.
TEST(ArtworkFile, OptionsControlsStandWhereTheScreenHitsThem) {
  LOADED_ARTWORK art;
  ASSERT_NE(art.data, nullptr) << art.problem;
  BITMAP *form = object_bitmap(art, ART_OPTIONS_BACKGROUND), *marks = object_bitmap(art, ART_OPTIONS_MARKS);
  const int ink = getpixel(marks, OPTIONS_MARK_SIZE, 0);  // the check box's corner
  std::vector<DESIGN_RECT> buttons = {OPTIONS_DONE};
  for (const OPTIONS_DROP_DOWN *field : {&RESOLUTION_FIELD, &TIMER_RATE_FIELD, &LIST_3_FIELD})
    buttons.push_back(field->button);
  for (const OPTIONS_NUMBER &number : NUMBERS) {
    buttons.push_back(number.add);
    buttons.push_back(number.subtract);
  }
  for (const DESIGN_RECT &b : buttons) EXPECT_TRUE(outlined(form, b.x1, b.y1, rect_w(b), rect_h(b), ink));

  struct MARKED {
    std::string what;
    DESIGN_RECT button;
    int mark_x;  // in the marks object
  };
  std::vector<MARKED> marked;
  for (const OPTIONS_RADIO_ROW &row : RADIO_ROWS)
    for (int value = 0; value <= 1; value++)
      marked.push_back({std::string(row.caption) + " " + row.value_labels[value], row.buttons[value], 0});
  for (const OPTIONS_CHECK_BOX &check : LEFT_CHECK_BOXES)
    marked.push_back({check.caption, check.box, OPTIONS_MARK_SIZE});
  for (const OPTIONS_CHECK_BOX &check : RIGHT_CHECK_BOXES)
    marked.push_back({check.caption, check.box, OPTIONS_MARK_SIZE});
  for (const MARKED &m : marked) {
    int edge_differences = 0, inside_differences = 0;
    for (int j = 0; j < OPTIONS_MARK_SIZE; j++)
      for (int i = 0; i < OPTIONS_MARK_SIZE; i++) {
        bool edge = i == 0 || j == 0 || i == OPTIONS_MARK_SIZE - 1 || j == OPTIONS_MARK_SIZE - 1;
        bool differs = getpixel(marks, m.mark_x + i, j) != getpixel(form, m.button.x1 + i, m.button.y1 + j);
        (edge ? edge_differences : inside_differences) += differs;
      }
    EXPECT_EQ(edge_differences, 0) << m.what << ": the mark does not line up with the button";
    EXPECT_GT(inside_differences, 0) << m.what << ": the mark would not show";
  }
}

// The options screen copies each list's value labels onto the field of the background:
// both must share the field colour, so a label lands without a seam.
TEST(ArtworkFile, OptionLabelsSitOnFieldsOfTheirOwnColour) {
  LOADED_ARTWORK art;
  ASSERT_NE(art.data, nullptr) << art.problem;
  const std::pair<const OPTIONS_DROP_DOWN *, int> lists[] = {{&RESOLUTION_FIELD, ART_OPTIONS_RESOLUTION_LIST},
                                                             {&TIMER_RATE_FIELD, ART_OPTIONS_TIMER_LIST},
                                                             {&LIST_3_FIELD, ART_OPTIONS_LIST_3}};
  BITMAP *background = object_bitmap(art, ART_OPTIONS_BACKGROUND);
  for (const auto &[field, object] : lists) {
    BITMAP *list = object_bitmap(art, object);
    for (int e = 0; e < field->entry_count; e++) {
      const OPTIONS_LIST_ENTRY &l = field->entries[e];
      int face = getpixel(list, l.label_x, l.label_y);
      int ink = 0;
      for (int y = 0; y < l.label_h; y++)
        for (int x = 0; x < l.label_w; x++) {
          ink += getpixel(list, l.label_x + x, l.label_y + y) != face;
          ASSERT_EQ(getpixel(background, l.shown_x + x, l.shown_y + y), face)
              << "field under the label " << l.text << " at " << l.shown_x + x << "," << l.shown_y + y;
        }
      EXPECT_GT(ink, 5) << "label " << l.text << " is blank";
    }
  }
}

TEST(ArtworkFile, AWrongPasswordIsRefused) {
  packfile_password("not the password");
  DATAFILE *data = load_datafile(artwork_path());
  packfile_password(nullptr);
  EXPECT_TRUE(data == nullptr || !artwork_problem(data).empty());
  if (data) unload_datafile(data);
}

}  // namespace
