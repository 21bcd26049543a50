// PNG files read back through libpng itself, whatever colour type they were written in.
#pragma once
#include <allegro.h>

struct PNG_READ {
  BITMAP *picture;  // 32 bits, as makeacol32 packs each pixel with its alpha; nullptr when unreadable
  bool indexed;     // the file holds palette indices
};

// The file's pixels, for the caller to destroy.
PNG_READ read_png(const char *path);
