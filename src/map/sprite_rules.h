// What the sprite codes mean to the map: codes never placed, the background and weather
// codes, the background a map's sprites choose, the free slots, what a placing click does,
// and deleting the sprites at a point.
#pragma once
#include "map/map_data.h"

// A run of sprite codes, both ends included.
struct SPRITE_CODES {
  int first, last;
  constexpr bool holds(int code) const { return code >= first && code <= last; }
};

// Codes that can be picked but are never placed.
constexpr SPRITE_CODES REFUSED_CODES[] = {{8, 13}, {22, 23}};
// Codes that choose the background: artwork object code - 140. The first is also the
// picture the editor starts with.
constexpr SPRITE_CODES BACKGROUND_CODES = {160, 169};
// Codes that set the weather.
constexpr SPRITE_CODES WEATHER_CODES = {188, 191};

bool sprite_code_refused(int code);

bool is_background_code(int code);
constexpr int background_object_of_code(int code) { return code - 140; }
constexpr int background_code_of_object(int object) { return object + 140; }

// The background object the sprites of `map` choose: that of the last background sprite
// among slots 1..254 whose object `is_picture` says is a picture (one that is not, as the
// font of code 166, chooses nothing). -1 when no slot chooses one.
int background_object_of_map(const MAP_DATA &map, bool (*is_picture)(int object));
// The slot of that sprite, or -1.
int background_slot_of_map(const MAP_DATA &map, bool (*is_picture)(int object));

// Weather kind a weather sprite sets (188..191 give 3, 4, 1, 2), WEATHER_NONE for other codes.
int weather_of_code(int code);

// First slot among 1..254 whose code is 0, or -1 when all are taken.
int free_sprite_slot(const MAP_DATA &map);

// Puts the sprite into the first free slot; false when there was none.
bool add_sprite(MAP_DATA &map, int code, int x, int y);

enum SPRITE_CLICK {
  CLICK_KEEPS_PLACING,      // sprite added (or no free slot), or the player start moved
  CLICK_SET_BACKGROUND,     // sprite added; the caller switches the background and ends
  CLICK_FOUND_WEATHER_SET,  // weather sprite refused, nothing changed; the tool ends
};

// What a click with `code` at map position (x, y) does to the map, in the order the code
// classes are tested. The background bitmap is left to the caller.
SPRITE_CLICK apply_sprite_click(MAP_DATA &map, int code, int x, int y);

// Empties every slot among 1..254 whose 17 x 17 square from its corner holds map pixel
// (map_x, map_y); a weather sprite taken away takes the weather with it.
void delete_sprites_at(MAP_DATA &map, int map_x, int map_y);
