// The artwork file the build packs: it loads the way the editor loads it, holds every
// object the editor relies on, and the colours the code names do their jobs.
#include <gtest/gtest.h>

#include "harness.h"
#include "art/artwork.h"

namespace {

struct LoadedArtwork {
  DATAFILE *data = nullptr;
  std::string problem;
  LoadedArtwork() { problem = load_artwork_file(artwork_path(), data); }
  ~LoadedArtwork() {
    if (data) unload_datafile(data);
  }
};

// Perceived brightness, 0..63 like the palette's own entries.
double brightness(const RGB &c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

double contrast(const RGB &a, const RGB &b) { return std::abs(brightness(a) - brightness(b)); }

TEST(ArtworkFile, LoadsWithTheBuildPasswordAndHoldsTheWholeCatalogue) {
  LoadedArtwork art;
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
  LoadedArtwork art;
  ASSERT_NE(art.data, nullptr) << art.problem;
  for (int index : {ART_STATUS_FONT, ART_OPTIONS_FONT}) {
    FONT *f = static_cast<FONT *>(art.data[index].dat);
    EXPECT_TRUE(is_color_font(f)) << "font " << index << " would come out in colour 255";
    EXPECT_GT(text_length(f, "Editing Background Layer. . ."), 0) << "font " << index;
  }
}

TEST(ArtworkFile, TheColoursTheCodeNamesAreVisible) {
  LoadedArtwork art;
  ASSERT_NE(art.data, nullptr) << art.problem;
  const RGB *pal = static_cast<const RGB *>(art.data[ART_PALETTE].dat);
  EXPECT_EQ(brightness(pal[0]), 0) << "0 is black, the see-through colour";
  EXPECT_EQ(brightness(pal[255]), 63) << "255 is white";
  EXPECT_GT(contrast(pal[122], pal[133]), 35) << "alert text on the alert background";

  // The readout in colour 15 against the toolbar strip it is printed on.
  BITMAP *toolbar = static_cast<BITMAP *>(art.data[ART_TOOLBAR].dat);
  for (int y = 180; y < 196; y++)
    for (int x = 4; x < 56; x++)
      ASSERT_GT(contrast(pal[15], pal[getpixel(toolbar, x, y)]), 25) << "readout strip at " << x << "," << y;

  // The rain streak brightens upward: 20 at the bottom, 26 at the top.
  EXPECT_LT(brightness(pal[20]), brightness(pal[22]));
  EXPECT_LT(brightness(pal[22]), brightness(pal[24]));
  EXPECT_LT(brightness(pal[24]), brightness(pal[26]));
  // 24 is also the brush frame over the white grid.
  EXPECT_GT(contrast(pal[24], pal[255]), 12);
}

// The options screen copies each list's value labels onto the field of the background:
// both must share the field colour, so a label lands without a seam.
TEST(ArtworkFile, OptionLabelsSitOnFieldsOfTheirOwnColour) {
  LoadedArtwork art;
  ASSERT_NE(art.data, nullptr) << art.problem;
  struct Label {
    int list, sx, sy, w, h, dx, dy;
  };
  const Label labels[] = {
      {ART_OPTIONS_RESOLUTION_LIST, 12, 3, 69, 7, 106, 38}, {ART_OPTIONS_RESOLUTION_LIST, 9, 93, 74, 7, 103, 38},
      {ART_OPTIONS_TIMER_LIST, 27, 3, 42, 9, 119, 52},      {ART_OPTIONS_TIMER_LIST, 40, 14, 17, 7, 132, 53},
      {ART_OPTIONS_LIST_3, 26, 45, 41, 9, 120, 68},         {ART_OPTIONS_LIST_3, 37, 35, 19, 7, 131, 69},
  };
  BITMAP *background = static_cast<BITMAP *>(art.data[ART_OPTIONS_BACKGROUND].dat);
  for (const Label &l : labels) {
    BITMAP *list = static_cast<BITMAP *>(art.data[l.list].dat);
    int face = getpixel(list, l.sx, l.sy);
    int ink = 0;
    for (int y = 0; y < l.h; y++)
      for (int x = 0; x < l.w; x++) {
        ink += getpixel(list, l.sx + x, l.sy + y) != face;
        ASSERT_EQ(getpixel(background, l.dx + x, l.dy + y), face)
            << "field under the label of list " << l.list << " at " << l.dx + x << "," << l.dy + y;
      }
    EXPECT_GT(ink, 5) << "label of list " << l.list << " at " << l.sx << "," << l.sy << " is blank";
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
