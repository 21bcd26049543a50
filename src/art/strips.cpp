/*
 * Lays the rows of each sheet end to end in a strip one cell high, so a cell is found by its
 * number alone, and derives the translucency table and the first background from the artwork. The
 * artwork must be loaded before any of this runs.
 */
#include "art/strips.h"

#include "art/artwork.h"
#include "art/layout.h"
#include "map/map_data.h"
#include "map/sprite_rules.h"

BITMAP *tile_strip;
BITMAP *info_strip;
BITMAP *props_strip;
COLOR_MAP trans_table;
BITMAP *current_background;
unsigned strips_built;

void build_strips() {
  BITMAP *sheet = art_bitmap(ART_TILES);
  int sheet_rows = sheet->h / TILE_SIZE;  // a partial last row is ignored
  if (tile_strip) destroy_bitmap(tile_strip);
  if (info_strip) destroy_bitmap(info_strip);
  if (props_strip) destroy_bitmap(props_strip);
  // Tells holders of copies made from the old strips, such as the reduced looks, that theirs are
  // out of date.
  strips_built++;
  tile_strip = create_bitmap(sheet_rows * SHEET_W, TILE_SIZE);
  info_strip = create_bitmap(SHEET_ROWS * SHEET_W, TILE_SIZE);
  props_strip = create_bitmap(SHEET_ROWS * SHEET_W, TILE_SIZE);
  // Row r starts at SHEET_W * r, so column c of that row becomes cell SHEET_COLUMNS * r + c.
  for (int r = 0; r < sheet_rows; r++) blit(sheet, tile_strip, 0, TILE_SIZE * r, SHEET_W * r, 0, SHEET_W, TILE_SIZE);
  for (int r = 0; r < SHEET_ROWS; r++) {
    blit(art_bitmap(ART_INFO_MARKS), info_strip, 0, TILE_SIZE * r, SHEET_W * r, 0, SHEET_W, TILE_SIZE);
    blit(art_bitmap(ART_PROPS_MARKS), props_strip, 0, TILE_SIZE * r, SHEET_W * r, 0, SHEET_W, TILE_SIZE);
  }
}

// The picture at start is the one the first background code chooses.
static_assert(background_object_of_code(BACKGROUND_CODES.first) == ART_FIRST_BACKGROUND);

void reset_pictures_in_use() {
  color_map = &trans_table;
  current_background = art_bitmap(ART_FIRST_BACKGROUND);
}

void prepare_artwork_derivatives() {
  create_trans_table(&trans_table, art_palette(), 128, 128, 128, nullptr);
  build_strips();
  reset_pictures_in_use();
}

bool is_picture_object(int object) { return art_bitmap_or_null(object) != nullptr; }

BITMAP *background_of_map(const MAP_DATA &map, BITMAP *before) {
  // A negative object means that no picture was chosen.
  int object = background_object_of_map(map, is_picture_object);
  return object >= 0 ? art_bitmap(object) : before;
}
