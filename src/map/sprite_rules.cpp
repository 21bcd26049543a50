#include "map/sprite_rules.h"

bool sprite_code_refused(int code) {
  for (const SPRITE_CODES &refused : REFUSED_CODES)
    if (refused.holds(code)) return true;
  return false;
}

bool is_background_code(int code) { return BACKGROUND_CODES.holds(code); }

int background_slot_of_map(const MAP_DATA &map, bool (*is_picture)(int object)) {
  int chosen = -1;
  for (int slot = 1; slot <= LAST_SPRITE_SLOT; slot++) {
    int code = map.sprites[slot].code;
    if (is_background_code(code) && is_picture(background_object_of_code(code))) chosen = slot;
  }
  return chosen;
}

int background_object_of_map(const MAP_DATA &map, bool (*is_picture)(int object)) {
  int slot = background_slot_of_map(map, is_picture);
  return slot < 0 ? -1 : background_object_of_code(map.sprites[slot].code);
}

int weather_of_code(int code) {
  static const int weather_kinds[4] = {WEATHER_KIND_3, WEATHER_KIND_4, WEATHER_SNOW, WEATHER_RAIN};
  return WEATHER_CODES.holds(code) ? weather_kinds[code - WEATHER_CODES.first] : WEATHER_NONE;
}

int free_sprite_slot(const MAP_DATA &map) {
  for (int slot = 1; slot <= LAST_SPRITE_SLOT; slot++)
    if (map.sprites[slot].code == 0) return slot;
  return -1;
}

bool add_sprite(MAP_DATA &map, int code, int x, int y) {
  int slot = free_sprite_slot(map);
  if (slot < 0) return false;
  SPRITE_SLOT &sprite = map.sprites[slot];
  sprite.code = static_cast<int16_t>(code);
  sprite.x = x;
  sprite.y = y;
  return true;
}

SPRITE_CLICK apply_sprite_click(MAP_DATA &map, int code, int x, int y) {
  if (is_background_code(code)) {
    add_sprite(map, code, x, y);
    return CLICK_SET_BACKGROUND;
  }
  if (int weather = weather_of_code(code)) {
    if (map.weather != WEATHER_NONE) return CLICK_FOUND_WEATHER_SET;
    map.weather = static_cast<uint8_t>(weather);
  }
  if (code == 0) {
    map.sprites[0].x = x;
    map.sprites[0].y = y;
  } else {
    add_sprite(map, code, x, y);
  }
  return CLICK_KEEPS_PLACING;
}

// Whether p lies from `corner` to TILE_SIZE past it. In 64 bits: a loaded file can put a
// corner anywhere an int reaches.
static bool within_reach(int corner, int p) {
  const long long offset = static_cast<long long>(p) - corner;
  return offset >= 0 && offset <= TILE_SIZE;
}

void delete_sprites_at(MAP_DATA &map, int map_x, int map_y) {
  for (int slot = 1; slot <= LAST_SPRITE_SLOT; slot++) {
    SPRITE_SLOT &sprite = map.sprites[slot];
    if (within_reach(sprite.x, map_x) && within_reach(sprite.y, map_y)) {
      if (weather_of_code(sprite.code)) map.weather = WEATHER_NONE;
      sprite.code = 0;
    }
  }
}
