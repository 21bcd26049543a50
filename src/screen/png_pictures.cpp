#include "screen/png_pictures.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdint>
#include <vector>

#include "art/artwork.h"
#include "art/strips.h"
#include "platform/file_io.h"
#include "screen/renderer.h"
#include "screen/view.h"

namespace {

const uint32_t TRANSPARENT = 0;  // alpha 0, and black, as other programs write it
const int OPAQUE = 255, HALF = 128;

// The artwork palette as 32-bit colours, all with one alpha.
struct COLOURS {
  uint32_t of[256];
};
COLOURS palette_colours(int alpha) {
  COLOURS colours;
  const RGB *palette = art_palette();
  for (int i = 0; i < 256; i++)
    colours.of[i] = static_cast<uint32_t>(
        makeacol32(_rgb_scale_6[palette[i].r], _rgb_scale_6[palette[i].g], _rgb_scale_6[palette[i].b], alpha));
  return colours;
}

// The w x h area at the corner of an 8-bit bitmap, in 32 bits.
BITMAP *rgba_picture(BITMAP *indexed, int w, int h, bool colour0_transparent) {
  COLOURS colours = palette_colours(OPAQUE);
  if (colour0_transparent) colours.of[0] = TRANSPARENT;
  BITMAP *picture = create_bitmap_ex(32, w, h);
  clear_to_color(picture, static_cast<int>(TRANSPARENT));
  for (int y = 0; y < h && indexed && y < indexed->h; y++) {
    auto *out = reinterpret_cast<uint32_t *>(picture->line[y]);
    for (int x = 0; x < w && x < indexed->w; x++) out[x] = colours.of[indexed->line[y][x]];
  }
  return picture;
}

// current_background repeated at its own size from the corner of a bitmap of the screen's size:
// never enlarged, whatever size the map is.
BITMAP *tiled_background() {
  BITMAP *tiled = create_bitmap(screen_w, screen_h);
  int bw = current_background->w, bh = current_background->h;
  for (int y = 0; y < screen_h; y += bh)
    for (int x = 0; x < screen_w; x += bw) blit(current_background, tiled, 0, 0, x, y, bw, bh);
  return tiled;
}

void compose_over(int colour, unsigned layers, const PARALLAX_PLACE &background) {
  clear_to_color(back_buffer, colour);
  compose_map_scene(layers, background);
}

// One overlay's marks over the picture, blended as the view blends them over what is drawn
// (`indices` holds the colours the blend starts from); over a pixel nothing draws, a mark is
// half transparent.
void blend_marks(unsigned overlay, const PARALLAX_PLACE &background, BITMAP *indices, BITMAP *picture) {
  // Alone, without the background layer, the overlay is drawn opaque: the marks' ink, and 0
  // wherever a mark has none.
  compose_over(0, overlay, background);
  COLOURS opaque = palette_colours(OPAQUE), half = palette_colours(HALF);
  for (int y = 0; y < screen_h; y++) {
    const uint8_t *ink = back_buffer->line[y];
    uint8_t *under = indices->line[y];
    auto *out = reinterpret_cast<uint32_t *>(picture->line[y]);
    for (int x = 0; x < screen_w; x++) {
      if (ink[x] == 0) continue;
      // Over a mark already half transparent the colours blend and the alpha stays half.
      bool over_nothing = out[x] == TRANSPARENT, over_whole = !over_nothing && geta32(out[x]) == OPAQUE;
      under[x] = over_nothing ? ink[x] : trans_table.data[ink[x]][under[x]];
      out[x] = (over_whole ? opaque : half).of[under[x]];
    }
  }
}

}  // namespace

BITMAP *scene_picture(unsigned layers) {
  PARALLAX_PLACE background = {tiled_background(), 0, 0};
  // Marks blended over the background layer are drawn apart: over what no layer draws they
  // are half transparent, which no 8-bit scene holds.
  unsigned blended = layers & SCENE_BACK ? layers & (SCENE_INFO | SCENE_PROPS) : 0;
  // Composed twice, over two different colours: a pixel that comes out the same both times
  // was drawn by a layer.
  BITMAP *indices = create_bitmap(screen_w, screen_h);
  compose_over(0, layers & ~blended, background);
  blit(back_buffer, indices, 0, 0, 0, 0, screen_w, screen_h);
  compose_over(1, layers & ~blended, background);

  COLOURS colours = palette_colours(OPAQUE);
  BITMAP *picture = create_bitmap_ex(32, screen_w, screen_h);
  for (int y = 0; y < screen_h; y++) {
    auto *out = reinterpret_cast<uint32_t *>(picture->line[y]);
    const uint8_t *a = indices->line[y], *b = back_buffer->line[y];
    for (int x = 0; x < screen_w; x++) out[x] = a[x] == b[x] ? colours.of[a[x]] : TRANSPARENT;
  }
  for (unsigned overlay : {SCENE_INFO, SCENE_PROPS})
    if (blended & overlay) blend_marks(overlay, background, indices, picture);
  destroy_bitmap(indices);
  destroy_bitmap(background.picture);
  return picture;
}

TMX_SHEETS artwork_sheets() {
  return {tile_strip->w / TILE_SIZE, info_strip->w / TILE_SIZE, props_strip->w / TILE_SIZE,
          16 * (art_bitmap(ART_SPRITES)->h / TILE_SIZE)};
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

namespace {

// A picture of at most 256 colours as 8-bit indices into them.
struct INDEXED_PICTURE {
  std::vector<uint8_t> pixels;  // w x h, row by row
  std::vector<uint32_t> colours;
};

// The slots of a small hash from a colour to its index: four times the most colours kept.
const int COLOUR_SLOTS = 1024;
int colour_slot(uint32_t colour) { return static_cast<int>((colour * 2654435761u) >> 22); }

// The 32-bit picture as indices, when it has at most 256 colours; false when it has more.
bool index_colours(BITMAP *picture, INDEXED_PICTURE &indexed) {
  uint32_t keys[COLOUR_SLOTS];
  int16_t index_of[COLOUR_SLOTS];
  for (int16_t &index : index_of) index = -1;
  indexed.pixels.resize(static_cast<size_t>(picture->w) * picture->h);
  uint8_t *to = indexed.pixels.data();
  uint32_t last = 0;
  int last_index = -1;
  for (int y = 0; y < picture->h; y++) {
    const auto *row = reinterpret_cast<const uint32_t *>(picture->line[y]);
    for (int x = 0; x < picture->w; x++, to++) {
      uint32_t colour = row[x];
      // Neighbours are often alike: the last colour found needs no search.
      if (colour != last || last_index < 0) {
        int slot = colour_slot(colour);
        while (index_of[slot] >= 0 && keys[slot] != colour) slot = (slot + 1) & (COLOUR_SLOTS - 1);
        if (index_of[slot] < 0) {
          if (indexed.colours.size() == 256) return false;
          keys[slot] = colour;
          index_of[slot] = static_cast<int16_t>(indexed.colours.size());
          indexed.colours.push_back(colour);
        }
        last = colour;
        last_index = index_of[slot];
      }
      *to = static_cast<uint8_t>(last_index);
    }
  }
  return true;
}

// How one PNG file is laid out: an indexed one has `indexed` set, an RGBA one takes its rows
// from `picture`.
struct PNG_LAYOUT {
  BITMAP *picture;
  const INDEXED_PICTURE *indexed;
};

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto *bytes = static_cast<std::vector<unsigned char> *>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}
void stop_encoding(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignore_warning(png_structp, png_const_charp) {}

void write_palette(png_structp png, png_infop info, const std::vector<uint32_t> &colours) {
  png_color entries[256] = {};
  png_byte alphas[256];
  int last_translucent = -1;
  for (size_t i = 0; i < colours.size(); i++) {
    uint32_t c = colours[i];
    entries[i] = {static_cast<png_byte>(getr32(c)), static_cast<png_byte>(getg32(c)), static_cast<png_byte>(getb32(c))};
    alphas[i] = static_cast<png_byte>(geta32(c));
    if (alphas[i] != OPAQUE) last_translucent = static_cast<int>(i);
  }
  png_set_PLTE(png, info, entries, static_cast<int>(colours.size()));
  if (last_translucent >= 0) png_set_tRNS(png, info, alphas, last_translucent + 1, nullptr);
}

// One row of a 32-bit picture as the R, G, B, A bytes of a PNG row.
void rgba_row(BITMAP *picture, int y, png_byte *row) {
  const auto *from = reinterpret_cast<const uint32_t *>(picture->line[y]);
  for (int x = 0; x < picture->w; x++, row += 4) {
    uint32_t c = from[x];
    row[0] = static_cast<png_byte>(getr32(c));
    row[1] = static_cast<png_byte>(getg32(c));
    row[2] = static_cast<png_byte>(getb32(c));
    row[3] = static_cast<png_byte>(geta32(c));
  }
}

// The PNG file's bytes; false when the library gave up. Kept free of objects that need
// destroying: a failure jumps back out of the library to the setjmp.
bool encode_png(const PNG_LAYOUT &layout, png_byte *row, std::vector<unsigned char> *bytes) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, stop_encoding, ignore_warning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, bytes, append_bytes, nullptr);
  // The fastest level makes files about a fifth larger than the best, in a small part of
  // its time; rows of indices compress best unfiltered.
  png_set_compression_level(png, Z_BEST_SPEED);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  int w = layout.picture->w, h = layout.picture->h;
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               layout.indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (layout.indexed) write_palette(png, info, layout.indexed->colours);
  png_write_info(png, info);
  for (int y = 0; y < h; y++) {
    if (layout.indexed) {
      png_write_row(png, layout.indexed->pixels.data() + static_cast<size_t>(w) * y);
    } else {
      rgba_row(layout.picture, y, row);
      png_write_row(png, row);
    }
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string write_png_file(const char *path, BITMAP *picture) {
  INDEXED_PICTURE indexed;
  bool fits_a_palette = index_colours(picture, indexed);
  std::vector<png_byte> row(4 * static_cast<size_t>(picture->w));
  std::vector<unsigned char> bytes;
  if (!encode_png({picture, fits_a_palette ? &indexed : nullptr}, row.data(), &bytes))
    return "The picture could not be made.";
  const char *failure = write_file_safely(path, bytes.data(), bytes.size());
  return failure ? failure : "";
}
