// PNG files, written through libpng and the safe file write: indexed colour whenever the
// picture holds at most 256 colours (transparent ones among them), which is smaller and
// several times faster to write, else 8-bit RGBA.
#pragma once
#include <allegro.h>

#include <string>

// A picture in palette colours, each pixel with an alpha of its own.
struct PALETTE_PICTURE {
  BITMAP *colours;  // 8-bit indices into `palette`
  BITMAP *alphas;   // 8-bit, of the same size: 0 transparent to 255 opaque
  const RGB *palette;
};

// Destroys both bitmaps.
void destroy_palette_picture(const PALETTE_PICTURE &picture);

// Writes a 32-bit bitmap, the alpha as makeacol32 packs it. Returns "", or why the file was
// not written.
[[nodiscard]] std::string write_png_file(const char *path, BITMAP *picture);

// The same for a palette picture; every transparent pixel is written as transparent black.
[[nodiscard]] std::string write_png_file(const char *path, const PALETTE_PICTURE &picture);
