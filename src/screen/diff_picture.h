// Pictures of what changed between two maps: every changed cell framed in its layer's
// colour, each layer's frame one pixel further in than the one before so that all four
// show on one cell; the sprites added (a plus), removed (a cross where it was) and moved
// (a square where it is, a line from where it was) marked.
#pragma once
#include <allegro.h>

#include "map/record_diff.h"
#include "screen/png_file.h"

// The picture --diff writes: `render`, the second map's picture from its corner, on a
// canvas covering every cell compared, the changes drawn over it, and below it a band with
// the legend. A new picture, for the caller to destroy.
PALETTE_PICTURE diff_picture(const PALETTE_PICTURE &render, const RECORD_DIFF &diff);
