// What the left button paints: the edited layer, the first tile and the brush's size. The
// tools set them; the painting, the fills and the renderer's brush frame read them.
#pragma once

struct MAP_DATA;

extern unsigned char edit_layer;  // 0 background, 1 foreground, 2 info, 3 graphical properties
extern int current_tile;
extern signed char brush_cols, brush_rows;  // 0 x 0 is the single-tile brush

// As the editor starts: tile 0 of the background layer, the single-tile brush.
void reset_brush();

// Takes the value of cell (col, row) of `layer` of `map` (a tile, or a mark on the info and
// graphical-properties layers) as current_tile, with the single-tile brush. A cell beyond
// the map's columns and rows is no pick: false, and nothing changes.
bool pick_from_map(const MAP_DATA &map, int layer, int col, int row);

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
