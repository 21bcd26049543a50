// Pictures for other programs, as 32-bit images with alpha written to PNG files: the map
// scene as the view draws it, and the artwork sheets as the tilesets of a TMX map.
#pragma once
#include <allegro.h>

#include <string>

#include "map/tmx_map.h"

// The scene of the current view with only the chosen layers (SCENE_... bits), composed by the
// renderer: a pixel that none of them draws is transparent. A 32-bit bitmap of the screen's
// size, for the caller to destroy.
BITMAP *scene_picture(unsigned layers);

// How many pictures the loaded artwork's sheets hold, as the view finds them (the artwork
// alone, without the strips).
TMX_SHEETS artwork_sheets();

// A tileset's picture from the artwork, colour 0 transparent except in "tiles_opaque". A
// 32-bit bitmap for the caller to destroy.
BITMAP *tileset_picture(TMX_TILESET tileset);

// Writes a 32-bit bitmap as a PNG file through the safe file write. Returns "", or why the
// file was not written.
std::string write_png_file(const char *path, BITMAP *picture);
