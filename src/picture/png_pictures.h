// Pictures for other programs, with alpha, for PNG files: the map scene as the view draws
// it, and the artwork sheets as the tilesets of a TMX map.
#pragma once
#include <allegro.h>

#include <string>

#include "picture/png_file.h"
#include "tiled/tmx_map.h"

// The scene of the current view with only the chosen layers (SCENE_... bits), composed by the
// renderer: a pixel that none of them draws is transparent. The background picture is
// repeated at its own size from the top-left corner. Marks blended over the background
// layer (as the view blends them) are half transparent where nothing lies under them.
// A picture of the screen's size in the artwork's palette, for the caller to destroy.
PALETTE_PICTURE scene_picture(unsigned layers);

// The whole of map_data as the view draws it on a screen of the map's size, scrolled to its
// corner (the screen's size, the view and back_buffer are set so), with only the chosen
// layers, as scene_picture makes it. The map has cells.
PALETTE_PICTURE whole_map_picture(unsigned layers);

// How many pictures the loaded artwork's sheets hold, as the view finds them (the artwork
// alone, without the strips).
TMX_SHEETS artwork_sheets();

// A tileset's picture from the artwork, colour 0 transparent except in "tiles_opaque". A
// 32-bit bitmap for the caller to destroy.
BITMAP *tileset_picture(TMX_TILESET tileset);
