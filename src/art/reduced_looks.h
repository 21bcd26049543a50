// Smaller copies of the 16 x 16 cells of the tile strip and the sprite sheet, for pictures
// that show a whole map at once: reducing each look once is far cheaper than scaling a
// picture of the map every time one is shown.
#pragma once
#include <allegro.h>

// The palette entry from 1 to 255 nearest to the colour (r, g, b), components 0..63 as the
// palette holds them. Entry 0 is never given: masked drawing takes it as transparent.
int nearest_palette_entry(const RGB *palette, int r, int g, int b);

// A new bitmap with every whole 16 x 16 cell of `sheet` reduced to size x size (1..16): the
// cell at (16 i, 16 j) lands at (size i, size j). Each reduced pixel stands for a box of the
// cell: colour 0 (transparent) when more than half of the box is, the box's one colour when
// the rest of it has only one, else the entry nearest to the average of its other pixels.
// The caller destroys it.
BITMAP *reduce_cells(BITMAP *sheet, int size, const RGB *palette);

// tile_strip (tile n at (size n, 0)) and the sprite sheet (code c at (size (c mod 16),
// size (c div 16))) reduced to size x size a cell, made at the first call for a size and
// kept until the strips are built again (a size outside 1..16 is taken as the nearest of
// them). Need the artwork and the strips.
BITMAP *reduced_tile_strip(int size);
BITMAP *reduced_sprite_sheet(int size);
