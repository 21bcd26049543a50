/*
 * Lets libpng convert a file to RGBA, then repacks it pixel by pixel into a new 32-bit bitmap.
 */
#include "png_reader.h"

#include <png.h>

#include <cstdint>
#include <cstring>
#include <vector>

PNG_READ read_png(const char *path) {
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return {nullptr, false};
  // Must be read before the next line replaces the format with the one wanted for output, which
  // has no palette flag.
  bool indexed = image.format & PNG_FORMAT_FLAG_COLORMAP;
  image.format = PNG_FORMAT_RGBA;  // 8-bit channels, no gamma applied
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {nullptr, false};
  BITMAP *picture = create_bitmap_ex(32, static_cast<int>(image.width), static_cast<int>(image.height));
  const uint8_t *p = bytes.data();
  for (int y = 0; y < picture->h; y++)
    for (int x = 0; x < picture->w; x++, p += 4) putpixel(picture, x, y, makeacol32(p[0], p[1], p[2], p[3]));
  return {picture, indexed};
}
