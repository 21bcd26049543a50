// Stamping a brush into the map: a first tile and a size of cols x rows cells, the whole
// brush given with each call.
#pragma once

struct MAP_DATA;

enum { LARGEST_BRUSH = 127 };  // the most a signed-byte brush size holds

// Writes first_tile into the cell under map pixel (map_x, map_y) of `layer`, and for a brush
// of cols x rows cells first_tile + i + 16 j into the cell i columns right and j rows down.
void stamp_brush(int map_x, int map_y, int layer, int first_tile, int cols, int rows);

// A paint stroke's pass: the brush stamped at every cell of the line from the cell under map
// pixel (from_x, from_y) to the cell under (to_x, to_y), as if the pointer had passed each
// one, so a fast stroke leaves no gap.
void stamp_brush_line(int from_x, int from_y, int to_x, int to_y, int layer, int first_tile, int cols, int rows);

// The tile a brush of cols x rows (0 x 0 or 1 x 1: one tile) lays at the cell dc columns
// right and dr rows down of the cell its top-left tile is anchored on, the brush repeated
// both ways without end: first_tile + (dc mod cols) + 16 (dr mod rows), with remainders
// from 0 to n - 1 on both sides of the anchor (left of and above it too).
int brush_pattern_tile(int first_tile, int cols, int rows, int dc, int dr);

// Paints every cell of `layer` of `map` in the rectangle between cells (col0, row0) and
// (col1, row1), both corners included, in either order: a single-tile brush fills it, a
// multi-tile brush repeats its pattern across it anchored on (col0, row0). Cells outside
// the 256 x 192 grid are left alone.
void paint_rectangle(MAP_DATA &map, int layer, int col0, int row0, int col1, int row1, int first_tile, int cols,
                     int rows);
