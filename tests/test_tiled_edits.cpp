// What a Tiled user does to an exported map, made on its JSON form: sprites swapped, copied,
// added, flipped, deleted; layers added, grouped and offset; tilesets moved to files of
// their own or saved without their pictures. Each comes back as the record can hold it,
// is left out with a note, or is refused with its reason and the map left alone.
#include <gtest/gtest.h>
#include <zstd.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "map/map_data.h"
#include "tiled/tiled_document.h"
#include "tiled/tmx_encoding.h"
#include "tiled/tmx_map.h"

using nlohmann::json;

namespace {

const TMX_SHEETS SHEETS = {512, 192, 192, 192};  // what the built artwork holds

// A 20 x 15 map: a few cells, the player start, sprites in slots 1 to 3 (one with a code that
// has no icon) and in slot 255, which only a file fills.
std::unique_ptr<MAP_DATA> small_map() {
  auto map = std::make_unique<MAP_DATA>();
  // Every byte is zeroed, padding included, because same_record compares whole records with
  // memcmp.
  memset(map.get(), 0, sizeof(MAP_DATA));
  map->columns = 20;
  map->rows = 15;
  // Each layer gets a value of its own, so a layer that is lost or read into another's place shows
  // in the comparison.
  map->background[3][4] = 77;
  map->foreground[5][6] = 12;
  map->info[1][1] = 9;
  map->props[2][2] = 3;
  // No layer or sprite shows this byte; it comes back only if the import also restores the rest of
  // the record.
  map->reserved_4[7] = 0xAB;
  // Code 300 lies beyond the 192 sprite tiles, so it has to be shown from the tileset 'unseen'.
  // The player start's -5 lets a test see whether its code survives an edit.
  const struct {
    int slot, code, x, y;
  } sprites[] = {{0, -5, 32, 48}, {1, 5, 64, 64}, {2, 7, 80, 96}, {3, 300, 112, 0}, {255, 9, 16, 16}};
  for (const auto &s : sprites) map->sprites[s.slot] = {static_cast<int16_t>(s.code), {0, 0}, s.x, s.y};
  return map;
}

// Each call gives a fresh document, so an edit in one case cannot reach the next. The 160 is the
// background code that the note for an added background sprite later quotes.
json exported(const MAP_DATA &map) { return json::parse(map_to_tmx(map, SHEETS, 160, TILED_JSON)); }

// An empty reason means that the map was imported; the notes then name what was left out on the
// way.
struct IMPORT {
  std::string reason;
  std::vector<std::string> notes;
};

// Imports the document into `map`, reading tileset files from `files` by name (each name
// a file of its own), and counting the reads of each name in `reads`.
IMPORT import_map_text(const std::string &text, TILED_FORMAT format, MAP_DATA &map,
                       const std::map<std::string, std::string> &files = {},
                       std::map<std::string, int> *reads = nullptr) {
  TILED_READING reading;
  reading.format = format;
  reading.files.identify = [](const std::string &name) { return name; };
  // A failed read gives its reason as the return value, and the import puts the file's name before
  // it, as in "Tileset file 'tiles.tsj': The file could not be opened." The count goes up before
  // the lookup, so failed reads are counted too.
  reading.files.read = [&files, reads](const std::string &name, std::string &text) -> std::string {
    if (reads) (*reads)[name]++;
    auto found = files.find(name);
    if (found == files.end()) return "The file could not be opened.";
    text = found->second;
    return "";
  };
  IMPORT result;
  result.reason = tmx_to_map(text.data(), text.size(), map, reading);
  // The import adds its notes to `reading`, so they can be taken only after the call.
  result.notes = reading.notes;
  return result;
}

IMPORT import_json(const json &doc, MAP_DATA &map, const std::map<std::string, std::string> &files = {},
                   std::map<std::string, int> *reads = nullptr) {
  return import_map_text(doc.dump(), TILED_JSON, map, files, reads);
}

// Looks only at the top level, not inside groups. The result refers into the document and lets a
// test edit it in place, but it must not be used after the list of layers has changed. A wrong
// name throws, so that a test cannot go on with the wrong layer.
json &layer_named(json &doc, const std::string &name) {
  for (json &layer : doc["layers"])
    if (layer["name"] == name) return layer;
  throw std::runtime_error("no layer " + name);
}
// The exported objects stand in slot order with the player start first; the edits that erase by
// position rely on that.
json &objects(json &doc) { return layer_named(doc, "sprites")["objects"]; }
json &object_with_id(json &doc, long long id) {
  for (json &o : objects(doc))
    if (o["id"] == id) return o;
  throw std::runtime_error("no object " + std::to_string(id));
}
// The exported object of a slot: its id is the slot + 1.
json &object_of_slot(json &doc, int slot) { return object_with_id(doc, slot + 1); }

// A gid in the map is the tileset's first gid plus the tile's number within that tileset, so the
// helpers below only have to add a code.
uint32_t first_gid(const json &doc, const std::string &tileset) {
  for (const json &t : doc["tilesets"])
    if (t["name"] == tileset) return t["firstgid"];
  throw std::runtime_error("no tileset " + tileset);
}
uint32_t sprite_gid(const json &doc, int code) { return first_gid(doc, "sprites") + static_cast<uint32_t>(code); }
// The code wraps to 16 bits, so that negative codes have a tile too: -7 becomes tile 65529.
uint32_t unseen_gid(const json &doc, int code) { return first_gid(doc, "unseen") + static_cast<uint16_t>(code); }

// A new tile object as Insert Tile makes one: a tile, a place, no properties.
json inserted_object(long long id, uint32_t gid, double x, double y) {
  // The y given here is the bottom edge: with the exported alignment an object at y 64, 16 high,
  // becomes a sprite at y 48, and y 16 means the top row.
  return {{"id", id},     {"gid", gid}, {"x", x},        {"y", y},     {"width", 16},
          {"height", 16}, {"name", ""}, {"rotation", 0}, {"type", ""}, {"visible", true}};
}

bool same_record(const MAP_DATA &a, const MAP_DATA &b) { return memcmp(&a, &b, sizeof a) == 0; }

// A part of the text is enough, so tests that use this also check the number of notes to catch any
// that are unexpected.
bool has_note(const IMPORT &result, const std::string &part) {
  for (const std::string &note : result.notes)
    if (note.find(part) != std::string::npos) return true;
  return false;
}

TEST(TiledEdits, AnUntouchedJsonMapComesBackWithoutANote) {
  auto map = small_map();
  auto back = std::make_unique<MAP_DATA>();
  IMPORT result = import_json(exported(*map), *back);
  ASSERT_EQ(result.reason, "");
  // The streamed notes[0] is evaluated only when the check fails, and then there is at least one
  // note.
  EXPECT_TRUE(result.notes.empty()) << result.notes[0];
  EXPECT_TRUE(same_record(*map, *back));
  json doc = exported(*map);
  for (const json &o : objects(doc)) {
    // Were the code exported as a property as well, swapping the tile in Tiled would leave the two
    // in disagreement, and the import refuses that.
    ASSERT_EQ(o["properties"].size(), 1u) << "only the slot, no code beside the tile";
    EXPECT_EQ(o["properties"][0]["name"], "slot");
  }
  EXPECT_EQ(object_of_slot(doc, 3)["gid"], unseen_gid(doc, 300)) << "a code with no icon shows its unseen tile";
}

// Sprite edits that the record holds: the slot each object ends in and its code.
struct SPRITE_EDIT {
  const char *what;
  std::function<void(json &)> edit;
  std::vector<std::pair<int, int>> slots_and_codes;  // what the slots then hold
};

// Each edit starts from a new export of small_map, where slots 0 to 3 and 255 are taken. The first
// free slot is therefore 4, and the next is 5.
const SPRITE_EDIT SPRITE_EDITS[] = {
    {"a swapped tile gives its sprite",
     [](json &doc) {
       // One swap is to a tile with an icon and one to a code that only the tileset 'unseen' can
       // show, a negative one at that.
       object_of_slot(doc, 1)["gid"] = sprite_gid(doc, 33);
       object_of_slot(doc, 2)["gid"] = unseen_gid(doc, -7);
     },
     {{1, 33}, {2, -7}, {3, 300}}},
    {"a property 'code' that agrees with the tile is taken",
     [](json &doc) {
       object_of_slot(doc, 1)["properties"].push_back({{"name", "code"}, {"type", "int"}, {"value", 5}});
     },
     {{1, 5}}},
    {"the player start's property 'code' is its code",
     [](json &doc) {
       // The player start is known by its tile and slot, so a 'code' of its own need not match a
       // sprite picture: 44 replaces the -5.
       object_of_slot(doc, 0)["properties"].push_back({{"name", "code"}, {"type", "int"}, {"value", 44}});
     },
     {{0, 44}}},
    {"an inserted tile lands in the first free slot",
     [](json &doc) { objects(doc).push_back(inserted_object(400, sprite_gid(doc, 20), 48, 64)); },
     {{4, 20}, {5, 0}}},
    {"free slots are handed out after every named one, in id order",
     [](json &doc) {
       // The objects go in against the order of their ids, and the one that names slot 4 comes
       // last. Filling slots while reading would give slot 4 to object 401; instead 300 keeps 4,
       // then 400 gets 5 and 401 gets 6.
       objects(doc).push_back(inserted_object(401, sprite_gid(doc, 21), 0, 16));
       objects(doc).push_back(inserted_object(400, sprite_gid(doc, 20), 0, 16));
       json named = inserted_object(300, sprite_gid(doc, 22), 0, 16);
       named["properties"] = json::array({{{"name", "slot"}, {"type", "int"}, {"value", 4}}});
       objects(doc).push_back(named);
     },
     {{4, 22}, {5, 20}, {6, 21}}},
    {"a copy with the same slot goes to a free slot, the lower id keeps it",
     [](json &doc) {
       // A copy by value, since inserting into the array moves its elements and a reference would
       // no longer hold. The original has id 3, below 500, so it keeps slot 2 although the copy is
       // read first. Sprite 40 tells the two apart.
       json copy = object_of_slot(doc, 2);
       copy["id"] = 500;
       copy["gid"] = sprite_gid(doc, 40);
       objects(doc).insert(objects(doc).begin(), copy);  // first in the file, last by id
     },
     {{2, 7}, {4, 40}}},
    {"a sprite deleted empties its slot",
     [](json &doc) { objects(doc).erase(objects(doc).begin() + 2); },  // slot 2: after the start and slot 1
     {{1, 5}, {2, 0}, {3, 300}}},
    {"a new player start tile stands in for a deleted one",
     [](json &doc) {
       // The new tile has neither slot nor code. It must still become slot 0 with the old code -5,
       // and must not be placed in slot 4 like an ordinary sprite.
       objects(doc).erase(objects(doc).begin());
       objects(doc).push_back(inserted_object(600, sprite_gid(doc, 0), 160, 176));
     },
     {{0, -5}, {4, 0}}},
};

TEST(TiledEdits, SpriteEditsComeBackAsTheTilesSay) {
  for (const SPRITE_EDIT &edit : SPRITE_EDITS) {
    auto map = small_map();
    json doc = exported(*map);
    edit.edit(doc);
    auto back = std::make_unique<MAP_DATA>();
    IMPORT result = import_json(doc, *back);
    // A refusal would leave `back` as it was, so the slots mean something only after this check.
    ASSERT_EQ(result.reason, "") << edit.what;
    for (const auto &slot_and_code : edit.slots_and_codes)
      EXPECT_EQ(back->sprites[slot_and_code.first].code, slot_and_code.second)
          << edit.what << ", slot " << slot_and_code.first;
    // Only a file fills slot 255, so no edit of the other sprites may move, empty or reuse it.
    EXPECT_EQ(back->sprites[255].code, 9) << edit.what;
  }
}

TEST(TiledEdits, ANewSpriteTakesItsPlaceAndAMovedStartItsNewOne) {
  auto map = small_map();
  json doc = exported(*map);
  objects(doc).push_back(inserted_object(400, sprite_gid(doc, 20), 48, 64));
  // The start is moved by its object's bottom-left corner: y 128 less the height of 16 gives 112
  // in the record.
  object_of_slot(doc, 0)["x"] = 96;
  object_of_slot(doc, 0)["y"] = 128;
  auto back = std::make_unique<MAP_DATA>();
  ASSERT_EQ(import_json(doc, *back).reason, "");
  EXPECT_EQ(back->sprites[4].x, 48);
  EXPECT_EQ(back->sprites[4].y, 48) << "a tile object stands on its bottom-left corner";
  EXPECT_EQ(back->sprites[0].x, 96);
  EXPECT_EQ(back->sprites[0].y, 112);
  EXPECT_EQ(back->sprites[0].code, -5) << "the player start's code stays";
}

struct SPRITE_REFUSAL {
  const char *what;
  std::function<void(json &)> edit;
  const char *reason;  // a part of it
};

// The messages name object ids, which are one more than the slots: slot 1 is sprite object 2. The
// top bit of a gid is Tiled's flag for a horizontal flip, so 0x80000000 together with the gid of
// sprite 5 is that same sprite mirrored.
const SPRITE_REFUSAL SPRITE_REFUSALS[] = {
    {"flipped", [](json &doc) { object_of_slot(doc, 1)["gid"] = 0x80000000u | sprite_gid(doc, 5); },
     "Sprite object 2 is flipped or rotated"},
    {"rotated", [](json &doc) { object_of_slot(doc, 2)["rotation"] = 90; }, "Sprite object 3 is flipped or rotated"},
    {"player start removed", [](json &doc) { objects(doc).erase(objects(doc).begin()); }, "player start was removed"},
    {"player start copied",
     [](json &doc) {
       // A copy of an ordinary sprite moves to a free slot, but the player start has only slot 0.
       // With two of them, neither can be chosen over the other.
       json copy = object_of_slot(doc, 0);
       copy["id"] = 700;
       objects(doc).push_back(copy);
     },
     "Sprite objects 1 and 700 both show the player start"},
    {"a typed code that disagrees with the tile",
     [](json &doc) {
       // The tile shows 5, the code of slot 1. Nothing tells whether the tile or the typed 6 is
       // meant, so the import takes neither.
       object_of_slot(doc, 1)["properties"].push_back({{"name", "code"}, {"type", "int"}, {"value", 6}});
     },
     "Sprite object 2 shows sprite 5, but its property 'code' says 6"},
    {"a sprite in the player start's slot", [](json &doc) { object_of_slot(doc, 1)["properties"][0]["value"] = 0; },
     "is in slot 0, the player start's"},
    {"the player start in another slot", [](json &doc) { object_of_slot(doc, 0)["properties"][0]["value"] = 9; },
     "shows the player start, but its property 'slot' says 9"},
    {"a tile that is no sprite", [](json &doc) { object_of_slot(doc, 1)["gid"] = first_gid(doc, "tiles") + 3; },
     "Sprite object 2 shows a tile of tileset 'tiles', which is no sprite"},
    {"the empty code", [](json &doc) { object_of_slot(doc, 1)["gid"] = unseen_gid(doc, 0); }, "code 0"},
    {"a gid of no tileset", [](json &doc) { object_of_slot(doc, 1)["gid"] = 999999; }, "belongs to no tileset"},
    {"no free slot left",
     [](json &doc) {
       // Slots 4 to 254 are free, 251 in all. The objects 1000 to 1250 fill them, and the 252nd,
       // with id 1251, is the one named.
       for (int i = 0; i < 252; i++) objects(doc).push_back(inserted_object(1000 + i, sprite_gid(doc, 1), 0, 16));
     },
     "No sprite slot is free for sprite object 1251"},
    {"a place beyond a slot's reach", [](json &doc) { object_of_slot(doc, 1)["x"] = 1e12; }, "lies where no sprite"},
};

TEST(TiledEdits, SpriteEditsTheRecordCannotHoldAreRefusedAndTheMapKept) {
  for (const SPRITE_REFUSAL &refusal : SPRITE_REFUSALS) {
    auto map = small_map();
    json doc = exported(*map);
    refusal.edit(doc);
    auto target = small_map();
    // Makes the target differ from the document's map, so that even a partly written import would
    // show: the document has 0 in this cell.
    target->foreground[0][0] = 99;
    auto before = std::make_unique<MAP_DATA>(*target);
    IMPORT result = import_json(doc, *target);
    // Only a part of the reason is looked for; the whole text is streamed to show what came
    // instead.
    EXPECT_NE(result.reason.find(refusal.reason), std::string::npos) << refusal.what << ": " << result.reason;
    EXPECT_TRUE(same_record(*target, *before)) << refusal.what;
  }
}

// The small map with rain: a rain sprite (code 190, weather 1) in slot 4, object 5.
std::unique_ptr<MAP_DATA> rainy_map() {
  auto map = small_map();
  // Slot 4 is the fifth object of the export, after the start and slots 1 to 3, which is why the
  // deletion below erases position 4.
  map->sprites[4] = {190, {0, 0}, 128, 32};
  map->weather = 1;
  return map;
}
json rainy() { return exported(*rainy_map()); }
json dry() { return exported(*small_map()); }

// The note is compared as a whole text, and with none given the import must make no note on the
// weather or background.
struct WEATHER_EDIT {
  const char *what;
  std::function<json()> edit;
  int weather;
  const char *note;  // "" for none
};

// When the sprites and the map property disagree after an edit, the sprites win and a note names
// both values. When nothing that bears on the weather was edited, the exported value stands.
const WEATHER_EDIT WEATHER_EDITS[] = {
    {"rain deleted",
     [] {
       json doc = rainy();
       objects(doc).erase(objects(doc).begin() + 4);
       return doc;
     },
     0, "The map property 'weather' says 1, the sprites 0; 0 is taken."},
    {"snow added to a dry map",
     [] {
       json doc = dry();
       objects(doc).push_back(inserted_object(40, sprite_gid(doc, 188), 0, 16));
       return doc;
     },
     3, "The map property 'weather' says 0, the sprites 3; 3 is taken."},
    {"rain retiled",
     [] {
       json doc = rainy();
       object_of_slot(doc, 4)["gid"] = sprite_gid(doc, 191);
       return doc;
     },
     2, "The map property 'weather' says 1, the sprites 2; 2 is taken."},
    {"rain moved",
     [] {
       json doc = rainy();
       // Moving a weather sprite changes neither its code nor the weather, so there is nothing to
       // note.
       object_of_slot(doc, 4)["x"] = 0;
       return doc;
     },
     1, ""},
    {"a weather the sprites do not give, as exported",
     [] {
       auto map = rainy_map();
       // Weather 7 disagrees with the rain sprite from the start. Nothing in the document was
       // changed after the export, so 7 has to survive without a note.
       map->weather = 7;
       return exported(*map);
     },
     7, ""},
    {"rain and the property changed",
     [] {
       json doc = rainy();
       // The third exported property is 'weather'. The sprite still gives 1, so a 4 typed here
       // gives way to it.
       doc["properties"][2]["value"] = 4;
       return doc;
     },
     1, "The map property 'weather' says 4, the sprites 1; 1 is taken."},
    {"without rest_of_record, the sprites alone",
     [] {
       json doc = dry();
       // The second exported property is 'rest_of_record'. Without it the import must still follow
       // the sprite just added: code 189 gives weather 4.
       doc["properties"].erase(doc["properties"].begin() + 1);
       objects(doc).push_back(inserted_object(40, sprite_gid(doc, 189), 0, 16));
       return doc;
     },
     4, "The map property 'weather' says 0, the sprites 4; 4 is taken."},
    {"a background sprite added",
     [] {
       json doc = dry();
       // Code 163 is a background sprite and no weather one: the weather stays 0, and the note is
       // about the background property, which says 160.
       objects(doc).push_back(inserted_object(40, sprite_gid(doc, 163), 0, 16));
       return doc;
     },
     0, "The map property 'background' says 160, the sprites 163; 163 is taken."},
};

TEST(TiledEdits, TheWeatherFollowsTheWeatherSpritesTiledChanged) {
  for (const WEATHER_EDIT &edit : WEATHER_EDITS) {
    auto back = std::make_unique<MAP_DATA>();
    IMPORT result = import_json(edit.edit(), *back);
    ASSERT_EQ(result.reason, "") << edit.what;
    EXPECT_EQ(back->weather, edit.weather) << edit.what;
    std::vector<std::string> notes;
    // The case that removes 'rest_of_record' may draw a note about that as well; it is set aside
    // so that only the weather and background notes are compared.
    for (const std::string &note : result.notes)
      if (note.find("rest_of_record") == std::string::npos) notes.push_back(note);
    EXPECT_EQ(notes, *edit.note ? std::vector<std::string>{edit.note} : std::vector<std::string>{}) << edit.what;
  }
}

TEST(TiledEdits, ASecondWeatherSpriteIsRefusedNamingBoth) {
  // Code 190 repeats the weather already set and 188 gives another one: two weather sprites are
  // refused even when they agree.
  for (int code : {188, 190}) {
    json doc = rainy();
    objects(doc).push_back(inserted_object(40, sprite_gid(doc, code), 0, 16));
    auto back = std::make_unique<MAP_DATA>();
    EXPECT_EQ(import_json(doc, *back).reason,
              "Sprite objects 5 and 40 both set the weather; a map has one weather sprite.")
        << code;
  }
}

// Gives a reference into the document for editing in place; it holds until the list of tilesets
// changes.
json &tileset_named(json &doc, const std::string &name) {
  for (json &t : doc["tilesets"])
    if (t["name"] == name) return t;
  throw std::runtime_error("no tileset " + name);
}

struct ALIGNMENT_CASE {
  const char *alignment;      // the sprites tileset's objectalignment; "" for none
  const char *orientation;    // the map's
  double width, height;       // the object's
  double offset_x, offset_y;  // the sprites tileset's tileoffset
  int x, y;                   // the corner Tiled draws the tile at, for an object at 64, 64
};

// The corner is the object's position less its share of the object's size, plus the tile offset.
// Centred at 64, 64 with 32 x 48 pixels gives 64 - 16 = 48 and 64 - 24 = 40; bottom-left with the
// offset 4, -8 gives 68 and 64 - 16 - 8 = 40. An unspecified alignment is bottom-left on an
// orthogonal map and bottom centre on the isometric and staggered ones here.
const ALIGNMENT_CASE ALIGNMENTS[] = {
    {"topleft", "orthogonal", 16, 16, 0, 0, 64, 64},
    {"top", "orthogonal", 16, 16, 0, 0, 56, 64},
    {"topright", "orthogonal", 16, 16, 0, 0, 48, 64},
    {"left", "orthogonal", 16, 16, 0, 0, 64, 56},
    {"center", "orthogonal", 16, 16, 0, 0, 56, 56},
    {"right", "orthogonal", 16, 16, 0, 0, 48, 56},
    {"bottomleft", "orthogonal", 16, 16, 0, 0, 64, 48},
    {"bottom", "orthogonal", 16, 16, 0, 0, 56, 48},
    {"bottomright", "orthogonal", 16, 16, 0, 0, 48, 48},
    {"unspecified", "orthogonal", 16, 16, 0, 0, 64, 48},
    {"", "orthogonal", 16, 16, 0, 0, 64, 48},
    {"", "isometric", 16, 16, 0, 0, 56, 48},
    {"unspecified", "staggered", 16, 16, 0, 0, 56, 48},
    {"topleft", "isometric", 16, 16, 0, 0, 64, 64},
    {"center", "orthogonal", 32, 48, 0, 0, 48, 40},
    {"bottomleft", "orthogonal", 16, 16, 4, -8, 68, 40},
    {"center", "orthogonal", 16, 16, 2, 3, 58, 59},
};

TEST(TiledEdits, ASpriteComesToTheCornerTiledDrawsItAtWhateverTheAlignment) {
  for (const ALIGNMENT_CASE &c : ALIGNMENTS) {
    auto map = small_map();
    json doc = exported(*map);
    json &sprites = tileset_named(doc, "sprites");
    // The exported alignment is removed first, so that the rows without one test a missing key,
    // apart from the value 'unspecified'.
    sprites.erase("objectalignment");
    if (*c.alignment) sprites["objectalignment"] = c.alignment;
    if (c.offset_x || c.offset_y) sprites["tileoffset"] = {{"x", c.offset_x}, {"y", c.offset_y}};
    doc["orientation"] = c.orientation;
    json &object = object_of_slot(doc, 2);
    object["x"] = 64;
    object["y"] = 64;
    object["width"] = c.width;
    object["height"] = c.height;
    auto back = std::make_unique<MAP_DATA>();
    ASSERT_EQ(import_json(doc, *back).reason, "") << c.alignment;
    EXPECT_EQ(back->sprites[2].x, c.x) << c.alignment << " " << c.orientation << " " << c.width;
    EXPECT_EQ(back->sprites[2].y, c.y) << c.alignment << " " << c.orientation << " " << c.width;
    // Slot 3 holds code 300, which is shown from 'unseen', so a change to the tileset 'sprites'
    // must leave it at y 0.
    EXPECT_EQ(back->sprites[3].y, 0) << "an object of tileset 'unseen' keeps that tileset's alignment";
  }
}

TEST(TiledEdits, AnAlignmentTiledDoesNotHaveIsRefused) {
  json doc = dry();
  // A word that is not one of Tiled's alignments has no place to draw at, so the import refuses it
  // and does not fall back to the unspecified alignment.
  tileset_named(doc, "sprites")["objectalignment"] = "middle";
  auto back = std::make_unique<MAP_DATA>();
  EXPECT_EQ(import_json(doc, *back).reason,
            "Tileset 'sprites' has the object alignment 'middle', which Tiled does not have.");
}

TEST(TiledEdits, TheLastFreeSlotIsTakenAndSlot255IsNeverHandedOut) {
  auto map = small_map();
  json doc = exported(*map);
  // One object fewer than in the refusal above: 251 inserted tiles exactly fill slots 4 to 254.
  for (int i = 0; i < 251; i++) objects(doc).push_back(inserted_object(1000 + i, sprite_gid(doc, 1), 0, 16));
  auto back = std::make_unique<MAP_DATA>();
  ASSERT_EQ(import_json(doc, *back).reason, "");
  EXPECT_EQ(back->sprites[254].code, 1);
  // Still the sprite that came with the file, not one of the inserted tiles.
  EXPECT_EQ(back->sprites[255].code, 9);
}

TEST(TiledEdits, WhatASpriteCannotHoldIsNamedAndLeftOut) {
  auto map = small_map();
  json doc = exported(*map);
  json &sprite = object_of_slot(doc, 1);
  // The size is only noted: a sprite has no size in the record, and the bottom-left corner stays
  // where it was, so the place does not change either.
  sprite["width"] = 32;
  sprite["name"] = "boss";
  sprite["type"] = "enemy";
  sprite["visible"] = false;
  sprite["properties"].push_back({{"name", "hp"}, {"type", "int"}, {"value", 3}});
  // The reference `sprite` is not used from here on, since adding to the array can move its
  // elements.
  objects(doc).push_back({{"id", 900}, {"x", 5}, {"y", 5}, {"width", 40}, {"height", 40}});  // a rectangle
  auto back = std::make_unique<MAP_DATA>();
  IMPORT result = import_json(doc, *back);
  ASSERT_EQ(result.reason, "");
  for (const char *part : {"Sprite object 2 is 32 x 16 pixels", "name 'boss'", "type 'enemy'",
                           "Sprite object 2 is hidden", "property 'hp'", "Object 900 in layer 'sprites' has no tile"})
    EXPECT_TRUE(has_note(result, part)) << part;
  // One note for each of the six parts looked for, so none is made twice and no other slips in.
  EXPECT_EQ(result.notes.size(), 6u);
  EXPECT_TRUE(same_record(*map, *back)) << "the sprite itself comes back";
}

TEST(TiledEdits, ExtraAndGroupedLayersAndViewSettings) {
  auto map = small_map();
  json doc = exported(*map);
  // These are copies, because the document's list of layers is replaced as a whole below.
  json back_layer = layer_named(doc, "back"), sprites = layer_named(doc, "sprites");
  // A full tile layer that differs from 'back' only in its name, which shows that the name decides
  // what is kept.
  json decor = back_layer;
  decor["name"] = "decor";
  json notes = {{"type", "objectgroup"}, {"name", "notes"}, {"objects", json::array()}};
  json sky = {{"type", "imagelayer"}, {"name", "sky"}, {"image", "sky.png"}};
  // back and sprites two groups deep, the lower group offset; view settings on others.
  json inner = {{"type", "group"}, {"name", "inner"}, {"layers", {back_layer, decor}}};
  // The offset stands on the outer group only, yet both 'back', one group further in, and
  // 'sprites' have to be named with it: offsets of groups pass down to the layers inside.
  json outer = {{"type", "group"}, {"name", "outer"}, {"offsetx", 8}, {"layers", {inner, sprites, notes}}};
  json layers = json::array({outer, sky});
  for (const char *name : {"fore", "info", "props"}) {
    json layer = layer_named(doc, name);
    // These settings change only how Tiled shows a layer, not what it holds, so they must draw no
    // note.
    layer["visible"] = false;
    layer["locked"] = true;
    layer["opacity"] = 0.25;
    layers.push_back(layer);
  }
  doc["layers"] = layers;
  auto back = std::make_unique<MAP_DATA>();
  IMPORT result = import_json(doc, *back);
  ASSERT_EQ(result.reason, "");
  // The offset of 8 is named but not applied: were it added to the sprites' positions, the records
  // would differ.
  EXPECT_TRUE(same_record(*map, *back));
  for (const char *part : {"The tile layer 'decor' is left out", "The object layer 'notes' is left out",
                           "The image layer 'sky' is left out", "Layer 'back' is offset by 8, 0 pixels",
                           "Layer 'sprites' is offset by 8, 0 pixels"})
    EXPECT_TRUE(has_note(result, part)) << part;
  EXPECT_EQ(result.notes.size(), 5u) << "visibility, lock and opacity pass silently";
}

TEST(TiledEdits, WhatTheMapItselfCannotHoldIsNamed) {
  auto map = small_map();
  json doc = exported(*map);
  doc["properties"].push_back({{"name", "author"}, {"type", "string"}, {"value", "me"}});
  doc["orientation"] = "isometric";
  // No cell or object uses a gid of this tileset, so it can be left out with a note and nothing is
  // lost from the map.
  doc["tilesets"].push_back({{"firstgid", 70000}, {"name", "extra"}, {"tilecount", 4}, {"image", "extra.png"}});
  layer_named(doc, "fore")["properties"] = json::array({{{"name", "depth"}, {"type", "int"}, {"value", 2}}});
  auto back = std::make_unique<MAP_DATA>();
  IMPORT result = import_json(doc, *back);
  ASSERT_EQ(result.reason, "");
  for (const char *part : {"map property 'author'", "orientation 'isometric'", "Tileset 'extra' is left out",
                           "Layer 'fore': its property 'depth'"})
    EXPECT_TRUE(has_note(result, part)) << part;
  // Four changes, four notes.
  EXPECT_EQ(result.notes.size(), 4u);
}

// Tiled's tile properties, Wang sets, tile offset, tint, parallax and background colour; the
// type a marks legend gives the mark tiles passes without a word.
TEST(TiledEdits, WhatTiledDrawsOrKeepsBesideTheCellsIsNamed) {
  auto map = small_map();
  json doc = exported(*map);
  for (json &t : doc["tilesets"]) {
    if (t["name"] == "tiles") {
      t["tiles"] = json::array(
          {{{"id", 3}, {"properties", json::array({{{"name", "solid"}, {"type", "bool"}, {"value", true}}})}}});
      t["wangsets"] =
          json::array({{{"name", "ground"}, {"type", "corner"}, {"tile", -1}, {"wangtiles", json::array()}}});
      // An offset of the tileset 'tiles' is only noted, since a cell has no finer place than its
      // grid square. The same setting on 'sprites' moves the sprites, as the alignment cases show.
      t["tileoffset"] = {{"x", 2}, {"y", 0}};
    }
    // Tiled has used both 'type' and 'class' as the key for this, so one tile carries each.
    if (t["name"] == "info") t["tiles"] = json::array({{{"id", 1}, {"type", "water"}}, {{"id", 2}, {"class", "ice"}}});
  }
  layer_named(doc, "fore")["tintcolor"] = "#ff0000";
  // Only the horizontal factor is set; the note gives the missing vertical one as 1.
  layer_named(doc, "back")["parallaxx"] = 0.5;
  doc["backgroundcolor"] = "#102030";
  auto back = std::make_unique<MAP_DATA>();
  IMPORT result = import_json(doc, *back);
  ASSERT_EQ(result.reason, "");
  EXPECT_TRUE(same_record(*map, *back));
  // The list is compared whole, so the order counts too: the map first, then its tilesets, then
  // the layers in their own order, with 'back' before 'fore' although 'fore' was edited first.
  EXPECT_EQ(result.notes, (std::vector<std::string>{
                              "The map's background colour #102030 is left out.",
                              "Tileset 'tiles': the properties of its tiles are left out.",
                              "Tileset 'tiles': its Wang sets are left out.",
                              "Tileset 'tiles' is drawn offset by 2, 0 pixels; the offset is left out.",
                              "Layer 'back': its parallax factor 0.5, 1 is left out.",
                              "Layer 'fore': its tint colour #ff0000 is left out.",
                          }));
}

TEST(TiledEdits, LayersTheRecordNeedsAreFoundOnceWhereverTheyAre) {
  auto map = small_map();
  json doc = exported(*map);
  // The copy goes into a group, which shows that the search for a layer goes into groups and finds
  // the second 'info' there.
  json copy = layer_named(doc, "info");
  doc["layers"].push_back({{"type", "group"}, {"name", "g"}, {"layers", {copy}}});
  auto target = small_map();
  EXPECT_NE(import_json(doc, *target).reason.find("two layers named 'info'"), std::string::npos);
  doc = exported(*map);
  // The name alone is not enough: with its type changed, the layer no longer counts as the tile
  // layer 'info', and the import reports that one as missing.
  layer_named(doc, "info")["type"] = "objectgroup";  // an object layer of that name is not it
  EXPECT_NE(import_json(doc, *target).reason.find("The tile layer 'info' is missing"), std::string::npos);
}

BYTES zstd_compress(const BYTES &bytes) {
  // The buffer starts at the largest size the packed data could need and is then cut to the size
  // that ZSTD_compress returns.
  BYTES packed(ZSTD_compressBound(bytes.size()));
  packed.resize(ZSTD_compress(packed.data(), packed.size(), bytes.data(), bytes.size(), 3));
  return packed;
}

// Every layer's data in another of Tiled's forms: a plain array, or base64 packed otherwise.
void rewrite_layer_data(json &doc, const std::string &form) {
  for (json &layer : doc["layers"]) {
    if (layer["type"] != "tilelayer") continue;
    BYTES packed, bytes;
    // The ASSERT macros need a function that returns void, and a failure leaves only this helper,
    // not the test that called it.
    ASSERT_TRUE(base64_decode(layer["data"].get<std::string>(), packed));
    size_t cells = static_cast<size_t>(layer["width"]) * static_cast<size_t>(layer["height"]);
    // A gid takes four bytes, so a 20 x 15 layer must unpack to exactly 1200 bytes.
    ASSERT_TRUE(decompress_exactly(packed, STREAM_ZLIB, 4 * cells, bytes));
    // The key is absent for plain arrays and for base64 that is not packed; only the zstd form
    // sets it again below.
    layer.erase("compression");
    if (form == "array") {
      layer.erase("encoding");
      layer["data"] = json::array();
      // Gids are stored with the lowest byte first: the bytes 1, 2, 0, 0 make 513. The top byte is
      // widened to unsigned before its shift, which could otherwise reach the sign bit of an int.
      for (size_t i = 0; i < bytes.size(); i += 4)
        layer["data"].push_back(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 |
                                static_cast<uint32_t>(bytes[i + 3]) << 24);
    } else {
      if (form == "zstd") layer["compression"] = "zstd";
      layer["data"] = base64_encode(form == "zstd" ? zstd_compress(bytes) : bytes);
    }
  }
}

TEST(TiledEdits, EveryFormOfLayerDataReadsTheSame) {
  for (const char *form : {"array", "base64", "zstd"}) {
    auto map = small_map();
    json doc = exported(*map);
    rewrite_layer_data(doc, form);
    auto back = std::make_unique<MAP_DATA>();
    ASSERT_EQ(import_json(doc, *back).reason, "") << form;
    EXPECT_TRUE(same_record(*map, *back)) << form;
  }
  auto map = small_map();
  json doc = exported(*map);
  rewrite_layer_data(doc, "zstd");
  std::string data = layer_named(doc, "props")["data"];
  // Half of the base64 text leaves a zstd stream that breaks off early; the reason has to name the
  // layer it belongs to.
  layer_named(doc, "props")["data"] = data.substr(0, data.size() / 2);
  auto target = small_map();
  EXPECT_NE(import_json(doc, *target).reason.find("'props' has damaged zstd data"), std::string::npos);
}

// The tileset of a name moved to a file of its own, as Tiled's Export Tileset leaves it.
std::string move_tileset_out(json &doc, const std::string &name, const std::string &file) {
  for (json &t : doc["tilesets"])
    if (t["name"] == name) {
      // A copy, because `t` itself is replaced below by a bare reference to the file.
      json tileset = t;
      // The first gid belongs to the map and not to the tileset, so it stays in the reference and
      // is taken out of the file's text.
      tileset.erase("firstgid");
      tileset["type"] = "tileset";
      t = {{"firstgid", t["firstgid"]}, {"source", file}};
      return tileset.dump();
    }
  return "";
}

TEST(TiledEdits, TilesetsInFilesOfTheirOwnAreRead) {
  auto map = small_map();
  json doc = exported(*map);
  std::map<std::string, std::string> files;
  files["tiles.tsj"] = move_tileset_out(doc, "tiles", "tiles.tsj");
  files["../shared/sprites.json"] = move_tileset_out(doc, "sprites", "../shared/sprites.json");
  std::string props = move_tileset_out(doc, "props", "props.tsx");
  json p = json::parse(props);
  // An XML tileset named by a JSON map. It holds little more than the size, tile count and
  // picture, which must be enough to match it, and its tile count is that of the exported tileset.
  files["props.tsx"] =
      "<?xml version=\"1.0\"?>\n<tileset name=\"props\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"" +
      std::to_string(p["tilecount"].get<int>()) +
      "\" columns=\"16\">\n <image source=\"tundra_props.png\"/>\n</tileset>\n";
  auto back = std::make_unique<MAP_DATA>();
  IMPORT result = import_json(doc, *back, files);
  ASSERT_EQ(result.reason, "");
  EXPECT_TRUE(same_record(*map, *back));
  EXPECT_TRUE(result.notes.empty());

  // The document still names the file, so the import has to ask for it, and the reader's own
  // reason comes back after the file name.
  files.erase("tiles.tsj");
  auto target = small_map();
  EXPECT_EQ(import_json(doc, *target, files).reason, "Tileset file 'tiles.tsj': The file could not be opened.");
  // Well-formed JSON of the wrong kind: the type inside the file is checked, not only its syntax.
  files["tiles.tsj"] = "{\"type\":\"map\"}";
  EXPECT_NE(import_json(doc, *target, files).reason.find("not a Tiled JSON tileset"), std::string::npos);
}

// Templates as Tiled's Save As Template writes them: the tileset named from the template's
// own folder, the object's fields, which the instance's own override.
const char *const XML_TEMPLATE = R"(<?xml version="1.0" encoding="UTF-8"?>
<template>
 <tileset firstgid="1" source="../sprites.tsx"/>
 <object name="guard" type="enemy" gid="21" width="16" height="16">
  <properties>
   <property name="slot" type="int" value="9"/>
  </properties>
 </object>
</template>
)";
// A template counts gids from the first gid it gives itself: 25 less 5 is tile 20, the same sprite
// that the XML template writes as 21 less 1.
const char *const JSON_TEMPLATE = R"({ "object":
    { "gid":25, "height":16, "id":1, "name":"", "rotation":0, "type":"", "visible":true, "width":16,
      "properties":[ { "name":"slot", "type":"int", "value":12 } ] },
  "tileset": { "firstgid":5, "source":"sprites.tsj" },
  "type":"template" })";
// The name 'sprites' in this text is what ties a template's tileset to the map's own tileset when
// the two do not come from one file.
const char *const SPRITES_TSX = R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" name="sprites" tilewidth="16" tileheight="16" tilecount="192" columns="16">
 <image source="tundra_sprites.png" width="256" height="192"/>
</tileset>
)";

// Only the id, the template and the place are given; the tile, size, name and properties have to
// come from the template.
json instance(long long id, const char *file, double x, double y) {
  return {{"id", id}, {"template", file}, {"x", x}, {"y", y}};
}

TEST(TiledEdits, TemplateInstancesComeInAsSprites) {
  auto map = small_map();
  json doc = exported(*map);
  // The template lies in 'templates' and names '../sprites.tsx', so the file is asked for under
  // the two paths joined, not shortened to 'sprites.tsx'.
  std::map<std::string, std::string> files = {{"templates/guard.tx", XML_TEMPLATE},
                                              {"templates/../sprites.tsx", SPRITES_TSX}};
  // The first as placed, by the tileset's name; the second with its own tile, slot and name.
  objects(doc).push_back(instance(40, "templates/guard.tx", 48, 64));
  json own = instance(41, "templates/guard.tx", 96, 80);
  // A gid of the instance's own counts in the map's gids, not in those of the template.
  own["gid"] = sprite_gid(doc, 33);
  // An empty name still overrides the template's 'guard', which is why the expected notes name the
  // type of object 41 but not a name.
  own["name"] = "";
  own["properties"] = json::array({{{"name", "slot"}, {"type", "int"}, {"value", 10}}});
  objects(doc).push_back(own);
  // A JSON template whose tileset is the map's own file.
  files["sprites.tsj"] = move_tileset_out(doc, "sprites", "sprites.tsj");
  files["runner.tj"] = JSON_TEMPLATE;
  objects(doc).push_back(instance(42, "runner.tj", 0, 32));
  auto back = std::make_unique<MAP_DATA>();
  IMPORT result = import_json(doc, *back, files);
  ASSERT_EQ(result.reason, "");
  // Slot 9 comes from the template's property, and sprite 20 from its gid 21 less its first gid 1.
  EXPECT_EQ(back->sprites[9].code, 20);
  EXPECT_EQ(back->sprites[9].x, 48);
  EXPECT_EQ(back->sprites[9].y, 48);
  EXPECT_EQ(back->sprites[10].code, 33) << "the instance's own tile and slot";
  // The instance stands at y 80 with the template's height of 16, which puts its top at 64.
  EXPECT_EQ(back->sprites[10].y, 64);
  EXPECT_EQ(back->sprites[12].code, 20);
  EXPECT_EQ(back->sprites[12].y, 16);
  EXPECT_EQ(result.notes, (std::vector<std::string>{"Sprite object 40: its name 'guard' is left out.",
                                                    "Sprite object 40: its type 'enemy' is left out.",
                                                    "Sprite object 41: its type 'enemy' is left out."}));
}

TEST(TiledEdits, ATemplateInATmxMapIsReadAndAnUnreadableOneRefused) {
  auto map = small_map();
  std::string tmx = map_to_tmx(*map, SHEETS, 160, TILED_XML);
  std::string placed = R"(<object id="40" template="runner.tj" x="0" y="32"/>)";
  // The new object goes in just before the first closing tag of an object layer, and so becomes
  // the last object in it.
  tmx.insert(tmx.find("</objectgroup>"), placed);
  // The text stored under the .tsj name is XML, and the import is still expected to read it.
  std::map<std::string, std::string> files = {{"runner.tj", JSON_TEMPLATE}, {"sprites.tsj", SPRITES_TSX}};
  auto back = std::make_unique<MAP_DATA>();
  IMPORT result = import_map_text(tmx, TILED_XML, *back, files);
  ASSERT_EQ(result.reason, "");
  EXPECT_EQ(back->sprites[12].code, 20) << "matched by the name in its tileset file";
  files.erase("runner.tj");
  EXPECT_EQ(import_map_text(tmx, TILED_XML, *back, files).reason,
            "Template file 'runner.tj': The file could not be opened.");
  // The file can be read and has the right type, so the refusal has to come from the object that
  // is not there.
  files["runner.tj"] = "{ \"type\": \"template\" }";
  EXPECT_EQ(import_map_text(tmx, TILED_XML, *back, files).reason,
            "Template file 'runner.tj': The template has no object.");
}

TEST(TiledEdits, ATilesetSavedWithoutItsPictureIsRefusedNamingIt) {
  auto map = small_map();
  json doc = exported(*map);
  // What Tiled writes when the picture was not beside the map: no tiles, and every first gid 1.
  for (json &t : doc["tilesets"]) {
    // With no tiles and equal first gids, no gid can be traced to its tileset any more, so the map
    // cannot be read at all.
    t["tilecount"] = 0;
    t["firstgid"] = 1;
  }
  auto target = small_map();
  auto before = std::make_unique<MAP_DATA>(*target);
  std::string reason = import_json(doc, *target).reason;
  // A find result of 0 means that the reason begins with this text; the loop below then looks for
  // every picture and tileset, whatever their order.
  EXPECT_EQ(reason.find(std::to_string(doc["tilesets"].size()) +
                        " tilesets have no tiles: their pictures were missing when the map was saved: "
                        "'tundra_tiles.png' (tileset 'tiles'), "),
            0u)
      << reason;
  for (const json &t : doc["tilesets"])
    EXPECT_NE(reason.find("'" + t["image"].get<std::string>() + "' (tileset '" + t["name"].get<std::string>() + "')"),
              std::string::npos)
        << t["name"];
  EXPECT_TRUE(same_record(*target, *before));

  // Every tileset but 'info' gets tiles back, which leads to the wording for a single one. The
  // first gids are all still 1, so the missing tiles must be reported before any gid is looked up.
  for (json &t : doc["tilesets"])
    if (t["name"] != "info") t["tilecount"] = 192;
  EXPECT_EQ(import_json(doc, *target).reason,
            "Tileset 'info' has no tiles: its picture 'tundra_info.png' was missing when the map was saved.");
}

TEST(TiledEdits, DamagedJsonIsRefused) {
  auto map = small_map();
  const struct {
    const char *what;
    std::string text;
    const char *reason;
  } cases[] = {
      {"cut", exported(*map).dump().substr(0, 100), "not well-formed JSON"},
      {"a tileset file", "{\"type\":\"tileset\"}", "not a Tiled JSON map"},
      {"an array", "[1,2]", "not a Tiled JSON map"},
      {"a gid that is text",
       "{\"width\":1,\"height\":1,\"tilewidth\":16,\"tileheight\":16,\"layers\":[{\"type\":"
       "\"tilelayer\",\"name\":\"back\",\"width\":1,\"height\":1,\"data\":[\"7\"]}]}",
       "Layer 'back' has a tile whose gid is not a number"},
  };
  for (const auto &c : cases) {
    // No file callbacks are set, since none of these texts names a file of its own.
    TILED_READING reading;
    reading.format = TILED_JSON;
    EXPECT_NE(tmx_to_map(c.text.data(), c.text.size(), *map, reading).find(c.reason), std::string::npos) << c.what;
  }
}

// The text of the document with the text `inner` first in the map's own list of layers, or
// of properties.
std::string with_first(json doc, const char *list, const std::string &inner) {
  // The new text takes the place of a marker string in the finished document, so it never becomes
  // a json value here. Nesting 100,000 deep can be written that way without building or dumping
  // such a value. The document is taken by value, so the caller's stays as it was.
  const std::string mark = "inner value";
  doc[list].insert(doc[list].begin(), mark);
  std::string text = doc.dump();
  // The two characters added to the length are the quotes around the marker, which go as well.
  return text.replace(text.find('"' + mark + '"'), mark.size() + 2, inner);
}

// Takes the raw text and sets no file callbacks, for documents that keep their tilesets inside.
std::string import_text(const std::string &text, MAP_DATA &map, std::vector<std::string> *notes = nullptr) {
  TILED_READING reading;
  reading.format = TILED_JSON;
  std::string reason = tmx_to_map(text.data(), text.size(), map, reading);
  if (notes) *notes = reading.notes;
  return reason;
}

std::string repeated(const std::string &text, size_t times) {
  std::string all;
  for (size_t i = 0; i < times; i++) all += text;
  return all;
}

// Groups around every layer, nested `depth` deep.
std::string in_groups(const json &doc, size_t depth) {
  json layers = doc["layers"];
  std::string text = doc.dump();
  const std::string list = layers.dump();
  // The list's own dump appears unchanged within that of the whole document, so the groups can be
  // put around it as text.
  const size_t at = text.find(list);
  // This is EXPECT because ASSERT cannot be used in a function that returns a value.
  EXPECT_NE(at, std::string::npos);
  return text.replace(
      at, list.size(),
      repeated("[{\"type\":\"group\",\"name\":\"g\",\"layers\":", depth) + list + repeated("}]", depth));
}

// Values nest up to 256 levels (objects and arrays), however they nest; one level more is
// refused before anything is built, and so is a depth that would overflow the stack.
TEST(TiledEdits, NestingPastTheLimitIsRefusedWhereverItIs) {
  auto map = small_map();
  json doc = exported(*map);
  // A map property's value at level 3, in the map's properties (2) in the map (1).
  auto property_nested = [&doc](size_t levels) {
    // The brackets sit directly in the value: with 253 of them below the property's level 3 the
    // nesting is exactly 256, and 254 go past it.
    return with_first(
        doc, "properties",
        "{\"name\":\"deep\",\"type\":\"class\",\"value\":" + repeated("[", levels) + repeated("]", levels) + "}");
  };
  // Each group is two levels; the deepest value below them, a sprite's property, is at 7.
  const struct {
    const char *what;
    std::string text;
    bool read;
  } cases[] = {
      {"a property's value at the limit", property_nested(DEEPEST_NESTING - 3), true},
      {"a property's value past it", property_nested(DEEPEST_NESTING - 2), false},
      {"a property's value 100,000 deep", property_nested(100000), false},
      {"groups up to the limit", in_groups(doc, (DEEPEST_NESTING - 7) / 2), true},
      {"groups past it", in_groups(doc, (DEEPEST_NESTING - 7) / 2 + 1), false},
      {"groups 100,000 deep", in_groups(doc, 100000), false},
      {"gids 300 deep", with_first(doc, "layers", "{\"data\":" + repeated("[", 300) + repeated("]", 300) + "}"), false},
  };
  // With a limit of 256, (256 - 7) / 2 is 124 groups, and 7 + 2 * 124 = 255 still fits; one group
  // more makes 257. Since a group adds two levels, 256 itself is reached only by the property
  // case.
  for (const auto &c : cases) {
    auto back = small_map();
    // The changed column count tells the two outcomes apart: an import that was read restores 20
    // and matches the map, while a refusal must leave the 7.
    back->columns = 7;
    std::string reason = import_text(c.text, *back);
    EXPECT_EQ(reason, c.read ? "" : "The file is nested too deeply.") << c.what;
    EXPECT_EQ(same_record(*map, *back), c.read) << c.what;
  }
}

// What a layer left out holds is never read, however wrong, whether its name and type come
// before it or after; only the layer's note is made.
TEST(TiledEdits, LayersLeftOutAreSkippedWhateverTheyHold) {
  auto map = small_map();
  json doc = exported(*map);
  // Each of these holds something that would be refused if it were read: a gid that is text, data
  // of a wrong kind, or a second layer named 'back'.
  const std::string left_out[] = {
      "{\"objects\":[{\"gid\":\"x\"}],\"name\":\"junk\",\"type\":\"objectgroup\"}",
      "{\"type\":\"tilelayer\",\"name\":\"walls\",\"data\":{\"neither\":\"text nor gids\"}}",
      "{\"data\":[-1,\"x\"],\"type\":\"tilelayer\",\"name\":\"more walls\"}",
      "{\"layers\":[{\"type\":\"tilelayer\",\"name\":\"back\"}],\"type\":\"imagelayer\",\"name\":\"sky\"}",
      "{\"type\":\"unknown\",\"layers\":[{\"type\":\"tilelayer\",\"name\":\"back\"}],\"data\":7}",
  };
  std::string text = doc.dump();
  // Each layer is put in front of those before it, so the notes come in the reverse order of this
  // list.
  for (const std::string &layer : left_out) text = with_first(json::parse(text), "layers", layer);
  std::vector<std::string> notes;
  auto back = std::make_unique<MAP_DATA>();
  ASSERT_EQ(import_text(text, *back, &notes), "");
  EXPECT_TRUE(same_record(*map, *back));
  // There are four notes for five layers: the one of unknown type is passed over without a note.
  EXPECT_EQ(notes,
            (std::vector<std::string>{
                "The image layer 'sky' is left out: the record holds only back, fore, info, props and sprites.",
                "The tile layer 'more walls' is left out: the record holds only back, fore, info, props and sprites.",
                "The tile layer 'walls' is left out: the record holds only back, fore, info, props and sprites.",
                "The object layer 'junk' is left out: the record holds only back, fore, info, props and sprites.",
            }));
}

// A reader builds a few thousand layers, tilesets, objects and properties as readily as a few,
// and refuses a file that would need more than its limit.
TEST(TiledEdits, AMapOfMorePartsThanTheLimitIsRefused) {
  auto map = small_map();
  json doc = exported(*map);
  const std::string image_layer = "{\"type\":\"imagelayer\",\"name\":\"sky\"}";
  // The second count is the limit itself. The map's own layers, tilesets, objects and properties
  // come on top of it, so the total goes past.
  for (size_t layers : {size_t(10000), MOST_TILED_PARTS}) {
    std::string many = image_layer;
    // Counting starts at 1 because the text already holds one layer.
    for (size_t i = 1; i < layers; i++) many += "," + image_layer;
    std::vector<std::string> notes;
    auto back = small_map();
    back->columns = 7;
    std::string reason = import_text(with_first(doc, "layers", many), *back, &notes);
    if (layers < MOST_TILED_PARTS) {
      EXPECT_EQ(reason, "");
      EXPECT_EQ(notes.size(), layers);
      EXPECT_TRUE(same_record(*map, *back));
    } else {
      EXPECT_EQ(reason, "The map has more than 16384 layers, tilesets, objects and properties.");
      // The target keeps its marked column count, so the refusal came before anything was written
      // to it.
      EXPECT_EQ(back->columns, 7);
    }
  }
  std::string properties = "{\"name\":\"p\",\"value\":1}";
  // Properties count against the same limit as layers, and an empty one counts too.
  for (size_t i = 0; i < MOST_TILED_PARTS; i++) properties += ",{}";
  auto back = small_map();
  EXPECT_EQ(import_text(with_first(doc, "properties", properties), *back),
            "The map has more than 16384 layers, tilesets, objects and properties.");
}

// However many tilesets name one file, it is read once; a file of another name is another file.
TEST(TiledEdits, ATilesetFileIsReadOnceHoweverOftenItIsNamed) {
  auto map = small_map();
  json doc = exported(*map);
  std::map<std::string, std::string> files;
  files["tiles.tsj"] = move_tileset_out(doc, "tiles", "tiles.tsj");
  // The same content under a second name: files are told apart by what `identify` gives for the
  // name, not by what they hold.
  files["again.tsj"] = files["tiles.tsj"];
  for (int i = 0; i < 100; i++)  // past every gid used, so that they change nothing
    doc["tilesets"].push_back({{"firstgid", 1000000 + 1000 * i}, {"source", i % 10 ? "tiles.tsj" : "again.tsj"}});
  std::map<std::string, int> reads;
  auto back = std::make_unique<MAP_DATA>();
  ASSERT_EQ(import_json(doc, *back, files, &reads).reason, "");
  EXPECT_TRUE(same_record(*map, *back));
  // The tileset moved out and 90 of the added ones name tiles.tsj, and 10 name again.tsj, yet each
  // is read once. Comparing the whole map also shows that no other file was asked for.
  EXPECT_EQ(reads, (std::map<std::string, int>{{"again.tsj", 1}, {"tiles.tsj", 1}}));
}

TEST(TiledEdits, TheFormFollowsTheExtension) {
  // Upper and lower case count the same, and a dot in a folder's name is not taken for an
  // extension.
  for (const char *json_name : {"a.tmj", "dir.x/A.JSON", "b.json"}) EXPECT_EQ(tiled_format_of(json_name), TILED_JSON);
  // Only the last extension decides, so 'a.tmj.tmx' is XML, and so is a name with no extension or
  // with one that is not a JSON form.
  for (const char *xml_name : {"a.tmx", "a.tmj.tmx", "noextension", "a.xml"})
    EXPECT_EQ(tiled_format_of(xml_name), TILED_XML);
}

}  // namespace
