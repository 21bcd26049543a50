// Tiled's XML form: a TMX map or a TSX tileset read into the document of
// map/tiled_document.h, and a document printed as TMX.
#pragma once
#include <cstddef>
#include <string>

#include "tiled/tiled_document.h"

// Reads a TMX document in any form Tiled saves (attributes and properties in any order,
// layers in groups, layer data as <tile> elements, CSV or base64 text). Returns "" with
// `map` filled, or a one-line reason. External tilesets keep only their first gid and source;
// a layer `reads_layer` refuses keeps only its own fields. A document whose elements would
// take more memory than a dozen times its size is refused before it is parsed.
std::string tiled_map_from_xml(const char *text, size_t size, TILED_MAP &map, TILED_LAYER_FILTER reads_layer);

// Reads a TSX tileset file into `tileset`, keeping its first gid and source. Returns "" or
// a one-line reason.
std::string tiled_tileset_from_xml(const char *text, size_t size, TILED_TILESET &tileset);

// Reads a TX object template into `found`. Returns "" or a one-line reason.
std::string tiled_template_from_xml(const char *text, size_t size, TILED_TEMPLATE &found);

// The TMX document of a map as map/tmx_map.cpp builds it: embedded tilesets with one
// picture each, tile layers with base64 text, object layers of tile objects.
std::string tiled_map_to_xml(const TILED_MAP &map);
