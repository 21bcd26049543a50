// Tiled's JSON form: a map (.tmj, .json) or a tileset (.tsj, .json) read into the document
// of map/tiled_document.h, and a document printed as Tiled's JSON map.
#pragma once
#include <cstddef>
#include <string>

#include "tiled/tiled_document.h"

// Reads a JSON map as Tiled saves it (layer data as an array of gids or base64 text, layers
// in groups, members in any order). Returns "" with `map` filled, or a one-line reason.
// External tilesets keep only their first gid and source; a layer `reads_layer` refuses
// keeps only its own fields, and a layer of no known type is left out. Members the document
// has no place for are skipped, never built; values of a class, objects, count as "".
std::string tiled_map_from_json(const char *text, size_t size, TILED_MAP &map, TILED_LAYER_FILTER reads_layer);

// Reads a JSON tileset file into `tileset`, keeping its first gid and source. Returns "" or
// a one-line reason.
std::string tiled_tileset_from_json(const char *text, size_t size, TILED_TILESET &tileset);

// Reads a JSON object template (.tj) into `found`. Returns "" or a one-line reason.
std::string tiled_template_from_json(const char *text, size_t size, TILED_TEMPLATE &found);

// The JSON map of a document as map/tmx_map.cpp builds it (see tiled_map_to_xml), with
// the members Tiled writes, in its order.
std::string tiled_map_to_json(const TILED_MAP &map);
