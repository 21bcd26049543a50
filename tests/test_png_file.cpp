// PNG files read back through libpng: every pixel and its alpha as written, in indexed colour
// while the picture holds at most 256 colours and in RGBA beyond, from 32-bit bitmaps and
// from palette pictures alike.
#include <allegro.h>
#include <gtest/gtest.h>

#include <functional>

#include "art/artwork.h"
#include "harness.h"
#include "picture/png_file.h"
#include "png_reader.h"
#include "temp_folder.h"

namespace {

struct PngFile : ::testing::Test {
  TEMP_FOLDER folder;
  void SetUp() override { reset_editor(); }
};

// Pixels of the file read back that differ from `expected`; -1 when it is unreadable or of
// another size.
int differences(const PNG_READ &read, BITMAP *expected) {
  if (!read.picture || read.picture->w != expected->w || read.picture->h != expected->h) return -1;
  int differing = 0;
  for (int y = 0; y < expected->h; y++)
    for (int x = 0; x < expected->w; x++) differing += getpixel(read.picture, x, y) != getpixel(expected, x, y);
  return differing;
}

// picture.png, just written, read back: every pixel as in `expected`, indexed or not.
void expect_read_back(const char *what, BITMAP *expected, bool indexed) {
  PNG_READ read = read_png("picture.png");
  EXPECT_EQ(differences(read, expected), 0) << what;
  EXPECT_EQ(read.indexed, indexed) << what;
  if (read.picture) destroy_bitmap(read.picture);
}

// A 32 x 24 picture whose pixel (x, y) is colour(x + 32 y).
BITMAP *picture_of(const std::function<int(int)> &colour) {
  BITMAP *picture = create_bitmap_ex(32, 32, 24);
  for (int y = 0; y < 24; y++)
    for (int x = 0; x < 32; x++) putpixel(picture, x, y, colour(x + 32 * y));
  return picture;
}

TEST_F(PngFile, ABitmapIsIndexedUpTo256ColoursAndRgbaBeyondEveryPixelKept) {
  struct CASE {
    const char *what;
    std::function<int(int)> colour;
    bool indexed;
  };
  const CASE cases[] = {
      {"clear, half and opaque",
       [](int n) { return n % 3 == 0   ? 0
                          : n % 3 == 1 ? makeacol32(200, 10, 30, 128)
                                       : makeacol32(5, 250, 90, 255); },
       true},
      {"256 colours, one of them clear",
       [](int n) { return n % 256 == 0 ? 0 : makeacol32(n % 256, 7, 255 - n % 256, 255); }, true},
      {"257 colours", [](int n) { return makeacol32(n % 257 & 255, n % 257 >> 8, 3, 255); }, false},
      {"every alpha", [](int n) { return n % 256 == 0 ? 0 : makeacol32(n % 200, 90, n % 7, n % 256); }, false},
  };
  for (const CASE &c : cases) {
    BITMAP *picture = picture_of(c.colour);
    EXPECT_EQ(write_png_file("picture.png", picture), "") << c.what;
    expect_read_back(c.what, picture, c.indexed);
    destroy_bitmap(picture);
  }
}

// Each pixel a palette colour with an alpha of its own; a transparent one is transparent
// black whatever its colour.
TEST_F(PngFile, APalettePictureKeepsItsColoursAndAlphasIndexedOrRgba) {
  struct CASE {
    const char *what;
    std::function<int(int)> alpha;
    bool indexed;
  };
  const CASE cases[] = {
      {"clear, half and opaque", [](int n) { return n % 5 == 0   ? 0
                                                    : n % 5 == 1 ? 128
                                                                 : 255; }, true},
      {"more pairs than a palette holds", [](int n) { return n % 251; }, false},
  };
  const RGB *palette = art_palette();
  for (const CASE &c : cases) {
    PALETTE_PICTURE picture = {create_bitmap_ex(8, 32, 24), create_bitmap_ex(8, 32, 24), palette};
    BITMAP *expected = picture_of([&](int n) {
      int colour = n * 7 % 100, alpha = c.alpha(n);  // at most 201 pairs with three alphas
      picture.colours->line[n / 32][n % 32] = static_cast<unsigned char>(colour);
      picture.alphas->line[n / 32][n % 32] = static_cast<unsigned char>(alpha);
      const RGB &rgb = palette[colour];
      return alpha == 0 ? 0 : makeacol32(_rgb_scale_6[rgb.r], _rgb_scale_6[rgb.g], _rgb_scale_6[rgb.b], alpha);
    });
    EXPECT_EQ(write_png_file("picture.png", picture), "") << c.what;
    expect_read_back(c.what, expected, c.indexed);
    destroy_bitmap(expected);
    destroy_palette_picture(picture);
  }
}

TEST_F(PngFile, APlaceThatCannotTakeTheFileIsRefusedAndNothingIsLeft) {
  BITMAP *picture = picture_of([](int n) { return makeacol32(n % 256, 0, 0, 255); });
  EXPECT_EQ(write_png_file("no/such/folder/picture.png", picture), "The folder does not exist.");
  EXPECT_TRUE(folder_entries(folder.path).empty());
  destroy_bitmap(picture);
}

}  // namespace
