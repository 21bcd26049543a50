// Parallax backgrounds (objects 20..25): layered landscapes, far ridges pale and near
// ones dark, so the depth reads while the map scrolls over them. Sizes differ on
// purpose: 20 is larger than 1600 x 1200 so it scrolls at every screen mode, 21 is
// exactly 640 x 480, 22 is smaller than 320 x 200 and is stretched.
#include <algorithm>
#include <cmath>

#include "objects.h"
#include "palette.h"
#include "widgets.h"

namespace {

enum RIDGE_KIND { MOUNTAINS, HILLS, FOREST };

struct RIDGE {
  RIDGE_KIND kind;
  RAMP ramp;
  double level;      // ramp position of the ridge body
  double base;       // height of the ridge line, as a fraction of the picture
  double amplitude;  // as a fraction of the picture height
  int seed;
};

struct SCENE {
  int w, h;
  RAMP sky;
  double sky_top, sky_bottom;
  double sun_x, sun_y, sun_r;  // fractions of the width and height; r of the height
  RAMP sun;
  bool stars, aurora;
  RIDGE ridges[4];
  int ridge_count;
};

const RAMP SKY = {COL_SKY, 16}, DUSK = {COL_DUSK, 16}, FOREST_RAMP = {COL_FOREST, 16}, NIGHT = {COL_NIGHT, 16},
           MOUNTAIN = {COL_MOUNTAIN, 16}, ICE = {COL_ICE, 8}, GOLD = {COL_GOLD, 8};

const SCENE scenes[BACKGROUND_COUNT] = {
    // 20: tundra morning, the start background.
    {1760,
     1320,
     SKY,
     2,
     14.5,
     0.72,
     0.2,
     0.05,
     GOLD,
     false,
     false,
     {{MOUNTAINS, MOUNTAIN, 11, 0.5, 0.22, 1},
      {HILLS, FOREST_RAMP, 9, 0.68, 0.07, 2},
      {FOREST, FOREST_RAMP, 4, 0.8, 0.05, 3},
      {HILLS, ICE, 6.5, 0.9, 0.02, 4}},
     4},
    // 21: dusk over the hills.
    {640,
     480,
     DUSK,
     1,
     14.5,
     0.3,
     0.62,
     0.09,
     GOLD,
     false,
     false,
     {{MOUNTAINS, DUSK, 5, 0.62, 0.14, 5}, {HILLS, DUSK, 3, 0.75, 0.06, 6}, {FOREST, NIGHT, 1, 0.86, 0.05, 7}},
     3},
    // 22: aurora night, small and stretched.
    {288,
     180,
     NIGHT,
     0,
     6,
     0.8,
     0.18,
     0.05,
     {COL_ICE, 8},
     true,
     true,
     {{MOUNTAINS, MOUNTAIN, 3, 0.62, 0.2, 8}, {FOREST, NIGHT, 1, 0.85, 0.06, 9}},
     2},
    // 23: glacier.
    {1024,
     768,
     SKY,
     4,
     15,
     0.15,
     0.15,
     0.06,
     GOLD,
     false,
     false,
     {{MOUNTAINS, ICE, 5.5, 0.45, 0.25, 10}, {MOUNTAINS, ICE, 3.5, 0.62, 0.15, 11}, {HILLS, ICE, 6.5, 0.82, 0.04, 12}},
     3},
    // 24: pine forest.
    {1280,
     960,
     FOREST_RAMP,
     9,
     15,
     0.55,
     0.3,
     0.05,
     GOLD,
     false,
     false,
     {{HILLS, FOREST_RAMP, 11, 0.5, 0.08, 13},
      {FOREST, FOREST_RAMP, 7, 0.62, 0.07, 14},
      {FOREST, FOREST_RAMP, 4, 0.76, 0.07, 15},
      {FOREST, FOREST_RAMP, 1, 0.9, 0.05, 16}},
     4},
    // 25: high peaks at sunset.
    {800,
     600,
     DUSK,
     3,
     15,
     0.85,
     0.5,
     0.07,
     GOLD,
     false,
     false,
     {{MOUNTAINS, MOUNTAIN, 8, 0.45, 0.3, 17},
      {MOUNTAINS, MOUNTAIN, 5, 0.6, 0.2, 18},
      {HILLS, MOUNTAIN, 2, 0.8, 0.06, 19}},
     3},
};

double wave(double x, int seed) {
  double sum = 0;
  for (int k = 1; k <= 5; k++) sum += std::sin(x * k * 1.7 + seed * 2.3 + k * k) / k;
  return sum / 2.3;
}

unsigned hash(int x, int y, int seed) {
  unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u ^
               static_cast<unsigned>(seed) * 83492791u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Height of the ridge line at column x, in pixels from the top.
int ridge_line(const RIDGE &r, int x, int w, int h) {
  double u = double(x) / w * 6.0;
  double y = r.base + r.amplitude * wave(u, r.seed);
  if (r.kind == MOUNTAINS) y -= r.amplitude * 0.8 * std::pow(std::abs(std::sin(u * 1.3 + r.seed)), 3.0);
  return static_cast<int>(y * h);
}

void draw_sky(BITMAP *bmp, const SCENE &s) {
  for (int y = 0; y < s.h; y++) {
    double level = s.sky_top + (s.sky_bottom - s.sky_top) * y / (s.h * 0.9);
    for (int x = 0; x < s.w; x++) putpixel(bmp, x, y, dither(s.sky, level, x, y));
  }
  if (s.stars)
    for (int i = 0; i < s.w * s.h / 90; i++) {
      int x = hash(i, 1, 7) % s.w, y = hash(i, 2, 7) % (s.h * 2 / 3);
      putpixel(bmp, x, y, i % 7 ? shade(s.sky, 10) : COL_WHITE);
    }
  if (s.aurora)
    for (int x = 0; x < s.w; x++) {
      double top = s.h * (0.18 + 0.08 * wave(x * 0.02, 3)), len = s.h * (0.22 + 0.05 * wave(x * 0.05, 4));
      for (int y = static_cast<int>(top); y < top + len; y++) {
        double t = (y - top) / len;
        double level = 9 + 6 * (1 - t) * (0.6 + 0.4 * std::sin(x * 0.15));
        if (t > 0.15 || (x + y) % 2) putpixel(bmp, x, y, dither(s.sky, level * (0.55 + 0.45 * t), x, y));
      }
    }
  int cx = static_cast<int>(s.sun_x * s.w), cy = static_cast<int>(s.sun_y * s.h), r = static_cast<int>(s.sun_r * s.h);
  for (int y = -3 * r; y <= 3 * r; y++)
    for (int x = -3 * r; x <= 3 * r; x++) {
      double d = std::hypot(double(x), double(y)) / r;
      int px = cx + x, py = cy + y;
      if (px < 0 || py < 0 || px >= s.w || py >= s.h) continue;
      if (d <= 1)
        putpixel(bmp, px, py, dither(s.sun, 7 - d * 1.5, px, py));
      else if (d < 3) {  // glow: brighten the sky a little
        int c = getpixel(bmp, px, py);
        if (c >= s.sky.base && c < s.sky.base + s.sky.steps && (hash(px, py, 1) % 100) < (3 - d) * 30)
          putpixel(bmp, px, py, shade(s.sky, c - s.sky.base + 2));
      }
    }
}

void draw_ridge(BITMAP *bmp, const SCENE &s, const RIDGE &r) {
  for (int x = 0; x < s.w; x++) {
    int top = ridge_line(r, x, s.w, s.h);
    if (r.kind == FOREST) {  // pines standing on the ridge
      int spacing = s.h / 40 + 3;
      int tree = x / spacing, in_tree = x % spacing;
      int tree_h = spacing * (2 + static_cast<int>(hash(tree, 0, r.seed) % 3));
      int half = spacing / 2;
      int dx = std::abs(in_tree - half);
      int tip = top - tree_h + dx * tree_h / (half + 1);
      // saw-tooth tiers give the fir its outline
      tip += (tree_h / 4) ? ((tip - (top - tree_h)) % (tree_h / 4 + 1)) / 2 : 0;
      if (tip < top) top = tip;
    }
    for (int y = std::max(top, 0); y < s.h; y++) {
      double depth = double(y - top) / s.h;
      double level = r.level - depth * 4;
      if (r.kind == MOUNTAINS) {
        // Faces turned to the sun (on the left) are lit, the others shaded; the slope is
        // taken over a wide span so the shading follows the ridges, not single columns.
        int span = std::max(4, s.w / 150);
        int left = ridge_line(r, std::max(x - span, 0), s.w, s.h);
        int right = ridge_line(r, std::min(x + span, s.w - 1), s.w, s.h);
        double slope = double(left - right) / (2 * span);
        double fade = std::max(0.0, 1.0 - double(y - top) / (0.18 * s.h));  // faces blur into haze below
        level += std::max(-1.8, std::min(1.8, -slope * 3)) * fade;
        // Snow on the heights, deeper the higher the peak stands.
        int snow_line = static_cast<int>((r.base - r.amplitude * 0.25) * s.h);
        double snow_depth = (snow_line - top) * 0.55 + (hash(x / 3, 0, r.seed) % 3);
        if (y - top < snow_depth) level = r.level + 3.5 + std::max(-1.0, std::min(1.0, -slope * 2));
      }
      putpixel(bmp, x, y, dither(r.ramp, level, x, y));
    }
  }
}

}  // namespace

BITMAP *make_background(int number) {
  const SCENE &s = scenes[number];
  BITMAP *bmp = create_bitmap_ex(8, s.w, s.h);
  draw_sky(bmp, s);
  for (int i = 0; i < s.ridge_count; i++) draw_ridge(bmp, s, s.ridges[i]);
  return bmp;
}
