// What the editor makes from the loaded artwork: the strips cells are copied from, the
// translucency table of the overlays, and the background picture in use.
#pragma once
#include <allegro.h>

#include "map/map_data.h"

extern BITMAP *tile_strip;   // tile n at (16 n, 0)
extern BITMAP *info_strip;   // info mark n at (16 n, 0)
extern BITMAP *props_strip;  // graphical-properties mark n at (16 n, 0)
extern COLOR_MAP trans_table;
extern BITMAP *current_background;

// (Re)builds tile_strip, info_strip and props_strip from the artwork sheets.
void build_strips();

// How often the strips were built: what is made from them is made again when it changes.
extern unsigned strips_built;

// As the editor starts: the first background picture behind the map, the overlays blended
// through trans_table. Needs the artwork and the table made.
void reset_pictures_in_use();

// The tables and bitmaps start-up derives from the loaded artwork: the translucency
// table, the strips and the first background.
void prepare_artwork_derivatives();

// Whether artwork object `object` is a picture a background code can show.
bool is_picture_object(int object);

// The picture the sprites of `map` choose behind the level, or `before` when none does.
BITMAP *background_of_map(const MAP_DATA &map, BITMAP *before);
