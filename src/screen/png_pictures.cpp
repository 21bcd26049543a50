#include "screen/png_pictures.h"

#include <loadpng.h>
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <vector>

#include "art/artwork.h"
#include "art/strips.h"
#include "platform/file_io.h"
#include "screen/renderer.h"
#include "screen/view.h"

namespace {

const int TRANSPARENT = 0;  // alpha 0, and black, as other programs write it

// The artwork palette as 32-bit colours, every one opaque.
struct COLOURS {
  int of[256];
};
COLOURS palette_colours() {
  COLOURS colours;
  const RGB *palette = art_palette();
  for (int i = 0; i < 256; i++)
    colours.of[i] = makeacol32(_rgb_scale_6[palette[i].r], _rgb_scale_6[palette[i].g], _rgb_scale_6[palette[i].b], 255);
  return colours;
}

// The w x h area at the corner of an 8-bit bitmap, in 32 bits.
BITMAP *rgba_picture(BITMAP *indexed, int w, int h, bool colour0_transparent) {
  COLOURS colours = palette_colours();
  if (colour0_transparent) colours.of[0] = TRANSPARENT;
  BITMAP *picture = create_bitmap_ex(32, w, h);
  clear_to_color(picture, TRANSPARENT);
  for (int y = 0; y < h && indexed && y < indexed->h; y++) {
    auto *out = reinterpret_cast<uint32_t *>(picture->line[y]);
    for (int x = 0; x < w && x < indexed->w; x++) out[x] = static_cast<uint32_t>(colours.of[indexed->line[y][x]]);
  }
  return picture;
}

}  // namespace

BITMAP *scene_picture(unsigned layers) {
  // Composed twice, over two different colours: a pixel that comes out the same both times
  // was drawn by a layer.
  BITMAP *over_0 = create_bitmap(screen_w, screen_h);
  clear_to_color(back_buffer, 0);
  compose_map_scene(layers);
  blit(back_buffer, over_0, 0, 0, 0, 0, screen_w, screen_h);
  clear_to_color(back_buffer, 1);
  compose_map_scene(layers);

  COLOURS colours = palette_colours();
  BITMAP *picture = create_bitmap_ex(32, screen_w, screen_h);
  for (int y = 0; y < screen_h; y++) {
    auto *out = reinterpret_cast<uint32_t *>(picture->line[y]);
    const uint8_t *a = over_0->line[y], *b = back_buffer->line[y];
    for (int x = 0; x < screen_w; x++) out[x] = static_cast<uint32_t>(a[x] == b[x] ? colours.of[a[x]] : TRANSPARENT);
  }
  destroy_bitmap(over_0);
  return picture;
}

// The pictures of a sheet 16 to a row, as the strips hold them: a partial last row is ignored.
static int sheet_pictures(int sheet) { return SHEET_COLUMNS * (art_bitmap(sheet)->h / TILE_SIZE); }

TMX_SHEETS artwork_sheets() {
  return {sheet_pictures(ART_TILES), sheet_pictures(ART_INFO_MARKS), sheet_pictures(ART_PROPS_MARKS),
          sheet_pictures(ART_SPRITES)};
}

BITMAP *tileset_picture(TMX_TILESET tileset) {
  TMX_SHEETS sheets = artwork_sheets();
  TMX_TILESET_SHAPE shape = tmx_tileset_shape(tileset, sheets);
  int w = shape.columns * shape.tile_size, h = (shape.count + shape.columns - 1) / shape.columns * shape.tile_size;
  BITMAP *sheet = nullptr;  // the unseen tiles are all transparent
  switch (tileset) {
    case TILESET_TILES:
    case TILESET_TILES_OPAQUE: sheet = art_bitmap(ART_TILES); break;
    case TILESET_INFO: sheet = art_bitmap(ART_INFO_MARKS); break;
    case TILESET_PROPS: sheet = art_bitmap(ART_PROPS_MARKS); break;
    case TILESET_SPRITES: sheet = art_bitmap(ART_SPRITES); break;
    default: break;
  }
  return rgba_picture(sheet, w, h, tileset != TILESET_TILES_OPAQUE);
}

std::string write_png_file(const char *path, BITMAP *picture) {
  // The add-on writes only to a named file: it writes into one in memory, and the bytes
  // then go through the safe write.
  int fd = memfd_create("png", 0);
  if (fd < 0) return "The picture could not be made.";
  char name[64];
  snprintf(name, sizeof name, "/proc/self/fd/%d", fd);
  std::vector<unsigned char> bytes;
  // The add-on's own choice, the best compression, takes over ten seconds for a full-size
  // map; the fastest takes about a second and makes files a fifth larger.
  _png_compression_level = Z_BEST_SPEED;
  if (save_png(name, picture, nullptr) == 0) {
    off_t size = lseek(fd, 0, SEEK_END);
    bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
    if (pread(fd, bytes.data(), bytes.size(), 0) != size) bytes.clear();
  }
  close(fd);
  if (bytes.empty()) return "The picture could not be made.";
  return write_file_safely(path, bytes.data(), bytes.size());
}
