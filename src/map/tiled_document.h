// A Tiled map as its files describe it, the same for the XML form (TMX) and the JSON form:
// what the readers of both fill and what the writers of both print. Nothing here knows the
// editor's record; map/tmx_map.h turns one into the other.
#pragma once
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
  std::vector<TILED_TILE_TYPE> tile_types;  // written, never read: the record keeps none
};

// A tile layer's cells as the file holds them, decoded only when the layer is used.
struct TILED_DATA {
  std::string encoding;     // "csv" or "base64" with `text`; "" when `gids` holds the cells
  std::string compression;  // with base64: "", "zlib", "gzip" or "zstd"
  std::string text;
  std::vector<uint32_t> gids;
  bool chunked = false;  // an infinite map's chunks, which a record cannot hold
};

struct TILED_OBJECT {
  long long id = 0;
  std::optional<uint32_t> gid;  // a tile object's tile with Tiled's flip bits; none for a shape
  double x = 0, y = 0;          // not a number when the file's is not one
  std::optional<double> width, height;
  double rotation = 0;
  bool visible = true;
  std::string name, type;
  TILED_PROPERTIES properties;
};

enum TILED_LAYER_KIND { TILED_TILE_LAYER, TILED_OBJECT_LAYER, TILED_IMAGE_LAYER, TILED_GROUP_LAYER };

struct TILED_LAYER {
  TILED_LAYER_KIND kind = TILED_TILE_LAYER;
  int id = 0;
  std::string name;
  int width = -1, height = -1;  // a tile layer's, -1 when missing or not a number
  double opacity = 1;
  double offset_x = 0, offset_y = 0;
  std::string draw_order;  // an object layer's: "index" or "topdown"
  TILED_DATA data;
  std::vector<TILED_OBJECT> objects;
  std::vector<TILED_LAYER> layers;  // a group's, in drawing order
  TILED_PROPERTIES properties;
};

struct TILED_MAP {
  std::string orientation = "orthogonal";
  int width = -1, height = -1, tile_width = -1, tile_height = -1;  // -1 when missing or not a number
  bool infinite = false;
  int next_layer_id = 1, next_object_id = 1;
  TILED_PROPERTIES properties;
  std::vector<TILED_TILESET> tilesets;
  std::vector<TILED_LAYER> layers;  // in drawing order, bottom first
};

// Both forms give a thing's fields the same names. FIELDS reads them from one XML element or
// JSON object, never failing: text(name), "" when missing; whole(name, missing);
// number(name, missing), not a number when the field is there but is none; flag(name,
// missing); has(name).
int whole_int(long long value);  // -1 beyond an int

template <class FIELDS>
void read_map_fields(const FIELDS &f, TILED_MAP &map) {
  map.orientation = f.text("orientation");
  map.width = whole_int(f.whole("width", -1));
  map.height = whole_int(f.whole("height", -1));
  map.tile_width = whole_int(f.whole("tilewidth", -1));
  map.tile_height = whole_int(f.whole("tileheight", -1));
  map.infinite = f.flag("infinite", false);
}

// A tileset's place in a map: where its gids start, and the file it is kept in.
template <class FIELDS>
void read_tileset_place(const FIELDS &f, TILED_TILESET &tileset) {
  tileset.first_gid = f.whole("firstgid", -1);
  tileset.source = f.text("source");
}

// A tileset's own fields, but its picture.
template <class FIELDS>
void read_tileset_fields(const FIELDS &f, TILED_TILESET &tileset) {
  tileset.name = f.text("name");
  tileset.tile_width = whole_int(f.whole("tilewidth", -1));
  tileset.tile_height = whole_int(f.whole("tileheight", -1));
  tileset.columns = whole_int(f.whole("columns", -1));
  tileset.tile_count = f.whole("tilecount", -1);
  if (tileset.tile_count < 0) tileset.tile_count = -1;
}

// A layer's own fields, but its cells, objects and layers.
template <class FIELDS>
void read_layer_fields(const FIELDS &f, TILED_LAYER &layer) {
  layer.id = whole_int(f.whole("id", 0));
  layer.name = f.text("name");
  layer.width = whole_int(f.whole("width", -1));
  layer.height = whole_int(f.whole("height", -1));
  layer.opacity = f.number("opacity", 1);
  layer.offset_x = f.number("offsetx", 0);
  layer.offset_y = f.number("offsety", 0);
  layer.draw_order = f.text("draworder");
}

// An object's fields, but its tile and properties.
template <class FIELDS>
void read_object_fields(const FIELDS &f, TILED_OBJECT &object) {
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
}

// The one-line reason or note printf would print, cut at 400 characters.
std::string format_reason(const char *format, ...) __attribute__((format(printf, 1, 2)));
