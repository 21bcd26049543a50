// What the left button paints: the edited layer, the first tile and the brush's size, and
// stamping that brush into the map. The tools set them; the painting, the fills and the
// renderer's brush frame read them.
#pragma once

struct MAP_DATA;

extern unsigned char edit_layer;  // 0 background, 1 foreground, 2 info, 3 graphical properties
extern int current_tile;
extern signed char brush_cols, brush_rows;  // 0 x 0 is the single-tile brush
enum { LARGEST_BRUSH = 127 };                // the most a signed-byte brush size holds

// As the editor starts: tile 0 of the background layer, the single-tile brush.
void reset_brush();

// Writes first_tile into the cell under map pixel (map_x, map_y) of `layer`, and for a brush
// of cols x rows cells first_tile + i + 16 j into the cell i columns right and j rows down.
void stamp_brush(int map_x, int map_y, int layer, int first_tile, int cols, int rows);

// A paint stroke's pass: the brush stamped at every cell of the line from the cell under map
// pixel (from_x, from_y) to the cell under (to_x, to_y), as if the pointer had passed each
// one, so a fast stroke leaves no gap.
void stamp_brush_line(int from_x, int from_y, int to_x, int to_y, int layer, int first_tile, int cols, int rows);

// Takes the value of cell (col, row) of `layer` of `map` (a tile, or a mark on the info and
// graphical-properties layers) as current_tile, with the single-tile brush. A cell beyond
// the map's columns and rows is no pick: false, and nothing changes.
bool pick_from_map(const MAP_DATA &map, int layer, int col, int row);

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

// The user's brush kept aside while a tool shows or paints a brush of its own:
// `BRUSH_KEPT kept;` makes it the single tile for the rest of the scope and gives the
// user's brush back at its end.
struct BRUSH_KEPT {
  signed char cols = brush_cols, rows = brush_rows;
  BRUSH_KEPT() { brush_cols = brush_rows = 0; }
  ~BRUSH_KEPT() {
    brush_cols = cols;
    brush_rows = rows;
  }
  BRUSH_KEPT(const BRUSH_KEPT &) = delete;
  BRUSH_KEPT &operator=(const BRUSH_KEPT &) = delete;
};
