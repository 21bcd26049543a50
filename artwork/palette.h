// The one palette every artwork object is drawn in (artwork object 3).
#pragma once
#include <allegro.h>

// Index layout. Every ramp runs from dark to light.
enum {
  COL_TRANSPARENT = 0,  // black; skipped by masked drawing
  COL_GREY = 1,         // 1..14 neutral greys, 1 the near-black used for outlines
  COL_READOUT = 15,     // X/Y readout on the toolbar
  COL_RAIN = 16,        // 16..31 night blue to ice white; 20/22/24/26 the rain streak
  COL_EARTH = 32,       // tile ramps, 8 entries each
  COL_ROCK = 40,
  COL_GRASS = 48,
  COL_BRICK = 56,
  COL_ICE = 64,
  COL_WATER = 72,
  COL_WOOD = 80,
  COL_STEEL = 88,
  COL_GOLD = 96,
  COL_CRYSTAL = 104,
  COL_SLATE = 112,      // 112..121 interface panels
  COL_ALERT_TEXT = 122,
  COL_PAPER = 123,      // 123..132 fields, lists and the options sheet
  COL_ALERT_BACK = 133,
  COL_LCD = 134,        // 134..141 readout screens
  COL_SIGNAL = 142,     // 142..149 refusal red
  COL_MAGENTA = 150,    // 150..157 conversion and selection marks
  COL_SKY = 160,        // 160..239 backdrop ramps, 16 entries each
  COL_DUSK = 176,
  COL_FOREST = 192,
  COL_NIGHT = 208,
  COL_MOUNTAIN = 224,
  COL_RED = 240,        // 240..254 bright sprite colours
  COL_ORANGE, COL_YELLOW, COL_GREEN, COL_CYAN, COL_BLUE, COL_PURPLE, COL_PINK, COL_SKIN,
  COL_DARK_RED, COL_DARK_GREEN, COL_DARK_BLUE, COL_BROWN, COL_LIGHT_GREY, COL_NEAR_WHITE,
  COL_WHITE = 255
};

const int TILE_RAMP_STEPS = 8;
const int SLATE_STEPS = 10;
const int PAPER_STEPS = 10;
const int BACKDROP_STEPS = 16;

const int COL_INK = COL_GREY;           // outlines: 0 would be see-through
const int COL_UI_TEXT = COL_NEAR_WHITE;  // button labels

// Entry `step` of the ramp starting at `base`, clamped to the ramp.
int ramp(int base, int steps, int step);
inline int tile_shade(int base, int step) { return ramp(base, TILE_RAMP_STEPS, step); }

// Fills `palette` with the layout above.
void build_palette(PALETTE palette);
