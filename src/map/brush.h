// What the left button paints: the edited layer, the first tile and the brush's size, and
// stamping that brush into the map. The tools set them; the painting, the fills and the
// renderer's brush frame read them.
#pragma once

extern unsigned char edit_layer;  // 0 background, 1 foreground, 2 info, 3 graphical properties
extern int current_tile;
extern signed char brush_cols, brush_rows;  // 0 x 0 is the single-tile brush

// Writes first_tile into the cell under map pixel (map_x, map_y) of `layer`, and for a brush
// of cols x rows cells first_tile + i + 16 j into the cell i columns right and j rows down.
void stamp_brush(int map_x, int map_y, int layer, int first_tile, int cols, int rows);
