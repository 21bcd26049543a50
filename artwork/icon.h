// The program's icon for the desktop's menu, drawn like the artwork but not packed into
// tunddata.dat: a corner of a level in the editor, snow ground under a mountain, one cell
// framed as the brush frames it and the editor's pointer on it.
#pragma once
#include <allegro.h>

#include <string>

const int ICON_SIZE = 48;

// A new 8-bit ICON_SIZE x ICON_SIZE bitmap in the artwork palette.
BITMAP *make_icon();

// `icon` scaled up `scale` times, pixel for pixel, into an indexed PNG file with `palette`.
// Returns "" or why not.
std::string write_icon_png(const char *file, BITMAP *icon, const PALETTE palette, int scale);
