#include "picture/png_pictures.h"

#include <cstdint>

#include "art/artwork.h"
#include "art/strips.h"
#include "map/map_data.h"
#include "screen/renderer.h"
#include "screen/video_mode.h"
#include "screen/view.h"

namespace {

const uint32_t TRANSPARENT = 0;  // alpha 0, and black, as other programs write it
const int OPAQUE = 255;
// A mark with nothing under it: the view's half blend, as Tiled rounds the overlays' half
// opacity, so that both draw such a mark alike.
const int HALF = 127;

// The artwork palette as 32-bit colours, every one opaque.
struct COLOURS {
  uint32_t of[256];
};
COLOURS palette_colours() {
  COLOURS colours;
  const RGB *palette = art_palette();
  for (int i = 0; i < 256; i++)
    colours.of[i] = static_cast<uint32_t>(
        makeacol32(_rgb_scale_6[palette[i].r], _rgb_scale_6[palette[i].g], _rgb_scale_6[palette[i].b], 255));
  return colours;
}

// The w x h area at the corner of an 8-bit bitmap, in 32 bits.
BITMAP *rgba_picture(BITMAP *indexed, int w, int h, bool colour0_transparent) {
  COLOURS colours = palette_colours();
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

// One overlay's marks over the picture, blended as the view blends them over what is drawn;
// over a pixel nothing draws, a mark is half transparent.
void blend_marks(unsigned overlay, const PARALLAX_PLACE &background, const PALETTE_PICTURE &picture) {
  // Alone, without the background layer, the overlay is drawn opaque: the marks' ink, and 0
  // wherever a mark has none.
  compose_over(0, overlay, background);
  for (int y = 0; y < screen_h; y++) {
    const uint8_t *ink = back_buffer->line[y];
    uint8_t *colour = picture.colours->line[y], *alpha = picture.alphas->line[y];
    for (int x = 0; x < screen_w; x++) {
      if (ink[x] == 0) continue;
      // Over a mark already half transparent the colours blend and the alpha stays.
      colour[x] = alpha[x] == 0 ? ink[x] : trans_table.data[ink[x]][colour[x]];
      if (alpha[x] == 0) alpha[x] = HALF;
    }
  }
}

}  // namespace

PALETTE_PICTURE scene_picture(unsigned layers) {
  bool picture_shown = layers & SCENE_PICTURE;
  PARALLAX_PLACE background = {picture_shown ? tiled_background() : current_background, 0, 0};
  // Marks blended over the background layer are drawn apart: over what no layer draws they
  // are half transparent, which no 8-bit scene holds.
  unsigned blended = layers & SCENE_BACK ? layers & (SCENE_INFO | SCENE_PROPS) : 0;
  PALETTE_PICTURE picture = {create_bitmap(screen_w, screen_h), create_bitmap(screen_w, screen_h), art_palette()};
  compose_over(0, layers & ~blended, background);
  blit(back_buffer, picture.colours, 0, 0, 0, 0, screen_w, screen_h);
  if (picture_shown) {
    clear_to_color(picture.alphas, OPAQUE);  // the picture covers every pixel
  } else {
    // Composed again over another colour: a pixel that comes out the same both times was
    // drawn by a layer.
    compose_over(1, layers & ~blended, background);
    for (int y = 0; y < screen_h; y++) {
      const uint8_t *over_0 = picture.colours->line[y], *over_1 = back_buffer->line[y];
      uint8_t *alpha = picture.alphas->line[y];
      for (int x = 0; x < screen_w; x++) alpha[x] = static_cast<uint8_t>(-(over_0[x] == over_1[x]));
    }
  }
  for (unsigned overlay : {SCENE_INFO, SCENE_PROPS})
    if (blended & overlay) blend_marks(overlay, background, picture);
  if (picture_shown) destroy_bitmap(background.picture);
  return picture;
}

PALETTE_PICTURE whole_map_picture(unsigned layers) {
  screen_w = TILE_SIZE * map_data.columns;
  screen_h = TILE_SIZE * map_data.rows;
  view_x = view_y = 0;
  if (back_buffer) destroy_bitmap(back_buffer);
  back_buffer = create_bitmap(screen_w, screen_h);
  place_weather_and_alert_colours(screen_w, screen_h);
  return scene_picture(layers);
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
