#include "icon.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "objects.h"
#include "palette.h"
#include "widgets.h"

namespace {

const RAMP SKY = {COL_SKY, 16}, MOUNTAIN = {COL_MOUNTAIN, 16}, ICE = {COL_ICE, 8};
const int SNOW_TOP_TILES[3] = {68, 69, 79};  // the tile sheet's snow tops (row 4)

}  // namespace

BITMAP *make_icon() {
  BITMAP *icon = create_bitmap_ex(8, ICON_SIZE, ICON_SIZE);
  fill_gradient(icon, 0, 0, ICON_SIZE, 32, SKY, 5, 13);
  // One mountain, its peak at (30, 9), snow above its shoulders.
  for (int x = 0; x < ICON_SIZE; x++) {
    int top = 9 + static_cast<int>(std::abs(x - 30) * (x < 30 ? 0.75 : 1.1)) + (x % 5 == 0 ? 1 : 0);
    for (int y = top; y < 32; y++) {
      bool snow = y < 15 + (x % 3);
      putpixel(icon, x, y,
               snow ? dither(ICE, 6.5 - (x > 30 ? 1.5 : 0), x, y)
                    : dither(MOUNTAIN, (x > 30 ? 7.5 : 10.5) - (y - top) * 0.12, x, y));
    }
  }
  // The ground: a row of the tile sheet's snow tops.
  BITMAP *tiles = make_tile_sheet();
  for (int i = 0; i < 3; i++) {
    int tile = SNOW_TOP_TILES[i];
    masked_blit(tiles, icon, 16 * (tile % 16), 16 * (tile / 16), 16 * i, 32, 16, 16);
  }
  destroy_bitmap(tiles);
  // The brush frame on the middle cell of the ground, and the pointer on it.
  rect(icon, 16, 32, 31, 47, COL_WHITE);
  BITMAP *pointer = make_pointer();
  masked_blit(pointer, icon, 0, 0, 23, 27, pointer->w, pointer->h);
  destroy_bitmap(pointer);
  rect(icon, 0, 0, ICON_SIZE - 1, ICON_SIZE - 1, COL_INK);
  return icon;
}

std::string write_icon_png(const char *file, BITMAP *icon, const PALETTE palette, int scale) {
  const int size = icon->w * scale;
  std::vector<png_byte> row(size);  // before the jump point, which must skip no destructor
  FILE *out = fopen(file, "wb");
  if (!out) return "cannot be written";
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    fclose(out);
    return "the PNG file could not be made";
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, size, icon->h * scale, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[PAL_SIZE];
  for (int i = 0; i < PAL_SIZE; i++)  // the palette's 6-bit components at 8 bits, as the library shows them
    colours[i] = {static_cast<png_byte>(palette[i].r * 255 / 63), static_cast<png_byte>(palette[i].g * 255 / 63),
                  static_cast<png_byte>(palette[i].b * 255 / 63)};
  png_set_PLTE(png, info, colours, PAL_SIZE);
  png_write_info(png, info);
  for (int y = 0; y < icon->h * scale; y++) {
    for (int x = 0; x < size; x++) row[x] = static_cast<png_byte>(getpixel(icon, x / scale, y / scale));
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return fclose(out) == 0 ? "" : "cannot be written";
}
