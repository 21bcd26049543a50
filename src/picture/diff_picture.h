// Pictures of what changed between two maps: every changed cell framed in its layer's
// colour, each layer's frame one pixel further in than the one before so that all four
// show on one cell; the sprites added (a plus), removed (a cross where it was) and moved
// (a square where it is, a line from where it was) marked.
#pragma once
#include <allegro.h>

#include "map/record_diff.h"
#include "picture/png_file.h"

// Frames every changed cell of `diff`, `cell` pixels a cell (the frames' insets shrink with
// it), the map's corner at (x, y) of `target`: only those that meet the target are drawn.
void frame_changed_cells(BITMAP *target, const RECORD_DIFF &diff, int x, int y, int cell);

// A frame around a whole map of columns x rows cells at (x, y), `cell` pixels a cell: all of
// it differs from what it is shown against (a map with no file to compare it with).
void frame_whole_map(BITMAP *target, int x, int y, int cell, int columns, int rows);

// The picture --diff writes: `render`, the second map's picture from its corner, on a
// canvas covering every cell compared, the changes drawn over it, and below it a band with
// the legend. A new picture, for the caller to destroy.
PALETTE_PICTURE diff_picture(const PALETTE_PICTURE &render, const RECORD_DIFF &diff);
