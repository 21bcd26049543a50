// The one palette every artwork object is drawn in (artwork object 3); its index layout is
// art/colours.h, which the editor draws with too.
#pragma once
#include <allegro.h>

#include "art/colours.h"

const int TILE_RAMP_STEPS = 8;
const int SLATE_STEPS = 10;
const int PAPER_STEPS = 10;
const int BACKDROP_STEPS = 16;

const int COL_INK = COL_GREY;            // outlines: 0 would be see-through
const int COL_UI_TEXT = COL_NEAR_WHITE;  // button labels

// Entry `step` of the ramp starting at `base`, clamped to the ramp.
int ramp(int base, int steps, int step);
inline int tile_shade(int base, int step) { return ramp(base, TILE_RAMP_STEPS, step); }

// Fills `palette` with the layout of art/colours.h.
void build_palette(PALETTE palette);
