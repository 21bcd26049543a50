#include "tiled/tmx_json.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>
#include <cstdlib>

using nlohmann::json;

namespace {

// Members are read only through these, which never throw: a member of the wrong kind
// counts as a missing one.
const json *member(const json &object, const char *name) {
  if (!object.is_object()) return nullptr;
  auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

std::string text_member(const json &object, const char *name) {
  const json *value = member(object, name);
  return value && value->is_string() ? value->get<std::string>() : "";
}

// An object's members as the document's fields (see FIELDS in map/tiled_document.h).
struct JSON_FIELDS {
  const json &object;
  mutable NOT_WHOLE bad = {};
  bool has(const char *name) const { return member(object, name) != nullptr; }
  std::string text(const char *name) const { return text_member(object, name); }
  long long whole(const char *name, long long missing) const {
    const json *value = member(object, name);
    if (!value) return missing;
    if (value->is_number_unsigned() && value->get<uint64_t>() <= LLONG_MAX) return value->get<int64_t>();
    if (value->is_number_integer() && !value->is_number_unsigned()) return value->get<int64_t>();
    if (bad.field.empty()) bad = {name, value->dump(-1, ' ', false, json::error_handler_t::replace)};
    return missing;
  }
  double number(const char *name, double missing) const {
    const json *value = member(object, name);
    if (!value) return missing;
    return value->is_number() ? value->get<double>() : NAN;
  }
  bool flag(const char *name, bool missing) const {
    const json *value = member(object, name);
    if (value && value->is_boolean()) return value->get<bool>();
    if (value && value->is_number()) return value->get<double>() != 0;
    return missing;
  }
};

// The members the fields above are read from; the reader keeps no others.
const char *const FIELD_NAMES[] = {
    "backgroundcolor", "parallaxx",   "parallaxy", "tintcolor", "class",           "columns",   "compression",
    "draworder",       "encoding",    "firstgid",  "gid",       "height",          "id",        "image",
    "imageheight",     "imagewidth",  "infinite",  "name",      "objectalignment", "offsetx",   "offsety",
    "opacity",         "orientation", "rotation",  "source",    "template",        "tilecount", "tileheight",
    "tilewidth",       "type",        "value",     "visible",   "width",           "x",         "y"};

bool is_field_name(const std::string &name) {
  for (const char *field : FIELD_NAMES)
    if (name == field) return true;
  return false;
}

// A property's value as text. A class's value, an object, is never kept: its text is "",
// as in TMX.
std::string value_text(const json &value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
  if (value.is_number_unsigned()) return std::to_string(value.get<uint64_t>());
  if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string read_tileset(const json &t, TILED_TILESET &tileset) {
  JSON_FIELDS fields = {t};
  std::string reason = read_tileset_fields(fields, tileset);
  tileset.image = fields.text("image");
  tileset.image_width = whole_int(fields.whole("imagewidth", -1));
  tileset.image_height = whole_int(fields.whole("imageheight", -1));
  if (const json *offset = member(t, "tileoffset")) read_tile_offset(JSON_FIELDS{*offset}, tileset);
  tileset.tile_properties = member(t, "tileproperties") != nullptr;
  tileset.wang_sets = member(t, "wangsets") != nullptr;
  return reason.empty() ? whole_number_refusal(fields.bad, tileset_owner(tileset.name, tileset.source)) : reason;
}

bool gid_of(const json &value, uint32_t &gid) {
  if (!value.is_number_unsigned() || value.get<uint64_t>() > UINT32_MAX) return false;
  gid = static_cast<uint32_t>(value.get<uint64_t>());
  return true;
}

bool layer_kind(const std::string &type, TILED_LAYER_KIND &kind) {
  const struct {
    const char *type;
    TILED_LAYER_KIND kind;
  } kinds[] = {{"tilelayer", TILED_TILE_LAYER},
               {"objectgroup", TILED_OBJECT_LAYER},
               {"imagelayer", TILED_IMAGE_LAYER},
               {"group", TILED_GROUP_LAYER}};
  for (const auto &k : kinds)
    if (type == k.type) {
      kind = k.kind;
      return true;
    }
  return false;
}

// The file is read as a stream of values (the library's SAX interface) in two passes, so
// that nothing is built that is not read: the first finds each layer's kind and name,
// wherever they stand among its members, the second builds the document, skipping what the
// first found to be left out.

// Where a value stands in a Tiled file, and so what the reader makes of it.
enum JSON_PLACE {
  PLACE_MAP,
  PLACE_TILESET,
  PLACE_LAYER,
  PLACE_OBJECT,
  PLACE_PROPERTY,  // objects
  PLACE_TILESETS,
  PLACE_LAYERS,
  PLACE_OBJECTS,
  PLACE_PROPERTIES,
  PLACE_GIDS,  // arrays
  PLACE_TILE_OFFSET,
  PLACE_TILES,
  PLACE_TILE,      // a tileset's
  PLACE_TEMPLATE,  // a template file's root
  PLACE_UNREAD,    // anything else
};

// What the first pass learns of a layer: its kind, and whether its contents are read.
enum : uint8_t { KIND_UNKNOWN = 4, CONTENTS_READ = 8 };
static_assert(int(TILED_GROUP_LAYER) < int(KIND_UNKNOWN), "a kind fits below KIND_UNKNOWN");

enum LAYER_DATA { NO_DATA, TEXT_DATA, GID_DATA, OTHER_DATA };

// An object or array being read.
struct JSON_FRAME {
  JSON_PLACE place = PLACE_UNREAD;
  bool building = false;  // whether it becomes part of the document
  json fields;            // an object's members of FIELD_NAMES
  std::string key;        // an object's member whose value comes next
  size_t number = 0;      // a layer's, among all the file's layers
  uint8_t layer = 0;      // a layer's kind and CONTENTS_READ, in the second pass
  LAYER_DATA data = NO_DATA;
  bool bad_gid = false;
};

// The library calls these as it reads; each says whether to go on.
struct JSON_READER : nlohmann::json_sax<json> {
  JSON_PLACE root = PLACE_MAP;
  TILED_LAYER_FILTER reads_layer = nullptr;
  TILED_MAP *map = nullptr;  // what a map is read into
  bool first_pass = true;
  std::vector<uint8_t> layers;  // what the first pass learnt, a layer after the other as they start
  size_t next_layer = 0;
  std::vector<JSON_FRAME> frames;
  std::vector<TILED_LAYER> open_layers;  // the layers being built, groups around the last
  TILED_OBJECT object;                   // the object being built
  size_t parts = 0;
  bool malformed = false, root_is_object = false;
  size_t malformed_at = 0;  // the bytes read when the parser stopped, the one it stopped at included
  json root_fields;
  std::string refusal;  // why it stopped, when the file is well-formed

  bool null() override { return value(nullptr); }
  bool boolean(bool v) override { return value(v); }
  bool number_integer(number_integer_t v) override { return value(v); }
  bool number_unsigned(number_unsigned_t v) override { return value(v); }
  bool number_float(number_float_t v, const string_t &) override { return value(v); }
  bool string(string_t &v) override { return value(std::move(v)); }
  bool binary(binary_t &) override { return value(nullptr); }
  bool start_object(std::size_t) override { return open(false); }
  bool start_array(std::size_t) override { return open(true); }
  bool key(string_t &name) override;
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t bytes_read, const std::string &, const nlohmann::detail::exception &) override {
    malformed = true;
    malformed_at = bytes_read;
    return false;
  }

  bool value(json v);
  bool open(bool array);
  bool close();
  bool refuse(const std::string &reason) {
    refusal = reason;
    return false;
  }
};

TILED_LAYER_KIND kind_of(uint8_t layer) { return static_cast<TILED_LAYER_KIND>(layer & 3); }

// Whether a layer's member holding `place` is read, by the layer's kind.
bool layer_reads(uint8_t layer, JSON_PLACE place) {
  if (!(layer & CONTENTS_READ)) return false;
  switch (place) {
    case PLACE_LAYERS: return kind_of(layer) == TILED_GROUP_LAYER;
    case PLACE_GIDS: return kind_of(layer) == TILED_TILE_LAYER;
    case PLACE_OBJECTS: return kind_of(layer) == TILED_OBJECT_LAYER || kind_of(layer) == TILED_IMAGE_LAYER;
    default: return place == PLACE_PROPERTIES;
  }
}

// The place of a value in `parent` under its member `key` (an element: key "").
JSON_PLACE place_in(JSON_PLACE parent, const std::string &key, bool array) {
  const struct {
    JSON_PLACE parent;
    const char *key;
    JSON_PLACE array;
  } members[] = {
      {PLACE_MAP, "tilesets", PLACE_TILESETS},     {PLACE_MAP, "layers", PLACE_LAYERS},
      {PLACE_MAP, "properties", PLACE_PROPERTIES}, {PLACE_LAYER, "layers", PLACE_LAYERS},
      {PLACE_LAYER, "objects", PLACE_OBJECTS},     {PLACE_LAYER, "properties", PLACE_PROPERTIES},
      {PLACE_LAYER, "data", PLACE_GIDS},           {PLACE_OBJECT, "properties", PLACE_PROPERTIES},
  };
  const struct {
    JSON_PLACE list, element;
  } elements[] = {{PLACE_TILESETS, PLACE_TILESET},
                  {PLACE_LAYERS, PLACE_LAYER},
                  {PLACE_OBJECTS, PLACE_OBJECT},
                  {PLACE_PROPERTIES, PLACE_PROPERTY}};
  if (array) {
    for (const auto &m : members)
      if (m.parent == parent && key == m.key) return m.array;
    if (parent == PLACE_TILESET && key == "tiles") return PLACE_TILES;
  } else {
    for (const auto &e : elements)
      if (e.list == parent) return e.element;
    if (parent == PLACE_TILESET && key == "tileoffset") return PLACE_TILE_OFFSET;
    if (parent == PLACE_TILES) return PLACE_TILE;
    if (parent == PLACE_TEMPLATE && key == "object") return PLACE_OBJECT;
    if (parent == PLACE_TEMPLATE && key == "tileset") return PLACE_TILESET;
  }
  return PLACE_UNREAD;
}

bool JSON_READER::open(bool array) {
  if (frames.size() == DEEPEST_NESTING) return refuse(NESTED_TOO_DEEPLY);
  JSON_FRAME frame;
  if (frames.empty()) {
    root_is_object = !array;
    frame.place = array ? PLACE_UNREAD : root;
    frame.building = !first_pass;
  } else {
    JSON_FRAME &parent = frames.back();
    frame.place = place_in(parent.place, parent.key, array);
    frame.building = parent.building && (parent.place != PLACE_LAYER || layer_reads(parent.layer, frame.place));
    if (parent.place == PLACE_GIDS) parent.bad_gid = true;  // a gid that is an object or an array
    // What a tileset has that the record cannot hold, kept with its fields for a note.
    if (parent.place == PLACE_TILESET && parent.key == "wangsets") parent.fields["wangsets"] = true;
    if (parent.place == PLACE_TILE && parent.key == "properties")
      frames[frames.size() - 3].fields["tileproperties"] = true;
    if (parent.place == PLACE_LAYER && parent.key == "data") {  // the last data given counts
      parent.data = array ? GID_DATA : OTHER_DATA;
      parent.bad_gid = false;
      if (frame.building) open_layers.back().data.gids.clear();
    }
    parent.key.clear();
  }
  if (frame.place == PLACE_LAYER) {
    // Numbered in both passes alike, whether built or not.
    frame.number = next_layer++;
    if (first_pass) {
      layers.push_back(KIND_UNKNOWN);
    } else {
      frame.layer = layers[frame.number];
      frame.building = frame.building && frame.layer != KIND_UNKNOWN;
      if (frame.building) open_layers.emplace_back();
    }
  }
  if (frame.place == PLACE_OBJECT && frame.building) object = TILED_OBJECT();
  frames.push_back(std::move(frame));
  return true;
}

bool JSON_READER::key(string_t &name) {
  JSON_FRAME &frame = frames.back();
  frame.key = std::move(name);
  if (frame.place == PLACE_LAYER && frame.key == "chunks" && frame.building) open_layers.back().data.chunked = true;
  return true;
}

bool JSON_READER::value(json v) {
  if (frames.empty()) return true;  // a file of one value, no object: refused at the end
  JSON_FRAME &frame = frames.back();
  if (frame.place == PLACE_GIDS) {
    uint32_t gid = 0;
    if (!frame.building) return true;
    if (gid_of(v, gid)) {
      open_layers.back().data.gids.push_back(gid);
    } else {
      frame.bad_gid = true;
    }
    return true;
  }
  if (frame.place == PLACE_LAYER && frame.key == "data") {
    frame.data = v.is_string() ? TEXT_DATA : OTHER_DATA;
    frame.bad_gid = false;
    if (frame.building && v.is_string() && layer_reads(frame.layer, PLACE_GIDS))
      open_layers.back().data.text = std::move(v.get_ref<std::string &>());
  } else if ((frame.place <= PLACE_PROPERTY || frame.place == PLACE_TILE_OFFSET) && is_field_name(frame.key)) {
    frame.fields[frame.key] = std::move(v);
  }
  frame.key.clear();
  return true;
}

// What the first pass learns of a layer that ends.
uint8_t surveyed_layer(const json &fields, TILED_LAYER_FILTER reads_layer) {
  TILED_LAYER_KIND kind;
  if (!layer_kind(text_member(fields, "type"), kind)) return KIND_UNKNOWN;
  return static_cast<uint8_t>(kind | (reads_layer(kind, text_member(fields, "name")) ? CONTENTS_READ : 0));
}

// The layer ending in `frame`, built, or why it cannot be read.
std::string finished_layer(const JSON_FRAME &frame, TILED_LAYER &layer) {
  layer.kind = kind_of(frame.layer);
  std::string reason = read_layer_fields(JSON_FIELDS{frame.fields}, layer);
  if (!reason.empty() || !layer_reads(frame.layer, PLACE_GIDS) || layer.data.chunked) return reason;
  const char *name = layer.name.c_str();
  if (frame.data == NO_DATA) return format_reason("Layer '%.100s' has no data.", name);
  if (frame.data == OTHER_DATA) return format_reason("Layer '%.100s' has data that is neither text nor gids.", name);
  if (frame.bad_gid) return format_reason("Layer '%.100s' has a tile whose gid is not a number.", name);
  if (frame.data == TEXT_DATA) {
    layer.data.encoding = text_member(frame.fields, "encoding");
    layer.data.compression = text_member(frame.fields, "compression");
    layer.data.gids.clear();
  } else {
    layer.data.text.clear();
  }
  return "";
}

bool JSON_READER::close() {
  JSON_FRAME frame = std::move(frames.back());
  frames.pop_back();
  if (frames.empty()) {
    root_fields = std::move(frame.fields);
    return true;
  }
  if (first_pass) {
    if (frame.place == PLACE_LAYER) layers[frame.number] = surveyed_layer(frame.fields, reads_layer);
    return true;
  }
  if (frame.place == PLACE_GIDS) frames.back().bad_gid = frames.back().bad_gid || frame.bad_gid;
  if (!frame.building) return true;
  if (frame.place == PLACE_TILE_OFFSET) {  // kept with the tileset's own fields
    frames.back().fields["tileoffset"] = std::move(frame.fields);
    return true;
  }
  // Each part goes to the owner of the list it stands in, two frames up.
  JSON_FRAME *owner = frames.size() >= 2 ? &frames[frames.size() - 2] : nullptr;
  switch (frame.place) {
    case PLACE_PROPERTY: {
      if (!one_part_more(parts)) return refuse(TOO_MANY_PARTS);
      const json *value = member(frame.fields, "value");
      TILED_PROPERTY property = {text_member(frame.fields, "name"), text_member(frame.fields, "type"),
                                 value ? value_text(*value) : ""};
      TILED_PROPERTIES &list = owner->place == PLACE_MAP     ? map->properties
                               : owner->place == PLACE_LAYER ? open_layers.back().properties
                                                             : object.properties;
      list.push_back(std::move(property));
      return true;
    }
    case PLACE_OBJECT: {
      if (!one_part_more(parts)) return refuse(TOO_MANY_PARTS);
      std::string reason = read_object_fields(JSON_FIELDS{frame.fields}, object);
      if (!reason.empty()) return refuse(reason);
      if (const json *gid = member(frame.fields, "gid")) {
        uint32_t value;
        if (!gid_of(*gid, value))
          return refuse(format_reason("Object %lld has a gid that is not a number.", object.id));
        object.gid = value;
      }
      open_layers.back().objects.push_back(std::move(object));
      return true;
    }
    case PLACE_TILESET: {
      if (!one_part_more(parts)) return refuse(TOO_MANY_PARTS);
      TILED_TILESET found;
      std::string reason = read_tileset_place(JSON_FIELDS{frame.fields}, found);
      if (reason.empty() && found.source.empty()) reason = read_tileset(frame.fields, found);
      if (!reason.empty()) return refuse(reason);
      map->tilesets.push_back(std::move(found));
      return true;
    }
    case PLACE_LAYER: {
      if (!one_part_more(parts)) return refuse(TOO_MANY_PARTS);
      TILED_LAYER layer = std::move(open_layers.back());
      open_layers.pop_back();
      std::string reason = finished_layer(frame, layer);
      if (!reason.empty()) return refuse(reason);
      (open_layers.empty() ? map->layers : open_layers.back().layers).push_back(std::move(layer));
      return true;
    }
    default: return true;
  }
}

// The line and column, both from 1, of the byte at `offset`; a column counts characters, so
// a letter of several UTF-8 bytes is one. An offset at the end is the place after the last.
struct TEXT_PLACE {
  int line = 1, column = 1;
};

TEXT_PLACE place_of(const char *text, size_t size, size_t offset) {
  TEXT_PLACE place;
  for (size_t i = 0; i < offset && i < size; i++) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n') {
      place.line++;
      place.column = 1;
    } else if ((byte & 0xC0) != 0x80) {
      place.column++;
    }
  }
  return place;
}

std::string malformed_reason(const char *text, size_t size, const JSON_READER &reader) {
  const TEXT_PLACE place = place_of(text, size, reader.malformed_at > 0 ? reader.malformed_at - 1 : 0);
  return format_reason("The file is not well-formed JSON (line %d, column %d).", place.line, place.column);
}

// Reads the file in both passes. Returns "" with the root object's fields in the reader, or
// why not.
[[nodiscard]] std::string read_json(const char *text, size_t size, JSON_READER &reader, const char *type,
                                    const char *what) {
  for (bool first : {true, false}) {
    reader.first_pass = first;
    reader.next_layer = 0;
    reader.frames.clear();
    reader.frames.reserve(DEEPEST_NESTING);
    if (!json::sax_parse(text, text + size, &reader))
      return reader.malformed ? malformed_reason(text, size, reader) : reader.refusal;
    if (first && (!reader.root_is_object ||
                  (member(reader.root_fields, "type") && text_member(reader.root_fields, "type") != type)))
      return format_reason("The file is not %s.", what);
  }
  return "";
}

}  // namespace

std::string tiled_map_from_json(const char *text, size_t size, TILED_MAP &map, TILED_LAYER_FILTER reads_layer) {
  JSON_READER reader;
  reader.map = &map;
  reader.reads_layer = reads_layer;
  std::string reason = read_json(text, size, reader, "map", "a Tiled JSON map");
  return reason.empty() ? read_map_fields(JSON_FIELDS{reader.root_fields}, map) : reason;
}

std::string tiled_template_from_json(const char *text, size_t size, TILED_TEMPLATE &found) {
  JSON_READER reader;
  TILED_MAP holder;  // the template's tileset and object land where a map's would
  reader.map = &holder;
  reader.root = PLACE_TEMPLATE;
  reader.reads_layer = [](TILED_LAYER_KIND, const std::string &) { return false; };
  reader.open_layers.emplace_back();
  std::string reason = read_json(text, size, reader, "template", "an object template");
  if (!reason.empty()) return reason;
  if (reader.open_layers.size() != 1 || reader.open_layers[0].objects.empty()) return "The template has no object.";
  found.object = reader.open_layers[0].objects[0];
  found.tilesets = holder.tilesets;
  return "";
}

std::string tiled_tileset_from_json(const char *text, size_t size, TILED_TILESET &tileset) {
  JSON_READER reader;
  reader.root = PLACE_TILESET;
  std::string reason = read_json(text, size, reader, "tileset", "a Tiled JSON tileset");
  return reason.empty() ? read_tileset(reader.root_fields, tileset) : reason;
}

// ---- writing ------------------------------------------------------------------------------

namespace {

// A whole number as one, so that Tiled reads back what it would have written.
json number(double value) {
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
  json tileset = {{"columns", t.columns},
                  {"firstgid", t.first_gid},
                  {"image", t.image},
                  {"imageheight", t.image_height},
                  {"imagewidth", t.image_width},
                  {"margin", 0},
                  {"name", t.name},
                  {"spacing", 0},
                  {"tilecount", t.tile_count},
                  {"tileheight", t.tile_height},
                  {"tilewidth", t.tile_width}};
  for (const TILED_TILE_TYPE &type : t.tile_types) tileset["tiles"].push_back({{"id", type.id}, {"type", type.type}});
  if (!t.object_alignment.empty()) tileset["objectalignment"] = t.object_alignment;
  return tileset;
}

json object_json(const TILED_OBJECT &o) {
  json object = {{"id", o.id},      {"name", o.name},       {"rotation", number(o.rotation)},
                 {"type", o.type},  {"visible", o.visible}, {"x", number(o.x)},
                 {"y", number(o.y)}};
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
  return doc.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}
