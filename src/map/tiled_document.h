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

struct TILED_TILESET {
  long long first_gid = -1;  // -1 when missing or not a number
  std::string source;        // the file it is kept in, as the map names it; "" when embedded
  std::string name;
  int tile_width = 0, tile_height = 0, columns = 0;
  long long tile_count = -1;  // -1 when missing or not a number
  std::string image;          // its picture's file name; "" for none
  int image_width = 0, image_height = 0;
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

// The one-line reason or note printf would print, cut at 400 characters.
std::string format_reason(const char *format, ...) __attribute__((format(printf, 1, 2)));
