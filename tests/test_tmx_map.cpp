// A map as a TMX document and back: every byte of random records survives, also after the
// document was rewritten the ways Tiled rewrites it; and every kind of unusable document is
// refused with its reason, the map left alone.
#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "map/map_data.h"
#include "map/sprite_rules.h"
#include "tiled/tiled_document.h"
#include "tiled/tmx_encoding.h"
#include "tiled/tmx_map.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace {

// With 512 tiles and three sheets of 192, tilesets numbered in sequence begin at gids 1, 513, 705
// and 897, the same first gids the hand-written Tiled document further down spells out.
const TMX_SHEETS SHEETS = {512, 192, 192, 192};  // what the built artwork holds

// Any record a file can hold within 256 x 192: every byte random, then a size, codes that
// leave some slots empty, and some positions at the ends of their range.
std::unique_ptr<MAP_DATA> random_map(unsigned seed, int columns, int rows) {
  // The seed alone decides the map, so a failing case comes back identical on the next run. Adding
  // or removing a draw shifts each draw after it and so changes the map that every seed gives.
  std::mt19937 random(seed);
  auto map = std::make_unique<MAP_DATA>();
  auto *bytes = reinterpret_cast<uint8_t *>(map.get());
  // The fill goes over the whole object and not field by field, so the reserved bytes and the
  // padding hold noise too. A byte the export forgets then shows up in same_record.
  for (size_t i = 0; i < sizeof(MAP_DATA); i++) bytes[i] = static_cast<uint8_t>(random());
  // The size has to be set after the fill, which leaves random numbers in both fields.
  map->columns = static_cast<uint16_t>(columns);
  map->rows = static_cast<uint16_t>(rows);
  for (int slot = 0; slot < SPRITE_SLOTS; slot++) {
    SPRITE_SLOT &sprite = map->sprites[slot];
    // The second draw may overrule the first. About half the slots end with a code from 0 to 255,
    // a sixth with 0, and the remaining third keep a random 16-bit code, negative ones included.
    if (random() % 3 == 0) sprite.code = 0;
    if (random() % 2 == 0) sprite.code = static_cast<int16_t>(random() % 256);
    if (random() % 4 == 0) {  // where an editor places them
      // Positions on the 16-pixel grid reach 16 * 255 = 4080 across and 16 * 191 = 3056 down. The
      // other slots keep random 32-bit positions, mostly far outside the map.
      sprite.x = static_cast<int32_t>(16 * (random() % 256));
      sprite.y = static_cast<int32_t>(16 * (random() % 192));
    }
  }
  // These come after the loop so that it cannot overwrite them. The export names a sprite's bottom
  // edge, 16 below its y, so INT32_MAX becomes 2147483663, which no longer fits 32 bits; the
  // document has to carry it and the import has to come back from it.
  map->sprites[1].x = INT32_MAX;
  map->sprites[1].y = INT32_MAX;
  map->sprites[2].x = INT32_MIN;
  map->sprites[2].y = INT32_MIN;
  return map;
}

// memcmp looks at padding and reserved bytes as well as fields, so both records must have had all
// their bytes set: by random_map, by memset or by an import that fills the whole record.
bool same_record(const MAP_DATA &a, const MAP_DATA &b) { return memcmp(&a, &b, sizeof a) == 0; }

// Takes the map's own "background" property out of the document. Tests that compare the import's
// notes exactly, or count them, call it first so that no note about the background joins the ones
// they provoke.
void remove_background_property(XMLDocument &doc) {
  XMLElement *properties = doc.RootElement()->FirstChildElement("properties");
  // DeleteChild frees the element the loop stands on, so the function returns at once and does not
  // step to its sibling. Each property must have a name, because strcmp cannot take a null.
  for (XMLElement *p = properties->FirstChildElement(); p; p = p->NextSiblingElement())
    if (strcmp(p->Attribute("name"), "background") == 0) return properties->DeleteChild(p);
}

// Packs bytes the way Tiled's gzip setting stores a layer. The whole input goes through one
// deflate call, which works because the output buffer is sized for the worst case beforehand.
BYTES gzip_compress(const BYTES &bytes) {
  z_stream stream = {};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own.
  // With plain MAX_WBITS the result would be a zlib stream, and the gzip cases would test nothing
  // new.
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // The bound is asked for after deflateInit2, so it takes this stream's settings and gzip wrapper
  // into account. That is why a single Z_FINISH call has room enough and no loop is needed.
  BYTES packed(deflateBound(&stream, bytes.size()));
  // zlib declares next_in without const unless told otherwise; deflate only reads through it.
  stream.next_in = const_cast<Bytef *>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = packed.data();
  stream.avail_out = static_cast<uInt>(packed.size());
  deflate(&stream, Z_FINISH);
  // Cuts the buffer from the worst-case bound down to the bytes deflate wrote; trailing zeros
  // would otherwise follow the gzip trailer.
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

// Reads a layer in the form the export writes, base64 over zlib, and so works only before
// write_gids has put the data in another form. Each gid is four bytes, low byte first: 01 02 00 00
// is 513.
std::vector<uint32_t> layer_gids(XMLElement *data, size_t cells) {
  BYTES packed, bytes;
  // These are EXPECT and not ASSERT because a fatal assertion returns without a value, which a
  // function with a result cannot do.
  EXPECT_TRUE(base64_decode(data->GetText(), packed));
  EXPECT_TRUE(decompress_exactly(packed, STREAM_ZLIB, 4 * cells, bytes));
  std::vector<uint32_t> gids;
  // The step of four relies on decompress_exactly having delivered exactly 4 * cells bytes. The
  // top byte is widened to uint32_t before its shift, since as an int a byte of 0x80 or more would
  // run into the sign bit.
  for (size_t i = 0; i < bytes.size(); i += 4)
    gids.push_back(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | static_cast<uint32_t>(bytes[i + 3]) << 24);
  return gids;
}

// The ways a layer's cells can be stored. FORM_BASE64 is without compression, and FORM_TILES has
// no encoding at all, just one child element for each cell.
enum DATA_FORM { FORM_CSV, FORM_BASE64, FORM_GZIP, FORM_ZLIB, FORM_TILES };

// Replaces what a data element holds with the same gids in the chosen form. The element must
// belong to doc, because the new text node is made by that document and a node cannot be inserted
// into another one.
void write_gids(XMLDocument &doc, XMLElement *data, const std::vector<uint32_t> &gids, DATA_FORM form) {
  data->DeleteChildren();
  // The export marks its data as compressed base64. Both marks must go first, or a form that sets
  // neither would still be read as zlib.
  data->DeleteAttribute("encoding");
  data->DeleteAttribute("compression");
  if (form == FORM_TILES) {
    for (uint32_t gid : gids) {
      XMLElement *tile = data->InsertNewChildElement("tile");
      // An empty cell is a tile element without a gid, so the reader has to take the missing
      // attribute as 0 and still count the cell.
      if (gid) tile->SetAttribute("gid", gid);
    }
    return;
  }
  BYTES bytes;
  // Low byte first, the order layer_gids reads: gid 513 is pushed as 01 02 00 00.
  for (uint32_t gid : gids)
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(gid >> shift));
  std::string text;
  if (form == FORM_CSV) {
    // A line break comes before the first number and then after every seventh, so the lines do not
    // match the map's rows. A reader that took a line for a row would fail here.
    for (size_t i = 0; i < gids.size(); i++) text += (i ? (i % 7 ? "," : ",\n") : "\n") + std::to_string(gids[i]);
    text += "\n";
  } else {
    BYTES packed = form == FORM_GZIP ? gzip_compress(bytes) : form == FORM_ZLIB ? zlib_compress(bytes) : bytes;
    // The line breaks and spaces around the base64 are there to be skipped by the reader; they are
    // no part of the data.
    text = "\n   " + base64_encode(packed) + "\n  ";
  }
  data->SetAttribute("encoding", form == FORM_CSV ? "csv" : "base64");
  if (form == FORM_GZIP) data->SetAttribute("compression", "gzip");
  if (form == FORM_ZLIB) data->SetAttribute("compression", "zlib");
  data->InsertEndChild(doc.NewText(text.c_str()));
}

// Every attribute of the element and below it in the opposite order.
void reverse_attributes(XMLElement *e) {
  // Names and values are copied into strings, since deleting an attribute frees the text that its
  // pointers refer to.
  std::vector<std::pair<std::string, std::string>> attributes;
  for (const tinyxml2::XMLAttribute *a = e->FirstAttribute(); a; a = a->Next())
    attributes.emplace_back(a->Name(), a->Value());
  // SetAttribute on a name that exists changes the value and leaves its place, so all are deleted
  // before any is set. New ones are appended, and going from last to first turns width, height,
  // name into name, height, width.
  for (auto &a : attributes) e->DeleteAttribute(a.first.c_str());
  for (auto a = attributes.rbegin(); a != attributes.rend(); ++a) e->SetAttribute(a->first.c_str(), a->second.c_str());
  for (XMLElement *child = e->FirstChildElement(); child; child = child->NextSiblingElement())
    reverse_attributes(child);
}

// Turns round the children of each "properties" element, at the map as well as at the sprites, so
// that an import relying on the order of the properties would fail.
void reverse_properties(XMLElement *e) {
  if (strcmp(e->Name(), "properties") == 0) {
    std::vector<XMLElement *> properties;
    // The children are collected before any is moved: moving one changes its next sibling, and a
    // walk over the live list would go astray.
    for (XMLElement *p = e->FirstChildElement(); p; p = p->NextSiblingElement()) properties.push_back(p);
    // InsertFirstChild moves an element that is already in the document. Putting a, b, c to the
    // front one after the other gives a b c, then b a c, then c b a.
    for (XMLElement *p : properties) e->InsertFirstChild(p);
  }
  for (XMLElement *child = e->FirstChildElement(); child; child = child->NextSiblingElement())
    reverse_properties(child);
}

// Finds the first layer of that kind and name among the direct children of the map; a layer inside
// a group is not found. Most callers use the result without a check, so the name must be one the
// document holds.
XMLElement *layer_named(XMLDocument &doc, const char *kind, const char *name) {
  for (XMLElement *e = doc.RootElement()->FirstChildElement(kind); e; e = e->NextSiblingElement(kind))
    if (strcmp(e->Attribute("name"), name) == 0) return e;
  return nullptr;
}

// The document as Tiled saves it: layer data in another form, attributes and properties in
// another order, positions written with six significant digits.
std::string as_tiled_saves_it(const std::string &tmx, DATA_FORM form, const MAP_DATA &map) {
  // Works on a parsed copy, so the text passed in is left as it was. The map is needed only for
  // its size, which tells layer_gids how many cells to expect.
  XMLDocument doc;
  EXPECT_EQ(doc.Parse(tmx.c_str()), tinyxml2::XML_SUCCESS);
  size_t cells = static_cast<size_t>(map.columns) * map.rows;
  for (const char *name : {"back", "fore", "info", "props"}) {
    XMLElement *data = layer_named(doc, "layer", name)->FirstChildElement("data");
    // The gids are fully decoded into a vector before write_gids deletes the text they came from.
    write_gids(doc, data, layer_gids(data, cells), form);
  }
  XMLElement *sprites = layer_named(doc, "objectgroup", "sprites");
  for (XMLElement *o = sprites->FirstChildElement("object"); o; o = o->NextSiblingElement("object"))
    for (const char *axis : {"x", "y"}) {
      char rounded[32];
      // %g rounds to six digits: 1234567 is written as 1.23457e+06 and reads back as 1234570,
      // while 4080 stays as it is. The import has to tell such rounding from a sprite that was
      // really moved.
      snprintf(rounded, sizeof rounded, "%g", o->DoubleAttribute(axis));
      o->SetAttribute(axis, rounded);
    }
  // Only attributes and properties change places. Tilesets, layers and objects keep their order in
  // the document.
  reverse_attributes(doc.RootElement());
  reverse_properties(doc.RootElement());
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  return printer.CStr();
}

// Imports an XML document with default settings and returns the reason for refusal, empty when the
// import succeeded. The notes are dropped with the local reading; tests that check them call
// tmx_to_map themselves.
std::string import_into(const std::string &tmx, MAP_DATA &map) {
  TILED_READING reading;
  return tmx_to_map(tmx.data(), tmx.size(), map, reading);
}

struct SIZE_CASE {
  int columns, rows;
};
// The largest map, one column, one row, and sizes between. In 97 x 61 the sides differ and neither
// is a multiple of 16, so swapped axes or a rounded stride would show. Other tests pick entries 0
// and 5 by index, so new sizes belong at the end.
const SIZE_CASE SIZES[] = {{256, 192}, {32, 32}, {16, 12}, {1, 192}, {256, 1}, {97, 61}};

TEST(TmxMap, RandomMapsComeBackByteForByte) {
  unsigned seed = 1;
  for (const SIZE_CASE &size : SIZES) {
    auto map = random_map(seed++, size.columns, size.rows);
    std::string tmx = map_to_tmx(*map, SHEETS, 160, TILED_XML);
    // The target starts as zeros and the source is full of random bytes, so a part the import
    // fails to write is very likely to differ.
    auto back = std::make_unique<MAP_DATA>();
    ASSERT_EQ(import_into(tmx, *back), "") << size.columns << " x " << size.rows;
    EXPECT_TRUE(same_record(*map, *back)) << size.columns << " x " << size.rows;
  }
  // A map of no cells is no map the editor reads, from a .map file or from Tiled, in either form.
  for (TILED_FORMAT format : {TILED_XML, TILED_JSON})
    for (const SIZE_CASE &size : {SIZE_CASE{0, 0}, SIZE_CASE{0, 40}, SIZE_CASE{40, 0}}) {
      // The export is expected to write a map without cells; it is the import that refuses it. The
      // target is a valid 20 x 10 map, so any change made before the refusal can be seen.
      auto map = random_map(seed++, size.columns, size.rows);
      auto back = random_map(seed++, 20, 10);
      const MAP_DATA untouched = *back;
      const std::string text = map_to_tmx(*map, SHEETS, 160, format);
      TILED_READING reading;
      reading.format = format;
      EXPECT_EQ(tmx_to_map(text.data(), text.size(), *back, reading), "The map has no cells.")
          << "format " << format << ", " << size.columns << " x " << size.rows;
      EXPECT_TRUE(same_record(untouched, *back));
    }
}

TEST(TmxMap, TiledsWaysOfSavingReadTheSame) {
  const DATA_FORM forms[] = {FORM_CSV, FORM_BASE64, FORM_GZIP, FORM_ZLIB, FORM_TILES};
  // The test above uses seeds 1 to 18, so starting at 100 gives maps it has not tried.
  unsigned seed = 100;
  for (DATA_FORM form : forms)
    for (const SIZE_CASE &size : {SIZES[0], SIZES[5]}) {
      auto map = random_map(seed++, size.columns, size.rows);
      std::string saved = as_tiled_saves_it(map_to_tmx(*map, SHEETS, 160, TILED_XML), form, *map);
      auto back = std::make_unique<MAP_DATA>();
      ASSERT_EQ(import_into(saved, *back), "") << "form " << form;
      EXPECT_TRUE(same_record(*map, *back)) << "form " << form << ", " << size.columns << " x " << size.rows;
    }
}

// What a designer changes in Tiled comes back: a painted cell, a moved sprite, a deleted one.
TEST(TmxMap, EditsMadeInTiledComeBack) {
  // Three slots with different fates: 5 is only rounded by the save, 6 is moved by hand and 7 is
  // deleted. Their codes are set so that each is sure to be an object in the document.
  auto map = random_map(7, 40, 30);
  map->sprites[5].code = 12;
  map->sprites[5].x = 1234567;  // more digits than Tiled keeps
  map->sprites[6].code = 13;
  map->sprites[7].code = 14;
  map->sprites[7].x = 1234567;
  XMLDocument doc;
  ASSERT_EQ(doc.Parse(as_tiled_saves_it(map_to_tmx(*map, SHEETS, 160, TILED_XML), FORM_CSV, *map).c_str()),
            tinyxml2::XML_SUCCESS);
  XMLElement *data = layer_named(doc, "layer", "fore")->FirstChildElement("data");
  std::vector<uint32_t> gids;
  ASSERT_TRUE(parse_csv_numbers(data->GetText(), gids));
  // Gids run row by row, so column 2 of row 3 is index 3 * 40 + 2 = 122. The gid 78 less the
  // tileset's first gid 1 gives the stored value 77.
  gids[3 * 40 + 2] = 1 + 77;  // tile 77 of "tiles", the first tileset, at column 2, row 3
  write_gids(doc, data, gids, FORM_CSV);
  XMLElement *sprites = layer_named(doc, "objectgroup", "sprites");
  for (XMLElement *o = sprites->FirstChildElement("object"); o;) {
    // The next object is fetched before this one may be deleted, since DeleteChild frees it.
    XMLElement *next = o->NextSiblingElement("object");
    int id = o->IntAttribute("id");
    // The export numbers objects from 1, so the object of slot 6 has id 7.
    if (id == 6 + 1) {
      o->SetAttribute("x", 48);
      // An object's y is the sprite's bottom edge: 96 in the document becomes 80 in the slot.
      o->SetAttribute("y", 80 + 16);
    }
    if (id == 7 + 1) sprites->DeleteChild(o);
    o = next;
  }
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  auto back = std::make_unique<MAP_DATA>();
  ASSERT_EQ(import_into(printer.CStr(), *back), "");

  // The record is indexed by column and then row, the other way round from the document's
  // row-by-row order.
  EXPECT_EQ(back->foreground[2][3], 77);
  EXPECT_EQ(back->sprites[5].x, 1234567) << "a sprite Tiled only rounded keeps its exact place";
  EXPECT_EQ(back->sprites[6].x, 48);
  EXPECT_EQ(back->sprites[6].y, 80);
  EXPECT_EQ(back->sprites[7].code, 0) << "a deleted object empties its slot";
  // From here each edit is undone in the result, so that one comparison of whole records can prove
  // the rest is untouched.
  back->foreground[2][3] = map->foreground[2][3];
  back->sprites[6] = map->sprites[6];
  // Only the code is put back. The deleted slot's exact x, 1234567, and its padding must therefore
  // have survived the import by themselves.
  back->sprites[7].code = map->sprites[7].code;
  EXPECT_TRUE(same_record(*map, *back)) << "nothing else changed";
}

// A map drawn in Tiled from nothing but the editor's tilesets: no rest_of_record, no weather.
TEST(TmxMap, AMapWithoutTheRecordsRestStartsFromZero) {
  auto map = random_map(9, 20, 10);
  XMLDocument doc;
  ASSERT_EQ(doc.Parse(map_to_tmx(*map, SHEETS, 160, TILED_XML).c_str()), tinyxml2::XML_SUCCESS);
  // The first "properties" child of the map is the map's own list, so the sprites keep theirs,
  // with their slots and codes.
  doc.RootElement()->DeleteChild(doc.RootElement()->FirstChildElement("properties"));
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  auto back = std::make_unique<MAP_DATA>();
  // The target is filled with 0x55 so that a zero found afterwards was written by the import and
  // was not there already.
  memset(back.get(), 0x55, sizeof(MAP_DATA));
  ASSERT_EQ(import_into(printer.CStr(), *back), "");
  EXPECT_EQ(back->columns, 20);
  EXPECT_EQ(back->background[3][4], map->background[3][4]);
  // Columns 0 to 19 are inside the map, so column 20 is the first that only the missing property
  // could have filled.
  EXPECT_EQ(back->background[20][0], 0) << "outside the window";
  EXPECT_EQ(back->reserved_4[0], 0);
  int weather = 0;
  // Slot 0 is the player start and takes no part in the weather, so the loop begins at 1. The
  // codes combine by OR, so the order of the slots does not matter.
  for (int slot = 1; slot < SPRITE_SLOTS; slot++) weather |= weather_of_code(map->sprites[slot].code);
  EXPECT_EQ(back->weather, weather) << "the sprites alone decide";
  EXPECT_EQ(back->sprites[0].x, map->sprites[0].x);
  EXPECT_EQ(back->sprites[0].code, 0) << "the player start's code is kept only in the rest";
}

// As Tiled saves a map begun in it: the four tile layers in CSV and the sprites layer, the
// editor's tilesets added from their pictures (no "unseen", no "tiles_opaque"), sprites
// placed with Insert Tile. It imports with the line that says what is zero.
TEST(TmxMap, AMapDrawnInTiledFromScratchImports) {
  // The sprites layer stands between back and fore, so layers must be found by name and not by
  // position. The second object has gid 520, code 520 - 513 = 7, and its y of 16 is a bottom edge,
  // so its slot gets y 0. Neither object has a slot property; they end in slots 0 and 1.
  const char *tmx = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="3" height="2" tilewidth="16" tileheight="16" infinite="0" nextlayerid="6" nextobjectid="3">
 <tileset firstgid="1" name="tiles" tilewidth="16" tileheight="16" tilecount="512" columns="32">
  <image source="tundra_tiles.png" width="512" height="256"/>
 </tileset>
 <tileset firstgid="513" name="sprites" tilewidth="16" tileheight="16" tilecount="192" columns="16">
  <image source="tundra_sprites.png" width="256" height="192"/>
 </tileset>
 <tileset firstgid="705" name="info" tilewidth="16" tileheight="16" tilecount="192" columns="16">
  <image source="tundra_info.png" width="256" height="192"/>
 </tileset>
 <tileset firstgid="897" name="props" tilewidth="16" tileheight="16" tilecount="192" columns="16">
  <image source="tundra_props.png" width="256" height="192"/>
 </tileset>
 <layer id="1" name="back" width="3" height="2">
  <data encoding="csv">
6,0,0,
0,0,2
</data>
 </layer>
 <objectgroup id="5" name="sprites">
  <object id="1" gid="513" x="16" y="32" width="16" height="16"/>
  <object id="2" gid="520" x="32" y="16" width="16" height="16"/>
 </objectgroup>
 <layer id="2" name="fore" width="3" height="2">
  <data encoding="csv">
0,4,0,
0,0,0
</data>
 </layer>
 <layer id="3" name="info" width="3" height="2">
  <data encoding="csv">
0,0,0,
706,0,0
</data>
 </layer>
 <layer id="4" name="props" width="3" height="2">
  <data encoding="csv">
0,0,0,
0,900,0
</data>
 </layer>
</map>
)";
  auto back = std::make_unique<MAP_DATA>();
  memset(back.get(), 0x55, sizeof(MAP_DATA));
  TILED_READING reading;
  ASSERT_EQ(tmx_to_map(tmx, strlen(tmx), *back, reading), "");
  auto expected = std::make_unique<MAP_DATA>();
  // memset also clears the padding, which same_record compares.
  memset(expected.get(), 0, sizeof(MAP_DATA));
  expected->columns = 3;
  expected->rows = 2;
  // Each value is the gid less its tileset's first gid, at [column][row]: 6 - 1 = 5 at the first
  // cell, 2 - 1 = 1 at column 2 of row 1, 706 - 705 = 1 in info and 900 - 897 = 3 in props.
  expected->background[0][0] = 5;
  expected->background[2][1] = 1;
  expected->foreground[1][0] = 3;
  expected->info[0][1] = 1;
  expected->props[1][1] = 3;
  expected->sprites[0] = {0, {0, 0}, 16, 16};
  expected->sprites[1] = {7, {0, 0}, 32, 0};
  EXPECT_TRUE(same_record(*expected, *back));
  // The whole list is compared, so a second note about an ordinary Tiled map would fail the test
  // as well.
  EXPECT_EQ(reading.notes, std::vector<std::string>{"The map has no property 'rest_of_record': the cells beyond the "
                                                    "map's size, the reserved bytes, the padding and the player "
                                                    "start's code are zero."});
}

// The sprites tileset's alignment and tile offset as TMX holds them: an attribute and an
// element. The export names each sprite's bottom-left corner.
TEST(TmxMap, TheSpritesTilesetsAlignmentAndOffsetPlaceTheSprites) {
  auto map = random_map(31, 8, 6);
  // A known sprite to calculate with: at 32, 48 its object is written at x 32 and y 48 + 16 = 64.
  map->sprites[1] = {5, {0, 0}, 32, 48};
  XMLDocument doc;
  ASSERT_EQ(doc.Parse(map_to_tmx(*map, SHEETS, 160, TILED_XML).c_str()), tinyxml2::XML_SUCCESS);
  XMLElement *sprites = doc.RootElement()->FirstChildElement("tileset");
  while (strcmp(sprites->Attribute("name"), "sprites") != 0) sprites = sprites->NextSiblingElement("tileset");
  EXPECT_STREQ(sprites->Attribute("objectalignment"), "bottomleft");
  // The object's numbers stay the same and only their meaning changes, from the bottom-left corner
  // to the middle of the tile.
  sprites->SetAttribute("objectalignment", "center");
  XMLElement *offset = sprites->InsertNewChildElement("tileoffset");
  offset->SetAttribute("x", 2);
  offset->SetAttribute("y", -3);
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  auto back = std::make_unique<MAP_DATA>();
  ASSERT_EQ(import_into(printer.CStr(), *back), "");
  // From the middle to the left edge is half a tile: 32 - 8 = 24, and the offset of 2 makes 26. In
  // y it is 64 - 8 = 56, and the offset of -3 makes 53.
  EXPECT_EQ(back->sprites[1].x, 32 - 8 + 2) << "the object's x, 32, is the tile's middle, drawn 2 pixels right";
  EXPECT_EQ(back->sprites[1].y, 64 - 8 - 3);
}

// The same in TMX: tile properties and Wang sets as elements of the tileset, the rest as
// attributes.
TEST(TmxMap, WhatTiledKeepsBesideTheCellsIsNamedInTmx) {
  auto map = random_map(32, 8, 6);
  XMLDocument doc;
  ASSERT_EQ(doc.Parse(map_to_tmx(*map, SHEETS, 160, TILED_XML).c_str()), tinyxml2::XML_SUCCESS);
  // Without this the random sprites could add a note about the background to the list compared
  // below.
  remove_background_property(doc);
  XMLElement *info = doc.RootElement()->FirstChildElement("tileset");
  while (strcmp(info->Attribute("name"), "info") != 0) info = info->NextSiblingElement("tileset");
  // A tile with nothing but a type. None of the expected notes is about it; the one on tile
  // properties comes from tile 2.
  XMLElement *water = info->InsertNewChildElement("tile");
  water->SetAttribute("id", 1);
  water->SetAttribute("type", "water");
  XMLElement *tile = info->InsertNewChildElement("tile");
  tile->SetAttribute("id", 2);
  tile->InsertNewChildElement("properties")->InsertNewChildElement("property")->SetAttribute("name", "deep");
  info->InsertNewChildElement("wangsets")->InsertNewChildElement("wangset")->SetAttribute("name", "shore");
  doc.RootElement()->SetAttribute("backgroundcolor", "#000000");
  XMLElement *props = layer_named(doc, "layer", "props");
  props->SetAttribute("tintcolor", "#80ffffff");
  // Only the vertical factor is set. The note still names two numbers, "1, 2", because the absent
  // horizontal one counts as 1.
  props->SetAttribute("parallaxy", 2);
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  TILED_READING reading;
  auto back = std::make_unique<MAP_DATA>();
  ASSERT_EQ(tmx_to_map(printer.CStr(), strlen(printer.CStr()), *back, reading), "");
  // The order counts too: first the map, then its tilesets, then its layers.
  EXPECT_EQ(reading.notes, (std::vector<std::string>{"The map's background colour #000000 is left out.",
                                                     "Tileset 'info': the properties of its tiles are left out.",
                                                     "Tileset 'info': its Wang sets are left out.",
                                                     "Layer 'props': its tint colour #80ffffff is left out.",
                                                     "Layer 'props': its parallax factor 1, 2 is left out."}));
}

// One way to make a good document unusable. The change is applied to a freshly parsed export, and
// the reason need only occur somewhere in the message, so it should be long enough not to match
// another refusal.
struct REFUSAL {
  const char *what;
  std::function<void(XMLDocument &)> change;
  const char *reason;  // a part of the reason given
};

XMLElement *root_of(XMLDocument &doc) { return doc.RootElement(); }
XMLElement *data_of(XMLDocument &doc, const char *layer) {
  return layer_named(doc, "layer", layer)->FirstChildElement("data");
}
// The first object is the one of slot 0, with id 1.
XMLElement *first_sprite(XMLDocument &doc) {
  return layer_named(doc, "objectgroup", "sprites")->FirstChildElement("object");
}
// The property of that name, made when the owner has none.
XMLElement *property(XMLElement *owner, const char *name) {
  XMLElement *list = owner->FirstChildElement("properties");
  if (!list) list = owner->InsertNewChildElement("properties");
  for (XMLElement *p = list->FirstChildElement(); p; p = p->NextSiblingElement())
    if (strcmp(p->Attribute("name"), name) == 0) return p;
  XMLElement *made = list->InsertNewChildElement("property");
  made->SetAttribute("name", name);
  return made;
}
// The export's compression mark has to go along with its data, or the layer would claim to be
// compressed CSV.
void set_csv(XMLDocument &doc, const char *layer, const std::string &csv) {
  XMLElement *data = data_of(doc, layer);
  data->DeleteChildren();
  data->DeleteAttribute("compression");
  data->SetAttribute("encoding", "csv");
  data->InsertEndChild(doc.NewText(csv.c_str()));
}
// CSV for the 4 x 3 test map with one gid at the first cell.
std::string csv_with(uint32_t first_gid) { return std::to_string(first_gid) + ",0,0,0,0,0,0,0,0,0,0,0"; }

// The changes count on the 4 x 3 map used by the test below. In "bad base64" the star is outside
// the alphabet, while "AAAAAAAA" is valid base64 whose bytes are no zlib stream, so the two fail
// at different steps. The top bit of a gid is TMX's mark for a horizontal flip.
const REFUSAL REFUSALS[] = {
    {"not XML", [](XMLDocument &doc) { root_of(doc)->SetName("map<<"); }, "not well-formed XML"},
    {"not a map", [](XMLDocument &doc) { root_of(doc)->SetName("tileset"); }, "not a TMX map"},
    {"no width", [](XMLDocument &doc) { root_of(doc)->DeleteAttribute("width"); }, "no usable width"},
    {"32-pixel tiles", [](XMLDocument &doc) { root_of(doc)->SetAttribute("tilewidth", 32); }, "16 x 16"},
    {"too wide", [](XMLDocument &doc) { root_of(doc)->SetAttribute("width", 257); }, "largest is 256 x 192"},
    {"too high", [](XMLDocument &doc) { root_of(doc)->SetAttribute("height", 193); }, "largest is 256 x 192"},
    {"infinite", [](XMLDocument &doc) { root_of(doc)->SetAttribute("infinite", 1); }, "infinite"},
    {"width 0", [](XMLDocument &doc) { root_of(doc)->SetAttribute("width", 0); }, "The map has no cells."},
    {"height 0", [](XMLDocument &doc) { root_of(doc)->SetAttribute("height", 0); }, "The map has no cells."},
    {"layer missing", [](XMLDocument &doc) { root_of(doc)->DeleteChild(layer_named(doc, "layer", "info")); },
     "'info' is missing"},
    {"sprite layer missing",
     [](XMLDocument &doc) { root_of(doc)->DeleteChild(layer_named(doc, "objectgroup", "sprites")); },
     "'sprites' is missing"},
    {"layer twice",
     [](XMLDocument &doc) { root_of(doc)->InsertEndChild(layer_named(doc, "layer", "fore")->DeepClone(&doc)); },
     "two layers named 'fore'"},
    {"layer narrower", [](XMLDocument &doc) { layer_named(doc, "layer", "back")->SetAttribute("width", 3); },
     "'back' is 3 x 3 cells, the map 4 x 3"},
    {"too few cells", [](XMLDocument &doc) { set_csv(doc, "props", "0,0,0"); }, "holds 3 cells"},
    {"bad CSV", [](XMLDocument &doc) { set_csv(doc, "props", "0,0,x,0,0,0,0,0,0,0,0,0"); }, "damaged CSV"},
    {"bad base64", [](XMLDocument &doc) { data_of(doc, "fore")->SetText("eJz*"); }, "damaged base64"},
    {"bad zlib", [](XMLDocument &doc) { data_of(doc, "fore")->SetText("AAAAAAAA"); }, "damaged zlib"},
    {"zlib data called zstd", [](XMLDocument &doc) { data_of(doc, "fore")->SetAttribute("compression", "zstd"); },
     "damaged zstd data"},
    {"lz4", [](XMLDocument &doc) { data_of(doc, "fore")->SetAttribute("compression", "lz4"); }, "compressed with lz4"},
    {"gid past every tileset", [](XMLDocument &doc) { set_csv(doc, "back", csv_with(999999)); },
     "gid 999999 at column 0, row 0 of layer 'back' belongs to no tileset"},
    {"gid below every tileset",
     [](XMLDocument &doc) {
       // With the first tileset starting at 5, gids 1 to 4 belong to none, and 3 is one of them.
       root_of(doc)->FirstChildElement("tileset")->SetAttribute("firstgid", 5);
       set_csv(doc, "back", csv_with(3));
     },
     "belongs to no tileset"},
    {"flipped tile", [](XMLDocument &doc) { set_csv(doc, "fore", csv_with(0x80000000u | 5)); }, "flipped"},
    {"tile of another layer's tileset", [](XMLDocument &doc) { set_csv(doc, "info", csv_with(3)); },
     "tileset 'tiles', which that layer cannot hold"},
    {"props value past a byte",
     [](XMLDocument &doc) {
       // The cell's value counts from the last tileset's first gid, so this is 300, and a props
       // cell ends at 255.
       uint32_t unseen = root_of(doc)->LastChildElement("tileset")->UnsignedAttribute("firstgid");
       set_csv(doc, "props", csv_with(unseen + 300));
     },
     "more than the layer can store"},
    {"external tileset and no files to read it from",
     [](XMLDocument &doc) { root_of(doc)->FirstChildElement("tileset")->SetAttribute("source", "tiles.tsx"); },
     "Tileset file 'tiles.tsx' cannot be read here"},
    {"slot past 255", [](XMLDocument &doc) { property(first_sprite(doc), "slot")->SetAttribute("value", 256); },
     "'slot' that is no whole number from 0 to 255"},
    {"slot not a number", [](XMLDocument &doc) { property(first_sprite(doc), "slot")->SetAttribute("value", "2x"); },
     "'slot' that is no whole number"},
    {"code past 16 bits", [](XMLDocument &doc) { property(first_sprite(doc), "code")->SetAttribute("value", "40000"); },
     "'code' that is no whole number from -32768 to 32767"},
    {"sprite out of reach", [](XMLDocument &doc) { first_sprite(doc)->SetAttribute("x", "1e12"); },
     "where no sprite slot can be"},
    {"weather past a byte", [](XMLDocument &doc) { property(root_of(doc), "weather")->SetAttribute("value", 256); },
     "'weather'"},
    {"damaged rest", [](XMLDocument &doc) { property(root_of(doc), "rest_of_record")->SetAttribute("value", "eJw="); },
     "'rest_of_record' is damaged"},
    {"groups nested past the reader's depth",
     [](XMLDocument &doc) {
       // The library limits depth when it parses, not when a tree is built by hand, so this
       // document can be made and printed here and is refused only when it is read back.
       XMLElement *group = root_of(doc);
       for (int depth = 0; depth < 200; depth++) group = group->InsertNewChildElement("group");
     },
     "The layers are nested too deeply for the XML reader."},
    {"98 groups around a layer with its data, as Tiled writes them",
     [](XMLDocument &doc) {
       // The cells count as levels too: the map, 98 groups, the layer, its data and a tile make
       // 102 levels, though the groups alone are fewer than 100.
       XMLElement *group = root_of(doc);
       for (int depth = 0; depth < 98; depth++) group = group->InsertNewChildElement("group");
       XMLElement *layer = group->InsertNewChildElement("layer");
       layer->SetAttribute("name", "deep");
       layer->InsertNewChildElement("data")->InsertNewChildElement("tile");
     },
     "The layers are nested too deeply for the XML reader."},
    {"more layers than the parts a map may have",
     [](XMLDocument &doc) {
       // The loop includes the limit itself, so it adds one layer more than allowed, whatever the
       // map holds already.
       for (size_t i = 0; i <= MOST_TILED_PARTS; i++) root_of(doc)->InsertNewChildElement("imagelayer");
     },
     "The map has more than 16384 layers, tilesets, objects and properties."},
};

TEST(TmxMap, EveryUnusableDocumentIsRefusedWithItsReasonAndTheMapKept) {
  auto source = random_map(11, 4, 3);
  std::string tmx = map_to_tmx(*source, SHEETS, 160, TILED_XML);
  for (const REFUSAL &refusal : REFUSALS) {
    XMLDocument doc;
    // Each case parses the export again, so the changes do not add up.
    ASSERT_EQ(doc.Parse(tmx.c_str()), tinyxml2::XML_SUCCESS);
    refusal.change(doc);
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    // The target differs from the source in size and seed, so even a partly finished import would
    // leave a trace.
    auto map = random_map(12, 30, 20);
    auto before = std::make_unique<MAP_DATA>(*map);
    std::string reason = import_into(printer.CStr(), *map);
    EXPECT_NE(reason.find(refusal.reason), std::string::npos) << refusal.what << ": " << reason;
    EXPECT_EQ(reason.find('\n'), std::string::npos) << refusal.what << ": one line";
    EXPECT_TRUE(same_record(*map, *before)) << refusal.what << ": the map was changed";
  }
}

// Text that is no XML or JSON at all is refused naming where it breaks: the line for XML,
// the line and column for JSON (counted in characters), in a map or in its tileset file.
TEST(TmxMap, MalformedTextIsRefusedNamingWhereItBreaks) {
  // Most cases need no second file, and tileset_file is what the reader is given for the two that
  // do. Columns are characters: each accented letter takes two bytes, so the stray x is byte 21
  // but column 19. In the text cut short, column 12 is the place just after the last of 11
  // characters.
  const struct {
    const char *what;
    TILED_FORMAT format;
    std::string text, tileset_file, reason;
  } cases[] = {
      {"XML, an element left open", TILED_XML,
       "<?xml version=\"1.0\"?>\n<map width=\"4\">\n <layer name=\"back\">\n</map>\n", "",
       "The file is not well-formed XML (line 3)."},  // the line of the element left open
      {"XML, an attribute without quotes", TILED_XML, "<map>\n\n <layer name=back/>\n</map>", "",
       "The file is not well-formed XML (line 3)."},
      {"XML tileset file", TILED_XML, "<map><tileset firstgid=\"1\" source=\"t.tsx\"/></map>", "<tileset>\n<image",
       "Tileset file 't.tsx': The file is not well-formed XML (line 2)."},
      {"JSON, a colon missing", TILED_JSON, "{\n  \"width\": 4,\n  \"height\" 3\n}", "",
       "The file is not well-formed JSON (line 3, column 12)."},
      {"JSON, letters of two bytes before", TILED_JSON, "{\"name\": \"niv\u00e5 \u00f1\" x}", "",
       "The file is not well-formed JSON (line 1, column 19)."},
      {"JSON, cut short", TILED_JSON, "{\n\"width\": 4,", "", "The file is not well-formed JSON (line 2, column 12)."},
      {"JSON, the first byte", TILED_JSON, "x", "", "The file is not well-formed JSON (line 1, column 1)."},
      {"JSON tileset file", TILED_JSON, "{\"tilesets\": [{\"firstgid\": 1, \"source\": \"t.tsj\"}]}", "{\n]",
       "Tileset file 't.tsj': The file is not well-formed JSON (line 2, column 1)."},
  };
  for (const auto &c : cases) {
    TILED_READING reading;
    reading.format = c.format;
    reading.files.identify = [](const std::string &name) { return name; };
    reading.files.read = [&c](const std::string &, std::string &text) {
      text = c.tileset_file;
      return std::string();
    };
    auto map = random_map(13, 4, 3);
    auto before = std::make_unique<MAP_DATA>(*map);
    EXPECT_EQ(tmx_to_map(c.text.data(), c.text.size(), *map, reading), c.reason) << c.what;
    EXPECT_TRUE(same_record(*map, *before)) << c.what << ": the map was changed";
  }
}

// Numbers are whole decimal numbers as Tiled writes them, within range, or the file is
// refused naming the field: no fraction, hexadecimal, exponent, sign or space is taken for
// the number it starts with.
TEST(TmxMap, NumbersAreWholeDecimalNumbersOrRefused) {
  auto map = random_map(15, 4, 3);
  const std::string tmx = map_to_tmx(*map, SHEETS, 160, TILED_XML);
  // Each call starts again from the untouched export, applies one change and returns the new text.
  auto changed = [&tmx](const std::function<void(XMLDocument &)> &change) {
    XMLDocument doc;
    EXPECT_EQ(doc.Parse(tmx.c_str()), tinyxml2::XML_SUCCESS);
    change(doc);
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    return std::string(printer.CStr());
  };
  // A lenient parser would accept most of these: 40 from "40.5" or "40 ", 4 from "4e1", 0 from
  // "0x28". The last has twenty digits and does not fit 64 bits.
  for (const char *text : {"40.5", "0x28", " 40", "40 ", "4e1", "+40", "", "99999999999999999999"}) {
    // The table is built anew for each text because the reasons quote it. An object whose id
    // cannot be read is named as object 0, while one with a bad gid is still named by its id, 1.
    const struct {
      const char *what;
      std::function<void(XMLDocument &)> change;
      std::string reason;
    } cases[] = {
        {"map width", [text](XMLDocument &doc) { root_of(doc)->SetAttribute("width", text); },
         std::string("The map: its width '") + text + "' is not a whole number the editor reads."},
        {"layer height", [text](XMLDocument &doc) { layer_named(doc, "layer", "fore")->SetAttribute("height", text); },
         std::string("Layer 'fore': its height '") + text + "' is not a whole number the editor reads."},
        {"first gid",
         [text](XMLDocument &doc) { root_of(doc)->FirstChildElement("tileset")->SetAttribute("firstgid", text); },
         std::string("Tileset 'tiles': its firstgid '") + text + "' is not a whole number the editor reads."},
        {"picture width",
         [text](XMLDocument &doc) {
           root_of(doc)->FirstChildElement("tileset")->FirstChildElement("image")->SetAttribute("width", text);
         },
         std::string("The picture of tileset 'tiles': its width '") + text +
             "' is not a whole number the editor reads."},
        {"object id", [text](XMLDocument &doc) { first_sprite(doc)->SetAttribute("id", text); },
         std::string("Object 0: its id '") + text + "' is not a whole number the editor reads."},
        {"object gid", [text](XMLDocument &doc) { first_sprite(doc)->SetAttribute("gid", text); },
         "Object 1 has a gid that is not a number."},
        {"weather", [text](XMLDocument &doc) { property(root_of(doc), "weather")->SetAttribute("value", text); },
         "The map property 'weather' is not a whole number from 0 to 255."},
    };
    for (const auto &c : cases) {
      auto back = random_map(16, 8, 8);
      EXPECT_EQ(import_into(changed(c.change), *back), c.reason) << c.what << " '" << text << "'";
      // Still the target's own 8 columns, not the document's 4.
      EXPECT_EQ(back->columns, 8);
    }
  }
  // The same numbers written as Tiled writes them import.
  auto back = std::make_unique<MAP_DATA>();
  // The same helper with a good number imports, so the refusals above come from the text and not
  // from the rewriting.
  EXPECT_EQ(import_into(changed([](XMLDocument &doc) { root_of(doc)->SetAttribute("width", "4"); }), *back), "");
  EXPECT_TRUE(same_record(*map, *back));

  // In JSON, a number with a fraction or an exponent, or a text, is no whole number either.
  const std::string tmj = map_to_tmx(*map, SHEETS, 160, TILED_JSON);
  // 4.0 and 4e0 equal 4 and are refused all the same, since the way the number is written decides.
  // The last value is 2 to the power of 63, one more than a signed 64-bit number holds.
  for (const char *value : {"4.5", "4e0", "4.0", "\"4\"", "null", "9223372036854775808"}) {
    std::string text = tmj;
    const std::string width = "\n \"width\": 4\n";  // the map's own, the last of its members
    // The export is edited as text, so this depends on its layout: one space before the map's own
    // members, and no comma after the last. The assertion stops the test if that layout changes.
    const size_t at = text.find(width);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, width.size(), std::string("\n \"width\": ") + value + "\n");
    TILED_READING reading;
    reading.format = TILED_JSON;
    auto into = random_map(17, 8, 8);
    // The message shows the number as it was parsed, so 4e0 appears as 4.0. The other values
    // appear as they were written, the text with its quotes.
    std::string shown = value[0] == '4' && value[1] == 'e' ? "4.0" : value;
    EXPECT_EQ(tmx_to_map(text.data(), text.size(), *into, reading),
              "The map: its width '" + shown + "' is not a whole number the editor reads.")
        << value;
  }
}

// A size is reported as the file gives it, however large.
TEST(TmxMap, SizesAreReportedAsRead) {
  auto map = random_map(18, 4, 3);
  // Counts the changes that found their text. A case that matches neither form is skipped
  // silently, and only this number would reveal it.
  int made = 0;
  for (TILED_FORMAT format : {TILED_XML, TILED_JSON}) {
    const std::string text = map_to_tmx(*map, SHEETS, 160, format);
    // Each change finds its text in one of the forms: the map's own members are indented by
    // one space in JSON, and the first layer, back, is the first with a width of 4.
    const struct {
      // The sizes are chosen to go wrong in 32 bits. 4294967312 is 2 to the power of 32 plus 16
      // and would be cut to 16, a correct tile height; 2147483648 and -2147483649 lie just outside
      // the signed range.
      const char *from, *to, *reason;
    } cases[] = {
        {"\n \"width\": 4\n", "\n \"width\": 2147483648\n",
         "The map is 2147483648 x 3 cells; the editor's largest is 256 x 192."},
        {"\n \"tileheight\": 16,", "\n \"tileheight\": 4294967312,",
         "The map's tiles are 16 x 4294967312 pixels; the editor's are 16 x 16."},
        {"\"width\": 4,", "\"width\": 9223372036854775807,",
         "Layer 'back' is 9223372036854775807 x 3 cells, the map 4 x 3."},
        {" width=\"4\" height=\"3\" tilewidth", " width=\"2147483648\" height=\"3\" tilewidth",
         "The map is 2147483648 x 3 cells; the editor's largest is 256 x 192."},
        {"name=\"back\" width=\"4\"", "name=\"back\" width=\"-2147483649\"",
         "Layer 'back' is -2147483649 x 3 cells, the map 4 x 3."},
    };
    for (const auto &c : cases) {
      std::string changed = text;
      const size_t at = changed.find(c.from);
      if (at == std::string::npos) continue;  // a change of the other form
      made++;
      changed.replace(at, strlen(c.from), c.to);
      TILED_READING reading;
      reading.format = format;
      auto back = random_map(19, 8, 8);
      EXPECT_EQ(tmx_to_map(changed.data(), changed.size(), *back, reading), c.reason) << c.to;
    }
  }
  // Three of the cases are written for JSON and two for XML, and each must match once. Adding a
  // case means raising this number.
  EXPECT_EQ(made, 5) << "every change found its text";
}

// A name from the file prints with its control characters escaped: a newline in it does not
// split the reason or the note.
TEST(TmxMap, NamesFromTheFileKeepEachReasonOnOneLine) {
  auto map = random_map(20, 4, 3);
  XMLDocument doc;
  ASSERT_EQ(doc.Parse(map_to_tmx(*map, SHEETS, 160, TILED_XML).c_str()), tinyxml2::XML_SUCCESS);
  remove_background_property(doc);  // the random sprites choose another picture than the one given
  // The name holds a newline and an escape character; the note below must show them as \x0A and
  // \x1B.
  root_of(doc)->InsertNewChildElement("imagelayer")->SetAttribute("name", "sky\nline two\x1b[2J");
  tinyxml2::XMLPrinter noted;
  doc.Print(&noted);
  TILED_READING reading;
  auto back = std::make_unique<MAP_DATA>();
  ASSERT_EQ(tmx_to_map(noted.CStr(), strlen(noted.CStr()), *back, reading), "");
  EXPECT_EQ(reading.notes,
            std::vector<std::string>{"The image layer 'sky\\x0Aline two\\x1B[2J' is left out: the record "
                                     "holds only back, fore, info, props and sprites."});
  // The same document goes on, now with a tileset that makes it unusable. Gid 0 means an empty
  // cell, so no tileset can start there.
  XMLElement *tileset = root_of(doc)->FirstChildElement("tileset");
  tileset->SetAttribute("name", "tiles\nmore");
  tileset->SetAttribute("firstgid", 0);
  // A printer appends to what it already holds, so the second text needs a new one.
  tinyxml2::XMLPrinter refused;
  doc.Print(&refused);
  EXPECT_EQ(import_into(refused.CStr(), *back), "Tileset 'tiles\\x0Amore' has no usable first gid.");
}

// What a layer left out holds is never read, however wrong it is; only its note is made.
TEST(TmxMap, LayersLeftOutAreSkippedWhateverTheyHold) {
  auto map = random_map(13, 6, 5);
  XMLDocument doc;
  ASSERT_EQ(doc.Parse(map_to_tmx(*map, SHEETS, 160, TILED_XML).c_str()), tinyxml2::XML_SUCCESS);
  remove_background_property(doc);  // the random sprites choose another picture than the one given
  XMLElement *junk = root_of(doc)->InsertNewChildElement("objectgroup");
  junk->SetAttribute("name", "junk");
  // The same gid in the sprites layer would have the file refused.
  junk->InsertNewChildElement("object")->SetAttribute("gid", "not a gid");
  XMLElement *cells = root_of(doc)->InsertNewChildElement("layer");
  cells->SetAttribute("name", "collisions");  // no data at all
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  TILED_READING reading;
  auto back = std::make_unique<MAP_DATA>();
  ASSERT_EQ(tmx_to_map(printer.CStr(), strlen(printer.CStr()), *back, reading), "");
  EXPECT_TRUE(same_record(*map, *back));
  // One note for each of the two layers left out, and none for what is wrong inside them.
  EXPECT_EQ(reading.notes.size(), 2u);
}

// A document whose elements would take many times its size in memory is refused before the
// library builds them.
TEST(TmxMap, ADocumentDenseWithElementsIsRefusedUnparsed) {
  auto map = random_map(14, 6, 5);
  std::string tmx = map_to_tmx(*map, SHEETS, 160, TILED_XML);
  // The last closing tag is the map's own, so whatever is inserted here becomes content of the
  // root element.
  const size_t end = tmx.rfind("</map>");
  std::string dense = tmx;
  // These 16 MiB of spaces make a larger file than the elements below and still import, which
  // shows that it is not the size that gets a document refused.
  dense.insert(end, std::string(16 << 20, ' '));  // white space makes no node
  auto back = std::make_unique<MAP_DATA>();
  EXPECT_EQ(import_into(dense, *back), "");
  dense = tmx;
  std::string elements;
  // 3 << 20 is 3145728 elements of four characters, 12 MiB in all.
  for (int i = 0; i < (3 << 20); i++) elements += "<a/>";
  dense.insert(end, elements);
  EXPECT_EQ(import_into(dense, *back), "The file has too many XML elements for its size.");
}

TEST(TmxEncoding, Base64AndCsvEdges) {
  // Lengths 0 to 6 cover each remainder by three, and so each amount of padding, more than once,
  // as well as empty input.
  for (size_t length = 0; length < 7; length++) {
    // Appended, not written into a sized vector: GCC 12 takes that write for an overflow (a
    // false -Wstringop-overflow).
    BYTES bytes, back;
    for (size_t i = 0; i < length; i++) bytes.push_back(static_cast<uint8_t>(250 - 37 * i));
    std::string text = base64_encode(bytes);
    // White space lands in the middle of the text; for a single byte that is between its two
    // characters and the "==".
    text.insert(text.size() / 2, "\n\t ");
    ASSERT_TRUE(base64_decode(" " + text, back)) << length;
    EXPECT_EQ(back, bytes) << length;
  }
  BYTES ignored;
  // In turn: a lone character, which is too few bits for a byte; data after padding; too much
  // padding; a character outside the alphabet; a last group of the wrong length.
  for (const char *bad : {"A", "AB=C", "AB===", "A*BC", "ABCDE=="}) EXPECT_FALSE(base64_decode(bad, ignored)) << bad;
  std::vector<uint32_t> numbers;
  // 4294967295 is the largest 32-bit number and has to be accepted; the list of bad texts has the
  // one after it. White space may surround a number but cannot stand in for a comma.
  EXPECT_TRUE(parse_csv_numbers(" 1,\n 4294967295 , 0\n", numbers));
  EXPECT_EQ(numbers, (std::vector<uint32_t>{1, 4294967295u, 0}));
  for (const char *bad : {"1,", "1,,2", "4294967296", "-1", "1 2"})
    EXPECT_FALSE(parse_csv_numbers(bad, numbers)) << bad;
}

TEST(TmxEncoding, InflateWantsExactlyTheBytesExpected) {
  BYTES bytes(1000, 7), back;
  BYTES packed = zlib_compress(bytes);
  EXPECT_TRUE(decompress_exactly(packed, STREAM_ZLIB, 1000, back));
  EXPECT_EQ(back, bytes);
  // One byte either side of the true length must fail, so a layer with too many or too few cells
  // is caught and not cut or filled up.
  EXPECT_FALSE(decompress_exactly(packed, STREAM_ZLIB, 999, back)) << "a longer stream";
  EXPECT_FALSE(decompress_exactly(packed, STREAM_ZLIB, 1001, back)) << "a shorter stream";
  EXPECT_FALSE(decompress_exactly(packed, STREAM_GZIP, 1000, back)) << "zlib is not gzip";
  EXPECT_TRUE(decompress_exactly(gzip_compress(bytes), STREAM_GZIP, 1000, back));
  // Half the stream is gone, its end and checksum with it, so it cannot finish even though its
  // header is intact.
  packed.resize(packed.size() / 2);
  EXPECT_FALSE(decompress_exactly(packed, STREAM_ZLIB, 1000, back)) << "a cut stream";
}

}  // namespace
