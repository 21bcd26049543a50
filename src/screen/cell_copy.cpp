#include "screen/cell_copy.h"

#include <cstring>

void copy_cell(BITMAP *source, int source_x, int source_y, BITMAP *target, int x, int y, CELL_COPY how) {
  int w = 16, h = 16;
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
  for (int j = 0; j < h; j++) {
    const unsigned char *__restrict from = source->line[source_y + j] + source_x;
    unsigned char *__restrict to = target->line[y + j] + x;
    if (how == CELL_OPAQUE) {
      memcpy(to, from, static_cast<size_t>(w));
    } else if (how == CELL_MASKED) {
      for (int i = 0; i < w; i++)
        if (from[i]) to[i] = from[i];
    } else {
      const unsigned char(*const blend)[PAL_SIZE] = color_map->data;
      for (int i = 0; i < w; i++)
        if (from[i]) to[i] = blend[from[i]][to[i]];
    }
  }
}
