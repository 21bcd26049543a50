// The renderer's cell copies give exactly the pixels of the library calls they replace,
// clipping included.
#include <gtest/gtest.h>

#include <cstdlib>

#include "harness.h"
#include "screen/cell_copy.h"

namespace {

// The same seed gives the same picture in each run. Over a third of the pixels come out 0, the
// colour a masked copy skips, so both kinds are well mixed. The caller destroys the bitmap.
BITMAP *noise(int w, int h, unsigned seed) {
  BITMAP *bitmap = create_bitmap(w, h);
  srand(seed);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) putpixel(bitmap, x, y, rand() % 3 == 0 ? 0 : rand() % 256);
  return bitmap;
}

// Reads ignore the clip rectangle, so a stray write outside it counts too; `b` must be at least as
// large as `a`.
int differences(BITMAP *a, BITMAP *b) {
  int differing = 0;
  for (int y = 0; y < a->h; y++)
    for (int x = 0; x < a->w; x++) differing += getpixel(a, x, y) != getpixel(b, x, y);
  return differing;
}

TEST(CellCopy, SamePixelsAsTheLibraryCallsEverywhereAndClipped) {
  reset_editor();  // the translucency table of the artwork palette is color_map
  BITMAP *source = noise(48, 40, 1);
  BITMAP *background = noise(50, 44, 2);
  BITMAP *expected = create_bitmap(50, 44), *actual = create_bitmap(50, 44), *sprite = create_bitmap(16, 16);
  int cases = 0;
  for (CELL_COPY how : {CELL_OPAQUE, CELL_MASKED, CELL_TRANSLUCENT})
    for (int sx = -20; sx <= 44; sx += 4)
      for (int sy = -18; sy <= 36; sy += 6)
        for (int x = -18; x <= 52; x += 5)
          for (int y = -17; y <= 46; y += 7) {
            // The library's translucent call draws a whole sprite: compare it for sources inside.
            bool inside = sx >= 0 && sy >= 0 && sx + 16 <= source->w && sy + 16 <= source->h;
            if (how == CELL_TRANSLUCENT && !inside) continue;
            // From the second case on, the clip set below still limits this restore; the margin
            // outside it keeps the first case's background, as no passing copy writes there.
            blit(background, expected, 0, 0, 0, 0, 50, 44);
            blit(background, actual, 0, 0, 0, 0, 50, 44);
            // Both corners are inclusive: columns 2 to 45 and rows 3 to 40 stay writable, leaving
            // a margin on all four sides.
            set_clip_rect(expected, 2, 3, 45, 40);
            set_clip_rect(actual, 2, 3, 45, 40);
            if (how == CELL_OPAQUE) blit(source, expected, sx, sy, x, y, 16, 16);
            if (how == CELL_MASKED) masked_blit(source, expected, sx, sy, x, y, 16, 16);
            if (how == CELL_TRANSLUCENT) {
              blit(source, sprite, sx, sy, 0, 0, 16, 16);
              draw_trans_sprite(expected, sprite, x, y);
            }
            copy_cell(source, sx, sy, actual, x, y, how);
            ASSERT_EQ(differences(expected, actual), 0)
                << "copy " << how << " from " << sx << "," << sy << " to " << x << "," << y;
            cases++;
          }
  // Guards against loops that compare nothing: 25500 cases each for opaque and masked, 6750 for
  // translucent.
  EXPECT_GT(cases, 3000);
  for (BITMAP *b : {source, background, expected, actual, sprite}) destroy_bitmap(b);
}

}  // namespace
