/*
 * Sorts sprite codes into background, weather and the rest, and edits a map's sprite slots by
 * those classes. Slot 0 is the player start, so the searches begin at slot 1, and a slot is free
 * when its code is 0. Clicks place through add_sprite, and delete_sprites_at frees slots for later
 * ones.
 */
#include "map/sprite_rules.h"

bool sprite_code_refused(int code) { return (code >= 8 && code <= 13) || code == 22 || code == 23; }

const int BACKGROUND_CODE_TO_OBJECT = 140;

bool is_background_code(int code) { return code >= FIRST_BACKGROUND_CODE && code <= FIRST_BACKGROUND_CODE + 9; }

int background_object_of_code(int code) { return code - BACKGROUND_CODE_TO_OBJECT; }

int background_code_of_object(int object) { return object + BACKGROUND_CODE_TO_OBJECT; }

int background_object_of_map(const MAP_DATA &map, bool (*is_picture)(int object)) {
  int chosen = -1;
  for (int slot = 1; slot <= LAST_SPRITE_SLOT; slot++) {
    int code = map.sprites[slot].code, object = background_object_of_code(code);
    // No early exit: a later slot replaces the choice, so slot order decides and not the order of
    // placing.
    if (is_background_code(code) && is_picture(object)) chosen = object;
  }
  return chosen;
}

int weather_of_code(int code) {
  static const int weather_kinds[4] = {3, 4, 1, 2};
  return code >= 188 && code <= 191 ? weather_kinds[code - 188] : 0;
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
    // Tested before anything is written, so a refused click leaves the map as it was. An accepted
    // one goes on to add_sprite below.
    if (map.weather != 0) return CLICK_FOUND_WEATHER_SET;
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
      // Must come before the code is cleared, or weather_of_code would give 0 and the weather
      // would stay on.
      if (weather_of_code(sprite.code)) map.weather = 0;
      sprite.code = 0;
    }
  }
}
