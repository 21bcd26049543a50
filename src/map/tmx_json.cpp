/*
 * Reads a Tiled map or tileset from JSON text into the document structs, and prints a map back as
 * JSON. Reading parses the whole text first, then walks down from the map through tilesets, layers
 * and objects, with groups recursing into their own layers. A non-empty reason passed up ends the
 * walk at once, and the caller's struct keeps what was filled before it. Tile data held as text is
 * carried along undecoded in both directions.
 */
#include "map/tmx_json.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>
#include <cstdlib>

using nlohmann::json;

namespace {

// Members are read only through these, which never throw: a member of the wrong kind
// counts as a missing one.
const json *member(const json &object, const char *name) {
  // Array entries that are not objects, such as a bare number in "layers", come through here too
  // and simply have no members.
  if (!object.is_object()) return nullptr;
  auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

long long whole_member(const json &object, const char *name, long long missing) {
  const json *value = member(object, name);
  if (!value) return missing;
  // The library counts an unsigned number as an integer too, so this test has to come first: a
  // value above LLONG_MAX would otherwise turn negative in the conversion. It counts as missing
  // instead, as does 20.0, which the parser holds as a fraction.
  if (value->is_number_unsigned()) {
    uint64_t number = value->get<uint64_t>();
    return number > LLONG_MAX ? missing : static_cast<long long>(number);
  }
  return value->is_number_integer() ? value->get<int64_t>() : missing;
}

std::string text_member(const json &object, const char *name) {
  const json *value = member(object, name);
  return value && value->is_string() ? value->get<std::string>() : "";
}

// An object's members as the document's fields (see FIELDS in map/tiled_document.h).
struct JSON_FIELDS {
  const json &object;
  bool has(const char *name) const { return member(object, name) != nullptr; }
  std::string text(const char *name) const { return text_member(object, name); }
  long long whole(const char *name, long long missing) const { return whole_member(object, name, missing); }
  double number(const char *name, double missing) const {
    const json *value = member(object, name);
    if (!value) return missing;
    // Unlike whole, this tells a wrong kind from a missing member: "x": "12" gives NAN, no "x" at
    // all gives the default.
    return value->is_number() ? value->get<double>() : NAN;
  }
  bool flag(const char *name, bool missing) const {
    const json *value = member(object, name);
    if (value && value->is_boolean()) return value->get<bool>();
    if (value && value->is_number()) return value->get<double>() != 0;
    return missing;
  }
};

// The array a member holds; an empty one when it is missing or no array.
const json &array_member(const json &object, const char *name) {
  // Static because a reference to it is returned: callers loop over the result after this function
  // has ended.
  static const json none = json::array();
  const json *value = member(object, name);
  return value && value->is_array() ? *value : none;
}

std::string value_text(const json &value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  if (value.is_number_unsigned()) return std::to_string(value.get<uint64_t>());
  if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
  // What is left is a fraction, null, an array or an object, kept as its JSON text: 1.5 becomes
  // "1.5" and null becomes "null".
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

TILED_PROPERTIES read_properties(const json &owner) {
  TILED_PROPERTIES properties;
  for (const json &p : array_member(owner, "properties")) {
    const json *value = member(p, "value");
    properties.push_back({text_member(p, "name"), text_member(p, "type"), value ? value_text(*value) : ""});
  }
  return properties;
}

void read_tileset(const json &t, TILED_TILESET &tileset) {
  read_tileset_fields(JSON_FIELDS{t}, tileset);
  tileset.image = text_member(t, "image");
  tileset.image_width = whole_int(whole_member(t, "imagewidth", -1));
  tileset.image_height = whole_int(whole_member(t, "imageheight", -1));
}

bool gid_of(const json &value, uint32_t &gid) {
  // All 32 bits are allowed, since the top ones hold flip flags. A negative number or a fraction
  // fails the first test, 4294967296 the second.
  if (!value.is_number_unsigned() || value.get<uint64_t>() > UINT32_MAX) return false;
  gid = static_cast<uint32_t>(value.get<uint64_t>());
  return true;
}

std::string read_data(const json &layer, const std::string &name, TILED_DATA &cells) {
  cells.chunked = member(layer, "chunks") != nullptr;
  const json *data = member(layer, "data");
  // A chunked layer is not refused here; it is handed on with only the flag set and no cells.
  if (cells.chunked) return "";
  if (!data) return format_reason("Layer '%.100s' has no data.", name.c_str());
  // Text and gid lists are told apart by their kind, not by "encoding". An array leaves encoding
  // empty, which marks gids as the holder of the cells.
  if (data->is_string()) {
    cells.encoding = text_member(layer, "encoding");
    cells.compression = text_member(layer, "compression");
    cells.text = data->get<std::string>();
    return "";
  }
  if (!data->is_array()) return format_reason("Layer '%.100s' has data that is neither text nor gids.", name.c_str());
  cells.gids.reserve(data->size());
  for (const json &value : *data) {
    uint32_t gid;
    if (!gid_of(value, gid)) return format_reason("Layer '%.100s' has a tile whose gid is not a number.", name.c_str());
    cells.gids.push_back(gid);
  }
  return "";
}

std::string read_object(const json &o, TILED_OBJECT &object) {
  // The fields come first because the message below names the object by its id.
  read_object_fields(JSON_FIELDS{o}, object);
  if (const json *gid = member(o, "gid")) {
    uint32_t value;
    if (!gid_of(*gid, value)) return format_reason("Object %lld has a gid that is not a number.", object.id);
    object.gid = value;
  }
  object.properties = read_properties(o);
  return "";
}

bool layer_kind(const std::string &type, TILED_LAYER_KIND &kind) {
  const struct {
    const char *type;
    TILED_LAYER_KIND kind;
  } kinds[] = {{"tilelayer", TILED_TILE_LAYER}, {"objectgroup", TILED_OBJECT_LAYER},
               {"imagelayer", TILED_IMAGE_LAYER}, {"group", TILED_GROUP_LAYER}};
  for (const auto &k : kinds)
    if (type == k.type) {
      kind = k.kind;
      return true;
    }
  return false;
}

// Declared ahead because groups make read_layer and read_layers call each other.
std::string read_layers(const json &parent, std::vector<TILED_LAYER> &layers);

// Expects layer.kind to be set already, since it picks what is read: a group's layers, a tile
// layer's cells, or objects. An image layer takes the last path too and gets no objects unless the
// file lists some.
std::string read_layer(const json &l, TILED_LAYER &layer) {
  read_layer_fields(JSON_FIELDS{l}, layer);
  layer.properties = read_properties(l);
  if (layer.kind == TILED_GROUP_LAYER) return read_layers(l, layer.layers);
  if (layer.kind == TILED_TILE_LAYER) return read_data(l, layer.name, layer.data);
  for (const json &o : array_member(l, "objects")) {
    layer.objects.emplace_back();
    std::string reason = read_object(o, layer.objects.back());
    if (!reason.empty()) return reason;
  }
  return "";
}

std::string read_layers(const json &parent, std::vector<TILED_LAYER> &layers) {
  for (const json &l : array_member(parent, "layers")) {
    TILED_LAYER_KIND kind;
    // A layer of an unknown or missing type is left out without a reason.
    if (!layer_kind(text_member(l, "type"), kind)) continue;
    layers.emplace_back();
    layers.back().kind = kind;
    // The reference stays good while read_layer runs: a nested group grows its own vector, not
    // this one.
    std::string reason = read_layer(l, layers.back());
    if (!reason.empty()) return reason;
  }
  return "";
}

std::string parse(json &doc, const char *text, size_t size, const char *type, const char *what) {
  // With exceptions turned off, bad text comes back as a discarded value instead of a throw.
  doc = json::parse(text, text + size, nullptr, false);
  if (doc.is_discarded()) return "The file is not well-formed JSON.";
  // A file without "type" is accepted, but one whose "type" is some other text, or not text at
  // all, is refused.
  if (!doc.is_object() || (member(doc, "type") && text_member(doc, "type") != type))
    return format_reason("The file is not %s.", what);
  return "";
}

}  // namespace

std::string tiled_map_from_json(const char *text, size_t size, TILED_MAP &map) {
  json doc;
  std::string reason = parse(doc, text, size, "map", "a Tiled JSON map");
  if (!reason.empty()) return reason;
  read_map_fields(JSON_FIELDS{doc}, map);
  map.properties = read_properties(doc);
  for (const json &t : array_member(doc, "tilesets")) {
    TILED_TILESET tileset;
    read_tileset_place(JSON_FIELDS{t}, tileset);
    // A tileset with a source gets only its first gid and file name here; its other fields stay at
    // their defaults.
    if (tileset.source.empty()) read_tileset(t, tileset);
    map.tilesets.push_back(tileset);
  }
  return read_layers(doc, map.layers);
}

std::string tiled_tileset_from_json(const char *text, size_t size, TILED_TILESET &tileset) {
  json doc;
  std::string reason = parse(doc, text, size, "tileset", "a Tiled JSON tileset");
  if (!reason.empty()) return reason;
  // Leaves first_gid and source as the caller had them, since those describe a place in a map.
  read_tileset(doc, tileset);
  return "";
}

// ---- writing ------------------------------------------------------------------------------

namespace {

// A whole number as one, so that Tiled reads back what it would have written.
json number(double value) {
  // 16.0 becomes 16 while 0.5 stays a double. Below 9e15 a double holds whole numbers exactly and
  // the cast is in range; infinity and NAN fail the test and are returned as they are.
  if (value == std::floor(value) && std::fabs(value) < 9e15) return static_cast<int64_t>(value);
  return value;
}

json properties_json(const TILED_PROPERTIES &properties) {
  json list = json::array();
  for (const TILED_PROPERTY &p : properties) {
    json value = p.value;
    if (p.type == "int") value = std::strtoll(p.value.c_str(), nullptr, 10);
    list.push_back({{"name", p.name}, {"type", p.type.empty() ? "string" : p.type}, {"value", value}});
  }
  return list;
}

json tileset_json(const TILED_TILESET &t) {
  json tileset = {{"columns", t.columns},   {"firstgid", t.first_gid},     {"image", t.image},
                  {"imageheight", t.image_height}, {"imagewidth", t.image_width}, {"margin", 0},
                  {"name", t.name},         {"spacing", 0},                {"tilecount", t.tile_count},
                  {"tileheight", t.tile_height},   {"tilewidth", t.tile_width}};
  for (const TILED_TILE_TYPE &type : t.tile_types) tileset["tiles"].push_back({{"id", type.id}, {"type", type.type}});
  return tileset;
}

json object_json(const TILED_OBJECT &o) {
  json object = {{"id", o.id},         {"name", o.name}, {"rotation", number(o.rotation)}, {"type", o.type},
                 {"visible", o.visible}, {"x", number(o.x)}, {"y", number(o.y)}};
  if (o.gid) object["gid"] = *o.gid;
  if (o.width) object["width"] = number(*o.width);
  if (o.height) object["height"] = number(*o.height);
  if (!o.properties.empty()) object["properties"] = properties_json(o.properties);
  return object;
}

json layer_json(const TILED_LAYER &l) {
  json layer = {{"id", l.id}, {"name", l.name}, {"opacity", number(l.opacity)}, {"visible", true}, {"x", 0}, {"y", 0}};
  if (l.kind == TILED_OBJECT_LAYER) {
    layer["type"] = "objectgroup";
    layer["draworder"] = l.draw_order;
    layer["objects"] = json::array();
    for (const TILED_OBJECT &o : l.objects) layer["objects"].push_back(object_json(o));
    return layer;
  }
  // The cells are taken from data.text, so they have to be encoded before this is called;
  // data.gids is not written.
  layer["type"] = "tilelayer";
  layer["width"] = l.width;
  layer["height"] = l.height;
  layer["encoding"] = l.data.encoding;
  if (!l.data.compression.empty()) layer["compression"] = l.data.compression;
  layer["data"] = l.data.text;
  return layer;
}

}  // namespace

std::string tiled_map_to_json(const TILED_MAP &map) {
  json doc = {{"compressionlevel", -1},
              {"height", map.height},
              {"infinite", map.infinite},
              {"nextlayerid", map.next_layer_id},
              {"nextobjectid", map.next_object_id},
              {"orientation", map.orientation},
              {"renderorder", "right-down"},
              {"tiledversion", "1.8.2"},
              {"tileheight", map.tile_height},
              {"tilewidth", map.tile_width},
              {"type", "map"},
              {"version", "1.8"},
              {"width", map.width}};
  if (!map.properties.empty()) doc["properties"] = properties_json(map.properties);
  doc["tilesets"] = json::array();
  for (const TILED_TILESET &t : map.tilesets) doc["tilesets"].push_back(tileset_json(t));
  doc["layers"] = json::array();
  for (const TILED_LAYER &l : map.layers) doc["layers"].push_back(layer_json(l));
  // Bytes that are not valid UTF-8, say in a name, are replaced when printing; the default handler
  // would throw.
  return doc.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}
