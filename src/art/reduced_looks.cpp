/*
 * Shrinks 16 x 16 cells by giving each reduced pixel a box of source pixels and settling that box
 * on transparent, its one colour or the palette entry nearest its average. The two public getters
 * share one cache with a slot for each size, filled at the first request and emptied when
 * strips_built changes. The cache owns the bitmaps they return, so a caller must neither destroy
 * them nor hold them across a rebuild of the strips.
 */
#include "art/reduced_looks.h"

#include <algorithm>

#include "art/artwork.h"
#include "art/strips.h"
#include "map/map_data.h"

namespace {

enum { LARGEST_SIZE = TILE_SIZE };

BITMAP *tile_looks[LARGEST_SIZE + 1], *sprite_looks[LARGEST_SIZE + 1];

// Pixels [first, last) of a cell's side that reduced pixel p of `size` stands for.
int box_start(int p, int size) { return p * TILE_SIZE / size; }

struct BOX_SUM {
  int pixels = 0, transparent = 0;
  int r = 0, g = 0, b = 0;
  // -1 until the first opaque pixel is met.
  int only_colour = -1;  // the one colour the opaque pixels share, -2 when there are several
};

BOX_SUM sum_box(BITMAP *sheet, int x1, int y1, int x2, int y2, const RGB *palette) {
  BOX_SUM sum;
  for (int y = y1; y < y2; y++)
    for (int x = x1; x < x2; x++) {
      int colour = sheet->line[y][x];
      sum.pixels++;
      if (colour == 0) {
        sum.transparent++;
        continue;
      }
      sum.r += palette[colour].r;
      sum.g += palette[colour].g;
      sum.b += palette[colour].b;
      // Once -2, it stays -2, because no palette index matches it.
      sum.only_colour = sum.only_colour == -1 || sum.only_colour == colour ? colour : -2;
    }
  return sum;
}

int box_colour(const BOX_SUM &sum, const RGB *palette) {
  // A tie stays opaque: 2 transparent pixels of 4 give 4 > 4, which is false. Past this test a box
  // that is not empty has an opaque pixel, so the divisions below have a divisor above 0.
  if (2 * sum.transparent > sum.pixels) return 0;
  if (sum.only_colour >= 0) return sum.only_colour;
  int opaque = sum.pixels - sum.transparent;
  // Adding half the divisor rounds to the nearest: a sum of 10 over 4 pixels gives 12 / 4 = 3.
  return nearest_palette_entry(palette, (sum.r + opaque / 2) / opaque, (sum.g + opaque / 2) / opaque,
                               (sum.b + opaque / 2) / opaque);
}

void reduce_cell(BITMAP *sheet, int cell_x, int cell_y, BITMAP *looks, int size, const RGB *palette) {
  for (int j = 0; j < size; j++)
    for (int i = 0; i < size; i++) {
      // Each box ends where the next starts, so the boxes cover the cell without gap or overlap
      // even when size does not divide 16: for size 3 the edges are 0, 5, 10 and 16. A size above
      // 16 would make some boxes empty.
      BOX_SUM sum = sum_box(sheet, cell_x + box_start(i, size), cell_y + box_start(j, size),
                            cell_x + box_start(i + 1, size), cell_y + box_start(j + 1, size), palette);
      looks->line[cell_y / TILE_SIZE * size + j][cell_x / TILE_SIZE * size + i] =
          static_cast<unsigned char>(box_colour(sum, palette));
    }
}

// Both kinds of look, kept from the strips of one build.
unsigned kept_from_build;

BITMAP *kept_looks(BITMAP *(&kept)[LARGEST_SIZE + 1], BITMAP *sheet, int size) {
  // Both tables go together because they share one build number; emptying only the one asked for
  // would leave old looks in the other.
  if (kept_from_build != strips_built) {
    for (BITMAP *(*looks)[LARGEST_SIZE + 1] : {&tile_looks, &sprite_looks})
      for (BITMAP *&look : *looks) {
        if (look) destroy_bitmap(look);
        look = nullptr;
      }
    kept_from_build = strips_built;
  }
  size = std::clamp(size, 1, static_cast<int>(LARGEST_SIZE));
  if (!kept[size]) kept[size] = reduce_cells(sheet, size, art_palette());
  return kept[size];
}

}  // namespace

int nearest_palette_entry(const RGB *palette, int r, int g, int b) {
  int best = 1, best_distance = -1;
  for (int i = 1; i < PAL_SIZE; i++) {
    int dr = palette[i].r - r, dg = palette[i].g - g, db = palette[i].b - b;
    int distance = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lowest index among equally near entries.
    if (best_distance < 0 || distance < best_distance) best = i, best_distance = distance;
  }
  return best;
}

BITMAP *reduce_cells(BITMAP *sheet, int size, const RGB *palette) {
  int cols = sheet->w / TILE_SIZE, rows = sheet->h / TILE_SIZE;
  BITMAP *looks = create_bitmap(cols * size, rows * size);
  for (int row = 0; row < rows; row++)
    for (int col = 0; col < cols; col++) reduce_cell(sheet, TILE_SIZE * col, TILE_SIZE * row, looks, size, palette);
  return looks;
}

BITMAP *reduced_tile_strip(int size) { return kept_looks(tile_looks, tile_strip, size); }

BITMAP *reduced_sprite_sheet(int size) { return kept_looks(sprite_looks, art_bitmap(ART_SPRITES), size); }
