// The tile sheet (object 27): 256 x 512, tile n at (16 (n mod 16), 16 (n div 16)),
// tile 0 empty. Twelve rows of families (ground, rock, grass, brick, ice, water,
// platforms, decoration, then 2 x 2 and 3 x 2 blocks that repeat seamlessly), drawn
// again in an autumn and a crystal-cave colouring. Colour 0 is see-through in the
// foreground layer, so only the open parts of a tile use it.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "art/layout.h"
#include "objects.h"
#include "palette.h"
#include "widgets.h"

namespace {

// Ramps by role, not by colour: the painters ask for "grass" or "rock" and the theme decides what
// that looks like.
struct THEME {
  RAMP earth, rock, grass, brick, ice, water, wood, steel, gold, bloom;
};

// Initialised by position, so each row must follow the field order of THEME. Roles may borrow any
// ramp: the second theme's grass is COL_GOLD, and since lava is painted with the gold role, its
// lava is COL_BRICK and the third theme's is COL_ICE.
const THEME themes[3] = {
    {{COL_EARTH, 8},
     {COL_ROCK, 8},
     {COL_GRASS, 8},
     {COL_BRICK, 8},
     {COL_ICE, 8},
     {COL_WATER, 8},
     {COL_WOOD, 8},
     {COL_STEEL, 8},
     {COL_GOLD, 8},
     {COL_BRICK, 8}},
    {{COL_EARTH, 8},
     {COL_ROCK, 8},
     {COL_GOLD, 8},
     {COL_WOOD, 8},
     {COL_STEEL, 8},
     {COL_GRASS, 8},
     {COL_EARTH, 8},
     {COL_WOOD, 8},
     {COL_BRICK, 8},
     {COL_GOLD, 8}},
    {{COL_ROCK, 8},
     {COL_CRYSTAL, 8},
     {COL_ICE, 8},
     {COL_STEEL, 8},
     {COL_CRYSTAL, 8},
     {COL_MAGENTA, 8},
     {COL_STEEL, 8},
     {COL_CRYSTAL, 8},
     {COL_ICE, 8},
     {COL_ICE, 8}},
};

// Rows in one complete set: 8 of single tiles, 2 of 32 x 32 blocks and 2 of 48 x 32 blocks.
const int CONTENT_ROWS = 12;

// A drawing surface for one tile or block: pixel (x, y) relative to its corner.
struct PAINT {
  BITMAP *sheet;
  // Corner of the area on the sheet, in sheet pixels.
  int ox, oy;
  // Size of the area: 16 x 16, 32 x 32 or 48 x 32. It is the clip limit in plot and the repeat
  // period for the noise.
  int w, h;
};

// Clips to the tile, so painters may run over an edge without marking the neighbour on the sheet.
// Cracks, leaning blades and diagonals rely on it. Calls that draw on p.sheet directly skip this
// check and have to stay inside by their own numbers.
void plot(const PAINT &p, int x, int y, int colour) {
  if (x >= 0 && y >= 0 && x < p.w && y < p.h) putpixel(p.sheet, p.ox + x, p.oy + y, colour);
}
// A fractional level goes to dither together with the sheet position, not the position within the
// tile.
void plot_level(const PAINT &p, int x, int y, RAMP r, double level) {
  plot(p, x, y, dither(r, level, p.ox + x, p.oy + y));
}
// Both corners are included, so (0, 0, 15, 2) is 16 wide and 3 high.
void fill_rect(const PAINT &p, int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; y++)
    for (int x = x1; x <= x2; x++) plot(p, x, y, colour);
}

// The same inputs give the same value in each run, so the sheet comes out identical every time it
// is built. The arithmetic is unsigned because it is meant to overflow, which would be undefined
// for int.
unsigned hash(int x, int y, int seed) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
               static_cast<unsigned>(seed) * 2246822519u;
  // The shifts carry high bits down into the low ones, which is where callers look when they take
  // a small remainder or mask.
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
// Keeps the low 16 bits, giving 0 to 1 with both ends possible.
double random01(int x, int y, int seed) { return (hash(x, y, seed) & 0xffff) / 65535.0; }

// Smooth value noise on a lattice of `cell` pixels that repeats every period_x, period_y.
double noise(int x, int y, int cell, int period_x, int period_y, int seed) {
  // Lattice cells per period. The period must be a multiple of cell and not smaller than it: a
  // zero here would be a division by zero in the lookup below. A 48-pixel block with cell 8 has 6.
  int gx = period_x / cell, gy = period_y / cell;
  double fx = double(x) / cell, fy = double(y) / cell;
  int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  double tx = fx - ix, ty = fy - iy;
  // Eases the fraction so that the slope is zero at lattice points and cell borders don't show as
  // creases. 0.25 becomes about 0.16, while 0, 0.5 and 1 stay put.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  // Wrapping the lattice index makes the result repeat: in a 16-pixel tile with cell 4, x = 15
  // lies between points 3 and 4, and 4 wraps to 0, the point the left edge starts from. Adding gx
  // before the second remainder keeps negative indices in range.
  auto at = [&](int i, int j) { return random01(((i % gx) + gx) % gx, ((j % gy) + gy) % gy, seed); };
  double top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
  double bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
  // A blend of four values from 0 to 1, so the result stays in that range too.
  return top + (bottom - top) * ty;
}

// Speckled fill that repeats with the paint's size.
void speckle(const PAINT &p, RAMP r, double base, double depth, int seed) {
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++) {
      // Seven parts smooth patches to three parts single-pixel grain. The grain uses seed + 1 so
      // that it doesn't reuse the lattice's random values.
      double n = noise(x, y, 4, p.w, p.h, seed) * 0.7 + random01(x, y, seed + 1) * 0.3;
      // n runs from 0 to 1, so the level stays within base plus or minus depth: dirt, with 3.4 and
      // 1.2, lies between 2.2 and 4.6.
      plot_level(p, x, y, r, base + (n - 0.5) * depth * 2);
    }
}

void pebbles(const PAINT &p, RAMP r, int count, int seed) {
  for (int i = 0; i < count; i++) {
    // Keeps the 2 x 2 pebble off the border: in a 16-pixel tile x is 1 to 13, so its right column
    // is 14 at most. A pebble cut off at an edge would show when tiles repeat.
    int x = hash(i, 1, seed) % (p.w - 3) + 1, y = hash(i, 2, seed) % (p.h - 3) + 1;
    plot(p, x, y, shade(r, 6));
    plot(p, x + 1, y, shade(r, 5));
    plot(p, x, y + 1, shade(r, 3));
    plot(p, x + 1, y + 1, shade(r, 2));
  }
}

// --- ground and rock -------------------------------------------------------------

void dirt(const PAINT &p, const THEME &t, int seed) {
  // Ground for the grass, snow, frozen and hanging tiles as well, which paint over it; a change
  // here shows in all of them.
  speckle(p, t.earth, 3.4, 1.2, seed);
  pebbles(p, t.rock, 3, seed);
}

// Grass along the top over dirt; `ends` bit 0 rounds off the left end, bit 1 the right.
void grass_top(const PAINT &p, const THEME &t, int ends, int seed) {
  dirt(p, t, seed);
  for (int x = 0; x < p.w; x++) {
    // Blades reach 4 to 6 pixels down, chosen per column, for a ragged lower edge.
    int depth = 4 + static_cast<int>(hash(x, 0, seed) % 3);
    bool cut = ((ends & 1) && x < 2) || ((ends & 2) && x > p.w - 3);
    for (int y = 0; y < depth; y++) plot_level(p, x, y, t.grass, 5.2 - y * 0.7);
    plot(p, x, depth, shade(t.grass, 1));
    if (!cut && hash(x, 9, seed) % 3 == 0) plot(p, x, 0, shade(t.grass, 7));
    // Comes last, since it erases what was painted before. The outermost column loses 3 pixels and
    // the next one 2: on the left, rows 0 to 2 of column 0 and rows 0 to 1 of column 1.
    if (cut)
      for (int y = 0; y < 3 - (x == 1 || x == p.w - 2); y++) plot(p, x, y, 0);
  }
}

void dirt_bottom(const PAINT &p, const THEME &t, int seed) {
  dirt(p, t, seed);
  for (int x = 0; x < p.w; x++) {
    // The lower edge lies on row 12, 13 or 14, so at least the bottom row is left open.
    int hang = 12 + static_cast<int>(hash(x, 3, seed) % 3);
    plot(p, x, hang, shade(t.earth, 1));
    for (int y = hang + 1; y < p.h; y++) plot(p, x, y, 0);
  }
}

void rock(const PAINT &p, const THEME &t, int seed) {
  speckle(p, t.rock, 3.6, 1.4, seed);
  for (int i = 0; i < 3; i++) {  // cracks
    // Start points may lie anywhere in the tile. A crack that leaves it is clipped, not wrapped
    // round.
    int x = hash(i, 5, seed) % p.w, y = hash(i, 6, seed) % p.h;
    for (int s = 0; s < 6; s++) {
      plot(p, x, y, shade(t.rock, 1));
      plot(p, x + 1, y, shade(t.rock, 6));
      // Moves -1, 0 or 1 sideways for each row down, so the six pixels stay connected at least by
      // their corners.
      x += static_cast<int>(hash(s, i, seed) % 3) - 1;
      y++;
    }
  }
}

void rock_top(const PAINT &p, const THEME &t, int seed) {
  rock(p, t, seed);
  for (int x = 0; x < p.w; x++) {
    // The cap is 2 or 3 pixels thick and comes from the ice ramp, so it changes with the theme's
    // ice and not with its rock.
    int cap = 2 + static_cast<int>(hash(x, 7, seed) % 2);
    for (int y = 0; y < cap; y++) plot_level(p, x, y, t.ice, 6.5 - y);
  }
}

void cobble(const PAINT &p, const THEME &t, int seed) {
  // This fill is what remains visible as the joints between the stones.
  fill_rect(p, 0, 0, p.w - 1, p.h - 1, shade(t.rock, 1));
  for (int by = 0; by < 2; by++)
    for (int bx = 0; bx < 3; bx++) {
      // Stones are 6 apart and the second course is shifted by half a stone, so its first one
      // starts at -3.
      int x0 = bx * 6 - (by ? 3 : 0), y0 = by * 8;
      for (int y = 1; y < 7; y++)
        for (int x = 1; x < 6; x++) {
          bool corner = (x == 1 || x == 5) && (y == 1 || y == 6);
          // Stones that cross the side edge continue on the other side, which makes the tile
          // repeat. Adding 16 first keeps the remainder positive: -3 + 1 becomes column 14. The
          // fixed 16 ties this painter to single tiles.
          if (!corner)
            plot_level(p, (x0 + x + 16) % 16, y0 + y, t.rock, 5.0 - (x + y) * 0.25 + random01(x, y, seed + bx));
        }
    }
}

void bedrock(const PAINT &p, const THEME &t, int seed) {
  speckle(p, t.rock, 1.4, 0.8, seed);
  pebbles(p, t.rock, 4, seed + 3);
}

void gravel(const PAINT &p, const THEME &t, int seed) {
  // Halving the coordinates gives all four pixels of a 2 x 2 grain the same ramp and level.
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++)
      plot_level(p, x, y, (hash(x / 2, y / 2, seed) & 1) ? t.rock : t.earth, 2 + random01(x / 2, y / 2, seed) * 4);
}

void stalactite(const PAINT &p, const THEME &t, int seed) {
  for (int x = 0; x < p.w; x++) {
    // Length per column: 13 rows at the two middle columns, down to 3 at the sides. The max
    // matters because pow with a negative base and a fractional exponent gives no number, and the
    // outer columns would reach that.
    double len = 3 + 11 * std::pow(std::max(0.0, 1 - std::abs(x - 7.5) / 6.0), 1.3);
    for (int y = 0; y < len; y++) plot_level(p, x, y, t.rock, 5 - std::abs(x - 6.5) * 0.5 + random01(x, y, seed));
  }
}

// --- grass and plants ----------------------------------------------------------

void grass_block(const PAINT &p, const THEME &t, int seed) { speckle(p, t.grass, 3.6, 1.6, seed); }

void tall_grass(const PAINT &p, const THEME &t, int seed) {
  for (int i = 0; i < 9; i++) {
    // The integer division spreads nine blades over columns 1 to 15: 1, 2, 4, 6, 8, 9, 11, 13, 15.
    // Tips lie between rows 3 and 10.
    int x = 1 + i * 14 / 8, top = 3 + static_cast<int>(hash(i, 1, seed) % 8);
    int lean = static_cast<int>(hash(i, 2, seed) % 3) - 1;
    // Just the top three pixels lean. The step rises from 2 at the root to 7 at row 3, the highest
    // tip possible, so it ends exactly on the last step of an 8-step ramp.
    for (int y = 15; y >= top; y--) plot(p, x + (y < top + 3 ? lean : 0), y, shade(t.grass, 2 + (15 - y) * 5 / 12));
  }
}

void flowers(const PAINT &p, const THEME &t, int seed) {
  // Grass first, so the blossoms lie in front of the blades.
  tall_grass(p, t, seed);
  for (int i = 0; i < 3; i++) {
    int x = 3 + i * 5, y = 4 + static_cast<int>(hash(i, 4, seed) % 5);
    int petal = i == 1 ? COL_YELLOW : shade(t.bloom, 6);
    plot(p, x - 1, y, petal);
    plot(p, x + 1, y, petal);
    plot(p, x, y - 1, petal);
    plot(p, x, y + 1, petal);
    plot(p, x, y, COL_YELLOW);
  }
}

void bush(const PAINT &p, const THEME &t, int seed) {
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) {
      // Distance from the centre of an ellipse 8 by 7, with noise of up to 0.125 either way to
      // fray the outline. The centre is on row 11, so the tile's lower edge cuts the shape and the
      // bush stands flat on the ground.
      double d = std::hypot((x - 7.5) / 8.0, (y - 11.0) / 7.0) + (random01(x, y, seed) - 0.5) * 0.25;
      if (d < 1) plot_level(p, x, y, t.grass, 5.5 - d * 3 - y * 0.12);
    }
}

void vine(const PAINT &p, const THEME &t, int seed) {
  for (int y = 0; y < 16; y++) {
    // The stem swings between columns 5 and 9. With leaves reaching 2 to the left and 3 to the
    // right, the plant stays within columns 3 to 12.
    int x = 7 + static_cast<int>(std::lround(2 * std::sin(y * 0.5 + seed)));
    plot(p, x, y, shade(t.grass, 3));
    plot(p, x + 1, y, shade(t.grass, 2));
    // Leaves alternate: left on rows 1, 5, 9 and 13, right on rows 3, 7, 11 and 15.
    if (y % 4 == 1) {
      plot(p, x - 1, y, shade(t.grass, 5));
      plot(p, x - 2, y - 1, shade(t.grass, 6));
    }
    if (y % 4 == 3) {
      plot(p, x + 2, y, shade(t.grass, 5));
      plot(p, x + 3, y - 1, shade(t.grass, 6));
    }
  }
}

void leaves(const PAINT &p, const THEME &t, int seed) {
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++) {
      double n = noise(x, y, 4, p.w, p.h, seed);
      // The noise gives 1.5 to 6, and one diagonal in five is lifted by a step to break up the
      // patches.
      plot_level(p, x, y, t.grass, 1.5 + n * 4.5 + ((x + y) % 5 == 0 ? 1 : 0));
    }
}

// A slope: grass-topped dirt below the diagonal, open above. dir 1 rises to the right.
void slope(const PAINT &p, const THEME &t, int dir, int seed) {
  // The full tile is painted first and then cut along the diagonal. No rounded ends are asked for,
  // since they would leave holes in the slope's corners.
  grass_top(p, t, 0, seed);
  for (int x = 0; x < 16; x++) {
    // First solid row of the column. Rising to the right it is 15 at x = 0 and 0 at x = 15.
    int edge = dir > 0 ? 15 - x : x;
    for (int y = 0; y < edge; y++) plot(p, x, y, 0);
    for (int y = edge; y < edge + 3 && y < 16; y++) plot_level(p, x, y, t.grass, 5.5 - (y - edge));
  }
}

void reeds(const PAINT &p, const THEME &t, int seed) {
  for (int i = 0; i < 4; i++) {
    int x = 2 + i * 4, top = 1 + static_cast<int>(hash(i, 3, seed) % 5);
    // The stem starts on the head's last row and is then painted over there, so no gap can open
    // between the two.
    for (int y = top + 3; y < 16; y++) plot(p, x, y, shade(t.grass, 3));
    for (int y = top; y < top + 4; y++) {
      plot(p, x, y, shade(t.earth, 3));
      plot(p, x + 1, y, shade(t.earth, 2));
    }
  }
}

// --- brick and castle ----------------------------------------------------------

void bricks(const PAINT &p, RAMP r, int bw, int bh, double level, int seed) {
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++) {
      // Odd courses are shifted by half a brick: 4 pixels for a width of 8.
      int row = y / bh, shift = (row % 2) * bw / 2;
      int bx = (x + shift) % bw, by = y % bh;
      int brick = (x + shift) / bw;
      // The joint is the last row and last column of each brick. For joints to meet across tile
      // edges the area must be a multiple of bw wide and of 2 * bh high, as with 8 x 4 bricks in
      // 16 x 16.
      if (by == bh - 1 || bx == bw - 1)
        plot(p, x, y, shade(r, 1));
      else {
        // One random value per brick shifts it as a whole by up to 0.6. The top row is a step
        // higher and the column beside the joint 0.7 lower, which gives the brick its relief.
        double l = level + (random01(brick, row, seed) - 0.5) * 1.2 + (by == 0 ? 1 : 0) - (bx == bw - 2 ? 0.7 : 0);
        plot_level(p, x, y, r, l + (random01(x, y, seed) - 0.5) * 0.6);
      }
    }
}

void brick_tile(const PAINT &p, const THEME &t, int seed) { bricks(p, t.brick, 8, 4, 4.0, seed); }
void dark_brick(const PAINT &p, const THEME &t, int seed) { bricks(p, t.brick, 8, 4, 2.2, seed); }
void castle_stone(const PAINT &p, const THEME &t, int seed) { bricks(p, t.rock, 16, 8, 4.2, seed); }

void brick_top(const PAINT &p, const THEME &t, int seed) {
  brick_tile(p, t, seed);
  // Order matters here: the coping covers rows 0 to 2, and its top row is then painted again with
  // the highest step.
  fill_rect(p, 0, 0, 15, 2, shade(t.rock, 5));
  fill_rect(p, 0, 3, 15, 3, shade(t.rock, 2));
  fill_rect(p, 0, 0, 15, 0, shade(t.rock, 7));
}

void battlement(const PAINT &p, const THEME &t, int seed) {
  castle_stone(p, t, seed);
  // Opens columns 4 to 11. The 4 pixels left at either side join those of the next tile, so a row
  // of these shows 8-pixel merlons and 8-pixel gaps.
  fill_rect(p, 4, 0, 11, 6, 0);
}

void window_tile(const PAINT &p, const THEME &t, int seed) {
  castle_stone(p, t, seed);
  // Backing for the whole opening; what the gold pane leaves uncovered becomes the frame. Both run
  // down to row 15, so there is no sill.
  fill_rect(p, 4, 3, 11, 15, shade(t.rock, 1));
  for (int y = 4; y < 16; y++)
    for (int x = 5; x < 11; x++) plot_level(p, x, y, t.gold, 6 - y * 0.25);
  fill_rect(p, 7, 4, 8, 15, shade(t.rock, 1));
  fill_rect(p, 5, 9, 10, 9, shade(t.rock, 1));
}

void pillar(const PAINT &p, const THEME &t, int part, int seed) {
  // The shaft is 12 wide with its highest level at column 6. All three parts share this formula,
  // so they line up when stacked.
  for (int y = 0; y < 16; y++)
    for (int x = 2; x < 14; x++)
      plot_level(p, x, y, t.rock, 6.2 - std::abs(x - 6.0) * 0.55 + random01(x, y, seed) * 0.4);
  // Part 0 gets a slab across the top and part 2 one across the bottom, both the full 16 wide;
  // part 1 is shaft alone.
  if (part == 0) fill_rect(p, 0, 0, 15, 3, shade(t.rock, 6));
  if (part == 2) fill_rect(p, 0, 12, 15, 15, shade(t.rock, 4));
  for (int x = 0; x < 16; x++) {
    if (part == 1 && (x < 2 || x > 13))
      for (int y = 0; y < 16; y++) plot(p, x, y, 0);
  }
  if (part == 0) fill_rect(p, 0, 4, 15, 4, shade(t.rock, 1));
  if (part == 2) fill_rect(p, 0, 11, 15, 11, shade(t.rock, 1));
}

void floor_tiles(const PAINT &p, const THEME &t, int seed) {
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) {
      bool light = ((x / 8) + (y / 8)) % 2 == 0;
      // The comparison counts as 1 on the last column and row of each 8 x 8 square, lowering the
      // level by a step to form a groove.
      plot_level(p, x, y, light ? t.ice : t.steel,
                 (light ? 5 : 3) + random01(x, y, seed) * 0.5 - (x % 8 == 7 || y % 8 == 7));
    }
}

// --- ice and snow --------------------------------------------------------------

void ice_block(const PAINT &p, const THEME &t, int seed) {
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++) {
      double streak = ((x + y * 2 + seed) % 11 == 0) ? 1.5 : 0;
      plot_level(p, x, y, t.ice, 3.5 + noise(x, y, 8, p.w, p.h, seed) * 1.6 + streak);
    }
  // The side highlight is drawn after this one, so the corner pixel ends up with step 6. In the 32
  // x 32 block these lines appear once, along its outer edge.
  for (int x = 0; x < p.w; x++) plot(p, x, 0, shade(t.ice, 7));
  for (int y = 0; y < p.h; y++) plot(p, 0, y, shade(t.ice, 6));
}

void snow_top(const PAINT &p, const THEME &t, int seed) {
  dirt(p, t, seed);
  for (int x = 0; x < 16; x++) {
    // The rounded sine gives a depth of 3 to 5 pixels, and the seed shifts the wave from tile to
    // tile.
    int depth = 4 + static_cast<int>(std::lround(std::sin(x * 0.7 + seed) * 1.2));
    for (int y = 0; y < depth; y++) plot_level(p, x, y, t.ice, 7 - y * 0.4);
    plot(p, x, depth, shade(t.ice, 3));
  }
}

void snow_block(const PAINT &p, const THEME &t, int seed) { speckle(p, t.ice, 6.0, 0.6, seed); }

void icicles(const PAINT &p, const THEME &t, int seed) {
  fill_rect(p, 0, 0, 15, 2, shade(t.ice, 6));
  for (int i = 0; i < 4; i++) {
    int x = 1 + i * 4, len = 5 + static_cast<int>(hash(i, 2, seed) % 9);
    for (int y = 3; y < len; y++) {
      // Three pixels wide until the last three rows, then one. With len 8, rows 3 and 4 are wide
      // and rows 5 to 7 form the point; with len 5 there is just the point.
      int half = (len - y) > 3 ? 1 : 0;
      for (int dx = -half; dx <= half; dx++) plot(p, x + 1 + dx, y, shade(t.ice, dx < 0 ? 7 : 5));
    }
  }
}

void ice_brick(const PAINT &p, const THEME &t, int seed) { bricks(p, t.ice, 8, 8, 5.0, seed); }

void frozen_dirt(const PAINT &p, const THEME &t, int seed) {
  dirt(p, t, seed);
  // The pattern marks one pixel in seven along each row, and the seed slides it sideways.
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++)
      if ((x * 3 + y * 5 + seed) % 7 == 0) plot(p, x, y, shade(t.ice, 6));
}

// --- water and lava ------------------------------------------------------------

void liquid(const PAINT &p, RAMP r, bool surface, int seed) {
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++) {
      // One full sine over 16 pixels, so the left and right edges meet. The seed moves the wave by
      // 3 pixels per step.
      double wave = std::sin((x + seed * 3) * 2 * M_PI / 16 + y * 0.6) * 0.5;
      double level = 4.2 - y * 0.12 + wave + ((x + 2 * y) % 13 == 0 ? 1.5 : 0);
      plot_level(p, x, y, r, level);
    }
  if (surface)
    for (int x = 0; x < 16; x++) {
      // The waterline runs from row 4 at x = 4 to row 0 at x = 12. It does not use the seed, so
      // surface tiles join whatever seeds they were drawn with.
      int top = 2 + static_cast<int>(std::lround(1.5 * std::sin(x * 2 * M_PI / 16)));
      for (int y = 0; y < top; y++) plot(p, x, y, 0);
      plot(p, x, top, shade(r, 7));
      plot(p, x, top + 1, shade(r, 6));
    }
}

void water_surface(const PAINT &p, const THEME &t, int seed) { liquid(p, t.water, true, seed); }
void deep_water(const PAINT &p, const THEME &t, int seed) { liquid(p, t.water, false, seed); }
// Lava is the water painter with the gold ramp, so it has the same waterline and can stand beside
// water.
void lava_surface(const PAINT &p, const THEME &t, int seed) { liquid(p, t.gold, true, seed); }
void lava(const PAINT &p, const THEME &t, int seed) { liquid(p, t.gold, false, seed); }

void waterfall(const PAINT &p, const THEME &t, int seed) {
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) {
      // Depends on the column alone, so each streak runs the full height of the tile.
      double streak = random01(x, 0, seed) * 2.5;
      plot_level(p, x, y, t.water, 3.5 + streak + ((y + x * 5) % 6 == 0 ? 1 : 0));
    }
}

void bubbles(const PAINT &p, const THEME &t, int seed) {
  deep_water(p, t, seed);
  for (int i = 0; i < 4; i++) {
    int x = 2 + static_cast<int>(hash(i, 1, seed) % 12), y = 2 + static_cast<int>(hash(i, 2, seed) % 12);
    // circle draws on the sheet without plot's clipping. Centres from 2 to 13 and radii of 1 or 2
    // keep it within pixels 0 to 15.
    circle(p.sheet, p.ox + x, p.oy + y, 1 + i % 2, shade(t.water, 7));
  }
}

// --- platforms -----------------------------------------------------------------

// A ledge one tile tall with open space below its lower half. part: 0 left, 1 middle, 2 right.
void plank(const PAINT &p, const THEME &t, int part, int seed) {
  for (int y = 0; y < 7; y++)
    for (int x = 0; x < 16; x++) {
      // Dividing x by 3 stretches the random value into short horizontal dashes of grain.
      double l = 4.5 - y * 0.35 + (random01(x / 3, y, seed) - 0.5) * 0.8 + (y == 0 ? 1.5 : 0);
      plot_level(p, x, y, t.wood, l);
    }
  fill_rect(p, 0, 7, 15, 7, shade(t.wood, 1));
  fill_rect(p, 0, 3, 15, 3, shade(t.wood, 2));
  if (part == 0) fill_rect(p, 0, 0, 0, 7, shade(t.wood, 1));
  if (part == 2) fill_rect(p, 15, 0, 15, 7, shade(t.wood, 1));
  // End pieces get a nail near their outer edge, in column 2 or 13.
  if (part != 1) {
    int x = part == 0 ? 2 : 13;
    plot(p, x, 1, shade(t.steel, 7));
    plot(p, x, 5, shade(t.steel, 7));
  }
}

void girder(const PAINT &p, const THEME &t, int part, int seed) {
  (void)seed;
  fill_rect(p, 0, 0, 15, 1, shade(t.steel, 6));
  fill_rect(p, 0, 8, 15, 9, shade(t.steel, 3));
  // Two strokes run down from the upper corners and meet at columns 7 and 8: i * 6 / 8 goes from 0
  // to 5, so they span rows 2 to 7, exactly the space between the flanges.
  for (int i = 0; i < 8; i++) {
    plot(p, i, 2 + i * 6 / 8, shade(t.steel, 4));
    plot(p, 15 - i, 2 + i * 6 / 8, shade(t.steel, 4));
    plot(p, i + 1, 2 + i * 6 / 8, shade(t.steel, 5));
    plot(p, 14 - i, 2 + i * 6 / 8, shade(t.steel, 5));
  }
  if (part == 0) fill_rect(p, 0, 0, 1, 9, shade(t.steel, 4));
  if (part == 2) fill_rect(p, 14, 0, 15, 9, shade(t.steel, 4));
  plot(p, 4, 0, shade(t.steel, 2));
  plot(p, 12, 0, shade(t.steel, 2));
}

void stone_ledge(const PAINT &p, const THEME &t, int part, int seed) {
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 16; x++) plot_level(p, x, y, t.rock, 5 - y * 0.4 + random01(x, y, seed) * 0.8);
  fill_rect(p, 0, 8, 15, 8, shade(t.rock, 1));
  // -1 marks the middle piece, which keeps both lower corners. End pieces lose rows 5 to 8 of
  // their outer column.
  int cut = part == 0 ? 0 : part == 2 ? 15 : -1;
  if (cut >= 0)
    for (int y = 5; y < 9; y++) plot(p, cut, y, 0);
}

void crate(const PAINT &p, const THEME &t, int seed) {
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++) plot_level(p, x, y, t.wood, 4 + (random01(x / 4, y, seed) - 0.5));
  // Last column and row, not the size. The diagonal i * h / w thus ends in the far corner, and the
  // lighter line one row below it is clipped there.
  int w = p.w - 1, h = p.h - 1;
  for (int i = 0; i <= w; i++) {
    plot(p, i, 0, shade(t.wood, 6));
    plot(p, i, 1, shade(t.wood, 5));
    plot(p, i, h, shade(t.wood, 1));
    plot(p, i, h - 1, shade(t.wood, 2));
    plot(p, i, i * h / w, shade(t.wood, 2));
    plot(p, i, i * h / w + 1, shade(t.wood, 6));
  }
  for (int j = 0; j <= h; j++) {
    plot(p, 0, j, shade(t.wood, 5));
    plot(p, 1, j, shade(t.wood, 5));
    plot(p, w, j, shade(t.wood, 1));
    plot(p, w - 1, j, shade(t.wood, 2));
  }
}

void barrel(const PAINT &p, const THEME &t, int seed) {
  for (int y = 1; y < 16; y++)
    for (int x = 2; x < 14; x++) {
      // Serves as a flag, not a measure: it is set for columns 2 and 13 on rows 1 and 15, which
      // are skipped to round the barrel's corners.
      double bulge = std::abs(y - 8) > 6 && (x < 3 || x > 12);
      if (bulge) continue;
      plot_level(p, x, y, t.wood, 5.5 - std::abs(x - 6.0) * 0.5 + random01(x, y, seed) * 0.3);
    }
  for (int y : {3, 12}) fill_rect(p, 2, y, 13, y, shade(t.steel, 3));
}

void ladder_tile(const PAINT &p, const THEME &t, int seed) {
  (void)seed;
  for (int y = 0; y < 16; y++) {
    plot(p, 2, y, shade(t.wood, 5));
    plot(p, 3, y, shade(t.wood, 3));
    plot(p, 12, y, shade(t.wood, 5));
    plot(p, 13, y, shade(t.wood, 3));
  }
  // Rungs start on rows 2, 7 and 12 and are two rows thick. The rails run the full height, so
  // stacked ladders have no break.
  for (int y = 2; y < 16; y += 5) {
    fill_rect(p, 4, y, 11, y, shade(t.wood, 6));
    fill_rect(p, 4, y + 1, 11, y + 1, shade(t.wood, 2));
  }
}

void rope_bridge(const PAINT &p, const THEME &t, int seed) {
  (void)seed;
  for (int x = 0; x < 16; x++) {
    plot(p, x, 1, shade(t.wood, 3));
    plot(p, x, 8, shade(t.wood, 3));
  }
  // Boards 3 wide with a gap of 1, four to a tile, so the spacing carries on into the next one.
  // They cover the lower rope, which shows just in the gaps, and each hangs from the upper rope by
  // its middle column.
  for (int x = 1; x < 16; x += 4) {
    fill_rect(p, x, 8, x + 2, 10, shade(t.wood, 5));
    fill_rect(p, x, 11, x + 2, 11, shade(t.wood, 2));
    fill_rect(p, x + 1, 2, x + 1, 7, shade(t.wood, 2));
  }
}

// --- decoration ----------------------------------------------------------------

void torch(const PAINT &p, const THEME &t, int seed) {
  (void)seed;
  fill_rect(p, 7, 7, 8, 15, shade(t.wood, 3));
  fill_rect(p, 6, 6, 9, 7, shade(t.steel, 4));
  for (int y = 0; y < 6; y++)
    for (int x = 5; x < 11; x++) {
      // Distance within an ellipse around (7.5, 4): at (7, 4) it is 0.2 and the pixel is yellow,
      // then orange from 0.45 and red from 0.75 to the rim.
      double d = std::hypot((x - 7.5) / 2.5, (y - 4.0) / 3.5);
      if (d < 1) plot(p, x, y, d < 0.45 ? COL_YELLOW : d < 0.75 ? COL_ORANGE : COL_RED);
    }
}

void sign(const PAINT &p, const THEME &t, int seed) {
  (void)seed;
  fill_rect(p, 7, 8, 8, 15, shade(t.wood, 2));
  fill_rect(p, 1, 1, 14, 8, shade(t.wood, 5));
  fill_rect(p, 1, 1, 14, 1, shade(t.wood, 7));
  fill_rect(p, 1, 8, 14, 8, shade(t.wood, 2));
  fill_rect(p, 3, 4, 12, 4, shade(t.wood, 2));
  fill_rect(p, 3, 6, 9, 6, shade(t.wood, 2));
}

// Pipe segment. bits: 1 left, 2 right, 4 up, 8 down.
void pipe(const PAINT &p, const THEME &t, int ends) {
  // The pipe is 8 pixels thick, and d counts 0 to 7 across it: by row for a horizontal arm, by
  // column for a vertical one. The level peaks between 2 and 3 and falls to 1.7 at 7.
  auto arm = [&](int x1, int y1, int x2, int y2, bool across) {
    for (int y = y1; y <= y2; y++)
      for (int x = x1; x <= x2; x++) {
        int d = across ? y - 4 : x - 4;
        plot_level(p, x, y, t.steel, 6.2 - std::abs(d - 2.5) * 1.0);
      }
  };
  // The middle is painted for any value of ends. Arms start on its border and run to the tile's
  // edge, where those of neighbouring pipes meet them.
  arm(4, 4, 11, 11, true);
  if (ends & 1) arm(0, 4, 4, 11, true);
  if (ends & 2) arm(11, 4, 15, 11, true);
  if (ends & 4) arm(4, 0, 11, 4, false);
  if (ends & 8) arm(4, 11, 11, 15, false);
}

void chain(const PAINT &p, const THEME &t, int seed) {
  (void)seed;
  for (int y = 0; y < 16; y += 4) {
    // rect bypasses plot's clipping. The last link starts on row 12 and ends on row 15, so it just
    // fits, and four links fill the tile for stacking.
    rect(p.sheet, p.ox + 6, p.oy + y, p.ox + 9, p.oy + y + 3, shade(t.steel, 5));
    plot(p, 6, y, shade(t.steel, 7));
  }
}

void bones(const PAINT &p, const THEME &t, int seed) {
  (void)t;
  (void)seed;
  // Drawn on the sheet unclipped; centre (7, 9) and radius 4 stay inside. The colours are fixed
  // ones, so this tile looks the same in all themes.
  circlefill(p.sheet, p.ox + 7, p.oy + 9, 4, COL_NEAR_WHITE);
  fill_rect(p, 5, 12, 9, 14, COL_NEAR_WHITE);
  fill_rect(p, 5, 8, 6, 9, COL_INK);
  fill_rect(p, 8, 8, 9, 9, COL_INK);
  fill_rect(p, 6, 13, 6, 14, COL_LIGHT_GREY);
  fill_rect(p, 8, 13, 8, 14, COL_LIGHT_GREY);
}

void banner(const PAINT &p, const THEME &t, int seed) {
  (void)seed;
  fill_rect(p, 1, 0, 14, 1, shade(t.wood, 4));
  // From row 12 on, a widening notch splits the cloth into two tails: row 12 keeps columns 3 to 5
  // and 10 to 12, row 13 keeps 3, 4, 11 and 12, and row 14 keeps none.
  for (int y = 2; y < 15; y++)
    for (int x = 3; x < 13; x++)
      if (y < 12 || std::abs(x - 7.5) > (y - 11) * 1.6) plot_level(p, x, y, t.brick, 5 - std::abs(x - 7.5) * 0.3);
  fill_rect(p, 6, 5, 9, 8, shade(t.gold, 6));
}

void mushrooms(const PAINT &p, const THEME &t, int seed) {
  (void)seed;
  for (int i = 0; i < 2; i++) {
    // The second mushroom stands 7 columns to the right, 3 rows lower and with a smaller cap.
    int cx = 4 + i * 7, top = 6 + i * 3, r = 3 - i;
    fill_rect(p, cx - 1, top, cx, 15, COL_NEAR_WHITE);
    // One column further left than right, because the stem is two wide: the lower cap row of the
    // first spans columns 0 to 7 around a stem in 3 and 4.
    for (int x = -r - 1; x <= r; x++) plot(p, cx + x, top, shade(t.bloom, 5));
    for (int x = -r; x < r; x++) plot(p, cx + x, top - 1, shade(t.bloom, 6));
    plot(p, cx - 1, top - 1, COL_WHITE);
  }
}

void lantern(const PAINT &p, const THEME &t, int seed) {
  (void)seed;
  fill_rect(p, 7, 0, 8, 3, shade(t.steel, 3));
  fill_rect(p, 4, 4, 11, 12, shade(t.steel, 2));
  fill_rect(p, 5, 5, 10, 11, COL_YELLOW);
  fill_rect(p, 6, 6, 9, 10, COL_NEAR_WHITE);
  fill_rect(p, 3, 12, 12, 13, shade(t.steel, 4));
}

// --- seamless blocks -----------------------------------------------------------

void big_stones(const PAINT &p, const THEME &t, int seed) { bricks(p, t.rock, 16, 16, 4.0, seed); }
void metal_plate(const PAINT &p, const THEME &t, int seed) {
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++) {
      int bx = x % 16, by = y % 16;
      double l = 4.2 + (bx < by ? 0.4 : -0.4) + random01(x, y, seed) * 0.3;
      // The later test wins where the edges meet, so the top right and bottom left corners take
      // the low level of 1.5.
      if (bx == 0 || by == 0) l = 6;
      if (bx == 15 || by == 15) l = 1.5;
      plot_level(p, x, y, t.steel, l);
    }
  for (int y = 3; y < p.h; y += 16)
    for (int x = 3; x < p.w; x += 10) plot(p, x, y, shade(t.steel, 7));
}
void wood_panel(const PAINT &p, const THEME &t, int seed) {
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++) {
      int board = x / 8;
      // Each board shifts the sine by 7 rows so the grain doesn't run straight across the seams,
      // and the noise bends it within a board.
      double grain = std::sin((y + board * 7) * 0.4 + noise(x, y, 8, p.w, p.h, seed) * 3) * 0.6;
      plot_level(p, x, y, t.wood, x % 8 == 7 ? 1.2 : 4 + grain + random01(board, 0, seed) - 0.5);
    }
}
void mosaic(const PAINT &p, const THEME &t, int seed) {
  (void)seed;
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++) {
      int dx = std::abs((x % 16) - 8), dy = std::abs((y % 16) - 8);
      // Diamond rings around the centre of each 16 x 16 cell. The centre is ring 0, water at level
      // 5; at (4, 4) the distance is 8, ring 2, water again at 2.5 less 2, so 0.5.
      int ring = (dx + dy) / 3;
      RAMP r = ring % 2 ? t.gold : t.water;
      plot_level(p, x, y, r, (ring % 3 == 2 ? 2.5 : 5) - (dx + dy == 8 ? 2 : 0));
    }
}
void roof_tiles(const PAINT &p, const THEME &t, int seed) {
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++) {
      int row = y / 8, shift = row % 2 ? 4 : 0;
      int lx = (x + shift) % 8, ly = y % 8;
      // Distance from the middle of the tile's top edge. Beyond 4.2 lies the dark gap, so the
      // rounded end is reached on row 4 in the middle and earlier towards the sides.
      double d = std::hypot(lx - 3.5, ly * 0.9);
      plot_level(p, x, y, t.brick, d > 4.2 ? 1.5 : 5.5 - ly * 0.45 + random01(x, y, seed) * 0.3);
    }
}
void hedge(const PAINT &p, const THEME &t, int seed) { leaves(p, t, seed); }
void big_dirt(const PAINT &p, const THEME &t, int seed) {
  speckle(p, t.earth, 3.2, 1.5, seed);
  pebbles(p, t.rock, 9, seed);
}
void big_ice(const PAINT &p, const THEME &t, int seed) { ice_block(p, t, seed); }

void castle_wall(const PAINT &p, const THEME &t, int seed) { bricks(p, t.rock, 24, 16, 4.0, seed); }
void waves(const PAINT &p, const THEME &t, int seed) {
  (void)seed;
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++) {
      // Two full periods over 48 columns and two over 32 rows, so the pattern closes at the edges
      // of a 48 x 32 block. The stepped glint below closes too: x / 6 would be 8 at column 48, the
      // same as 0 modulo 8.
      double phase = std::sin(x * 2 * M_PI / 48 * 2 + y * 2 * M_PI / 32 * 2);
      plot_level(p, x, y, t.water, 4 + phase * 1.6 + ((y + (x / 6)) % 8 == 0 ? 1.5 : 0));
    }
}
void herringbone(const PAINT &p, const THEME &t, int seed) {
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++) {
      // x - y may be negative, so 48 is added before the second remainder: at (0, 5), -5 becomes
      // 43 and the seams keep their spacing.
      int u = (x + y) % 48, v = ((x - y) % 48 + 48) % 48;
      // Checkered 8 x 8 squares take their seams from one diagonal or the other in turn, which
      // makes the zigzag.
      bool seam = ((x / 8 + y / 8) % 2 ? u % 8 : v % 8) == 0;
      plot_level(p, x, y, t.brick, seam ? 1.5 : 4 + random01(x / 8, y / 8, seed) - 0.5);
    }
}
void carpet(const PAINT &p, const THEME &t, int seed) {
  (void)seed;
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++) {
      int cx = x % 24, cy = y % 16;
      // The horizontal distance is scaled by 16 / 24 so the diamond fills its 24 x 16 cell evenly.
      bool diamond = std::abs(cx - 12) * 16 / 24 + std::abs(cy - 8) < 7;
      bool border = y % 32 == 0 || y % 32 == 31;
      plot_level(p, x, y, diamond ? t.gold : t.bloom, border ? 6 : diamond ? 5 - std::abs(cy - 8) * 0.4 : 2.5);
    }
}
void lava_rock(const PAINT &p, const THEME &t, int seed) {
  for (int y = 0; y < p.h; y++)
    for (int x = 0; x < p.w; x++) {
      double n = noise(x, y, 8, p.w, p.h, seed);
      // Above the threshold the gold starts at level 3 and climbs quickly, while the rock stays
      // below 2.9, so the veins stand out with a sharp edge.
      if (n > 0.62)
        plot_level(p, x, y, t.gold, 3 + (n - 0.62) * 12);
      else
        plot_level(p, x, y, t.rock, 1 + n * 3);
    }
}

using TILE_DRAW = void (*)(const PAINT &, const THEME &, int);

// These small wrappers fix the extra argument, so that shapes with variants fit the common
// TILE_DRAW signature and can stand in the tables.
void grass_left(const PAINT &p, const THEME &t, int s) { grass_top(p, t, 1, s); }
void grass_mid(const PAINT &p, const THEME &t, int s) { grass_top(p, t, 0, s); }
void grass_right(const PAINT &p, const THEME &t, int s) { grass_top(p, t, 2, s); }
void grass_single(const PAINT &p, const THEME &t, int s) { grass_top(p, t, 3, s); }
void slope_up(const PAINT &p, const THEME &t, int s) { slope(p, t, 1, s); }
void slope_down(const PAINT &p, const THEME &t, int s) { slope(p, t, -1, s); }
void pillar_top(const PAINT &p, const THEME &t, int s) { pillar(p, t, 0, s); }
void pillar_mid(const PAINT &p, const THEME &t, int s) { pillar(p, t, 1, s); }
void pillar_base(const PAINT &p, const THEME &t, int s) { pillar(p, t, 2, s); }
void plank_l(const PAINT &p, const THEME &t, int s) { plank(p, t, 0, s); }
void plank_m(const PAINT &p, const THEME &t, int s) { plank(p, t, 1, s); }
void plank_r(const PAINT &p, const THEME &t, int s) { plank(p, t, 2, s); }
void girder_l(const PAINT &p, const THEME &t, int s) { girder(p, t, 0, s); }
void girder_m(const PAINT &p, const THEME &t, int s) { girder(p, t, 1, s); }
void girder_r(const PAINT &p, const THEME &t, int s) { girder(p, t, 2, s); }
void ledge_l(const PAINT &p, const THEME &t, int s) { stone_ledge(p, t, 0, s); }
void ledge_m(const PAINT &p, const THEME &t, int s) { stone_ledge(p, t, 1, s); }
void ledge_r(const PAINT &p, const THEME &t, int s) { stone_ledge(p, t, 2, s); }
// The argument is the sum of the open sides: 3 is left and right, 12 up and down, 10 right and
// down. Pipes take no seed, hence the unnamed parameter.
void pipe_h(const PAINT &p, const THEME &t, int) { pipe(p, t, 3); }
void pipe_v(const PAINT &p, const THEME &t, int) { pipe(p, t, 12); }
void pipe_down_right(const PAINT &p, const THEME &t, int) { pipe(p, t, 10); }
void pipe_down_left(const PAINT &p, const THEME &t, int) { pipe(p, t, 9); }
void pipe_up_right(const PAINT &p, const THEME &t, int) { pipe(p, t, 6); }
void pipe_up_left(const PAINT &p, const THEME &t, int) { pipe(p, t, 5); }
void pipe_cross(const PAINT &p, const THEME &t, int) { pipe(p, t, 15); }

// Single tiles: rows 0..7 (the empty tile 0 comes first and is left blank).
const TILE_DRAW single_rows[8][16] = {
    {nullptr, dirt, dirt, dirt, grass_mid, grass_left, grass_right, grass_single, dirt_bottom, gravel, frozen_dirt,
     dirt, dirt_bottom, grass_mid, slope_up, slope_down},
    {rock, rock, rock, rock_top, rock_top, cobble, cobble, bedrock, bedrock, gravel, stalactite, stalactite, rock,
     rock_top, cobble, bedrock},
    {grass_block, grass_block, tall_grass, tall_grass, flowers, flowers, bush, bush, vine, vine, leaves, leaves, reeds,
     reeds, mushrooms, grass_block},
    {brick_tile, brick_tile, brick_top, dark_brick, dark_brick, castle_stone, castle_stone, battlement, window_tile,
     pillar_top, pillar_mid, pillar_base, floor_tiles, brick_top, dark_brick, castle_stone},
    {ice_block, ice_block, snow_block, snow_block, snow_top, snow_top, icicles, icicles, ice_brick, ice_brick,
     frozen_dirt, ice_block, snow_block, icicles, ice_brick, snow_top},
    {water_surface, water_surface, deep_water, deep_water, waterfall, waterfall, bubbles, bubbles, lava_surface,
     lava_surface, lava, lava, water_surface, deep_water, lava_surface, lava},
    {plank_l, plank_m, plank_r, girder_l, girder_m, girder_r, ledge_l, ledge_m, ledge_r, crate, barrel, ladder_tile,
     ladder_tile, rope_bridge, rope_bridge, crate},
    {torch, sign, pipe_h, pipe_v, pipe_down_right, pipe_down_left, pipe_up_right, pipe_up_left, pipe_cross, chain,
     bones, banner, mushrooms, lantern, torch, chain},
};

// Blocks: the 2 x 2 ones fill rows 8..9, the 3 x 2 ones rows 10..11 (five blocks, then a 1 x 2 crate pair).
const TILE_DRAW blocks_2x2[8] = {big_stones, metal_plate, wood_panel, mosaic, roof_tiles, hedge, big_dirt, big_ice};
// Five blocks of 48 make 240 pixels, which leaves one 16-pixel column at the right of these two
// rows.
const TILE_DRAW blocks_3x2[5] = {castle_wall, waves, herringbone, carpet, lava_rock};

// Draws one theme from first_row down. A count of 12 gives the full set and 8 gives the single
// tiles alone; blocks are two rows high, so the count has to cover both of their rows.
void draw_theme(BITMAP *sheet, int first_row, int rows, const THEME &t, int seed) {
  for (int r = 0; r < rows && r < 8; r++)
    for (int c = 0; c < 16; c++) {
      TILE_DRAW draw = single_rows[r][c];
      // Each position has its own seed, so the repeated entries in a row come out as different
      // variants. A null entry stays as the sheet was cleared.
      if (draw) draw({sheet, 16 * c, 16 * (first_row + r), 16, 16}, t, seed + r * 16 + c);
    }
  // Offsets from 200 up keep the blocks' seeds clear of the single tiles, which use 0 to 127.
  if (rows > 8)
    for (int i = 0; i < 8; i++) blocks_2x2[i]({sheet, 32 * i, 16 * (first_row + 8), 32, 32}, t, seed + 200 + i);
  if (rows > 10) {
    for (int i = 0; i < 5; i++) blocks_3x2[i]({sheet, 48 * i, 16 * (first_row + 10), 48, 32}, t, seed + 300 + i);
    // Crate and barrel, one above the other, fill the column left over beside the five blocks.
    crate({sheet, 240, 16 * (first_row + 10), 16, 16}, t, seed + 400);
    barrel({sheet, 240, 16 * (first_row + 11), 16, 16}, t, seed + 401);
  }
}

}  // namespace

// Returns a newly created bitmap that nothing here keeps, so the caller has to destroy it.
BITMAP *make_tile_sheet() {
  // The depth is set to 8 explicitly, because the painters write palette indices whatever the
  // current colour depth is.
  BITMAP *sheet = create_bitmap_ex(8, SHEET_W, 512);
  // A new bitmap's contents are undefined, and many painters leave their open pixels untouched, so
  // they depend on this.
  clear_to_color(sheet, COL_TRANSPARENT);
  draw_theme(sheet, 0, CONTENT_ROWS, themes[0], 1);
  draw_theme(sheet, CONTENT_ROWS, CONTENT_ROWS, themes[1], 1000);
  // 512 pixels are 32 rows and two full sets take 24, so the third theme gets 8: its single tiles
  // without the blocks. The base seeds lie far enough apart that no two themes share a seed.
  draw_theme(sheet, 2 * CONTENT_ROWS, 32 - 2 * CONTENT_ROWS, themes[2], 2000);
  return sheet;
}
