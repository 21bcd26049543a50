/*
 * Turns the editor's map record into a Tiled map and back, through the TILED_MAP document that the
 * XML and JSON modules print and parse. Writing runs from map_to_tmx through map_document, which
 * lays out tilesets, properties and layers, to the printer of the chosen format. Reading runs from
 * tmx_to_map: parse, load tileset files, apply object templates, then let document_to_map check
 * the document and fill a scratch record. The order matters, since templates are matched to loaded
 * tilesets and the sprites are checked last. Reading steps return "" or a one-line reason that
 * stops the import, while losses that do not stop it are gathered as notes.
 */
#include "tiled/tmx_map.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "map/sprite_rules.h"
#include "tiled/tiled_document.h"
#include "tiled/tmx_encoding.h"
#include "tiled/tmx_json.h"
#include "tiled/tmx_sprites.h"
#include "tiled/tmx_tilesets.h"
#include "tiled/tmx_xml.h"

namespace {

// Ties a layer's name in the Tiled file to the record's own layer constant. The names serve both
// directions; the opacity is written, and on reading it is not compared.
struct TILE_LAYER {
  const char *name;
  int layer;
  double opacity;  // the marks are blended over the map at half strength
};
// The position in this table is also the layer's place: record_place returns it, FOUND_LAYERS is
// indexed by it, and map_document writes entry 0 below the sprites and entries 1 to 3 above them.
// Reordering the entries changes all three.
const TILE_LAYER TILE_LAYERS[4] = {
    {"back", LAYER_BACKGROUND, 1.0},
    {"fore", LAYER_FOREGROUND, 1.0},
    {"info", LAYER_INFO, 0.5},
    {"props", LAYER_PROPS, 0.5},
};
// Matched exactly on reading, case included, and only for an object layer.
const char *const SPRITE_LAYER = "sprites";
// The tile layers take ids 1 to 4, so the sprites get 5 although their layer stands second in the
// file.
const int SPRITE_LAYER_ID = 5;

// False for a negative value or one past the end of the sheet; cell_gid then falls back to the
// tileset for unseen values.
bool shows_picture(int value, int count) { return value >= 0 && value < count; }

// The gid of a cell, chosen as the map view draws it (see the header).
uint32_t cell_gid(const FIRST_GIDS &first, const TMX_SHEETS &sheets, int layer, int value, int props) {
  // A case either returns a gid or breaks out to unseen_gid below, so a value without a picture
  // still gets a tile. With 1000 tiles in the sheet, foreground value 999 becomes the first gid of
  // the tiles plus 999, while 1000 goes to unseen_gid.
  switch (layer) {
    case LAYER_BACKGROUND: {
      // The cell's props choose between the two tile tilesets. A masked background of 0 is written
      // as tile 0 of TILESET_TILES rather than as an empty cell; tile_value turns that tile back
      // into 0, so both forms read back alike.
      bool masked = background_drawn_masked(props);  // as the view draws them
      if (value == 0 && !masked) return 0;
      if (shows_picture(value, sheets.tiles)) return first.of[masked ? TILESET_TILES : TILESET_TILES_OPAQUE] + value;
      break;
    }
    case LAYER_FOREGROUND:
      // Gid 0 is Tiled's empty cell, and read_tile_layer stores 0 for it.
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
  // Reached by values outside their sheet and by a layer that has no case above.
  return unseen_gid(first, value);
}

// The record with the cells of the window cleared: what rest_of_record holds.
BYTES rest_of_record(const MAP_DATA &map) {
  // Works on a copy, as the caller's record must stay as it is. Just the cells inside columns x
  // rows are cleared, because the tile layers carry those; whatever lies beyond the map's size
  // survives in the copy.
  auto rest = std::make_unique<MAP_DATA>(map);
  for (const TILE_LAYER &tile_layer : TILE_LAYERS)
    for (int col = 0; col < map.columns; col++)
      for (int row = 0; row < map.rows; row++) put_layer_cell(*rest, tile_layer.layer, col, row, 0);
  // The raw bytes of the struct, padding included, so the property depends on MAP_DATA's layout.
  // read_map_properties accepts exactly sizeof(MAP_DATA) bytes, and a change of the struct's size
  // makes older files fail there.
  const uint8_t *bytes = reinterpret_cast<const uint8_t *>(rest.get());
  return BYTES(bytes, bytes + sizeof(MAP_DATA));
}

// Packs one layer as Tiled's base64 data: a 32-bit gid for each cell, row after row, compressed
// with zlib. layer_gids undoes these steps in reverse.
TILED_LAYER tile_layer_document(int id, const TILE_LAYER &tile_layer, const MAP_DATA &map, const FIRST_GIDS &first,
                                const TMX_SHEETS &sheets) {
  TILED_LAYER layer;
  layer.id = id;
  layer.name = tile_layer.name;
  layer.width = map.columns;
  layer.height = map.rows;
  layer.opacity = tile_layer.opacity;
  BYTES bytes;
  bytes.reserve(4u * map.columns * map.rows);
  // Rows are the outer loop because Tiled stores a layer row by row, while the record is indexed
  // by column first.
  for (int row = 0; row < map.rows; row++)
    for (int col = 0; col < map.columns; col++) {
      int value = layer_cell(map, tile_layer.layer, col, row);
      // The props of the same cell are passed for all layers, though cell_gid looks at them for
      // the background alone.
      uint32_t gid = cell_gid(first, sheets, tile_layer.layer, value, map.props[col][row]);
      // Lowest byte first, as Tiled expects: gid 258, which is 0x102, becomes the bytes 2, 1, 0,
      // 0.
      for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(gid >> shift));
    }
  // These names must agree with how the text below is made, since a reader picks its decoder by
  // them.
  layer.data.encoding = "base64";
  layer.data.compression = "zlib";
  layer.data.text = base64_encode(zlib_compress(bytes));
  return layer;
}

// Builds the whole document in memory without printing it. Tilesets are added in the order of
// TMX_TILESET, so doc.tilesets can be indexed by that enum, which map_to_tmx relies on.
TILED_MAP map_document(const MAP_DATA &map, const TMX_SHEETS &sheets, int background_code) {
  FIRST_GIDS first = first_gids(sheets);
  TILED_MAP doc;
  doc.width = map.columns;
  doc.height = map.rows;
  doc.tile_width = doc.tile_height = TILE_SIZE;
  doc.next_layer_id = SPRITE_LAYER_ID + 1;
  // Leaves the object ids up to SPRITE_SLOTS for the sprites, so an object added in Tiled gets a
  // later one.
  doc.next_object_id = SPRITE_SLOTS + 1;
  // Of these three, reading restores just rest_of_record. The background and weather are compared
  // with what the sprites give, and a difference yields a note.
  doc.properties = {{"background", "int", std::to_string(background_code)},
                    {"rest_of_record", "", base64_encode(zlib_compress(rest_of_record(map)))},
                    {"weather", "int", std::to_string(map.weather)}};
  for (int t = 0; t < TILESET_COUNT; t++) {
    TMX_TILESET_SHAPE shape = tmx_tileset_shape(static_cast<TMX_TILESET>(t), sheets);
    // Rounds up so that a partly filled last row counts: 10 tiles in 4 columns give (10 + 3) / 4 =
    // 3 rows. The picture's height below is computed from it.
    int rows = (shape.count + shape.columns - 1) / shape.columns;
    // The sprites' objects name their bottom-left corner, whatever Tiled's default becomes.
    const char *alignment = t == TILESET_SPRITES ? "bottomleft" : "";
    // The values go to TILED_TILESET's members by position, so a member added or moved there must
    // be followed here.
    doc.tilesets.push_back({first.of[t],
                            "",
                            shape.name,
                            shape.tile_size,
                            shape.tile_size,
                            shape.columns,
                            shape.count,
                            shape.image,
                            shape.columns * shape.tile_size,
                            rows * shape.tile_size,
                            {},
                            alignment});
  }
  // In the order the view draws them: sprites over the background, under the foreground.
  doc.layers.push_back(tile_layer_document(1, TILE_LAYERS[0], map, first, sheets));
  TILED_LAYER sprites;
  sprites.kind = TILED_OBJECT_LAYER;
  sprites.id = SPRITE_LAYER_ID;
  sprites.name = SPRITE_LAYER;
  sprites.draw_order = "index";  // later slots draw over earlier ones, as in the view
  sprites.objects = sprite_objects(map, first, sheets);
  doc.layers.push_back(sprites);
  // Starts at 1 because the background is already in place under the sprites; the ids come out as
  // 2, 3 and 4.
  for (int i = 1; i < 4; i++) doc.layers.push_back(tile_layer_document(i + 1, TILE_LAYERS[i], map, first, sheets));
  return doc;
}

}  // namespace

// Judges by the text from the last dot on, in any letter case: "Level.TMJ" gives ".tmj" and so
// JSON. A path without a dot, or with another extension, counts as XML.
TILED_FORMAT tiled_format_of(const std::string &path) {
  size_t dot = path.rfind('.');
  std::string extension = dot == std::string::npos ? "" : path.substr(dot);
  // tolower is undefined for negative values other than EOF, which a plain char above 127 may be;
  // hence the cast through unsigned char.
  for (char &c : extension) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return extension == ".tmj" || extension == ".json" ? TILED_JSON : TILED_XML;
}

// `names` may be null, and then the marks are written without names. The rest of the output is the
// same either way.
std::string map_to_tmx(const MAP_DATA &map, const TMX_SHEETS &sheets, int background_code, TILED_FORMAT format,
                       const MARK_NAMES *names) {
  TILED_MAP doc = map_document(map, sheets, background_code);
  // A mark's number is also its tile's id in the info or props tileset, so its name becomes that
  // tile's type. Marks with an empty name get no entry.
  for (auto [tileset, layer] : {std::pair{TILESET_INFO, LAYER_INFO}, {TILESET_PROPS, LAYER_PROPS}})
    for (int mark = 0; names && mark < MARK_COUNT; mark++)
      if (const std::string &name = mark_name(*names, layer, mark); !name.empty())
        doc.tilesets[tileset].tile_types.push_back({mark, name});
  return format == TILED_JSON ? tiled_map_to_json(doc) : tiled_map_to_xml(doc);
}

// ---- reading ------------------------------------------------------------------------------

namespace {

// The tileset in a file: XML or JSON, whatever the map's form. Returns "" with its fields in
// `tileset`, or why not.
bool looks_like_xml(const std::string &text) {
  // The first character after white space decides. Empty or blank text is not XML and goes to the
  // JSON parser, which refuses it.
  size_t start = text.find_first_not_of(" \t\r\n");
  return start != std::string::npos && text[start] == '<';
}

// The content picks the parser, not the file's extension, so a JSON map may name an XML tileset
// and the other way round. `tileset` is to be used only when "" comes back.
std::string read_tileset_file(const TILED_FILES &files, const std::string &name, TILED_TILESET &tileset) {
  std::string text;
  std::string reason = files.read(name, text);
  if (!reason.empty()) return reason;
  return looks_like_xml(text) ? tiled_tileset_from_xml(text.data(), text.size(), tileset)
                              : tiled_tileset_from_json(text.data(), text.size(), tileset);
}

// What a file named `name` holds, read by `read_file` the first time it is named, kept in
// `read` by the file's identity. "" with `found` set, or the reason naming the file as a
// `kind` ("Tileset file").
template <class FIELDS, class READ_FILE>
[[nodiscard]] std::string read_once(std::map<std::string, FIELDS> &read, const TILED_FILES &files,
                                    const std::string &name, const char *kind, READ_FILE read_file,
                                    const FIELDS *&found) {
  // Both callbacks are needed, one to load and one to recognise a file. The test stands here, so a
  // map that names no tileset or template file can be read with neither of them set.
  if (!files.read || !files.identify) return format_reason("%s '%.100s' cannot be read here.", kind, name.c_str());
  // Two spellings that identify as the same file share one entry, so the file is parsed once.
  const std::string identity = files.identify(name);
  auto kept = read.find(identity);
  if (kept == read.end()) {
    FIELDS fields;
    std::string reason = read_file(name, fields);
    if (!reason.empty()) return format_reason("%s '%.100s': %s", kind, name.c_str(), reason.c_str());
    // A file that failed is not kept. The pointer handed out stays valid while more files are
    // added, because inserting into a std::map does not move its elements.
    kept = read.emplace(identity, fields).first;
  }
  found = &kept->second;
  return "";
}

// Every tileset kept in a file of its own, read from it, each file once.
std::string load_tileset_files(TILED_MAP &doc, const TILED_FILES &files) {
  std::map<std::string, TILED_TILESET> read;  // by the file's identity
  auto read_file = [&files](const std::string &name, TILED_TILESET &fields) {
    return read_tileset_file(files, name, fields);
  };
  for (TILED_TILESET &tileset : doc.tilesets) {
    // A tileset without a source is embedded in the map and already complete.
    if (tileset.source.empty()) continue;
    const TILED_TILESET *found = nullptr;
    std::string reason = read_once(read, files, tileset.source, "Tileset file", read_file, found);
    if (!reason.empty()) return reason;
    // Copied because several tilesets may share one file. The first gid and the source belong to
    // the map and are put back over the file's: a file named at first gids 1 and 257 is read once
    // and yields two tilesets that differ in them.
    TILED_TILESET fields = *found;
    fields.first_gid = tileset.first_gid;
    fields.source = tileset.source;
    tileset = fields;
  }
  return "";
}

// ---- object templates ---------------------------------------------------------------------

// A file named from another's folder, as the map names files.
std::string beside(const std::string &named_from, const std::string &name) {
  // From "templates/tree.tx", the name "../a.tsx" becomes "templates/../a.tsx"; the dots are not
  // resolved here. An absolute name stays as it is, and so does an empty one, which
  // map_template_gid takes to mean an embedded tileset.
  size_t slash = named_from.rfind('/');
  if (name.empty() || name[0] == '/' || slash == std::string::npos) return name;
  return named_from.substr(0, slash + 1) + name;
}

// The template's gid as the map counts it: its tileset matched to one of the map's by the
// file it is kept in, else by its name.
[[nodiscard]] std::string map_template_gid(const TILED_MAP &doc, const TILED_FILES &files, const std::string &file,
                                           const TILED_TEMPLATE &found, uint32_t &gid) {
  // The flip flags share the number with the tile, so they come off before the lookup and go back
  // on at the end. The template's object must have a gid here, which read_template_file makes sure
  // of.
  uint32_t tile_gid = *found.object.gid & ~GID_FLAGS;
  const TILED_TILESET *from = nullptr;
  // Picks the tileset with the highest first gid not above the tile's: with first gids 1 and 101,
  // gid 150 belongs to the second.
  for (const TILED_TILESET &t : found.tilesets)
    if (t.first_gid >= 1 && t.first_gid <= tile_gid && (!from || t.first_gid > from->first_gid)) from = &t;
  // This function's reasons begin in lower case because read_once puts the template file's name
  // and a colon before them.
  if (!from) return format_reason("its gid %u belongs to none of its tilesets", tile_gid);
  const std::string source = beside(file, from->source);
  const std::string identity = source.empty() ? "" : files.identify(source);
  std::string name = from->name;
  const TILED_TILESET *to = nullptr;
  // A match by file wins over one by name. If the map names the same file twice, the last such
  // tileset is taken.
  for (const TILED_TILESET &t : doc.tilesets)
    if (!identity.empty() && !t.source.empty() && files.identify(t.source) == identity) to = &t;
  // The template names a file that the map does not use, perhaps because the map embeds the same
  // tileset. The file is read just to learn the tileset's name for the search below.
  if (!to && !source.empty()) {
    TILED_TILESET fields;
    std::string reason = read_tileset_file(files, source, fields);
    if (!reason.empty()) return format_reason("its tileset file '%.100s': %s", from->source.c_str(), reason.c_str());
    name = fields.name;
  }
  // Searched when the file gave no match; the first tileset of that name is taken.
  for (const TILED_TILESET &t : doc.tilesets)
    if (!to && t.name == name) to = &t;
  if (!to) return format_reason("its tileset '%.100s' is none of the map's", name.c_str());
  // Keeps the tile's place within its tileset: gid 5 in a tileset starting at 1 is tile 4, which
  // becomes 261 where the map's copy starts at 257.
  gid = static_cast<uint32_t>(to->first_gid + (tile_gid - from->first_gid)) | (*found.object.gid & GID_FLAGS);
  return "";
}

// The template in a file, XML or JSON whatever the map's form, its gid counted as the map's.
[[nodiscard]] std::string read_template_file(const TILED_MAP &doc, const TILED_FILES &files, const std::string &file,
                                             TILED_TEMPLATE &found) {
  std::string text;
  std::string reason = files.read(file, text);
  if (reason.empty())
    reason = looks_like_xml(text) ? tiled_template_from_xml(text.data(), text.size(), found)
                                  : tiled_template_from_json(text.data(), text.size(), found);
  // Done before read_once stores the template, so its gid is converted once and later instances
  // use it as it is. A template without a gid needs no tileset.
  if (reason.empty() && found.object.gid) {
    uint32_t gid = 0;
    reason = map_template_gid(doc, files, file, found, gid);
    if (reason.empty()) found.object.gid = gid;
  }
  return reason;
}

// The object an instance stands for: the template's, under the instance's own fields.
TILED_OBJECT instance_of(const TILED_OBJECT &own, TILED_OBJECT made) {
  // `made` starts as a copy of the template's object. An instance's id and position replace the
  // template's unconditionally, since they are its own.
  made.id = own.id;
  made.x = own.x;
  made.y = own.y;
  // These fields are optional, so being set is enough to tell that the instance overrides the
  // template.
  if (own.gid) made.gid = own.gid;
  if (own.width) made.width = own.width;
  if (own.height) made.height = own.height;
  // Plain fields cannot show whether they were in the file: an empty name or visible = false may
  // be a real override. The bits in `given` tell these from fields that were left out.
  if (own.given & GIVEN_NAME) made.name = own.name;
  if (own.given & GIVEN_TYPE) made.type = own.type;
  if (own.given & GIVEN_ROTATION) made.rotation = own.rotation;
  if (own.given & GIVEN_VISIBLE) made.visible = own.visible;
  // Merged by name: a property of the same name takes the place of the template's, and a new one
  // goes to the end.
  for (const TILED_PROPERTY &p : own.properties) {
    auto same = std::find_if(made.properties.begin(), made.properties.end(),
                             [&p](const TILED_PROPERTY &q) { return q.name == p.name; });
    if (same == made.properties.end()) {
      made.properties.push_back(p);
    } else {
      *same = p;
    }
  }
  return made;
}

using TEMPLATES = std::map<std::string, TILED_TEMPLATE>;  // by the file's identity

// Every object of these layers made from a template, each template file read once.
[[nodiscard]] std::string apply_templates(std::vector<TILED_LAYER> &layers, const TILED_MAP &doc,
                                          const TILED_FILES &files, TEMPLATES &read) {
  for (TILED_LAYER &layer : layers) {
    // Groups are entered first and share `read`, so a template used both inside and outside a
    // group is still loaded once.
    std::string reason = apply_templates(layer.layers, doc, files, read);
    if (!reason.empty()) return reason;
    auto read_file = [&doc, &files](const std::string &name, TILED_TEMPLATE &fields) {
      return read_template_file(doc, files, name, fields);
    };
    for (TILED_OBJECT &object : layer.objects) {
      if (object.template_file.empty()) continue;
      const TILED_TEMPLATE *found = nullptr;
      reason = read_once(read, files, object.template_file, "Template file", read_file, found);
      if (!reason.empty()) return reason;
      // The instance is replaced by the merged object, so later steps see an ordinary object and
      // need not know about templates.
      object = instance_of(object, found->object);
    }
  }
  return "";
}

// Tiled saves a tileset whose picture it could not load with no tiles at all. "" when none
// is, else the refusal naming every missing picture.
std::string missing_pictures(const TILED_MAP &doc) {
  std::vector<const TILED_TILESET *> missing;
  // A tileset with no tiles and no picture is let through, as nothing shows that a picture went
  // missing.
  for (const TILED_TILESET &tileset : doc.tilesets)
    if (tileset.tile_count == 0 && !tileset.image.empty()) missing.push_back(&tileset);
  if (missing.empty()) return "";
  if (missing.size() == 1)
    return format_reason("Tileset '%.100s' has no tiles: its picture '%.200s' was missing when the map was saved.",
                         missing[0]->name.c_str(), missing[0]->image.c_str());
  std::string pictures;
  for (const TILED_TILESET *tileset : missing)
    pictures += format_reason("%s'%.100s' (tileset '%.100s')", pictures.empty() ? "" : ", ", tileset->image.c_str(),
                              tileset->name.c_str());
  return format_reason("%zu tilesets have no tiles: their pictures were missing when the map was saved: %s.",
                       missing.size(), pictures.c_str());
}

// Turns the document's tilesets into gid ranges, in the same order, with the kind found by name.
// It refuses numbers that cannot be gids; what the record has no room for becomes a note.
[[nodiscard]] std::string read_tilesets(const TILED_MAP &doc, std::vector<TILESET_RANGE> &tilesets,
                                        std::vector<std::string> &notes) {
  std::string missing = missing_pictures(doc);
  if (!missing.empty()) return missing;
  for (const TILED_TILESET &tileset : doc.tilesets) {
    const char *name = tileset.name.c_str();
    // Gid 0 means an empty cell, and the flag bits must stay free. The comparison with UINT32_MAX
    // catches what the mask misses: 4294967297 has no flag bit set, but the cast below would cut
    // it to 1.
    if (tileset.first_gid <= 0 || tileset.first_gid & GID_FLAGS || tileset.first_gid > UINT32_MAX)
      return format_reason("Tileset '%.100s' has no usable first gid.", name);
    if (tileset.tile_count < 0 || tileset.tile_count > ~GID_FLAGS)
      return format_reason("Tileset '%.100s' has no usable tile count.", name);
    // The kind starts as -1, meaning none of the editor's tilesets.
    TILESET_RANGE range = {static_cast<uint32_t>(tileset.first_gid), static_cast<uint32_t>(tileset.tile_count), -1,
                           tileset.name};
    // Fills in the range's anchor from the alignment and the map's orientation, and fails for an
    // alignment it does not know.
    if (!alignment_anchor(tileset.object_alignment, doc.orientation, range.anchor_x, range.anchor_y))
      return format_reason("Tileset '%.100s' has the object alignment '%.40s', which Tiled does not have.", name,
                           tileset.object_alignment.c_str());
    range.offset_x = tileset.tile_offset_x;
    range.offset_y = tileset.tile_offset_y;
    // Just the names of the shapes are compared here, so sheets with zero counts will do.
    TMX_SHEETS any = {};
    for (int t = 0; t < TILESET_COUNT; t++)
      if (range.name == tmx_tileset_shape(static_cast<TMX_TILESET>(t), any).name) range.kind = t;
    // A note is enough at this point, as the tileset may be unused. A cell that does use it is
    // refused by tile_value.
    if (range.kind < 0)
      notes.push_back(format_reason("Tileset '%.100s' is left out: the record uses only the editor's tilesets.", name));
    if (range.kind >= 0 && tileset.tile_properties)
      notes.push_back(format_reason("Tileset '%.100s': the properties of its tiles are left out.", name));
    if (range.kind >= 0 && tileset.wang_sets)
      notes.push_back(format_reason("Tileset '%.100s': its Wang sets are left out.", name));
    // The sprites' objects are placed by it; the cells of a tile layer cannot be.
    bool objects_only = range.kind == TILESET_SPRITES || range.kind == TILESET_UNSEEN;
    if (range.kind >= 0 && !objects_only && (range.offset_x != 0 || range.offset_y != 0))
      notes.push_back(format_reason("Tileset '%.100s' is drawn offset by %g, %g pixels; the offset is left out.", name,
                                    range.offset_x, range.offset_y));
    // Ranges of unknown kind are added too, so that a gid in one can be reported with its
    // tileset's name.
    tilesets.push_back(range);
  }
  return "";
}

// Returns the first property of that name, or null. The pointer goes into the list and lasts as
// long as the list is unchanged.
const TILED_PROPERTY *property_of(const TILED_PROPERTIES &properties, const char *name) {
  for (const TILED_PROPERTY &p : properties)
    if (p.name == name) return &p;
  return nullptr;
}

// Must run before the size and cells are stored, since the saved record is copied over all of
// `map`. Without the property, `map` keeps the zeros that document_to_map gave it.
[[nodiscard]] std::string read_map_properties(const TILED_MAP &doc, MAP_DATA &map, std::vector<std::string> &notes) {
  if (const TILED_PROPERTY *rest = property_of(doc.properties, "rest_of_record")) {
    BYTES packed, bytes;
    // `map` is a reference, so sizeof map is the size of the record. Data that unpacks to another
    // length is refused, which makes the copy below exact.
    if (!base64_decode(rest->value, packed) || !decompress_exactly(packed, STREAM_ZLIB, sizeof map, bytes))
      return "The map property 'rest_of_record' is damaged.";
    memcpy(&map, bytes.data(), sizeof map);
  } else {
    notes.push_back(
        "The map has no property 'rest_of_record': the cells beyond the map's size, the reserved bytes, "
        "the padding and the player start's code are zero.");
  }
  for (const TILED_PROPERTY &p : doc.properties)
    if (p.name != "rest_of_record" && p.name != "weather" && p.name != "background")
      notes.push_back(format_reason("The map property '%.100s' is left out.", p.name.c_str()));
  return "";
}

// The weather and background the sprites give, with a note for a map property that says
// otherwise: the sprites are what the editor shows.
[[nodiscard]] std::string check_sprite_properties(const TILED_MAP &doc, const MAP_DATA &map,
                                                  std::vector<std::string> &notes) {
  // Runs after the sprites are read, because map.weather must already hold what they give. An
  // unreadable weather stops the import, whereas an unreadable background is merely noted.
  long long value;
  if (const TILED_PROPERTY *weather = property_of(doc.properties, "weather")) {
    if (!parse_whole(weather->value, value) || value < 0 || value > 255)
      return "The map property 'weather' is not a whole number from 0 to 255.";
    if (value != map.weather)
      notes.push_back(format_reason("The map property 'weather' says %lld, the sprites %d; %d is taken.", value,
                                    map.weather, map.weather));
  }
  if (const TILED_PROPERTY *background = property_of(doc.properties, "background")) {
    // The import reads no artwork: every background sprite counts as choosing its picture.
    int object = background_object_of_map(map, [](int) { return true; });
    // A negative object means that no sprite sets the background, which counts as the first code.
    int code = object < 0 ? BACKGROUND_CODES.first : background_code_of_object(object);
    if (!parse_whole(background->value, value) || value != code)
      notes.push_back(format_reason("The map property 'background' says %.40s, the sprites %d; %d is taken.",
                                    background->value.c_str(), code, code));
  }
  return "";
}

// Anything the record cannot represent is refused, and decoration it would merely lose is noted.
// Passing these checks also guarantees that the width and height fit the 16-bit fields they are
// later cast to.
[[nodiscard]] std::string check_map_shape(const TILED_MAP &doc, std::vector<std::string> &notes) {
  if (doc.width < 0 || doc.height < 0) return "The map has no usable width and height.";
  // Tested before the zero size, so an infinite map is refused for being infinite whatever size it
  // states.
  if (doc.infinite) return "The map is infinite; the editor needs a map of fixed size.";
  if (doc.width == 0 || doc.height == 0) return "The map has no cells.";
  if (doc.width > MAP_COLUMNS || doc.height > MAP_ROWS)
    return format_reason("The map is %lld x %lld cells; the editor's largest is 256 x 192.", doc.width, doc.height);
  if (doc.tile_width != TILE_SIZE || doc.tile_height != TILE_SIZE)
    return format_reason("The map's tiles are %lld x %lld pixels; the editor's are 16 x 16.", doc.tile_width,
                         doc.tile_height);
  if (!doc.background_colour.empty())
    notes.push_back(format_reason("The map's background colour %.40s is left out.", doc.background_colour.c_str()));
  if (!doc.orientation.empty() && doc.orientation != "orthogonal")
    notes.push_back(format_reason("The map's orientation '%.40s' is left out: the editor's maps are orthogonal.",
                                  doc.orientation.c_str()));
  return "";
}

// The layers the record holds, found by name wherever they lie in groups, with the offset
// of each summed over its groups. [0..3] the tile layers, [4] the sprites.
struct FOUND_LAYER {
  // Points into the document, whose layers must not change while it is used. Null means not found
  // so far, and find_layers uses that to notice duplicates.
  const TILED_LAYER *layer = nullptr;
  double offset_x = 0, offset_y = 0;
};
using FOUND_LAYERS = FOUND_LAYER[5];

const char *kind_name(TILED_LAYER_KIND kind) {
  switch (kind) {
    case TILED_TILE_LAYER: return "tile layer";
    case TILED_OBJECT_LAYER: return "object layer";
    case TILED_IMAGE_LAYER: return "image layer";
    default: return "group layer";
  }
}

// Kind and name must both fit: an object layer named "back" gives -1, just as an unknown name
// does.
int record_place(TILED_LAYER_KIND kind, const std::string &name) {
  for (int i = 0; i < 4; i++)
    if (kind == TILED_TILE_LAYER && name == TILE_LAYERS[i].name) return i;
  return kind == TILED_OBJECT_LAYER && name == SPRITE_LAYER ? 4 : -1;
}

// The layers whose contents the record may use: its own, and the groups they may lie in.
bool record_reads(TILED_LAYER_KIND kind, const std::string &name) {
  // Passed to the parsers as their filter. Groups have to be let through, or the layers inside
  // them would be lost; other refused layers keep their own fields, so find_layers can still name
  // them in a note.
  return kind == TILED_GROUP_LAYER || record_place(kind, name) >= 0;
}

// Walks the groups in depth and records each wanted layer at its place. Missing layers are left
// for check_found_layers, since one call sees just part of the tree.
[[nodiscard]] std::string find_layers(const std::vector<TILED_LAYER> &layers, double offset_x, double offset_y,
                                      FOUND_LAYERS &found, std::vector<std::string> &notes) {
  for (const TILED_LAYER &layer : layers) {
    // Offsets add up on the way down: a layer offset by 8 in a group offset by 16 ends at 24.
    double x = offset_x + layer.offset_x, y = offset_y + layer.offset_y;
    if (layer.kind == TILED_GROUP_LAYER) {
      std::string reason = find_layers(layer.layers, x, y, found, notes);
      if (!reason.empty()) return reason;
      continue;
    }
    int place = record_place(layer.kind, layer.name);
    if (place < 0) {
      notes.push_back(
          format_reason("The %s '%.100s' is left out: the record holds only back, fore, info, props and "
                        "sprites.",
                        kind_name(layer.kind), layer.name.c_str()));
      continue;
    }
    // Applies across groups as well, because `found` is shared by the recursion; the record has
    // room for one layer of each name.
    if (found[place].layer) return format_reason("There are two layers named '%.100s'.", layer.name.c_str());
    found[place] = {&layer, x, y};
  }
  return "";
}

// After "" is returned all five pointers are set, and document_to_map follows them without another
// test.
[[nodiscard]] std::string check_found_layers(const FOUND_LAYERS &found, std::vector<std::string> &notes) {
  for (int place = 0; place < 5; place++) {
    const char *name = place < 4 ? TILE_LAYERS[place].name : SPRITE_LAYER;
    if (!found[place].layer)
      return format_reason("The %s '%s' is missing.", place < 4 ? "tile layer" : "object layer", name);
    if (found[place].offset_x != 0 || found[place].offset_y != 0)
      notes.push_back(format_reason("Layer '%s' is offset by %g, %g pixels; the offset is left out.", name,
                                    found[place].offset_x, found[place].offset_y));
    const TILED_LAYER &layer = *found[place].layer;
    if (!layer.tint.empty())
      notes.push_back(format_reason("Layer '%s': its tint colour %.40s is left out.", name, layer.tint.c_str()));
    // A factor of 1 is Tiled's default and means no parallax.
    if (layer.parallax_x != 1 || layer.parallax_y != 1)
      notes.push_back(format_reason("Layer '%s': its parallax factor %g, %g is left out.", name, layer.parallax_x,
                                    layer.parallax_y));
    for (const TILED_PROPERTY &p : layer.properties)
      notes.push_back(format_reason("Layer '%s': its property '%.100s' is left out.", name, p.name.c_str()));
  }
  return "";
}

// Brings all forms of layer data to one list of gids and returns "" only if it holds exactly
// `cells` of them.
[[nodiscard]] std::string layer_gids(const TILED_LAYER &layer, size_t cells, std::vector<uint32_t> &gids) {
  const TILED_DATA &data = layer.data;
  const char *name = layer.name.c_str();
  if (data.chunked) return format_reason("Layer '%s' is in chunks; the editor needs a map of fixed size.", name);
  // A JSON array of gids arrives already parsed, with no encoding named.
  if (data.encoding.empty()) {
    gids = data.gids;
  } else if (data.encoding == "csv") {
    if (!parse_csv_numbers(data.text, gids)) return format_reason("Layer '%s' has damaged CSV data.", name);
  } else if (data.encoding == "base64") {
    BYTES packed, bytes;
    if (!base64_decode(data.text, packed)) return format_reason("Layer '%s' has damaged base64 data.", name);
    const char *compression = data.compression.c_str();
    if (data.compression.empty()) {
      bytes = packed;
    } else if (data.compression == "zlib" || data.compression == "gzip" || data.compression == "zstd") {
      // Three names get this far, so two letters tell them apart: "zl" is zlib, another "z" is
      // zstd, and the rest is gzip.
      STREAM_KIND kind = compression[0] == 'z' ? (compression[1] == 'l' ? STREAM_ZLIB : STREAM_ZSTD) : STREAM_GZIP;
      // The size is known beforehand, four bytes a cell, so a 10 x 10 layer must unpack to exactly
      // 400 bytes.
      if (!decompress_exactly(packed, kind, 4 * cells, bytes))
        return format_reason("Layer '%s' has damaged %s data, or not %zu cells.", name, compression, cells);
    } else {
      return format_reason("Layer '%s' is compressed with %.40s; the editor reads zlib, gzip and zstd.", name,
                           compression);
    }
    // Matters for data that is not compressed, whose length has not been checked yet: 10 bytes
    // would leave 2 over, and the loop below would read past the end.
    if (bytes.size() % 4 != 0) return format_reason("Layer '%s' has a partial gid.", name);
    gids.clear();
    // Lowest byte first, the reverse of tile_layer_document. The top byte is widened to uint32_t
    // before its shift, because as an int a byte of 128 or more would not fit when moved up by 24
    // bits.
    for (size_t i = 0; i < bytes.size(); i += 4)
      gids.push_back(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | static_cast<uint32_t>(bytes[i + 3]) << 24);
  } else {
    return format_reason("Layer '%s' has data in the unknown encoding '%.40s'.", name, data.encoding.c_str());
  }
  if (gids.size() != cells)
    return format_reason("Layer '%s' holds %zu cells, not one for each of the map's %zu.", name, gids.size(), cells);
  return "";
}

// The value a tile stands for in a layer; "" or why the layer cannot hold it.
[[nodiscard]] std::string tile_value(const TILESET_RANGE &tileset, uint32_t tile, int layer, int &value) {
  // Both tile tilesets show the same values, so either is accepted in the background and the
  // foreground. The unseen tileset fits all layers, while info and props tiles fit just their own.
  bool tiles = tileset.kind == TILESET_TILES || tileset.kind == TILESET_TILES_OPAQUE;
  bool fits = tileset.kind == TILESET_UNSEEN || (tiles && (layer == LAYER_BACKGROUND || layer == LAYER_FOREGROUND)) ||
              (tileset.kind == TILESET_INFO && layer == LAYER_INFO) ||
              (tileset.kind == TILESET_PROPS && layer == LAYER_PROPS);
  if (!fits) return format_reason("comes from tileset '%.100s', which that layer cannot hold", tileset.name.c_str());
  // Props go up to 255. Elsewhere an unseen tile may use all 16 bits, while a tile from a picture
  // sheet must stay in the positive half, up to 32767.
  uint32_t largest = layer == LAYER_PROPS ? 255 : tileset.kind == TILESET_UNSEEN ? 65535 : 32767;
  if (tile > largest) return format_reason("stands for %u, more than the layer can store", tile);
  // The 16 bits are read as signed, so unseen tile 65535 stands for -1 and 65000 for -536.
  value = layer == LAYER_PROPS ? static_cast<int>(tile) : static_cast<int16_t>(static_cast<uint16_t>(tile));
  return "";
}

[[nodiscard]] std::string read_tile_layer(const TILED_LAYER &layer, const TILE_LAYER &tile_layer,
                                          const std::vector<TILESET_RANGE> &tilesets, MAP_DATA &map) {
  const char *name = tile_layer.name;
  // map.columns and map.rows must already be set from the document. The layer's own size has to
  // agree, or the index computed below would pick the wrong cells.
  if (layer.width != map.columns || layer.height != map.rows)
    return format_reason("Layer '%s' is %lld x %lld cells, the map %d x %d.", name, layer.width, layer.height,
                         map.columns, map.rows);
  std::vector<uint32_t> gids;
  std::string reason = layer_gids(layer, static_cast<size_t>(map.columns) * map.rows, gids);
  if (!reason.empty()) return reason;
  for (int row = 0; row < map.rows; row++)
    for (int col = 0; col < map.columns; col++) {
      // Gids run row by row: in a map 100 cells wide, column 3 of row 2 is entry 203.
      uint32_t gid = gids[static_cast<size_t>(row) * map.columns + col];
      int value = 0;
      if (gid != 0) {
        const char *where = "The tile at column %d, row %d of layer '%s' %s.";
        // Tested before the lookup, since the flag bits would make the number far larger than any
        // tile's gid.
        if (gid & GID_FLAGS)
          return format_reason(where, col, row, name, "is flipped or rotated, which the editor cannot store");
        const TILESET_RANGE *tileset = tileset_of(tilesets, gid);
        if (!tileset)
          return format_reason("The gid %u at column %d, row %d of layer '%s' belongs to no tileset.", gid, col, row,
                               name);
        reason = tile_value(*tileset, gid - tileset->first, tile_layer.layer, value);
        if (!reason.empty()) return format_reason(where, col, row, name, reason.c_str());
      }
      // Empty cells are written too, so each cell inside the map's size comes from the layer and
      // those outside keep what rest_of_record gave.
      put_layer_cell(map, tile_layer.layer, col, row, value);
    }
  return "";
}

// Each step runs only while `reason` is empty, so the first failure is the one reported. All work
// goes into a scratch record, and `map` is untouched unless everything succeeds.
[[nodiscard]] std::string document_to_map(const TILED_MAP &doc, MAP_DATA &map, std::vector<std::string> &notes) {
  std::string reason = check_map_shape(doc, notes);
  std::vector<TILESET_RANGE> tilesets;
  if (reason.empty()) reason = read_tilesets(doc, tilesets, notes);
  auto scratch = std::make_unique<MAP_DATA>();  // all zero: a map made in Tiled has no rest
  if (reason.empty()) reason = read_map_properties(doc, *scratch, notes);
  FOUND_LAYERS found;
  if (reason.empty()) reason = find_layers(doc.layers, 0, 0, found, notes);
  if (reason.empty()) reason = check_found_layers(found, notes);
  if (!reason.empty()) return reason;
  // Set after rest_of_record was copied in, so the document's size replaces the saved one, and
  // before the tile layers, which are measured against it.
  scratch->columns = static_cast<uint16_t>(doc.width);
  scratch->rows = static_cast<uint16_t>(doc.height);
  for (int i = 0; i < 4; i++) {
    reason = read_tile_layer(*found[i].layer, TILE_LAYERS[i], tilesets, *scratch);
    if (!reason.empty()) return reason;
  }
  // Comes before the check of weather and background, which compares the map's properties with
  // what the sprites put into the record.
  reason = read_sprite_objects(found[4].layer->objects, tilesets, *scratch, notes);
  if (reason.empty()) reason = check_sprite_properties(doc, *scratch, notes);
  if (!reason.empty()) return reason;
  memcpy(&map, scratch.get(), sizeof map);
  return "";
}

}  // namespace

// `map` and reading.notes change only on success; after a failure the returned reason is the whole
// result.
std::string tmx_to_map(const char *text, size_t size, MAP_DATA &map, TILED_READING &reading) {
  TILED_MAP doc;
  std::vector<std::string> notes;
  std::string reason = reading.format == TILED_JSON ? tiled_map_from_json(text, size, doc, record_reads)
                                                    : tiled_map_from_xml(text, size, doc, record_reads);
  // Tilesets are loaded first because a template's gid may be matched by tileset name, and an
  // external tileset's name is in its file.
  if (reason.empty()) reason = load_tileset_files(doc, reading.files);
  TEMPLATES templates;
  // doc.layers is changed while `doc` is also passed as const: the templates need its tilesets,
  // which this step leaves alone.
  if (reason.empty()) reason = apply_templates(doc.layers, doc, reading.files, templates);
  if (reason.empty()) reason = document_to_map(doc, map, notes);
  if (reason.empty()) reading.notes = notes;
  return reason;
}
