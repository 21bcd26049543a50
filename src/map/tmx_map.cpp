/*
 * Prints the editor's map record as TMX and reads a TMX map into such a record. Writing gives each
 * tileset a range of gids, turns each cell into a gid, and stores the sprites as objects and the
 * remaining bytes of the record as a property. Reading works on a scratch record: first the kept
 * bytes, then the size, the tile layers and the sprites laid over them, in that order, because the
 * kept bytes replace the whole record. Each reader returns "" or a reason, and the caller's map is
 * written only after the last one succeeds.
 */
#include "map/tmx_map.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "map/tmx_encoding.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using tinyxml2::XML_SUCCESS;

namespace {

enum { UNSEEN_VALUES = 65536 };

// Tiled keeps these flags in a gid's top bits: flipped, mirrored, rotated.
const uint32_t GID_FLAGS = 0xF0000000u;

struct TILE_LAYER {
  const char *name;
  int layer;
  double opacity;  // the marks are blended over the map at half strength
};
const TILE_LAYER TILE_LAYERS[4] = {
    {"back", LAYER_BACKGROUND, 1.0},
    {"fore", LAYER_FOREGROUND, 1.0},
    {"info", LAYER_INFO, 0.5},
    {"props", LAYER_PROPS, 0.5},
};
const char *const SPRITE_LAYER = "sprites";

std::string say(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string say(const char *format, ...) {
  char line[400];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  return line;
}

// The first gid of every tileset as map_to_tmx writes them: one after the other.
struct FIRST_GIDS {
  uint32_t of[TILESET_COUNT];
};
// The tileset written at position t has to start at of[t], which is why map_to_tmx prints its
// tilesets from the same array. Gid 0 means an empty cell, so counting starts at 1: counts of 100,
// 100 and 50 give the first gids 1, 101 and 201.
FIRST_GIDS first_gids(const TMX_SHEETS &sheets) {
  FIRST_GIDS gids;
  uint32_t next = 1;
  for (int t = 0; t < TILESET_COUNT; t++) {
    gids.of[t] = next;
    next += static_cast<uint32_t>(tmx_tileset_shape(static_cast<TMX_TILESET>(t), sheets).count);
  }
  return gids;
}

bool shows_picture(int value, int count) { return value >= 0 && value < count; }

// A negative value wraps into the upper half: -1 becomes tile 65535, and tile_value turns that
// back into -1.
uint32_t unseen_gid(const FIRST_GIDS &first, int value) {
  return first.of[TILESET_UNSEEN] + static_cast<uint16_t>(value);
}

// The gid of a cell, chosen as the map view draws it (see the header).
uint32_t cell_gid(const FIRST_GIDS &first, const TMX_SHEETS &sheets, int layer, int value, int props) {
  switch (layer) {
    case LAYER_BACKGROUND: {
      bool masked = background_drawn_masked(props);  // as the view draws them
      // Value 0 is left empty only when the cell is not drawn masked; masked, it gets the gid of
      // tile 0. Both read back as 0.
      if (value == 0 && !masked) return 0;
      // The two tilesets number their tiles alike, and tile_value treats them the same, so either
      // choice reads back as the same value; only the picture shown in Tiled differs.
      if (shows_picture(value, sheets.tiles)) return first.of[masked ? TILESET_TILES : TILESET_TILES_OPAQUE] + value;
      break;
    }
    case LAYER_FOREGROUND:
      if (value == 0) return 0;
      if (shows_picture(value, sheets.tiles)) return first.of[TILESET_TILES] + value;
      break;
    case LAYER_INFO:
      if (value == 0) return 0;
      if (shows_picture(value, sheets.info)) return first.of[TILESET_INFO] + value;
      break;
    case LAYER_PROPS:
      if (value == 0) return 0;
      if (shows_picture(value, sheets.props)) return first.of[TILESET_PROPS] + value;
      break;
  }
  return unseen_gid(first, value);
}

void add_property(XMLElement *properties, const char *name, const char *type, const std::string &value) {
  XMLElement *property = properties->InsertNewChildElement("property");
  property->SetAttribute("name", name);
  if (type) property->SetAttribute("type", type);
  property->SetAttribute("value", value.c_str());
}

// The record with the cells of the window cleared: what rest_of_record holds.
BYTES rest_of_record(const MAP_DATA &map) {
  // Works on a copy, so the caller's map stays whole. Only cells inside columns x rows are
  // cleared, as the tile layers hold those; cells beyond the window survive in these bytes,
  // together with the other fields.
  auto rest = std::make_unique<MAP_DATA>(map);
  for (const TILE_LAYER &tile_layer : TILE_LAYERS)
    for (int col = 0; col < map.columns; col++)
      for (int row = 0; row < map.rows; row++) put_layer_cell(*rest, tile_layer.layer, col, row, 0);
  // The bytes are the record as it lies in memory, and read_map_properties copies them straight
  // back. A change to the layout of MAP_DATA therefore changes what existing files mean, or makes
  // them fail the size check.
  const uint8_t *bytes = reinterpret_cast<const uint8_t *>(rest.get());
  return BYTES(bytes, bytes + sizeof(MAP_DATA));
}

void add_tile_layer(XMLElement *root, int id, const TILE_LAYER &tile_layer, const MAP_DATA &map,
                    const FIRST_GIDS &first, const TMX_SHEETS &sheets) {
  XMLElement *layer = root->InsertNewChildElement("layer");
  layer->SetAttribute("id", id);
  layer->SetAttribute("name", tile_layer.name);
  layer->SetAttribute("width", map.columns);
  layer->SetAttribute("height", map.rows);
  if (tile_layer.opacity != 1.0) layer->SetAttribute("opacity", tile_layer.opacity);
  BYTES bytes;
  bytes.reserve(4u * map.columns * map.rows);
  for (int row = 0; row < map.rows; row++)
    for (int col = 0; col < map.columns; col++) {
      int value = layer_cell(map, tile_layer.layer, col, row);
      uint32_t gid = cell_gid(first, sheets, tile_layer.layer, value, map.props[col][row]);
      // Lowest byte first, as TMX wants it: gid 258 becomes 2, 1, 0, 0. read_gids puts the bytes
      // together in the same order.
      for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(gid >> shift));
    }
  XMLElement *data = layer->InsertNewChildElement("data");
  data->SetAttribute("encoding", "base64");
  data->SetAttribute("compression", "zlib");
  data->SetText(base64_encode(zlib_compress(bytes)).c_str());
}

// Slot 0 is the player start and is written even with code 0; in the other slots code 0 means
// empty.
bool slot_used(const MAP_DATA &map, int slot) { return slot == 0 || map.sprites[slot].code != 0; }

void add_sprite_layer(XMLElement *root, int id, const MAP_DATA &map, const FIRST_GIDS &first,
                      const TMX_SHEETS &sheets) {
  XMLElement *group = root->InsertNewChildElement("objectgroup");
  group->SetAttribute("id", id);
  group->SetAttribute("name", SPRITE_LAYER);
  group->SetAttribute("draworder", "index");  // later slots draw over earlier ones, as in the view
  for (int slot = 0; slot < SPRITE_SLOTS; slot++) {
    if (!slot_used(map, slot)) continue;
    const SPRITE_SLOT &sprite = map.sprites[slot];
    int icon = slot == 0 ? 0 : sprite.code;  // the player start is drawn with icon 0
    bool drawn = slot == 0 || (icon > 0 && icon < sheets.sprites);
    XMLElement *object = group->InsertNewChildElement("object");
    object->SetAttribute("id", slot + 1);
    // The gid only gives Tiled a picture to show. read_sprites takes the code from the property
    // below, which for the player start need not match its icon.
    object->SetAttribute("gid", drawn ? first.of[TILESET_SPRITES] + icon : unseen_gid(first, sprite.code));
    // A tile object stands on its bottom-left corner.
    object->SetAttribute("x", static_cast<int64_t>(sprite.x));
    // Widened to 64 bits first, so that a y near the int32_t limit does not overflow when the tile
    // height is added. A sprite with y 200 is written at 216, and sprite_position takes the 16 off
    // again.
    object->SetAttribute("y", static_cast<int64_t>(sprite.y) + TILE_SIZE);
    object->SetAttribute("width", TILE_SIZE);
    object->SetAttribute("height", TILE_SIZE);
    XMLElement *properties = object->InsertNewChildElement("properties");
    add_property(properties, "code", "int", std::to_string(sprite.code));
    add_property(properties, "slot", "int", std::to_string(slot));
  }
}

}  // namespace

// Both directions depend on these names: map_to_tmx writes them and read_tilesets recognises a
// tileset by them, so renaming one makes existing files unreadable wherever a cell uses it. The
// unseen tileset does not depend on the sheets: its 65536 tiles of one pixel, 256 to a row, cover
// each 16-bit value.
TMX_TILESET_SHAPE tmx_tileset_shape(TMX_TILESET tileset, const TMX_SHEETS &sheets) {
  switch (tileset) {
    case TILESET_TILES: return {"tiles", "tundra_tiles.png", TILE_SIZE, 16, sheets.tiles};
    case TILESET_TILES_OPAQUE: return {"tiles_opaque", "tundra_tiles_opaque.png", TILE_SIZE, 16, sheets.tiles};
    case TILESET_INFO: return {"info", "tundra_info.png", TILE_SIZE, 16, sheets.info};
    case TILESET_PROPS: return {"props", "tundra_props.png", TILE_SIZE, 16, sheets.props};
    case TILESET_SPRITES: return {"sprites", "tundra_sprites.png", TILE_SIZE, 16, sheets.sprites};
    default: return {"unseen", "tundra_unseen.png", 1, 256, UNSEEN_VALUES};
  }
}

std::string map_to_tmx(const MAP_DATA &map, const TMX_SHEETS &sheets, int background_code) {
  FIRST_GIDS first = first_gids(sheets);
  XMLDocument doc;
  doc.InsertEndChild(doc.NewDeclaration());
  XMLElement *root = doc.NewElement("map");
  doc.InsertEndChild(root);
  root->SetAttribute("version", "1.8");
  root->SetAttribute("orientation", "orthogonal");
  root->SetAttribute("renderorder", "right-down");
  root->SetAttribute("width", map.columns);
  root->SetAttribute("height", map.rows);
  root->SetAttribute("tilewidth", TILE_SIZE);
  root->SetAttribute("tileheight", TILE_SIZE);
  root->SetAttribute("infinite", 0);
  root->SetAttribute("nextlayerid", 6);
  root->SetAttribute("nextobjectid", SPRITE_SLOTS + 1);

  XMLElement *properties = root->InsertNewChildElement("properties");
  add_property(properties, "background", "int", std::to_string(background_code));
  // Compressed and then put in base64, since raw bytes cannot stand in an XML attribute;
  // read_map_properties undoes the two steps in reverse.
  add_property(properties, "rest_of_record", nullptr, base64_encode(zlib_compress(rest_of_record(map))));
  add_property(properties, "weather", "int", std::to_string(map.weather));

  for (int t = 0; t < TILESET_COUNT; t++) {
    TMX_TILESET_SHAPE shape = tmx_tileset_shape(static_cast<TMX_TILESET>(t), sheets);
    XMLElement *tileset = root->InsertNewChildElement("tileset");
    tileset->SetAttribute("firstgid", first.of[t]);
    tileset->SetAttribute("name", shape.name);
    tileset->SetAttribute("tilewidth", shape.tile_size);
    tileset->SetAttribute("tileheight", shape.tile_size);
    tileset->SetAttribute("tilecount", shape.count);
    tileset->SetAttribute("columns", shape.columns);
    XMLElement *image = tileset->InsertNewChildElement("image");
    image->SetAttribute("source", shape.image);
    image->SetAttribute("width", shape.columns * shape.tile_size);
    // Rounded up to full rows: 100 tiles in 16 columns need (100 + 15) / 16 = 7 rows, which makes
    // 112 pixels at tile size 16.
    image->SetAttribute("height", (shape.count + shape.columns - 1) / shape.columns * shape.tile_size);
  }

  // In the order the view draws them: sprites over the background, under the foreground.
  add_tile_layer(root, 1, TILE_LAYERS[0], map, first, sheets);
  // The order of the elements, not their ids, decides what is drawn over what, so the sprites go
  // in second although their id is 5.
  add_sprite_layer(root, 5, map, first, sheets);
  for (int i = 1; i < 4; i++) add_tile_layer(root, i + 1, TILE_LAYERS[i], map, first, sheets);

  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  return printer.CStr();
}

// ---- reading ------------------------------------------------------------------------------

namespace {

struct TILESET_RANGE {
  uint32_t first, count;
  int kind;  // a TMX_TILESET, or -1 for one the editor does not know
  std::string name;
};

// Collects the ranges in file order. A tileset with an unknown name is kept with kind -1 rather
// than refused; tile_value turns it down only if a cell uses it.
std::string read_tilesets(const XMLElement *root, std::vector<TILESET_RANGE> &tilesets) {
  for (const XMLElement *e = root->FirstChildElement("tileset"); e; e = e->NextSiblingElement("tileset")) {
    TILESET_RANGE range;
    const char *name = e->Attribute("name");
    if (const char *source = e->Attribute("source"))
      return say("Tileset '%.100s' is in a file of its own; embed it in the map.", source);
    // Gid 0 is the empty cell and the top four bits are flags, so a first gid can be neither 0 nor
    // reach into those bits.
    if (e->QueryUnsignedAttribute("firstgid", &range.first) != XML_SUCCESS || range.first == 0 ||
        range.first & GID_FLAGS)
      return say("Tileset '%.100s' has no usable first gid.", name ? name : "");
    if (e->QueryUnsignedAttribute("tilecount", &range.count) != XML_SUCCESS || range.count > ~GID_FLAGS)
      return say("Tileset '%.100s' has no usable tile count.", name ? name : "");
    range.name = name ? name : "";
    range.kind = -1;
    TMX_SHEETS any = {};
    for (int t = 0; t < TILESET_COUNT; t++)
      if (range.name == tmx_tileset_shape(static_cast<TMX_TILESET>(t), any).name) range.kind = t;
    tilesets.push_back(range);
  }
  return "";
}

// The tileset a gid (flags cleared) belongs to: the one with the largest first gid not
// above it, as Tiled finds it, when the gid lies within its tiles.
const TILESET_RANGE *tileset_of(const std::vector<TILESET_RANGE> &tilesets, uint32_t gid) {
  const TILESET_RANGE *found = nullptr;
  // The ranges need not be sorted. With tilesets at 1 (100 tiles) and 101 (40 tiles), gid 120 lies
  // in the second. Gid 150 picks the second as well, but its tile 49 is past the 40 there are, so
  // it belongs to none. Of two with the same first gid, the later one wins.
  for (const TILESET_RANGE &range : tilesets)
    if (range.first <= gid && (!found || range.first >= found->first)) found = &range;
  return found && gid - found->first < found->count ? found : nullptr;
}

// The value a tile stands for in a layer; "" or why the layer cannot hold it.
std::string tile_value(const TILESET_RANGE &tileset, uint32_t tile, int layer, int &value) {
  bool tiles = tileset.kind == TILESET_TILES || tileset.kind == TILESET_TILES_OPAQUE;
  // An unseen tile stands for a bare number and fits each tile layer. The others fit only the
  // layers drawn from their sheet, so sprites and unknown tilesets fit none.
  bool fits = tileset.kind == TILESET_UNSEEN ||
              (tiles && (layer == LAYER_BACKGROUND || layer == LAYER_FOREGROUND)) ||
              (tileset.kind == TILESET_INFO && layer == LAYER_INFO) ||
              (tileset.kind == TILESET_PROPS && layer == LAYER_PROPS);
  if (!fits) return say("comes from tileset '%.100s', which that layer cannot hold", tileset.name.c_str());
  // The props layer takes 0 to 255. Elsewhere a picture tile stops at 32767, as a larger one would
  // turn into a negative value, while an unseen tile may go up to 65535 because its upper half
  // stands for the negatives: 65535 is read as -1.
  uint32_t largest = layer == LAYER_PROPS ? 255 : tileset.kind == TILESET_UNSEEN ? 65535 : 32767;
  if (tile > largest) return say("stands for %u, more than the layer can store", tile);
  value = layer == LAYER_PROPS ? static_cast<int>(tile) : static_cast<int16_t>(static_cast<uint16_t>(tile));
  return "";
}

// Turns tile elements, CSV, or base64 with or without compression into gids in the order of the
// file, flag bits included. It succeeds only with exactly `cells` gids, which lets read_tile_layer
// index them by row * width + col.
std::string read_gids(const XMLElement *data, const char *name, size_t cells, std::vector<uint32_t> &gids) {
  const char *encoding = data->Attribute("encoding");
  const char *compression = data->Attribute("compression");
  const char *text = data->GetText() ? data->GetText() : "";
  gids.clear();
  if (data->FirstChildElement("chunk")) return say("Layer '%s' is in chunks; the editor needs a map of fixed size.", name);
  if (!encoding) {  // one <tile gid="..."/> element a cell
    for (const XMLElement *tile = data->FirstChildElement("tile"); tile; tile = tile->NextSiblingElement("tile")) {
      unsigned gid = 0;
      if (tile->Attribute("gid") && tile->QueryUnsignedAttribute("gid", &gid) != XML_SUCCESS)
        return say("Layer '%s' has a tile whose gid is not a number.", name);
      // One gid beyond the count is let in before the loop stops: enough for the size test at the
      // end to fail, without storing the rest of an overlong list.
      if (gids.size() > cells) break;
      gids.push_back(gid);
    }
  } else if (strcmp(encoding, "csv") == 0) {
    if (!parse_csv_numbers(text, gids)) return say("Layer '%s' has damaged CSV data.", name);
  } else if (strcmp(encoding, "base64") == 0) {
    BYTES packed, bytes;
    if (!base64_decode(text, packed)) return say("Layer '%s' has damaged base64 data.", name);
    if (!compression || !*compression) {
      bytes = packed;
    } else if (strcmp(compression, "zlib") == 0 || strcmp(compression, "gzip") == 0) {
      STREAM_KIND kind = compression[0] == 'z' ? STREAM_ZLIB : STREAM_GZIP;
      // The size is known beforehand, four bytes for each cell: a 256 x 192 map has to inflate to
      // 196608 bytes.
      if (!inflate_exactly(packed, kind, 4 * cells, bytes))
        return say("Layer '%s' has damaged %s data, or not %zu cells.", name, compression, cells);
    } else {
      return say("Layer '%s' is compressed with %.40s; the editor reads zlib and gzip.", name, compression);
    }
    if (bytes.size() % 4 != 0) return say("Layer '%s' has a partial gid.", name);
    // The top byte is widened to unsigned before its shift, since a flag in bit 31 would not fit
    // an int.
    for (size_t i = 0; i < bytes.size(); i += 4)
      gids.push_back(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | static_cast<uint32_t>(bytes[i + 3]) << 24);
  } else {
    return say("Layer '%s' has data in the unknown encoding '%.40s'.", name, encoding);
  }
  if (gids.size() != cells) return say("Layer '%s' holds %zu cells, not one for each of the map's %zu.", name, gids.size(), cells);
  return "";
}

// The single top-level element of this kind and name; "" or why there is not one.
std::string find_layer(const XMLElement *root, const char *kind, const char *name, const XMLElement *&found) {
  found = nullptr;
  // Only direct children of the map are looked at, so a layer inside a group counts as missing.
  for (const XMLElement *e = root->FirstChildElement(kind); e; e = e->NextSiblingElement(kind)) {
    const char *layer_name = e->Attribute("name");
    if (!layer_name || strcmp(layer_name, name) != 0) continue;
    if (found) return say("There are two layers named '%s'.", name);
    found = e;
  }
  if (!found) return say("The %s '%s' is missing.", strcmp(kind, "layer") == 0 ? "tile layer" : "object layer", name);
  return "";
}

std::string read_tile_layer(const XMLElement *root, const TILE_LAYER &tile_layer,
                            const std::vector<TILESET_RANGE> &tilesets, MAP_DATA &map) {
  const XMLElement *layer;
  std::string reason = find_layer(root, "layer", tile_layer.name, layer);
  if (!reason.empty()) return reason;
  int width = -1, height = -1;
  layer->QueryIntAttribute("width", &width);
  layer->QueryIntAttribute("height", &height);
  if (width != map.columns || height != map.rows)
    return say("Layer '%s' is %d x %d cells, the map %d x %d.", tile_layer.name, width, height, map.columns, map.rows);
  const XMLElement *data = layer->FirstChildElement("data");
  if (!data) return say("Layer '%s' has no data.", tile_layer.name);
  std::vector<uint32_t> gids;
  reason = read_gids(data, tile_layer.name, static_cast<size_t>(width) * height, gids);
  if (!reason.empty()) return reason;
  for (int row = 0; row < height; row++)
    for (int col = 0; col < width; col++) {
      uint32_t gid = gids[static_cast<size_t>(row) * width + col];
      if (gid == 0) {
        // Written even though it is 0: when the map was enlarged in Tiled, the kept record may
        // hold old values in cells that now lie inside the window.
        put_layer_cell(map, tile_layer.layer, col, row, 0);
        continue;
      }
      const char *where = "The tile at column %d, row %d of layer '%s' %s.";
      // With a flag left in, the number would point at another tile or at none, so this test comes
      // before the lookup.
      if (gid & GID_FLAGS) return say(where, col, row, tile_layer.name, "is flipped or rotated, which the editor cannot store");
      const TILESET_RANGE *tileset = tileset_of(tilesets, gid);
      if (!tileset) return say("The gid %u at column %d, row %d of layer '%s' belongs to no tileset.", gid, col, row, tile_layer.name);
      int value = 0;
      reason = tile_value(*tileset, gid - tileset->first, tile_layer.layer, value);
      if (!reason.empty()) return say(where, col, row, tile_layer.name, reason.c_str());
      put_layer_cell(map, tile_layer.layer, col, row, value);
    }
  return "";
}

const XMLElement *property_of(const XMLElement *owner, const char *name) {
  const XMLElement *properties = owner->FirstChildElement("properties");
  if (!properties) return nullptr;
  for (const XMLElement *p = properties->FirstChildElement("property"); p; p = p->NextSiblingElement("property"))
    if (const char *n = p->Attribute("name"); n && strcmp(n, name) == 0) return p;
  return nullptr;
}

// A property's text: its value attribute, or its content (Tiled's form for long texts).
const char *property_text(const XMLElement *property) {
  if (const char *value = property->Attribute("value")) return value;
  return property->GetText() ? property->GetText() : "";
}

// A whole-number property within [low, high]; false when it is missing or not one.
bool whole_property(const XMLElement *owner, const char *name, long long low, long long high, long long &value) {
  const XMLElement *property = property_of(owner, name);
  if (!property) return false;
  const char *text = property_text(property);
  char *end;
  // strtoll sets errno on overflow but does not clear it on success, so an older error would be
  // taken for one here.
  errno = 0;
  value = strtoll(text, &end, 10);
  // The tests catch text without digits, text after the digits, and a number beyond long long: "",
  // "12px" and a number of 30 digits all fail. value is set even then, so it counts only when the
  // result is true.
  return end != text && *end == '\0' && errno == 0 && value >= low && value <= high;
}

// Tiled writes a position with six significant digits. One that reads the same at that
// precision as the exact position kept in rest_of_record was not moved: the exact one stands.
bool same_at_tiled_precision(double position, long long exact) {
  char a[32], b[32];
  // An exact 1234567 and the 1.23457e+06 Tiled writes for it both print as 1.23457e+06, so they
  // match and the last digits are not lost. A move too small to show in six digits counts as none,
  // too.
  snprintf(a, sizeof a, "%.6g", position);
  snprintf(b, sizeof b, "%.6g", static_cast<double>(exact));
  return strcmp(a, b) == 0;
}

// A map pixel position from an object's coordinate (less `offset`), or false when it lies
// beyond what a sprite slot stores.
bool sprite_position(const XMLElement *object, const char *axis, int offset, int32_t kept, int32_t &position) {
  // A missing coordinate counts as 0; one that is not a number is refused.
  double value = 0;
  if (object->Attribute(axis) && object->QueryDoubleAttribute(axis, &value) != XML_SUCCESS) return false;
  if (!std::isfinite(value)) return false;
  // The offset is added to the kept value for the comparison, so a kept y of 200 is compared as
  // 216, in long long to avoid overflow. kept is passed by value because read_sprites hands in the
  // same field as both kept and position.
  if (same_at_tiled_precision(value, static_cast<long long>(kept) + offset)) {
    position = kept;
    return true;
  }
  double corner = std::nearbyint(value) - offset;
  // Tested while still a double, since converting one beyond the range of int32_t is undefined.
  if (corner < INT32_MIN || corner > INT32_MAX) return false;
  position = static_cast<int32_t>(corner);
  return true;
}

std::string read_sprites(const XMLElement *root, MAP_DATA &map) {
  const XMLElement *group;
  std::string reason = find_layer(root, "objectgroup", SPRITE_LAYER, group);
  if (!reason.empty()) return reason;
  bool seen[SPRITE_SLOTS] = {};
  // Only the codes are cleared. The positions stay, because they are the exact ones
  // sprite_position compares with.
  for (SPRITE_SLOT &sprite : map.sprites) sprite.code = 0;  // a slot with no object is empty
  for (const XMLElement *object = group->FirstChildElement("object"); object;
       object = object->NextSiblingElement("object")) {
    int id = object->IntAttribute("id", 0);
    long long slot, code;
    if (!whole_property(object, "slot", 0, SPRITE_SLOTS - 1, slot))
      return say("Sprite object %d has no whole-number property 'slot' from 0 to 255.", id);
    if (!whole_property(object, "code", INT16_MIN, INT16_MAX, code))
      return say("Sprite object %d has no whole-number property 'code' from -32768 to 32767.", id);
    if (seen[slot]) return say("Two sprite objects are in slot %lld.", slot);
    seen[slot] = true;
    SPRITE_SLOT &sprite = map.sprites[slot];
    sprite.code = static_cast<int16_t>(code);
    if (!sprite_position(object, "x", 0, sprite.x, sprite.x) ||
        !sprite_position(object, "y", TILE_SIZE, sprite.y, sprite.y))
      return say("Sprite object %d lies where no sprite slot can be.", id);
  }
  return "";
}

// Both properties are optional, but one that is present has to be good. weather comes second so
// that an edit made in Tiled wins over the byte inside rest_of_record.
std::string read_map_properties(const XMLElement *root, MAP_DATA &map) {
  if (const XMLElement *rest = property_of(root, "rest_of_record")) {
    BYTES packed, bytes;
    if (!base64_decode(property_text(rest), packed) || !inflate_exactly(packed, STREAM_ZLIB, sizeof map, bytes))
      return "The map property 'rest_of_record' is damaged.";
    memcpy(&map, bytes.data(), sizeof map);
  }
  if (property_of(root, "weather")) {
    long long weather;
    if (!whole_property(root, "weather", 0, 255, weather))
      return "The map property 'weather' is not a whole number from 0 to 255.";
    map.weather = static_cast<uint8_t>(weather);
  }
  return "";
}

}  // namespace

std::string tmx_to_map(const char *text, size_t size, MAP_DATA &map) {
  XMLDocument doc;
  if (doc.Parse(text, size) != XML_SUCCESS) return say("The file is not well-formed XML (line %d).", doc.ErrorLineNum());
  const XMLElement *root = doc.RootElement();
  if (!root || strcmp(root->Name(), "map") != 0) return "The file is not a TMX map.";

  int columns = -1, rows = -1, tile_width = -1, tile_height = -1;
  if (root->QueryIntAttribute("width", &columns) != XML_SUCCESS ||
      root->QueryIntAttribute("height", &rows) != XML_SUCCESS || columns < 0 || rows < 0)
    return "The map has no usable width and height.";
  if (root->IntAttribute("infinite", 0) != 0) return "The map is infinite; the editor needs a map of fixed size.";
  // Has to come before any cell is stored: the record has no room beyond this size, and the casts
  // to uint16_t below rely on it.
  if (columns > MAP_COLUMNS || rows > MAP_ROWS)
    return say("The map is %d x %d cells; the editor's largest is 256 x 192.", columns, rows);
  root->QueryIntAttribute("tilewidth", &tile_width);
  root->QueryIntAttribute("tileheight", &tile_height);
  if (tile_width != TILE_SIZE || tile_height != TILE_SIZE)
    return say("The map's tiles are %d x %d pixels; the editor's are 16 x 16.", tile_width, tile_height);

  std::vector<TILESET_RANGE> tilesets;
  std::string reason = read_tilesets(root, tilesets);
  if (!reason.empty()) return reason;

  auto scratch = std::make_unique<MAP_DATA>();  // all zero: a map made in Tiled has no rest
  reason = read_map_properties(root, *scratch);
  if (!reason.empty()) return reason;
  // The size in the file replaces the one in the kept record, since the map may have been resized
  // in Tiled. It is set before the layers because read_tile_layer measures each of them against
  // it.
  scratch->columns = static_cast<uint16_t>(columns);
  scratch->rows = static_cast<uint16_t>(rows);
  for (const TILE_LAYER &tile_layer : TILE_LAYERS) {
    reason = read_tile_layer(root, tile_layer, tilesets, *scratch);
    if (!reason.empty()) return reason;
  }
  reason = read_sprites(root, *scratch);
  if (!reason.empty()) return reason;
  memcpy(&map, scratch.get(), sizeof map);
  return "";
}
