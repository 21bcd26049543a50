/*
 * Turns a fixed set of colours, written with components from 0 to 255, into an Allegro palette.
 * Most entries belong to ramps that run from dark to light: build_palette names the first index,
 * the length and a few stops, set_ramp interpolates between the stops, and set_colour stores each
 * result in Allegro's smaller range. The ramp function serves the drawing side, turning a base and
 * a step back into an index. Drawings hold only indices, so the colours here can change without
 * touching them, while the positions and lengths cannot.
 */
#include "palette.h"

namespace {

struct COLOUR {
  int r, g, b;
};

// Allegro keeps palette components in the range 0 to 63, so the two low bits are dropped: 255
// becomes 63 and 140 becomes 35.
void set_colour(PALETTE palette, int index, COLOUR c) {
  palette[index].r = c.r >> 2;
  palette[index].g = c.g >> 2;
  palette[index].b = c.b >> 2;
}

// Goes num / den of the way from a to b. Multiplying before dividing matters, as num / den alone
// would be 0 for every fraction in whole numbers.
COLOUR mix(COLOUR a, COLOUR b, int num, int den) {
  return {a.r + (b.r - a.r) * num / den, a.g + (b.g - a.g) * num / den, a.b + (b.b - a.b) * num / den};
}

// A ramp through the given stops, spread evenly over `steps` entries.
void set_ramp(PALETTE palette, int base, int steps, const COLOUR *stops, int stop_count) {
  for (int i = 0; i < steps; i++) {
    // Distance between two stops in thousandths of a step. Eight steps over three stops give 7000
    // / 2 = 3500, so entry 4, at 4000, lies 500 / 3500 past the middle stop. Needs at least two
    // steps and two stops, or a division by zero follows.
    int span = (steps - 1) * 1000 / (stop_count - 1);
    int at = i * 1000;
    int stop = at / span;
    // The last entry lands on the final stop, which has no successor. Stepping back one keeps
    // stops[stop + 1] inside the array and still gives the full end colour: at 7000, stop 2
    // becomes 1 and the fraction 3500 / 3500.
    if (stop >= stop_count - 1) stop = stop_count - 2;
    set_colour(palette, base + i, mix(stops[stop], stops[stop + 1], at - stop * span, span));
  }
}

void set_ramp2(PALETTE palette, int base, int steps, COLOUR dark, COLOUR light) {
  const COLOUR stops[] = {dark, light};
  set_ramp(palette, base, steps, stops, 2);
}

void set_ramp3(PALETTE palette, int base, int steps, COLOUR dark, COLOUR middle, COLOUR light) {
  const COLOUR stops[] = {dark, middle, light};
  set_ramp(palette, base, steps, stops, 3);
}

}  // namespace

// Clamps the step, so shading sums may overshoot without running into a neighbouring ramp: with 8
// steps, 9 gives base + 7 and -1 gives base.
int ramp(int base, int steps, int step) {
  if (step < 0) step = 0;
  if (step >= steps) step = steps - 1;
  return base + step;
}

void build_palette(PALETTE palette) {
  set_colour(palette, COL_TRANSPARENT, {0, 0, 0});
  set_ramp2(palette, COL_GREY, 14, {14, 14, 20}, {236, 236, 242});
  set_colour(palette, COL_READOUT, {140, 255, 150});
  // 16..24 night blue to a strong sky blue (24, the brush frame), then on to ice white.
  set_ramp2(palette, COL_RAIN, 9, {8, 16, 36}, {72, 192, 255});
  // Starts on the ninth entry of the ramp above and writes the same colour there again, so the two
  // join without a jump and cover 16 entries together.
  set_ramp2(palette, COL_RAIN + 8, 8, {72, 192, 255}, {236, 248, 255});

  set_ramp3(palette, COL_EARTH, 8, {36, 20, 12}, {132, 84, 44}, {214, 168, 110});
  set_ramp3(palette, COL_ROCK, 8, {28, 30, 36}, {104, 108, 120}, {200, 204, 214});
  set_ramp3(palette, COL_GRASS, 8, {12, 38, 18}, {56, 140, 40}, {186, 240, 96});
  set_ramp3(palette, COL_BRICK, 8, {46, 14, 12}, {164, 56, 40}, {240, 150, 112});
  set_ramp3(palette, COL_ICE, 8, {34, 64, 110}, {120, 180, 230}, {240, 252, 255});
  set_ramp3(palette, COL_WATER, 8, {6, 22, 66}, {24, 90, 180}, {120, 200, 250});
  set_ramp3(palette, COL_WOOD, 8, {44, 26, 12}, {146, 92, 42}, {236, 190, 120});
  set_ramp3(palette, COL_STEEL, 8, {30, 34, 46}, {110, 120, 140}, {226, 232, 242});
  set_ramp3(palette, COL_GOLD, 8, {72, 40, 4}, {210, 150, 20}, {255, 244, 150});
  set_ramp3(palette, COL_CRYSTAL, 8, {40, 14, 62}, {140, 70, 200}, {236, 186, 255});

  set_ramp3(palette, COL_SLATE, SLATE_STEPS, {20, 24, 36}, {76, 90, 120}, {214, 224, 242});
  set_colour(palette, COL_ALERT_TEXT, {18, 22, 38});
  set_ramp3(palette, COL_PAPER, PAPER_STEPS, {92, 88, 78}, {196, 190, 170}, {252, 250, 240});
  set_colour(palette, COL_ALERT_BACK, {232, 230, 218});
  set_ramp3(palette, COL_LCD, 8, {6, 20, 14}, {30, 90, 56}, {150, 255, 170});
  set_ramp3(palette, COL_SIGNAL, 8, {60, 8, 12}, {200, 40, 44}, {255, 170, 160});
  set_ramp3(palette, COL_MAGENTA, 8, {60, 6, 56}, {220, 40, 200}, {255, 190, 250});
  // Two pale yellows at a bare index; the conversion mark in marks.cpp uses 158 directly, so both
  // places must change together.
  set_ramp2(palette, 158, 2, {255, 236, 60}, {255, 250, 200});

  set_ramp3(palette, COL_SKY, BACKDROP_STEPS, {24, 60, 140}, {96, 160, 230}, {226, 242, 255});
  const COLOUR dusk[] = {{30, 16, 60}, {110, 40, 110}, {230, 100, 90}, {255, 210, 130}};
  set_ramp(palette, COL_DUSK, BACKDROP_STEPS, dusk, 4);
  set_ramp3(palette, COL_FOREST, BACKDROP_STEPS, {8, 24, 22}, {46, 100, 70}, {176, 214, 170});
  const COLOUR night[] = {{4, 6, 20}, {22, 30, 70}, {40, 150, 130}, {170, 255, 210}};
  set_ramp(palette, COL_NIGHT, BACKDROP_STEPS, night, 4);
  set_ramp3(palette, COL_MOUNTAIN, BACKDROP_STEPS, {22, 20, 34}, {100, 98, 130}, {232, 228, 244});

  const COLOUR bright[] = {{232, 44, 40},  {250, 142, 30}, {255, 228, 60},  {70, 210, 70},   {40, 220, 230},
                           {60, 110, 245}, {190, 70, 230}, {255, 150, 196}, {250, 200, 160}, {130, 14, 24},
                           {16, 96, 36},   {24, 34, 120},  {124, 72, 32},   {190, 192, 200}, {244, 244, 248}};
  // The count must match the 15 colours in the table, which take consecutive indices from COL_RED.
  for (int i = 0; i < 15; i++) set_colour(palette, COL_RED + i, bright[i]);
  set_colour(palette, COL_WHITE, {255, 255, 255});
}
