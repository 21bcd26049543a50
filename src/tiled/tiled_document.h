// A Tiled map as its files describe it, the same for the XML form (TMX) and the JSON form:
// what the readers of both fill and what the writers of both print. Nothing here knows the
// editor's record; map/tmx_map.h turns one into the other.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A property with its value as text: "12", "true", "1.5", or the text itself.
struct TILED_PROPERTY {
  std::string name, type, value;  // type "" is a string
};
using TILED_PROPERTIES = std::vector<TILED_PROPERTY>;

// A tile's class, as the export gives the marks their names.
struct TILED_TILE_TYPE {
  int id;
  std::string type;
};

struct TILED_TILESET {
  long long first_gid = -1;  // -1 when missing or not a number
  std::string source;        // the file it is kept in, as the map names it; "" when embedded
  std::string name;
  int tile_width = 0, tile_height = 0, columns = 0;
  long long tile_count = -1;  // -1 when missing or not a number
  std::string image;          // its picture's file name; "" for none
  int image_width = 0, image_height = 0;
  std::vector<TILED_TILE_TYPE> tile_types;      // written, never read: the record keeps none
  std::string object_alignment;                 // the point of a tile object its x and y name; "" unspecified
  double tile_offset_x = 0, tile_offset_y = 0;  // where its tiles are drawn, in pixels, from their place
  bool tile_properties = false;                 // a tile of it has properties
  bool wang_sets = false;
};

// A tile layer's cells as the file holds them, decoded only when the layer is used.
struct TILED_DATA {
  std::string encoding;     // "csv" or "base64" with `text`; "" when `gids` holds the cells
  std::string compression;  // with base64: "", "zlib", "gzip" or "zstd"
  std::string text;
  std::vector<uint32_t> gids;
  bool chunked = false;  // an infinite map's chunks, which a record cannot hold
};

// The fields an object gives itself, which override its template's.
enum TILED_OBJECT_GIVEN { GIVEN_NAME = 1, GIVEN_TYPE = 2, GIVEN_ROTATION = 4, GIVEN_VISIBLE = 8 };

struct TILED_OBJECT {
  long long id = 0;
  std::string template_file;    // as the map names it; "" for none
  std::optional<uint32_t> gid;  // a tile object's tile with Tiled's flip bits; none for a shape
  double x = 0, y = 0;          // not a number when the file's is not one
  std::optional<double> width, height;
  double rotation = 0;
  bool visible = true;
  std::string name, type;
  TILED_PROPERTIES properties;
  unsigned given = 0;  // TILED_OBJECT_GIVEN flags
};

// An object template file: the object and the tilesets its gid is counted from.
struct TILED_TEMPLATE {
  TILED_OBJECT object;
  std::vector<TILED_TILESET> tilesets;
};

enum TILED_LAYER_KIND { TILED_TILE_LAYER, TILED_OBJECT_LAYER, TILED_IMAGE_LAYER, TILED_GROUP_LAYER };

struct TILED_LAYER {
  TILED_LAYER_KIND kind = TILED_TILE_LAYER;
  int id = 0;
  std::string name;
  long long width = -1, height = -1;  // a tile layer's, as the file gives them; -1 when missing
  double opacity = 1;
  double offset_x = 0, offset_y = 0;
  std::string tint;  // "" for none
  double parallax_x = 1, parallax_y = 1;
  std::string draw_order;  // an object layer's: "index" or "topdown"
  TILED_DATA data;
  std::vector<TILED_OBJECT> objects;
  std::vector<TILED_LAYER> layers;  // a group's, in drawing order
  TILED_PROPERTIES properties;
};

struct TILED_MAP {
  std::string orientation = "orthogonal";
  long long width = -1, height = -1, tile_width = -1, tile_height = -1;  // as the file gives them; -1 when missing
  bool infinite = false;
  std::string background_colour;  // "" for none
  int next_layer_id = 1, next_object_id = 1;
  TILED_PROPERTIES properties;
  std::vector<TILED_TILESET> tilesets;
  std::vector<TILED_LAYER> layers;  // in drawing order, bottom first
};

// The one-line reason or note printf would print, cut at 400 characters, its control
// characters escaped (see printable_line).
std::string format_reason(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Whether a reader reads a layer's contents (its cells, objects, layers and properties), or
// only its own fields, for a layer that is left out: a layer nothing reads is never built.
using TILED_LAYER_FILTER = bool (*)(TILED_LAYER_KIND kind, const std::string &name);

// A reader builds at most this many layers, tilesets, objects and properties together, and
// refuses a file with more (TOO_MANY_PARTS): a map of the editor needs a few hundred.
const size_t MOST_TILED_PARTS = 16384;
extern const char TOO_MANY_PARTS[];
// False, counting one part more, when that makes more than MOST_TILED_PARTS.
bool one_part_more(size_t &parts);

// Why a file whose values nest more than DEEPEST_NESTING levels (objects and arrays in
// JSON, elements in XML) is refused: Tiled's own files stay far below.
const int DEEPEST_NESTING = 256;
extern const char NESTED_TOO_DEEPLY[];

// A whole number as Tiled writes one: decimal digits, a '-' before them or not, and nothing
// else (no space, '+', hexadecimal, fraction or exponent), within a long long.
bool parse_whole(const std::string &text, long long &value);

// The first field that should hold a whole number and holds other text, as FIELDS finds it.
struct NOT_WHOLE {
  std::string field, text;  // "" when every one read so far holds a whole number
};

// "" when `bad` found none, else the refusal of its owner ("Layer 'back'", say): "Layer
// 'back': its width '40.5' is not a whole number the editor reads."
std::string whole_number_refusal(const NOT_WHOLE &bad, const std::string &owner);

// Both forms give a thing's fields the same names. FIELDS reads them from one XML element or
// JSON object, never failing: text(name), "" when missing; whole(name, missing), `missing`
// as well when the field is no whole number, which it notes in its NOT_WHOLE `bad`;
// number(name, missing), not a number when the field is there but is none; flag(name,
// missing); has(name). Each read_..._fields returns "" or the refusal of the first field that
// is no whole number.
int whole_int(long long value);  // -1 beyond an int

template <class FIELDS>
std::string read_map_fields(const FIELDS &f, TILED_MAP &map) {
  map.orientation = f.text("orientation");
  map.width = f.whole("width", -1);
  map.height = f.whole("height", -1);
  map.tile_width = f.whole("tilewidth", -1);
  map.tile_height = f.whole("tileheight", -1);
  map.infinite = f.flag("infinite", false);
  map.background_colour = f.text("backgroundcolor");
  return whole_number_refusal(f.bad, "The map");
}

// The tileset a refusal names: by its name, else by its file.
std::string tileset_owner(const std::string &name, const std::string &source);

// A tileset's place in a map: where its gids start, and the file it is kept in.
template <class FIELDS>
std::string read_tileset_place(const FIELDS &f, TILED_TILESET &tileset) {
  tileset.first_gid = f.whole("firstgid", -1);
  tileset.source = f.text("source");
  return whole_number_refusal(f.bad, tileset_owner(f.text("name"), tileset.source));
}

// A tileset's own fields, but its picture.
template <class FIELDS>
std::string read_tileset_fields(const FIELDS &f, TILED_TILESET &tileset) {
  tileset.name = f.text("name");
  tileset.tile_width = whole_int(f.whole("tilewidth", -1));
  tileset.tile_height = whole_int(f.whole("tileheight", -1));
  tileset.columns = whole_int(f.whole("columns", -1));
  tileset.tile_count = f.whole("tilecount", -1);
  if (tileset.tile_count < 0) tileset.tile_count = -1;
  tileset.object_alignment = f.text("objectalignment");
  return whole_number_refusal(f.bad, tileset_owner(tileset.name, tileset.source));
}

// A tileset's tileoffset element or object.
template <class FIELDS>
void read_tile_offset(const FIELDS &f, TILED_TILESET &tileset) {
  tileset.tile_offset_x = f.number("x", 0);
  tileset.tile_offset_y = f.number("y", 0);
}

// A layer's own fields, but its cells, objects and layers.
template <class FIELDS>
std::string read_layer_fields(const FIELDS &f, TILED_LAYER &layer) {
  layer.id = whole_int(f.whole("id", 0));
  layer.name = f.text("name");
  layer.width = f.whole("width", -1);
  layer.height = f.whole("height", -1);
  layer.opacity = f.number("opacity", 1);
  layer.offset_x = f.number("offsetx", 0);
  layer.offset_y = f.number("offsety", 0);
  layer.tint = f.text("tintcolor");
  layer.parallax_x = f.number("parallaxx", 1);
  layer.parallax_y = f.number("parallaxy", 1);
  layer.draw_order = f.text("draworder");
  return whole_number_refusal(f.bad, format_reason("Layer '%.100s'", layer.name.c_str()));
}

// An object's fields, but its tile and properties.
template <class FIELDS>
std::string read_object_fields(const FIELDS &f, TILED_OBJECT &object) {
  object.id = f.whole("id", 0);
  object.x = f.number("x", 0);
  object.y = f.number("y", 0);
  if (f.has("width")) object.width = f.number("width", 0);
  if (f.has("height")) object.height = f.number("height", 0);
  object.rotation = f.number("rotation", 0);
  object.visible = f.flag("visible", true);
  object.name = f.text("name");
  // Tiled 1.9 renamed the object's type to its class.
  object.type = f.has("class") ? f.text("class") : f.text("type");
  object.template_file = f.text("template");
  object.given = (f.has("name") ? GIVEN_NAME : 0) | (f.has("class") || f.has("type") ? GIVEN_TYPE : 0) |
                 (f.has("rotation") ? GIVEN_ROTATION : 0) | (f.has("visible") ? GIVEN_VISIBLE : 0);
  return whole_number_refusal(f.bad, format_reason("Object %lld", object.id));
}
