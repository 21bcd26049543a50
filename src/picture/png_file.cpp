#include "picture/png_file.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <vector>

#include "platform/file_io.h"

namespace {

const int OPAQUE = 255;

// What the encoder writes: rows of indices into `colours`, or with no colours rows of R, G,
// B, A bytes. row(source, y, out) fills row y.
struct PNG_ROWS {
  int w, h;
  std::vector<uint32_t> colours;  // packed as makeacol32 packs them, at most 256
  void (*row)(const void *source, int y, png_byte *out);
  const void *source;
};

void put_rgba(uint32_t colour, png_byte *out) {
  out[0] = static_cast<png_byte>(getr32(colour));
  out[1] = static_cast<png_byte>(getg32(colour));
  out[2] = static_cast<png_byte>(getb32(colour));
  out[3] = static_cast<png_byte>(geta32(colour));
}

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto *bytes = static_cast<std::vector<unsigned char> *>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}
void stop_encoding(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignore_warning(png_structp, png_const_charp) {}

void write_palette(png_structp png, png_infop info, const std::vector<uint32_t> &colours) {
  png_color entries[256] = {};
  png_byte alphas[256] = {};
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

// The file's bytes; false when the library gave up. Holds no object that needs destroying:
// a failure jumps out of the library back to the setjmp.
bool encode_png(const PNG_ROWS &rows, png_byte *row, std::vector<unsigned char> *bytes) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, stop_encoding, ignore_warning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, bytes, append_bytes, nullptr);
  // The fastest level takes a quarter of the time of zlib's default for a file a quarter
  // larger. Drawn tiles, unlike photographs, compress best unfiltered, as indices and as
  // RGBA alike, and so fastest.
  png_set_compression_level(png, Z_BEST_SPEED);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  bool indexed = !rows.colours.empty();
  png_set_IHDR(png, info, static_cast<png_uint_32>(rows.w), static_cast<png_uint_32>(rows.h), 8,
               indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (indexed) write_palette(png, info, rows.colours);
  png_write_info(png, info);
  for (int y = 0; y < rows.h; y++) {
    rows.row(rows.source, y, row);
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

[[nodiscard]] std::string write_rows(const char *path, const PNG_ROWS &rows) {
  if (rows.w <= 0 || rows.h <= 0) return "The picture could not be made.";
  std::vector<png_byte> row(4 * static_cast<size_t>(rows.w));
  std::vector<unsigned char> bytes;
  // Room for the file at once: the pages that are never written cost nothing.
  bytes.reserve(static_cast<size_t>(rows.w) * rows.h * (rows.colours.empty() ? 4 : 1) / 2);
  if (!encode_png(rows, row.data(), &bytes)) return "The picture could not be made.";
  return write_file_safely(path, bytes.data(), bytes.size());
}

// --- 32-bit bitmaps ---------------------------------------------------------------------

// A 32-bit picture as indices into its colours.
struct INDEXED_PICTURE {
  int w;
  std::vector<uint8_t> pixels;  // row by row
  std::vector<uint32_t> colours;
};

// The slots of a small hash from a colour to its index: four for each colour kept.
const int COLOUR_SLOTS = 1024;
int colour_slot(uint32_t colour) { return static_cast<int>((colour * 2654435761u) >> 22); }

// Fills `indexed` when the picture holds at most 256 colours; false when it holds more.
bool index_colours(BITMAP *picture, INDEXED_PICTURE &indexed) {
  uint32_t keys[COLOUR_SLOTS];
  int16_t index_of[COLOUR_SLOTS];
  for (int16_t &index : index_of) index = -1;
  indexed.w = picture->w;
  indexed.pixels.resize(static_cast<size_t>(picture->w) * picture->h);
  uint8_t *to = indexed.pixels.data();
  for (int y = 0; y < picture->h; y++) {
    const auto *row = reinterpret_cast<const uint32_t *>(picture->line[y]);
    for (int x = 0; x < picture->w; x++) {
      int slot = colour_slot(row[x]);
      while (index_of[slot] >= 0 && keys[slot] != row[x]) slot = (slot + 1) & (COLOUR_SLOTS - 1);
      if (index_of[slot] < 0) {
        if (indexed.colours.size() == 256) return false;
        keys[slot] = row[x];
        index_of[slot] = static_cast<int16_t>(indexed.colours.size());
        indexed.colours.push_back(row[x]);
      }
      *to++ = static_cast<uint8_t>(index_of[slot]);
    }
  }
  return true;
}

void indexed_row(const void *source, int y, png_byte *out) {
  const auto &indexed = *static_cast<const INDEXED_PICTURE *>(source);
  const uint8_t *from = indexed.pixels.data() + static_cast<size_t>(indexed.w) * y;
  std::copy(from, from + indexed.w, out);
}

void bitmap_rgba_row(const void *source, int y, png_byte *out) {
  const BITMAP *picture = static_cast<const BITMAP *>(source);
  const auto *from = reinterpret_cast<const uint32_t *>(picture->line[y]);
  for (int x = 0; x < picture->w; x++) put_rgba(from[x], out + 4 * x);
}

// --- palette pictures ---------------------------------------------------------------------

// Each pair of alpha and colour a palette picture uses, by alpha * 256 + colour; every
// transparent pixel is pair 0.
int pair_of(int alpha, int colour) { return (alpha << 8 | colour) & -(alpha != 0); }

uint32_t colour_of_pair(const RGB *palette, int pair) {
  const RGB &c = palette[pair & 255];
  if (pair == 0) return 0;
  return static_cast<uint32_t>(makeacol32(_rgb_scale_6[c.r], _rgb_scale_6[c.g], _rgb_scale_6[c.b], pair >> 8));
}

struct INDEXED_PAIRS {
  const PALETTE_PICTURE *picture;
  std::vector<uint8_t> index_of;  // by pair
};

// Every pair the picture uses, in order: the translucent ones first, so the file's table of
// alphas stays short.
std::vector<int> pairs_used(const PALETTE_PICTURE &picture) {
  std::vector<uint8_t> used(1 << 16);
  for (int y = 0; y < picture.colours->h; y++) {
    const uint8_t *colour = picture.colours->line[y], *alpha = picture.alphas->line[y];
    for (int x = 0; x < picture.colours->w; x++) used[pair_of(alpha[x], colour[x])] = 1;
  }
  std::vector<int> pairs;
  for (int pair = 0; pair < 1 << 16; pair++)
    if (used[pair]) pairs.push_back(pair);
  return pairs;
}

void pair_index_row(const void *source, int y, png_byte *out) {
  const auto &indexed = *static_cast<const INDEXED_PAIRS *>(source);
  const uint8_t *colour = indexed.picture->colours->line[y], *alpha = indexed.picture->alphas->line[y];
  for (int x = 0; x < indexed.picture->colours->w; x++) out[x] = indexed.index_of[pair_of(alpha[x], colour[x])];
}

void pair_rgba_row(const void *source, int y, png_byte *out) {
  const auto &picture = *static_cast<const PALETTE_PICTURE *>(source);
  const uint8_t *colour = picture.colours->line[y], *alpha = picture.alphas->line[y];
  for (int x = 0; x < picture.colours->w; x++)
    put_rgba(colour_of_pair(picture.palette, pair_of(alpha[x], colour[x])), out + 4 * x);
}

}  // namespace

void destroy_palette_picture(const PALETTE_PICTURE &picture) {
  destroy_bitmap(picture.colours);
  destroy_bitmap(picture.alphas);
}

std::string write_png_file(const char *path, BITMAP *picture) {
  INDEXED_PICTURE indexed;
  if (index_colours(picture, indexed))
    return write_rows(path, {picture->w, picture->h, indexed.colours, indexed_row, &indexed});
  return write_rows(path, {picture->w, picture->h, {}, bitmap_rgba_row, picture});
}

std::string write_png_file(const char *path, const PALETTE_PICTURE &picture) {
  int w = picture.colours->w, h = picture.colours->h;
  std::vector<int> pairs = pairs_used(picture);
  if (pairs.size() > 256) return write_rows(path, {w, h, {}, pair_rgba_row, &picture});
  INDEXED_PAIRS indexed = {&picture, std::vector<uint8_t>(1 << 16)};
  std::vector<uint32_t> colours;
  for (int pair : pairs) {
    indexed.index_of[pair] = static_cast<uint8_t>(colours.size());
    colours.push_back(colour_of_pair(picture.palette, pair));
  }
  return write_rows(path, {w, h, colours, pair_index_row, &indexed});
}
