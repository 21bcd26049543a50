// The sprite icon sheet (object 6): 16 x 16 icons, 16 to a row, code c at
// (16 (c mod 16), 16 (c div 16)). Every icon gets a dark outline so it reads on any map.
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "objects.h"
#include "palette.h"
#include "text.h"
#include "widgets.h"

namespace {

// A ramp is a first palette index and a number of steps. These all have eight, so the shade
// numbers used with them in the painters run from 0 to 7, higher being lighter.
const RAMP RED = {COL_BRICK, 8}, GREEN = {COL_GRASS, 8}, BLUE = {COL_WATER, 8}, PURPLE = {COL_CRYSTAL, 8},
           GOLD = {COL_GOLD, 8}, STEEL = {COL_STEEL, 8}, WOOD = {COL_WOOD, 8}, ICE = {COL_ICE, 8},
           EARTH = {COL_EARTH, 8}, ROCK = {COL_ROCK, 8};
// Enemy colours by scheme number. draw_icon uses scheme 0 for codes below 16 and schemes 1 to 3
// for codes 32 to 63, so reordering these recolours whole blocks of the sheet.
const RAMP schemes[4] = {RED, GREEN, BLUE, PURPLE};

// Three fixed tones out of an eight-step ramp give the painters highlight, body and shadow, so one
// shape can be recoloured by passing another ramp.
int light(RAMP r) { return shade(r, 6); }
int mid(RAMP r) { return shade(r, 4); }
int dark(RAMP r) { return shade(r, 2); }

// x1 and x2 are the left columns of two 2 x 2 eyes. The ink pupil sits in the lower right pixel of
// both, so the creature looks down and to the right.
void eyes(BITMAP *b, int x1, int x2, int y) {
  for (int x : {x1, x2}) {
    rectfill(b, x, y, x + 1, y + 1, COL_WHITE);
    putpixel(b, x + 1, y + 1, COL_INK);
  }
}

// A ball lit from the top left.
void ball(BITMAP *b, int cx, int cy, int r, RAMP ramp) {
  // The loops cover the square around the centre, 2r + 1 pixels a side, and the distance test
  // below cuts the disc out of it.
  for (int y = -r; y <= r; y++)
    for (int x = -r; x <= r; x++) {
      double d = std::sqrt(double(x * x + y * y));
      // The extra 0.3 widens the poles so they don't end in a single pixel. With r = 5 the offset
      // (5, 1), at distance 5.1, is kept, while (5, 2), at 5.39, is dropped.
      if (d > r + 0.3) continue;
      // Brightness falls with the distance from a highlight at (-r/2, -r/2). For r = 4 the offset
      // (-2, -2) gives lit = 1 and level 7. The opposite rim is about 1.7r away, which over 1.8r
      // leaves lit near 0.05 and a level near 1.8, so the shading stays within an eight-step ramp.
      double lit = 1.0 - std::sqrt(double((x + r / 2.0) * (x + r / 2.0) + (y + r / 2.0) * (y + r / 2.0))) / (1.8 * r);
      // The dither gets offsets from the centre, not cell coordinates, so a ball of a given size
      // and ramp has the same grain wherever it is placed.
      putpixel(b, cx + x, cy + y, dither(ramp, 1.5 + lit * 5.5, x, y));
    }
}

// --- enemies -------------------------------------------------------------------

void walker(BITMAP *b, RAMP r) {
  ball(b, 8, 9, 5, r);
  eyes(b, 5, 9, 7);
  rectfill(b, 4, 14, 6, 15, dark(r));
  rectfill(b, 10, 14, 12, 15, dark(r));
}
void hopper(BITMAP *b, RAMP r) {
  ellipsefill(b, 8, 11, 6, 4, mid(r));
  ellipsefill(b, 7, 10, 4, 2, light(r));
  circlefill(b, 4, 6, 2, mid(r));
  circlefill(b, 12, 6, 2, mid(r));
  eyes(b, 3, 11, 5);
  line(b, 1, 15, 4, 13, dark(r));
  line(b, 15, 15, 12, 13, dark(r));
  hline(b, 6, 12, 10, dark(r));
}
// Painted back to front: the dark wings, their lighter inner parts, then the body over the wing
// roots. The eyes come last or the ball would cover them.
void bat(BITMAP *b, RAMP r) {
  triangle(b, 8, 6, 0, 3, 2, 11, dark(r));
  triangle(b, 8, 6, 15, 3, 13, 11, dark(r));
  triangle(b, 8, 7, 1, 5, 5, 9, mid(r));
  triangle(b, 8, 7, 14, 5, 10, 9, mid(r));
  ball(b, 8, 8, 3, r);
  putpixel(b, 6, 4, mid(r));
  putpixel(b, 10, 4, mid(r));
  putpixel(b, 7, 7, COL_YELLOW);
  putpixel(b, 9, 7, COL_YELLOW);
}
void spider(BITMAP *b, RAMP r) {
  for (int i = 0; i < 4; i++) {
    // The four legs on each side fan out from the body centre to rows 4, 7, 10 and 13. They are
    // drawn before the ball, which hides where they meet.
    line(b, 8, 8, 1, 4 + i * 3, dark(r));
    line(b, 8, 8, 14, 4 + i * 3, dark(r));
  }
  vline(b, 8, 0, 4, COL_LIGHT_GREY);
  ball(b, 8, 8, 4, r);
  putpixel(b, 7, 9, COL_RED);
  putpixel(b, 9, 9, COL_RED);
}
void slime(BITMAP *b, RAMP r) {
  ellipsefill(b, 8, 14, 7, 8, mid(r));
  // The ellipse is centred on row 14, so its lower half runs off the cell. Clearing row 15 to
  // transparent gives the slime a flat base and leaves outline() a free row for the bottom edge.
  rectfill(b, 0, 15, 15, 15, 0);
  ellipsefill(b, 6, 9, 2, 2, light(r));
  putpixel(b, 5, 8, COL_WHITE);
  eyes(b, 5, 10, 10);
  vline(b, 3, 14, 15, dark(r));
}
void bird(BITMAP *b, RAMP r) {
  ellipsefill(b, 7, 9, 5, 4, mid(r));
  triangle(b, 2, 8, 0, 4, 3, 6, dark(r));
  triangle(b, 5, 8, 10, 8, 7, 13, dark(r));
  triangle(b, 12, 7, 15, 8, 12, 9, COL_ORANGE);
  putpixel(b, 10, 7, COL_INK);
  ellipsefill(b, 6, 7, 2, 1, light(r));
}
void fish(BITMAP *b, RAMP r) {
  ellipsefill(b, 9, 8, 6, 4, mid(r));
  ellipsefill(b, 9, 7, 4, 2, light(r));
  triangle(b, 3, 8, 0, 4, 0, 12, dark(r));
  triangle(b, 8, 4, 11, 4, 9, 1, dark(r));
  putpixel(b, 12, 7, COL_INK);
  putpixel(b, 12, 6, COL_WHITE);
}
void ghost(BITMAP *b, RAMP r) {
  circlefill(b, 8, 7, 5, light(r));
  rectfill(b, 3, 7, 13, 13, light(r));
  // Four small points, starting at columns 3, 6, 9 and 12, make the ragged hem below the body.
  for (int x = 3; x <= 13; x += 3) triangle(b, x, 13, x + 2, 13, x + 1, 15, light(r));
  ellipsefill(b, 6, 7, 1, 2, COL_INK);
  ellipsefill(b, 10, 7, 1, 2, COL_INK);
  hline(b, 6, 11, 10, mid(r));
}
void robot(BITMAP *b, RAMP r) {
  rectfill(b, 3, 4, 12, 12, mid(r));
  rectfill(b, 3, 4, 12, 5, light(r));
  rectfill(b, 5, 7, 10, 8, COL_INK);
  putpixel(b, 6, 7, COL_RED);
  putpixel(b, 9, 7, COL_RED);
  vline(b, 8, 1, 3, COL_LIGHT_GREY);
  putpixel(b, 8, 0, COL_YELLOW);
  rectfill(b, 4, 13, 5, 15, dark(r));
  rectfill(b, 10, 13, 11, 15, dark(r));
  hline(b, 5, 10, 10, dark(r));
}
void beetle(BITMAP *b, RAMP r) {
  for (int i = 0; i < 3; i++) {
    line(b, 4, 7 + 3 * i, 0, 6 + 3 * i, COL_INK);
    line(b, 12, 7 + 3 * i, 15, 6 + 3 * i, COL_INK);
  }
  circlefill(b, 8, 3, 2, dark(r));
  ball(b, 8, 10, 5, r);
  vline(b, 8, 6, 15, dark(r));
}
void snake(BITMAP *b, RAMP r) {
  for (int x = 1; x < 13; x++) {
    // The sine moves the body's centre between rows 9 and 13. Each step paints two columns and the
    // next step repaints the second, so the body has no gaps even where the row jumps.
    int y = 11 + static_cast<int>(std::lround(2.2 * std::sin(x * 0.8)));
    // Bit 1 of x changes every two columns, which gives the bands: columns 2 and 3 mid, 4 and 5
    // light, and so on.
    rectfill(b, x, y - 1, x + 1, y + 1, (x & 2) ? mid(r) : light(r));
  }
  circlefill(b, 12, 6, 3, mid(r));
  putpixel(b, 13, 5, COL_YELLOW);
  hline(b, 14, 8, 15, COL_RED);
}
void turret(BITMAP *b, RAMP r) {
  rectfill(b, 2, 11, 13, 15, dark(r));
  hline(b, 2, 11, 13, mid(r));
  ball(b, 8, 10, 4, r);
  // The barrel goes on after the dome so that it overlaps it. It keeps its ink and steel colours
  // whatever the ramp.
  rectfill(b, 10, 6, 15, 8, COL_INK);
  rectfill(b, 10, 7, 15, 7, shade(STEEL, 5));
}

// The position in this table is part of the icon code. Codes 1 to 7 use slots 0 to 6, codes 14 and
// 15 use slots 7 and 8, and codes 32 to 63 run through all twelve again in other colours.
// Inserting or moving an entry changes which creature a code shows.
void (*const enemies[12])(BITMAP *, RAMP) = {walker, hopper, bat,   spider, slime, bird,
                                             fish,   ghost,  robot, beetle, snake, turret};

// --- items ---------------------------------------------------------------------

void gem(BITMAP *b, RAMP r) {
  // Polygon points are x, y pairs, here the four corners of a diamond. The two triangles below
  // then relight its upper right and lower left faces, and the other two keep the mid tone.
  int pts[] = {8, 2, 14, 7, 8, 14, 2, 7};
  polygon(b, 4, pts, mid(r));
  triangle(b, 8, 2, 14, 7, 8, 7, light(r));
  triangle(b, 2, 7, 8, 7, 8, 14, dark(r));
  hline(b, 2, 7, 14, shade(r, 7));
  putpixel(b, 6, 5, COL_WHITE);
}
void key(BITMAP *b, RAMP r) {
  circle(b, 4, 7, 3, mid(r));
  circle(b, 4, 7, 2, light(r));
  rectfill(b, 7, 6, 14, 8, mid(r));
  hline(b, 7, 6, 14, light(r));
  rectfill(b, 11, 9, 12, 11, mid(r));
  rectfill(b, 14, 9, 14, 12, mid(r));
}
void potion(BITMAP *b, RAMP r) {
  circlefill(b, 8, 10, 5, COL_LIGHT_GREY);
  circlefill(b, 8, 10, 4, mid(r));
  rectfill(b, 4, 10, 12, 12, dark(r));
  circlefill(b, 8, 11, 3, dark(r));
  rectfill(b, 6, 2, 10, 5, COL_LIGHT_GREY);
  rectfill(b, 6, 1, 10, 2, shade(WOOD, 4));
  putpixel(b, 6, 8, COL_WHITE);
}
void orb(BITMAP *b, RAMP r) {
  ball(b, 8, 8, 6, r);
  putpixel(b, 5, 5, COL_WHITE);
  putpixel(b, 6, 5, COL_WHITE);
}
// The ramp colours the frame alone. The leaf is always wood and the knob gold, so the colour
// variants differ around the edge.
void door(BITMAP *b, RAMP r) {
  rectfill(b, 3, 1, 12, 15, mid(r));
  rectfill(b, 5, 3, 10, 15, shade(WOOD, 3));
  vline(b, 7, 3, 15, shade(WOOD, 2));
  circlefill(b, 9, 9, 1, shade(GOLD, 6));
  rectfill(b, 3, 1, 12, 2, light(r));
}
void flag(BITMAP *b, RAMP r) {
  vline(b, 3, 1, 15, COL_LIGHT_GREY);
  vline(b, 4, 1, 15, shade(STEEL, 3));
  triangle(b, 5, 1, 5, 8, 14, 4, mid(r));
  triangle(b, 5, 1, 5, 4, 14, 4, light(r));
  hline(b, 1, 15, 7, shade(ROCK, 3));
}
void lever(BITMAP *b, RAMP r) {
  rectfill(b, 2, 11, 13, 15, shade(STEEL, 3));
  hline(b, 2, 11, 13, shade(STEEL, 5));
  line(b, 8, 11, 12, 3, shade(STEEL, 6));
  line(b, 7, 11, 11, 3, shade(STEEL, 4));
  circlefill(b, 12, 3, 2, mid(r));
}
void crystal(BITMAP *b, RAMP r) {
  triangle(b, 8, 1, 5, 6, 11, 6, light(r));
  rectfill(b, 5, 6, 11, 13, mid(r));
  rectfill(b, 8, 6, 11, 13, dark(r));
  triangle(b, 3, 7, 2, 10, 5, 10, light(r));
  rectfill(b, 2, 10, 5, 14, mid(r));
  hline(b, 1, 14, 14, dark(r));
}

// Eight shapes in four ramps fill codes 64 to 95, four codes to a shape. Code 70 is 6 past the
// start: 6 / 4 = 1 picks the key and 6 % 4 = 2 picks the third ramp, ICE.
void (*const coloured_items[8])(BITMAP *, RAMP) = {gem, key, potion, orb, door, flag, lever, crystal};

// The ramp parameter is unnamed because the colours are fixed. It is there so that the function
// fits the same pointer tables as the recolourable painters.
void coin(BITMAP *b, RAMP) {
  ball(b, 8, 8, 6, GOLD);
  circle(b, 8, 8, 4, shade(GOLD, 3));
  vline(b, 8, 5, 11, shade(GOLD, 7));
}
void heart(BITMAP *b, RAMP) {
  circlefill(b, 5, 6, 3, COL_RED);
  circlefill(b, 10, 6, 3, COL_RED);
  triangle(b, 2, 7, 13, 7, 8, 14, COL_RED);
  putpixel(b, 4, 5, COL_PINK);
  putpixel(b, 5, 4, COL_PINK);
}
void star(BITMAP *b, RAMP) {
  int pts[20];
  for (int i = 0; i < 10; i++) {
    // Ten points, 36 degrees apart, alternate between radius 7.5 and 3. Rows grow downwards, so
    // starting at -90 degrees puts the first tip at the top: -7.5 rounds away from zero to -8,
    // giving (8, 0). The next point is an inner one at (10, 6).
    double a = -M_PI / 2 + i * M_PI / 5, rad = (i & 1) ? 3.0 : 7.5;
    pts[2 * i] = 8 + static_cast<int>(std::lround(rad * std::cos(a)));
    pts[2 * i + 1] = 8 + static_cast<int>(std::lround(rad * std::sin(a)));
  }
  polygon(b, 10, pts, shade(GOLD, 5));
  putpixel(b, 7, 6, COL_WHITE);
}
void mushroom(BITMAP *b, RAMP) {
  ellipsefill(b, 8, 7, 7, 5, COL_RED);
  // Erases the lower part of the ellipse so that only the cap remains. The stem starts on the same
  // row, 8, so it has to be drawn after this.
  rectfill(b, 1, 8, 15, 12, 0);
  rectfill(b, 5, 8, 10, 14, COL_SKIN);
  circlefill(b, 5, 5, 1, COL_WHITE);
  circlefill(b, 10, 4, 1, COL_WHITE);
  putpixel(b, 8, 7, COL_WHITE);
}
void shield(BITMAP *b, RAMP) {
  int pts[] = {2, 2, 13, 2, 13, 8, 8, 14, 2, 8};
  polygon(b, 5, pts, shade(STEEL, 5));
  int inner[] = {4, 4, 11, 4, 11, 8, 8, 12, 4, 8};
  polygon(b, 5, inner, shade(BLUE, 4));
  vline(b, 8, 5, 10, shade(GOLD, 6));
  hline(b, 6, 7, 10, shade(GOLD, 6));
}
void clock_item(BITMAP *b, RAMP) {
  circlefill(b, 8, 8, 6, COL_NEAR_WHITE);
  circle(b, 8, 8, 6, shade(GOLD, 4));
  vline(b, 8, 4, 8, COL_INK);
  hline(b, 8, 8, 11, COL_INK);
}
void chest(BITMAP *b, RAMP) {
  rectfill(b, 1, 6, 14, 14, shade(WOOD, 4));
  rectfill(b, 1, 3, 14, 6, shade(WOOD, 5));
  hline(b, 1, 7, 14, shade(WOOD, 2));
  rectfill(b, 6, 6, 9, 9, shade(GOLD, 6));
  putpixel(b, 7, 8, COL_INK);
  vline(b, 3, 3, 14, shade(GOLD, 4));
  vline(b, 12, 3, 14, shade(GOLD, 4));
}
void bomb(BITMAP *b, RAMP) {
  ball(b, 7, 10, 5, {COL_GREY, 8});
  line(b, 10, 5, 13, 2, shade(WOOD, 5));
  putpixel(b, 14, 1, COL_YELLOW);
  putpixel(b, 13, 1, COL_ORANGE);
  putpixel(b, 14, 2, COL_ORANGE);
}
void apple(BITMAP *b, RAMP) {
  ball(b, 8, 9, 5, RED);
  vline(b, 8, 2, 5, shade(WOOD, 3));
  ellipsefill(b, 11, 3, 2, 1, COL_GREEN);
}

// The slot is the code minus 22, so star in slot 2 is code 24; the first two entries keep the rest
// aligned. The orb in the last slot is the one painter here that uses the ramp it is given.
void (*const plain_items[10])(BITMAP *, RAMP) = {coin,       heart, star, mushroom, shield,
                                                 clock_item, chest, bomb, apple,    orb};

// --- hazards -------------------------------------------------------------------

void spikes_up(BITMAP *b, RAMP r) {
  // Four spikes, each four columns wide, fill the cell from edge to edge, so a row of these icons
  // reads as one unbroken strip.
  for (int x = 0; x < 16; x += 4) {
    triangle(b, x, 15, x + 3, 15, x + 1, 4, mid(r));
    vline(b, x + 1, 5, 15, light(r));
  }
}
// Spikes pointing the other ways are the upward ones turned.
void turned(BITMAP *b, RAMP r, int quarter_turns) {
  // The upright spikes are drawn on a scratch bitmap, because turning them in place would
  // overwrite pixels still to be read.
  BITMAP *tmp = create_bitmap_ex(8, 16, 16);
  clear_to_color(tmp, 0);
  spikes_up(tmp, r);
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) {
      int sx = x, sy = y;
      for (int t = 0; t < quarter_turns; t++) {
        // Works backwards, from the target pixel to its source, so no target pixel is missed. Each
        // turn maps (sx, sy) to (sy, 15 - sx): target (0, 0) reads (0, 15) after one turn, (15,
        // 15) after two and (15, 0) after three.
        int nx = sy, ny = 15 - sx;
        sx = nx;
        sy = ny;
      }
      int c = getpixel(tmp, sx, sy);
      // Transparent pixels are skipped, so whatever the cell already holds stays.
      if (c) putpixel(b, x, y, c);
    }
  destroy_bitmap(tmp);
}
void spikes_down(BITMAP *b, RAMP r) { turned(b, r, 2); }
void spikes_left(BITMAP *b, RAMP r) { turned(b, r, 1); }
void spikes_right(BITMAP *b, RAMP r) { turned(b, r, 3); }
void fire(BITMAP *b, RAMP r) {
  // Flames are nested from the dark outside to the bright core, each drawn over the last, so the
  // order of these calls makes the shading.
  ellipsefill(b, 8, 11, 5, 4, shade(r, 3));
  triangle(b, 3, 11, 13, 11, 8, 0, shade(r, 3));
  triangle(b, 5, 12, 11, 12, 8, 4, shade(r, 5));
  ellipsefill(b, 8, 12, 2, 2, shade(r, 7));
}
void saw(BITMAP *b, RAMP r) {
  for (int i = 0; i < 8; i++) {
    double a = i * M_PI / 4;
    // Each tooth has its base on the radius 5 circle, from angle a to a + 0.6, and its tip at
    // radius 7.5 and a + 0.2. The tip is off the middle of the base, so the teeth lean one way.
    // The disc drawn afterwards hides the bases.
    triangle(b, 8 + int(5 * std::cos(a)), 8 + int(5 * std::sin(a)), 8 + int(5 * std::cos(a + 0.6)),
             8 + int(5 * std::sin(a + 0.6)), 8 + int(7.5 * std::cos(a + 0.2)), 8 + int(7.5 * std::sin(a + 0.2)),
             mid(r));
  }
  circlefill(b, 8, 8, 5, light(r));
  circlefill(b, 8, 8, 1, COL_INK);
}
void mine(BITMAP *b, RAMP r) {
  for (int i = 0; i < 4; i++) {
    line(b, 1 + i * 0, 8, 15, 8, dark(r));
    line(b, 8, 1, 8, 15, dark(r));
    line(b, 3, 3, 13, 13, dark(r));
    line(b, 13, 3, 3, 13, dark(r));
  }
  ball(b, 8, 8, 4, r);
  putpixel(b, 8, 8, COL_RED);
  putpixel(b, 7, 7, COL_RED);
}
void acid(BITMAP *b, RAMP r) {
  circlefill(b, 8, 10, 4, mid(r));
  triangle(b, 4, 9, 12, 9, 8, 1, mid(r));
  putpixel(b, 6, 9, COL_WHITE);
  hline(b, 2, 15, 13, dark(r));
}
void boulder(BITMAP *b, RAMP r) {
  ball(b, 9, 9, 6, r);
  // Speed lines on rows 4, 7, 10 and 13. The ball is centred at 9 with radius 6, so it starts at
  // column 3 and leaves columns 0 to 2 free for them.
  for (int y = 4; y < 14; y += 3) hline(b, 0, y, 2, COL_LIGHT_GREY);
}
void laser(BITMAP *b, RAMP r) {
  rectfill(b, 0, 4, 5, 11, shade(STEEL, 3));
  rectfill(b, 0, 4, 5, 5, shade(STEEL, 5));
  rectfill(b, 6, 7, 15, 8, mid(r));
  hline(b, 6, 7, 15, light(r));
}
void electric(BITMAP *b, RAMP r) {
  int pts[] = {9, 0, 3, 9, 7, 9, 5, 15, 13, 6, 9, 6, 11, 0};
  polygon(b, 7, pts, mid(r));
  line(b, 9, 1, 5, 8, light(r));
}
void thorns(BITMAP *b, RAMP r) {
  for (int x = 0; x < 16; x++) putpixel(b, x, 10 + int(2 * std::sin(x * 0.7)), dark(r));
  for (int x = 1; x < 16; x += 4) {
    triangle(b, x, 9, x + 2, 9, x + 1, 5, mid(r));
    triangle(b, x + 2, 12, x + 4, 12, x + 3, 15, mid(r));
  }
}
void icicle(BITMAP *b, RAMP r) {
  rectfill(b, 0, 0, 15, 2, light(r));
  triangle(b, 1, 2, 7, 2, 4, 14, mid(r));
  triangle(b, 8, 2, 14, 2, 11, 10, mid(r));
  vline(b, 3, 3, 9, light(r));
}
void crusher(BITMAP *b, RAMP r) {
  rectfill(b, 1, 0, 14, 10, mid(r));
  rectfill(b, 1, 0, 14, 2, light(r));
  for (int x = 1; x < 15; x += 3) triangle(b, x, 11, x + 2, 11, x + 1, 15, shade(STEEL, 5));
  rect(b, 4, 4, 11, 7, dark(r));
}
void cannon(BITMAP *b, RAMP r) {
  rectfill(b, 5, 5, 15, 10, mid(r));
  hline(b, 5, 5, 15, light(r));
  circlefill(b, 6, 11, 4, shade(WOOD, 3));
  circlefill(b, 6, 11, 1, COL_INK);
}
void fan(BITMAP *b, RAMP r) {
  rectfill(b, 1, 12, 14, 15, shade(STEEL, 3));
  ellipsefill(b, 4, 9, 3, 1, mid(r));
  ellipsefill(b, 11, 9, 3, 1, mid(r));
  for (int x = 3; x < 14; x += 4) vline(b, x, 1, 6, light(r));
}
void (*const hazards[16])(BITMAP *, RAMP) = {spikes_up, spikes_down, spikes_left, spikes_right, fire,     saw,
                                             mine,      acid,        boulder,     laser,        electric, thorns,
                                             icicle,    crusher,     cannon,      fan};
// Indexed by hazard and then by variant. Codes 96 to 111 take the first ramp of each pair and 112
// to 127 the second, so the rows must stay in the order of the hazards table.
const RAMP hazard_ramps[16][2] = {
    {STEEL, GOLD}, {STEEL, GOLD},   {STEEL, GOLD}, {STEEL, GOLD}, {GOLD, BLUE}, {STEEL, RED},
    {ROCK, RED},   {GREEN, PURPLE}, {ROCK, EARTH}, {RED, GREEN},  {GOLD, BLUE}, {GREEN, PURPLE},
    {ICE, BLUE},   {STEEL, RED},    {ROCK, GOLD},  {STEEL, ICE},
};

// --- level mechanics -----------------------------------------------------------

void spring(BITMAP *b, RAMP) {
  rectfill(b, 2, 13, 13, 15, shade(STEEL, 3));
  for (int y = 6; y < 13; y += 2) hline(b, 4, y, 11, shade(STEEL, 6));
  rectfill(b, 1, 3, 14, 5, COL_RED);
  hline(b, 1, 3, 14, COL_PINK);
}
// One of dx and dy is -1 or 1 and the other 0; a nonzero dx selects the horizontal arrow. The
// arrow ends at row 8 and the board starts at row 10, so outline() can put an ink line between
// them.
void platform_arrow(BITMAP *b, int dx, int dy) {
  rectfill(b, 1, 10, 14, 14, shade(WOOD, 4));
  hline(b, 1, 10, 14, shade(WOOD, 6));
  int cx = 8, cy = 5;
  int c = COL_YELLOW;
  if (dx) {
    hline(b, cx - 5, cy, cx + 5, c);
    triangle(b, cx + 6 * dx, cy, cx + 3 * dx, cy - 3, cx + 3 * dx, cy + 3, c);
  } else {
    vline(b, cx, 1, 8, c);
    int tip = dy < 0 ? 0 : 8;
    // The head's base lies three rows behind the tip, against the direction of travel: up has its
    // tip at row 0 and base at row 3, down has its tip at row 8 and base at row 5.
    triangle(b, cx, tip, cx - 3, tip - 3 * dy, cx + 3, tip - 3 * dy, c);
  }
}
void platform_left(BITMAP *b, RAMP) { platform_arrow(b, -1, 0); }
void platform_right(BITMAP *b, RAMP) { platform_arrow(b, 1, 0); }
void platform_up(BITMAP *b, RAMP) { platform_arrow(b, 0, -1); }
void platform_down(BITMAP *b, RAMP) { platform_arrow(b, 0, 1); }
void conveyor(BITMAP *b, int dir) {
  rectfill(b, 0, 6, 15, 12, shade(STEEL, 2));
  circlefill(b, 3, 9, 2, shade(STEEL, 5));
  circlefill(b, 12, 9, 2, shade(STEEL, 5));
  for (int x = 2; x < 14; x += 4) {
    // The tip changes sides with the direction, so both versions fill the same columns. For x = 2
    // the chevron covers columns 2 to 4, with its tip at 4 going right and at 2 going left.
    int tip = dir > 0 ? x + 2 : x;
    line(b, tip, 4, tip - 2 * dir, 2, COL_YELLOW);
    line(b, tip, 4, tip - 2 * dir, 6, COL_YELLOW);
  }
}
void conveyor_left(BITMAP *b, RAMP) { conveyor(b, -1); }
void conveyor_right(BITMAP *b, RAMP) { conveyor(b, 1); }
void teleporter(BITMAP *b, RAMP) {
  ellipsefill(b, 8, 13, 7, 2, shade(STEEL, 4));
  // Rings get narrower and lighter as they rise, with shades 4 to 7. The last one already uses the
  // top step of the ramp, so a fifth ring would go past its end.
  for (int i = 0; i < 4; i++) ellipse(b, 8, 8 - i * 2, 5 - i, 2, shade(PURPLE, 4 + i));
}
void exit_door(BITMAP *b, RAMP) {
  rectfill(b, 2, 1, 13, 15, shade(ROCK, 4));
  rectfill(b, 4, 4, 11, 15, COL_INK);
  rectfill(b, 5, 5, 10, 15, shade(GREEN, 5));
  draw_small_text(b, "EX", 4, 6, COL_INK);
}
void checkpoint(BITMAP *b, RAMP) { flag(b, RED); }
void button_switch(BITMAP *b, RAMP) {
  rectfill(b, 1, 12, 14, 15, shade(STEEL, 3));
  rectfill(b, 4, 8, 11, 11, COL_RED);
  hline(b, 4, 8, 11, COL_PINK);
}
void bouncer(BITMAP *b, RAMP) {
  ellipsefill(b, 8, 11, 7, 4, COL_PINK);
  ellipsefill(b, 8, 10, 5, 2, COL_NEAR_WHITE);
  rectfill(b, 3, 14, 12, 15, shade(STEEL, 3));
}
void elevator(BITMAP *b, RAMP) {
  rectfill(b, 1, 1, 14, 14, shade(STEEL, 3));
  rect(b, 1, 1, 14, 14, shade(STEEL, 6));
  triangle(b, 8, 3, 5, 6, 11, 6, COL_YELLOW);
  triangle(b, 8, 12, 5, 9, 11, 9, COL_YELLOW);
}
void crumble(BITMAP *b, RAMP) {
  rectfill(b, 0, 4, 15, 11, shade(EARTH, 4));
  line(b, 5, 4, 7, 11, COL_INK);
  line(b, 10, 4, 9, 11, COL_INK);
  for (int x = 1; x < 15; x += 5) rectfill(b, x, 13, x + 1, 14, shade(EARTH, 3));
}
void ladder(BITMAP *b, RAMP) {
  vline(b, 3, 0, 15, shade(WOOD, 4));
  vline(b, 12, 0, 15, shade(WOOD, 4));
  // Rungs at rows 2, 6, 10 and 14 are four apart, which divides the cell height, so the spacing
  // carries on evenly from one stacked cell to the next.
  for (int y = 2; y < 16; y += 4) hline(b, 3, y, 12, shade(WOOD, 6));
}
void rope(BITMAP *b, RAMP) {
  for (int y = 0; y < 16; y++) putpixel(b, 7 + ((y / 2) & 1), y, shade(WOOD, 5));
  circlefill(b, 7, 14, 2, shade(WOOD, 3));
}

// Slot n is code 128 + n. All the painters here ignore the ramp and use fixed colours.
void (*const mechanics[16])(BITMAP *, RAMP) = {
    spring,    platform_left, platform_right, platform_up, platform_down, conveyor_left, conveyor_right, teleporter,
    exit_door, checkpoint,    button_switch,  bouncer,     elevator,      crumble,       ladder,         rope};

// --- editor-only icons ---------------------------------------------------------

void player_start(BITMAP *b) {
  ellipsefill(b, 8, 4, 4, 4, shade(BLUE, 5));  // hood
  ellipsefill(b, 8, 5, 2, 2, COL_SKIN);
  putpixel(b, 7, 5, COL_INK);
  putpixel(b, 9, 5, COL_INK);
  rectfill(b, 4, 8, 11, 12, shade(BLUE, 4));
  hline(b, 4, 8, 11, shade(BLUE, 6));
  hline(b, 4, 11, 11, COL_WHITE);  // parka trim
  rectfill(b, 5, 13, 6, 15, COL_INK);
  rectfill(b, 9, 13, 10, 15, COL_INK);
  triangle(b, 12, 0, 12, 4, 15, 2, COL_GREEN);  // start pennant
  vline(b, 12, 0, 8, COL_LIGHT_GREY);
}

// Stands in for codes 8 to 13, 22 and 23. The ring and the stroke are each drawn twice, one pixel
// apart, to make them thicker.
void unavailable(BITMAP *b) {
  for (int i = 1; i < 15; i += 2) {
    putpixel(b, i, 1, shade(ROCK, 4));
    putpixel(b, i, 14, shade(ROCK, 4));
    putpixel(b, 1, i, shade(ROCK, 4));
    putpixel(b, 14, i, shade(ROCK, 4));
  }
  circle(b, 8, 8, 5, shade(RAMP_SIGNAL, 4));
  circle(b, 8, 8, 4, shade(RAMP_SIGNAL, 4));
  line(b, 5, 11, 11, 5, shade(RAMP_SIGNAL, 4));
  line(b, 5, 10, 10, 5, shade(RAMP_SIGNAL, 4));
}

// One sky for each of the codes 160 to 169, so the table needs ten entries. Ramps of 16 and 8
// steps can be mixed because the painter scales by the step count.
const RAMP backdrop_ramps[10] = {{COL_SKY, 16},    {COL_DUSK, 16},     {COL_NIGHT, 16}, {COL_ICE, 8},
                                 {COL_FOREST, 16}, {COL_MOUNTAIN, 16}, {COL_SKY, 16},   {COL_DUSK, 16},
                                 {COL_NIGHT, 16},  {COL_FOREST, 16}};

// A framed little landscape with the background's number on a plate.
void background_choice(BITMAP *b, int number) {
  RAMP sky = backdrop_ramps[number];
  rectfill(b, 0, 1, 15, 14, shade(WOOD, 5));
  // The level is a share of the ramp's length and falls from row 2 to row 13: about 10.7 to 3.7 on
  // a 16-step ramp, 5.4 to 1.8 on an 8-step one.
  for (int y = 2; y < 14; y++)
    for (int x = 1; x < 15; x++) putpixel(b, x, y, dither(sky, sky.steps * (0.75 - y * 0.04), x, y));
  triangle(b, 1, 13, 6, 6, 11, 13, shade(ROCK, 2));
  triangle(b, 6, 13, 11, 8, 14, 13, shade(ROCK, 3));
  char text[4];
  snprintf(text, sizeof text, "%d", number + 1);
  int w = small_text_width(text);
  // The plate is sized from the measured text and fixed to the right edge, so "10" widens it to
  // the left. It starts two pixels before the text.
  rectfill(b, 14 - w - 2, 8, 15, 15, COL_NEAR_WHITE);
  draw_small_text(b, text, 15 - w - 1, 10, COL_INK);
}

void marker(BITMAP *b, int letter) {
  for (int i = 0; i < 16; i += 2) {
    putpixel(b, i, 0, COL_CYAN);
    putpixel(b, i, 15, COL_CYAN);
    putpixel(b, 0, i, COL_CYAN);
    putpixel(b, 15, i, COL_CYAN);
  }
  rectfill(b, 4, 4, 11, 11, shade(BLUE, 2));
  // Letters count from 0, so codes 170 to 187 give A to R.
  char text[2] = {static_cast<char>('A' + letter), 0};
  draw_small_text_centred(b, text, 4, 4, 8, 8, COL_WHITE, -1);
}

void waypoint(BITMAP *b, int number) {
  vline(b, 2, 1, 15, COL_LIGHT_GREY);
  rectfill(b, 3, 1, 14, 8, COL_ORANGE);
  char text[4];
  snprintf(text, sizeof text, "%d", number);
  draw_small_text_centred(b, text, 3, 1, 12, 8, COL_INK, -1);
}

// y is the centre of the middle puff, which has radius 4, so the small values passed by storm and
// rain cut off the cloud's top at the cell edge. The flat base ends at row y + 5.
void cloud(BITMAP *b, int colour, int y) {
  circlefill(b, 5, y + 2, 3, colour);
  circlefill(b, 9, y, 4, colour);
  circlefill(b, 12, y + 2, 3, colour);
  rectfill(b, 5, y + 2, 12, y + 5, colour);
}
void fog(BITMAP *b) {
  for (int row = 0; row < 4; row++)
    for (int x = 0; x < 16; x++)
      putpixel(b, x, 3 + row * 3 + int(std::lround(std::sin(x * 0.6 + row) * 0.8)), shade(RAMP_GREY, 9 + row));
}
void storm(BITMAP *b) {
  cloud(b, shade(RAMP_GREY, 5), 3);
  int pts[] = {9, 8, 5, 13, 8, 13, 6, 15, 12, 11, 9, 11, 11, 8};
  polygon(b, 7, pts, COL_YELLOW);
}
void snow(BITMAP *b) {
  for (int i = 0; i < 3; i++) {
    // The flakes are centred at (4, 4), (8, 11) and (12, 4). Each reaches two pixels from its
    // centre, so none of them touch.
    int cx = 4 + i * 4, cy = 4 + (i % 2) * 7;
    hline(b, cx - 2, cy, cx + 2, COL_WHITE);
    vline(b, cx, cy - 2, cy + 2, COL_WHITE);
    putpixel(b, cx - 1, cy - 1, COL_WHITE);
    putpixel(b, cx + 1, cy + 1, COL_WHITE);
    putpixel(b, cx - 1, cy + 1, COL_WHITE);
    putpixel(b, cx + 1, cy - 1, COL_WHITE);
  }
}
void rain(BITMAP *b) {
  cloud(b, shade(RAMP_GREY, 9), 1);
  for (int x = 4; x < 14; x += 3) {
    putpixel(b, x, 15, 20);
    putpixel(b, x, 14, 22);
    putpixel(b, x + 1, 13, 24);
    putpixel(b, x + 1, 12, 26);
  }
}

// Dark outline round every drawn pixel of the icon.
void outline(BITMAP *b) {
  // The scan reads a snapshot taken before any outline pixel is written, so the result can't
  // depend on the order in which pixels are visited.
  BITMAP *copy = create_bitmap_ex(8, 16, 16);
  blit(b, copy, 0, 0, 0, 0, 16, 16);
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) {
      if (getpixel(copy, x, y)) continue;
      bool edge = false;
      for (int d = 0; d < 4 && !edge; d++) {
        // d picks the right, left, lower and upper neighbour in turn. Diagonals don't count, which
        // keeps the outline one pixel thin at corners.
        int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
        // Neighbours outside the cell are ruled out before reading. Requiring an index above
        // COL_INK means that ink details such as legs or pupils get no outline of their own.
        edge = nx >= 0 && ny >= 0 && nx < 16 && ny < 16 && getpixel(copy, nx, ny) > COL_INK;
      }
      if (edge) putpixel(b, x, y, COL_INK);
    }
  destroy_bitmap(copy);
}

struct ITEM {
  void (*draw)(BITMAP *, RAMP);
  RAMP ramp;
};
// Codes 16 to 21, each with its own shape and ramp. coin and heart ignore the ramp given here.
const ITEM first_items[6] = {{coin, GOLD}, {gem, RED}, {gem, BLUE}, {key, GOLD}, {heart, RED}, {potion, RED}};
// The first items already use red, blue and gold.
const RAMP item_ramps[4] = {GREEN, PURPLE, ICE, STEEL};

// Maps a code to its painter through ranges tested in order. The test for unavailable codes must
// come before the wider ranges that contain them: that is why "code < 16" is reached by 14 and 15
// alone, and why 14 - 7 = 7 gives the ghost. Code 45 is 13 past 32, so it shows enemy 1, the
// hopper, in scheme 2, blue. Any code above 190 ends up as rain.
void draw_icon(BITMAP *cell, int code) {
  if (code == 0)
    player_start(cell);
  else if ((code >= 8 && code <= 13) || code == 22 || code == 23)
    unavailable(cell);
  else if (code < 8)
    enemies[code - 1](cell, schemes[0]);
  else if (code < 16)
    enemies[code - 7](cell, schemes[0]);
  else if (code < 22)
    first_items[code - 16].draw(cell, first_items[code - 16].ramp);
  else if (code < 32)
    plain_items[(code - 22) % 10](cell, GOLD);
  else if (code < 64)
    enemies[(code - 32) % 12](cell, schemes[1 + (code - 32) / 12]);
  else if (code < 96)
    coloured_items[(code - 64) / 4](cell, item_ramps[(code - 64) % 4]);
  else if (code < 128) {
    // Sixteen shapes, then the same sixteen in their second colours. Code 116 is 20 past 96, so h
    // = 4 and variant = 1: fire in BLUE.
    int h = (code - 96) % 16, variant = (code - 96) / 16;
    hazards[h](cell, hazard_ramps[h][variant]);
  } else if (code < 144)
    mechanics[code - 128](cell, GOLD);
  else if (code < 160)
    waypoint(cell, code - 143);
  else if (code < 170)
    background_choice(cell, code - 160);
  else if (code < 188)
    marker(cell, code - 170);
  else
    (code == 188 ? fog : code == 189 ? storm : code == 190 ? snow : rain)(cell);
  // Fog is left out because its strands are only three rows apart, and an outline on both sides of
  // each would fill the gaps with ink. For the rest it must come last, once the shape is complete.
  if (code != 188) outline(cell);
}

}  // namespace

// draw_icon is handed over as a callback that takes a cell and a code, so the painters work in
// coordinates from the cell's own corner and know nothing of its place on the sheet.
BITMAP *make_sprite_icons() { return draw_cell_sheet(0, draw_icon); }
