#include "screen/cell_copy.h"

#include <cstring>

#include "map/map_data.h"

namespace {

// One row of an opaque or masked copy, pixel(ink, under) giving each pixel. Where a whole
// cell row can be read from both rows, the row goes through local copies, which nothing
// else can alias, so it compiles to a few vector instructions (with the pixels past w
// written back as they were); short rows at the bitmaps' edges go pixel by pixel.
template <typename Pixel>
void copy_row(const unsigned char *from, unsigned char *to, int w, bool room_for_16, Pixel pixel) {
  if (room_for_16) {
    unsigned char ink[TILE_SIZE], row[TILE_SIZE];
    memcpy(ink, from, TILE_SIZE);
    memcpy(row, to, TILE_SIZE);
    for (int i = 0; i < TILE_SIZE; i++) {
      auto inside = static_cast<unsigned char>(-(i < w));
      row[i] = static_cast<unsigned char>((pixel(ink[i], row[i]) & inside) | (row[i] & ~inside));
    }
    memcpy(to, row, TILE_SIZE);
  } else {
    for (int i = 0; i < w; i++) to[i] = pixel(from[i], to[i]);
  }
}

const auto opaque_pixel = [](unsigned char ink, unsigned char) { return ink; };

// No branch on the colour: tiles mix 0 and ink at random, which a branch would guess wrong
// half of the time.
const auto masked_pixel = [](unsigned char ink, unsigned char under) {
  return static_cast<unsigned char>(ink | (under & -(ink == 0)));
};

// One row of a translucent copy, without a branch on the colour either.
void translucent_row(const unsigned char *from, unsigned char *to, int w, const unsigned char (*blend)[PAL_SIZE]) {
#pragma GCC unroll 8
  for (int i = 0; i < w; i++) {
    unsigned char blended = blend[from[i]][to[i]];
    to[i] = from[i] ? blended : to[i];
  }
}

// Calls row(from, to) for each of the h rows, with the kind of copy chosen once per cell.
template <typename Row>
void for_each_row(BITMAP *source, int source_x, int source_y, BITMAP *target, int x, int y, int h, Row row) {
  for (int j = 0; j < h; j++) row(source->line[source_y + j] + source_x, target->line[y + j] + x);
}

}  // namespace

void copy_cell(BITMAP *source, int source_x, int source_y, BITMAP *target, int x, int y, CELL_COPY how) {
  int w = TILE_SIZE, h = TILE_SIZE;
  if (source_x < 0) {
    x -= source_x;
    w += source_x;
    source_x = 0;
  }
  if (source_y < 0) {
    y -= source_y;
    h += source_y;
    source_y = 0;
  }
  if (source_x + w > source->w) w = source->w - source_x;
  if (source_y + h > source->h) h = source->h - source_y;
  if (x < target->cl) {
    source_x += target->cl - x;
    w -= target->cl - x;
    x = target->cl;
  }
  if (y < target->ct) {
    source_y += target->ct - y;
    h -= target->ct - y;
    y = target->ct;
  }
  if (x + w > target->cr) w = target->cr - x;
  if (y + h > target->cb) h = target->cb - y;
  if (w <= 0 || h <= 0) return;
  bool room_for_16 = source_x + TILE_SIZE <= source->w && x + TILE_SIZE <= target->w;
  if (how == CELL_OPAQUE) {
    for_each_row(source, source_x, source_y, target, x, y, h,
                 [w, room_for_16](const unsigned char *from, unsigned char *to) {
                   copy_row(from, to, w, room_for_16, opaque_pixel);
                 });
  } else if (how == CELL_MASKED) {
    for_each_row(source, source_x, source_y, target, x, y, h,
                 [w, room_for_16](const unsigned char *from, unsigned char *to) {
                   copy_row(from, to, w, room_for_16, masked_pixel);
                 });
  } else {
    const unsigned char(*const blend)[PAL_SIZE] = color_map->data;
    for_each_row(source, source_x, source_y, target, x, y, h,
                 [w, blend](const unsigned char *from, unsigned char *to) { translucent_row(from, to, w, blend); });
  }
}
