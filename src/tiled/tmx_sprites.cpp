#include "tiled/tmx_sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "map/sprite_rules.h"

namespace {

const int START_SLOT = 0;
const int LAST_FREE_SLOT = LAST_SPRITE_SLOT;  // as the editor places sprites: slot 255 only ever comes from a file
const double TILE_PIXELS = TILE_SIZE;         // a cell in the document's coordinates, which are doubles

bool slot_used(const MAP_DATA &map, int slot) { return slot == START_SLOT || map.sprites[slot].code != 0; }

// The tile of a slot's sprite: the player start is drawn with icon 0.
uint32_t sprite_gid(const MAP_DATA &map, int slot, const FIRST_GIDS &first, const TMX_SHEETS &sheets) {
  if (slot == START_SLOT) return first.of[TILESET_SPRITES];
  int code = map.sprites[slot].code;
  if (code > 0 && code < sheets.sprites) return first.of[TILESET_SPRITES] + code;
  return unseen_gid(first, code);
}

}  // namespace

std::vector<TILED_OBJECT> sprite_objects(const MAP_DATA &map, const FIRST_GIDS &first, const TMX_SHEETS &sheets) {
  std::vector<TILED_OBJECT> objects;
  for (int slot = 0; slot < SPRITE_SLOTS; slot++) {
    if (!slot_used(map, slot)) continue;
    TILED_OBJECT object;
    object.id = slot + 1;
    object.gid = sprite_gid(map, slot, first, sheets);
    // A tile object stands on its bottom-left corner.
    object.x = map.sprites[slot].x;
    object.y = map.sprites[slot].y + TILE_PIXELS;
    object.width = TILE_SIZE;
    object.height = TILE_SIZE;
    object.properties.push_back({"slot", "int", std::to_string(slot)});
    objects.push_back(object);
  }
  return objects;
}

// ---- reading ------------------------------------------------------------------------------

namespace {

// An object read as a sprite.
struct SPRITE {
  const TILED_OBJECT *object;
  bool start;       // the player start
  int code;         // the code its tile stands for, or the player start's property 'code'
  bool code_given;  // false for a player start without one: its code stays as the record has it
  int slot;         // the slot it names, -1 for none; then the slot it gets
};

const TILED_PROPERTY *property_of(const TILED_OBJECT &object, const char *name) {
  for (const TILED_PROPERTY &p : object.properties)
    if (p.name == name) return &p;
  return nullptr;
}

bool whole_number(const std::string &text, long long low, long long high, long long &value) {
  return parse_whole(text, value) && value >= low && value <= high;
}

// What the object's tile makes of it: the player start or a code.
[[nodiscard]] std::string read_tile(const TILED_OBJECT &object, const std::vector<TILESET_RANGE> &tilesets,
                                    SPRITE &sprite) {
  long long id = object.id;
  if (*object.gid & GID_FLAGS || object.rotation != 0)
    return format_reason("Sprite object %lld is flipped or rotated, which a sprite slot cannot hold.", id);
  const TILESET_RANGE *tileset = tileset_of(tilesets, *object.gid);
  if (!tileset)
    return format_reason("Sprite object %lld has the gid %u, which belongs to no tileset.", id, *object.gid);
  uint32_t tile = *object.gid - tileset->first;
  if (tileset->kind != TILESET_SPRITES && tileset->kind != TILESET_UNSEEN)
    return format_reason("Sprite object %lld shows a tile of tileset '%.100s', which is no sprite.", id,
                         tileset->name.c_str());
  sprite.start = tileset->kind == TILESET_SPRITES && tile == 0;
  if (sprite.start) return "";
  if (tile > (tileset->kind == TILESET_UNSEEN ? 65535u : 32767u))
    return format_reason("Sprite object %lld stands for %u, more than a sprite code can hold.", id, tile);
  sprite.code = static_cast<int16_t>(static_cast<uint16_t>(tile));
  sprite.code_given = true;
  if (sprite.code == 0) return format_reason("Sprite object %lld stands for code 0, which marks an empty slot.", id);
  return "";
}

// The properties slot and code, checked against the tile.
[[nodiscard]] std::string read_slot_and_code(const TILED_OBJECT &object, SPRITE &sprite) {
  long long id = object.id, value;
  sprite.slot = -1;
  if (const TILED_PROPERTY *slot = property_of(object, "slot")) {
    if (!whole_number(slot->value, 0, SPRITE_SLOTS - 1, value))
      return format_reason("Sprite object %lld has a property 'slot' that is no whole number from 0 to 255.", id);
    sprite.slot = static_cast<int>(value);
  }
  if (sprite.start && sprite.slot > START_SLOT)
    return format_reason("Sprite object %lld shows the player start, but its property 'slot' says %d.", id,
                         sprite.slot);
  if (!sprite.start && sprite.slot == START_SLOT)
    return format_reason("Sprite object %lld is in slot 0, the player start's, but shows sprite %d.", id, sprite.code);
  if (sprite.start) sprite.slot = START_SLOT;
  const TILED_PROPERTY *code = property_of(object, "code");
  if (!code) return "";
  if (!whole_number(code->value, INT16_MIN, INT16_MAX, value))
    return format_reason("Sprite object %lld has a property 'code' that is no whole number from -32768 to 32767.", id);
  if (sprite.start) {  // the player start's code shows nowhere else
    sprite.code = static_cast<int>(value);
    sprite.code_given = true;
  } else if (value != sprite.code) {
    return format_reason("Sprite object %lld shows sprite %d, but its property 'code' says %lld; change one of them.",
                         id, sprite.code, value);
  }
  return "";
}

void note_what_is_left_out(const TILED_OBJECT &object, std::vector<std::string> &notes) {
  long long id = object.id;
  if ((object.width && *object.width != TILE_PIXELS) || (object.height && *object.height != TILE_PIXELS))
    notes.push_back(format_reason("Sprite object %lld is %g x %g pixels; its size is left out, a sprite is 16 x 16.",
                                  id, object.width.value_or(TILE_SIZE), object.height.value_or(TILE_SIZE)));
  if (!object.name.empty())
    notes.push_back(format_reason("Sprite object %lld: its name '%.100s' is left out.", id, object.name.c_str()));
  if (!object.type.empty())
    notes.push_back(format_reason("Sprite object %lld: its type '%.100s' is left out.", id, object.type.c_str()));
  if (!object.visible)
    notes.push_back(format_reason("Sprite object %lld is hidden; it is kept as a shown sprite.", id));
  for (const TILED_PROPERTY &p : object.properties)
    if (p.name != "slot" && p.name != "code")
      notes.push_back(format_reason("Sprite object %lld: its property '%.100s' is left out.", id, p.name.c_str()));
}

// Every slot named by an object, the lowest id first; then the free slots for the others.
[[nodiscard]] std::string claim_slots(std::vector<SPRITE> &sprites) {
  const SPRITE *holder[SPRITE_SLOTS] = {};
  for (SPRITE &sprite : sprites) {
    if (sprite.slot < 0) continue;
    if (!holder[sprite.slot]) {
      holder[sprite.slot] = &sprite;
    } else if (sprite.start) {
      return format_reason("Sprite objects %lld and %lld both show the player start; a map has one.",
                           holder[START_SLOT]->object->id, sprite.object->id);
    } else {
      sprite.slot = -1;  // a copy: it goes to a free slot
    }
  }
  if (!holder[START_SLOT])
    return "The player start was removed; a map needs one, tile 0 of tileset 'sprites' in layer 'sprites'.";
  int free_slot = START_SLOT + 1;
  for (SPRITE &sprite : sprites) {
    if (sprite.slot >= 0) continue;
    while (free_slot <= LAST_FREE_SLOT && holder[free_slot]) free_slot++;
    if (free_slot > LAST_FREE_SLOT)
      return format_reason("No sprite slot is free for sprite object %lld: a map holds 254 sprites.",
                           sprite.object->id);
    sprite.slot = free_slot;
    holder[free_slot] = &sprite;
  }
  return "";
}

// Tiled writes a position with six significant digits. One that reads the same at that
// precision as the exact position kept in the record was not moved: the exact one stands.
bool same_at_tiled_precision(double position, double exact) {
  char a[32], b[32];
  snprintf(a, sizeof a, "%.6g", position);
  snprintf(b, sizeof b, "%.6g", exact);
  return strcmp(a, b) == 0;
}

// A map pixel position of a sprite's corner from an object's coordinate, which lies
// `offset` past the corner; false when it lies beyond what a sprite slot stores.
bool sprite_position(double value, double offset, int32_t kept, int32_t &position) {
  if (!std::isfinite(value) || !std::isfinite(offset)) return false;
  if (same_at_tiled_precision(value, kept + offset)) {
    position = kept;
    return true;
  }
  double corner = std::nearbyint(value - offset);
  if (corner < INT32_MIN || corner > INT32_MAX) return false;
  position = static_cast<int32_t>(corner);
  return true;
}

// The weather sprites of a record: slot and code of each, in slot order.
std::vector<std::pair<int, int>> weather_sprites(const MAP_DATA &map) {
  std::vector<std::pair<int, int>> found;
  for (int slot = START_SLOT + 1; slot < SPRITE_SLOTS; slot++)
    if (weather_of_code(map.sprites[slot].code)) found.emplace_back(slot, map.sprites[slot].code);
  return found;
}

// The weather follows the weather sprites where Tiled changed them; as exported, the record's
// weather stands, whatever it is.
[[nodiscard]] std::string follow_weather_sprites(const std::vector<SPRITE> &sprites,
                                                 const std::vector<std::pair<int, int>> &exported, MAP_DATA &map) {
  std::vector<std::pair<int, int>> now = weather_sprites(map);
  if (now == exported) return "";
  const SPRITE *first = nullptr;
  for (const SPRITE &sprite : sprites) {
    if (sprite.start || !weather_of_code(sprite.code)) continue;
    if (first)
      return format_reason("Sprite objects %lld and %lld both set the weather; a map has one weather sprite.",
                           first->object->id, sprite.object->id);
    first = &sprite;
  }
  map.weather = static_cast<uint8_t>(first ? weather_of_code(first->code) : 0);
  return "";
}

}  // namespace

std::string read_sprite_objects(const std::vector<TILED_OBJECT> &objects, const std::vector<TILESET_RANGE> &tilesets,
                                MAP_DATA &map, std::vector<std::string> &notes) {
  std::vector<SPRITE> sprites;
  for (const TILED_OBJECT &object : objects) {
    if (!object.gid) {
      notes.push_back(
          format_reason("Object %lld in layer 'sprites' has no tile, so it is no sprite; it is left out.", object.id));
      continue;
    }
    SPRITE sprite = {&object, false, 0, false, -1};
    std::string reason = read_tile(object, tilesets, sprite);
    if (reason.empty()) reason = read_slot_and_code(object, sprite);
    if (!reason.empty()) return reason;
    note_what_is_left_out(object, notes);
    sprites.push_back(sprite);
  }
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SPRITE &a, const SPRITE &b) { return a.object->id < b.object->id; });
  std::string reason = claim_slots(sprites);
  if (!reason.empty()) return reason;
  const std::vector<std::pair<int, int>> exported = weather_sprites(map);
  for (int slot = START_SLOT + 1; slot < SPRITE_SLOTS; slot++) map.sprites[slot].code = 0;
  for (const SPRITE &sprite : sprites) {
    SPRITE_SLOT &slot = map.sprites[sprite.slot];
    if (sprite.code_given) slot.code = static_cast<int16_t>(sprite.code);
    // Where Tiled draws the tile's corner: the object's anchor by its tileset's alignment,
    // moved by the tileset's offset.
    const TILED_OBJECT &object = *sprite.object;
    const TILESET_RANGE &tileset = *tileset_of(tilesets, *object.gid);
    double from_x = tileset.anchor_x * object.width.value_or(TILE_PIXELS) - tileset.offset_x;
    double from_y = tileset.anchor_y * object.height.value_or(TILE_PIXELS) - tileset.offset_y;
    if (!sprite_position(object.x, from_x, slot.x, slot.x) || !sprite_position(object.y, from_y, slot.y, slot.y))
      return format_reason("Sprite object %lld lies where no sprite slot can be.", sprite.object->id);
  }
  return follow_weather_sprites(sprites, exported, map);
}
