// sample_level FILE: writes the small snowy level that the guide's pictures show, as a
// .map file. Tile numbers are places in the tile sheet (row x 16 + column).
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "map/map_data.h"

namespace {

MAP_DATA level;

enum {
  DIRT = 1,
  GRASS = 4,
  GRASS_LEFT = 5,
  GRASS_RIGHT = 6,
  ROCK = 16,
  ROCK_TOP = 19,
  TALL_GRASS = 34,
  FLOWERS = 36,
  BUSH = 38,
  BRICK = 48,
  BRICK_TOP = 50,
  DARK_BRICK = 51,
  BATTLEMENT = 55,
  WINDOW = 56,
  PILLAR_TOP = 57,
  PILLAR = 58,
  PILLAR_BASE = 59,
  SNOW_TOP = 68,
  WATER_TOP = 80,
  WATER = 82,
  PLANK_LEFT = 96,
  PLANK = 97,
  PLANK_RIGHT = 98,
  GIRDER_LEFT = 99,
  GIRDER = 100,
  GIRDER_RIGHT = 101,
  LEDGE_LEFT = 102,
  LEDGE = 103,
  LEDGE_RIGHT = 104,
  CRATE = 105,
  LADDER = 107,
  TORCH = 112,
  SIGN = 113,
  BANNER = 123,
  BIG_STONES = 128,  // a 2 x 2 block: 128, 129 over 144, 145
};

enum { COLUMNS = 80, ROWS = 30 };

void put(int16_t (&layer)[MAP_COLUMNS][MAP_ROWS], int col, int row, int tile) {
  if (col >= 0 && col < COLUMNS && row >= 0 && row < ROWS) layer[col][row] = static_cast<int16_t>(tile);
}

// A run of a three-part platform (left end, middle, right end) on one row.
void platform(int first, int last, int row, int left, int middle, int right) {
  for (int col = first; col <= last; col++)
    put(level.background, col, row, col == first ? left : col == last ? right : middle);
}

// Ground from `top` down to the last row: a grass edge over earth or rock.
void ground(int first, int last, int top, int edge, int fill) {
  for (int col = first; col <= last; col++) {
    put(level.background, col, top, col == first ? GRASS_LEFT : col == last ? GRASS_RIGHT : edge);
    for (int row = top + 1; row < ROWS; row++) put(level.background, col, row, fill + (col * 7 + row * 3) % 3);
    level.info[col][top] = 1;  // something for the info overlay to show
  }
}

// The 2 x 2 stone block laid over a rectangle.
void stones(int first, int last, int top, int bottom) {
  for (int col = first; col <= last; col++)
    for (int row = top; row <= bottom; row++)
      put(level.background, col, row, BIG_STONES + (col - first) % 2 + 16 * ((row - top) % 2));
}

void sprite(int slot, int code, int col, int row) {
  level.sprites[slot].code = static_cast<int16_t>(code);
  level.sprites[slot].x = 16 * col;
  level.sprites[slot].y = 16 * row;
}

void build_level() {
  memset(&level, 0, sizeof level);
  level.columns = COLUMNS;
  level.rows = ROWS;

  ground(0, 11, 23, GRASS, DIRT);
  for (int col = 12; col <= 18; col++) {  // a frozen pond
    put(level.background, col, 24, WATER_TOP);
    for (int row = 25; row < ROWS; row++) put(level.background, col, row, WATER);
  }
  ground(19, 27, 22, SNOW_TOP, DIRT);
  ground(28, 79, 21, GRASS, ROCK);
  for (int col = 28; col <= 79; col++) put(level.background, col, 21, col % 5 == 0 ? ROCK_TOP : GRASS);

  // A small keep with a tower.
  stones(30, 37, 15, 20);
  for (int col = 30; col <= 37; col++) put(level.background, col, 14, BATTLEMENT);
  put(level.background, 32, 17, WINDOW);
  put(level.background, 35, 17, WINDOW);
  for (int row = 9; row <= 14; row++) {
    put(level.background, 33, row, row == 9 ? BATTLEMENT : row % 2 ? BRICK : DARK_BRICK);
    put(level.background, 34, row, row == 9 ? BATTLEMENT : row % 2 ? DARK_BRICK : BRICK);
  }
  put(level.background, 33, 11, WINDOW);
  for (int row = 16; row <= 20; row++)
    put(level.background, 29, row, row == 16 ? PILLAR_TOP : row == 20 ? PILLAR_BASE : PILLAR);

  platform(4, 8, 18, PLANK_LEFT, PLANK, PLANK_RIGHT);
  platform(13, 17, 15, GIRDER_LEFT, GIRDER, GIRDER_RIGHT);
  platform(20, 25, 11, LEDGE_LEFT, LEDGE, LEDGE_RIGHT);
  platform(42, 47, 16, LEDGE_LEFT, LEDGE, LEDGE_RIGHT);
  for (int row = 11; row <= 21; row++) put(level.foreground, 25, row, LADDER);
  for (int col : {21, 22}) put(level.background, col, 10, CRATE);

  // Plants, a torch and a sign in front of the scene.
  const int plants[][3] = {{1, 22, TALL_GRASS},   {2, 22, FLOWERS},   {5, 22, BUSH},        {9, 22, TALL_GRASS + 1},
                           {10, 22, FLOWERS + 1}, {20, 21, BUSH + 1}, {38, 20, TALL_GRASS}, {40, 20, FLOWERS}};
  for (const auto &plant : plants) put(level.foreground, plant[0], plant[1], plant[2]);
  put(level.foreground, 31, 19, TORCH);
  put(level.foreground, 36, 19, TORCH);
  put(level.foreground, 27, 21, SIGN);
  put(level.foreground, 33, 15, BANNER);

  // The player start, enemies, items, the picture behind the level and the snowfall.
  sprite(0, 0, 3, 22);
  const int sprites[][3] = {{1, 8, 22},   {2, 15, 14}, {3, 23, 21},  {16, 6, 17}, {17, 7, 17}, {18, 22, 9},
                            {19, 23, 10}, {4, 40, 20}, {20, 44, 15}, {5, 35, 20}, {162, 1, 2}, {190, 3, 2}};
  int slot = 1;
  for (const auto &s : sprites) sprite(slot++, s[0], s[1], s[2]);
  level.weather = 1;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: sample_level FILE\n");
    return 2;
  }
  build_level();
  FILE *file = fopen(argv[1], "wb");
  if (!file || fwrite(&level, sizeof level, 1, file) != 1 || fclose(file) != 0) {
    perror(argv[1]);
    return 1;
  }
  return 0;
}
