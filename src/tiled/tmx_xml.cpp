/*
 * Turns the text of a TMX, TSX or TX document into the TILED structures by way of a tinyxml2 tree,
 * and a TILED_MAP back into TMX text. The three entry points for reading pass through parse, which
 * checks size, form and root element, and then walk the tree with the read functions. XML_FIELDS
 * adapts an element to the field readers declared elsewhere, so those need not know about XML. A
 * reader returns an empty string to go on or a reason that its callers pass straight up, which
 * leaves the output partly filled. Writing runs top-down from tiled_map_to_xml and reports no
 * errors.
 */
#include "tiled/tmx_xml.h"

#include <tinyxml2.h>

#include <cctype>
#include <cmath>
#include <cstring>

using tinyxml2::XML_SUCCESS;
using tinyxml2::XMLAttribute;
using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using tinyxml2::XMLText;

// The library refuses a deeper document itself, with its own error.
static_assert(TINYXML2_MAX_ELEMENT_DEPTH <= DEEPEST_NESTING, "elements nest no deeper than the limit");

namespace {

// tinyxml2 gives a null pointer for an absent attribute or text, and building a std::string from
// null is undefined.
const char *text_of(const char *text) { return text ? text : ""; }

// An element's attributes as the document's fields (see FIELDS in map/tiled_document.h).
struct XML_FIELDS {
  const XMLElement *e;
  // The first attribute that whole() could not parse. It is mutable because the accessors are
  // const, and it stays empty while all values parse.
  mutable NOT_WHOLE bad = {};
  bool has(const char *name) const { return e->Attribute(name) != nullptr; }
  std::string text(const char *name) const { return text_of(e->Attribute(name)); }
  long long whole(const char *name, long long missing) const {
    const char *text = e->Attribute(name);
    long long value;
    if (!text) return missing;
    if (parse_whole(text, value)) return value;
    // A later bad value does not replace the first. The caller gets `missing` and reading goes on,
    // so the refusal has to be drawn from `bad` afterwards.
    if (bad.field.empty()) bad = {name, text};
    return missing;
  }
  double number(const char *name, double missing) const {
    double value;
    if (!has(name)) return missing;
    // NAN marks a value that is present but no number, which keeps it distinct from an absent one.
    return e->QueryDoubleAttribute(name, &value) == XML_SUCCESS ? value : NAN;
  }
  // BoolAttribute gives `missing` for an unreadable value as well as for an absent one.
  bool flag(const char *name, bool missing) const { return e->BoolAttribute(name, missing); }
};

// The tile an element's gid names, flip bits and all; false when it is no whole number of
// 32 bits.
bool gid_of(const XMLElement *e, uint32_t &gid) {
  long long value;
  // The wide type lets a gid with its top flag bits set through: 2147483649 is tile 1 with the
  // highest bit on. The range check must come before the narrowing cast, which would otherwise
  // drop the excess bits silently.
  if (!parse_whole(text_of(e->Attribute("gid")), value) || value < 0 || value > UINT32_MAX) return false;
  gid = static_cast<uint32_t>(value);
  return true;
}

// What reading a map needs beside its elements: which layers it reads, and how many parts
// it built.
struct XML_READING {
  // May be null when no layer is read, as for a template, since read_layer alone calls it.
  TILED_LAYER_FILTER reads_layer;
  // Shared by reference through the whole walk, so properties, tilesets, layers and objects at any
  // depth count towards one total.
  size_t parts = 0;
};

// Appends the properties of `owner` in document order. An element without a list adds nothing and
// is no error.
std::string read_properties(const XMLElement *owner, XML_READING &reading, TILED_PROPERTIES &properties) {
  const XMLElement *list = owner->FirstChildElement("properties");
  for (const XMLElement *p = list ? list->FirstChildElement("property") : nullptr; p;
       p = p->NextSiblingElement("property")) {
    if (!one_part_more(reading.parts)) return TOO_MANY_PARTS;
    // Tiled keeps a long or many-line text as the element's content.
    const char *value = p->Attribute("value") ? p->Attribute("value") : p->GetText();
    properties.push_back({text_of(p->Attribute("name")), text_of(p->Attribute("type")), text_of(value)});
  }
  return "";
}

// Reads what a tileset element holds itself, whether embedded in a map or the root of its own
// file. A tileset without a picture of its own, such as a collection of single images, is accepted
// here with its image fields untouched.
std::string read_tileset(const XMLElement *e, TILED_TILESET &tileset) {
  std::string reason = read_tileset_fields(XML_FIELDS{e}, tileset);
  if (const XMLElement *offset = e->FirstChildElement("tileoffset")) read_tile_offset(XML_FIELDS{offset}, tileset);
  // The flag stays set once any tile has properties; the properties themselves are not kept.
  for (const XMLElement *tile = e->FirstChildElement("tile"); tile; tile = tile->NextSiblingElement("tile"))
    tileset.tile_properties = tileset.tile_properties || tile->FirstChildElement("properties");
  tileset.wang_sets = e->FirstChildElement("wangsets") != nullptr;
  const XMLElement *image = e->FirstChildElement("image");
  if (!reason.empty() || !image) return reason;
  // Named rather than a temporary, because `bad` is needed after both sizes were read.
  XML_FIELDS picture = {image};
  tileset.image = picture.text("source");
  tileset.image_width = whole_int(picture.whole("width", -1));
  tileset.image_height = whole_int(picture.whole("height", -1));
  return whole_number_refusal(picture.bad, format_reason("The picture of tileset '%.100s'", tileset.name.c_str()));
}

// Encoded text is stored as it stands, without decoding. Without an encoding the <tile> children
// become gids, whose position in the list is their cell. Chunks are noted in `chunked` but their
// contents are not read here.
[[nodiscard]] std::string read_data(const XMLElement *data, const std::string &layer, TILED_DATA &cells) {
  cells.encoding = text_of(data->Attribute("encoding"));
  cells.compression = text_of(data->Attribute("compression"));
  cells.chunked = data->FirstChildElement("chunk") != nullptr;
  if (!cells.encoding.empty()) {
    cells.text = text_of(data->GetText());
    return "";
  }
  for (const XMLElement *tile = data->FirstChildElement("tile"); tile; tile = tile->NextSiblingElement("tile")) {
    // Tiled leaves the gid off an empty cell. It still has to be pushed as 0, or all later cells
    // would move up by one.
    uint32_t gid = 0;
    if (tile->Attribute("gid") && !gid_of(tile, gid))
      return format_reason("Layer '%.100s' has a tile whose gid is not a number.", layer.c_str());
    cells.gids.push_back(gid);
  }
  return "";
}

// The fields come first because the gid's refusal names the object by its id.
std::string read_object(const XMLElement *e, XML_READING &reading, TILED_OBJECT &object) {
  std::string reason = read_object_fields(XML_FIELDS{e}, object);
  if (!reason.empty()) return reason;
  // An object that shows no tile, such as a rectangle or a point, leaves object.gid unset, which
  // is different from a gid of 0.
  if (e->Attribute("gid")) {
    uint32_t gid = 0;
    if (!gid_of(e, gid)) return format_reason("Object %lld has a gid that is not a number.", object.id);
    object.gid = gid;
  }
  return read_properties(e, reading, object.properties);
}

// Returns false for elements that are no layer, such as "properties" or "tileset", and leaves
// `kind` unset then.
bool layer_kind(const char *element, TILED_LAYER_KIND &kind) {
  const struct {
    const char *element;
    TILED_LAYER_KIND kind;
  } kinds[] = {{"layer", TILED_TILE_LAYER},
               {"objectgroup", TILED_OBJECT_LAYER},
               {"imagelayer", TILED_IMAGE_LAYER},
               {"group", TILED_GROUP_LAYER}};
  for (const auto &k : kinds)
    if (strcmp(element, k.element) == 0) {
      kind = k.kind;
      return true;
    }
  return false;
}

// Declared ahead because read_layer and read_layers call each other for groups. The recursion ends
// because the parser has already refused documents nested beyond its depth limit.
std::string read_layers(const XMLElement *parent, XML_READING &reading, std::vector<TILED_LAYER> &layers);

std::string read_layer(const XMLElement *e, XML_READING &reading, TILED_LAYER &layer) {
  std::string reason = read_layer_fields(XML_FIELDS{e}, layer);
  // A layer the filter turns away is no error: it stays in the list with its fields, but without
  // properties, cells, objects or inner layers. For a group this skips the whole subtree.
  if (!reason.empty() || !reading.reads_layer(layer.kind, layer.name)) return reason;
  reason = read_properties(e, reading, layer.properties);
  if (!reason.empty()) return reason;
  if (layer.kind == TILED_GROUP_LAYER) return read_layers(e, reading, layer.layers);
  if (layer.kind == TILED_TILE_LAYER) {
    const XMLElement *data = e->FirstChildElement("data");
    if (!data) return format_reason("Layer '%.100s' has no data.", layer.name.c_str());
    return read_data(data, layer.name, layer.data);
  }
  // An image layer also gets here; it normally has no objects, so the loop adds none.
  for (const XMLElement *o = e->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) {
    if (!one_part_more(reading.parts)) return TOO_MANY_PARTS;
    // The object is filled in place. The reference from back() stays valid because read_object
    // does not touch the list.
    layer.objects.emplace_back();
    reason = read_object(o, reading, layer.objects.back());
    if (!reason.empty()) return reason;
  }
  return "";
}

std::string read_layers(const XMLElement *parent, XML_READING &reading, std::vector<TILED_LAYER> &layers) {
  // Walks children of all names in one pass, as layers of different kinds must keep their mutual
  // order, which is the drawing order. One pass per kind would lose it.
  for (const XMLElement *e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
    TILED_LAYER_KIND kind;
    if (!layer_kind(e->Name(), kind)) continue;
    if (!one_part_more(reading.parts)) return TOO_MANY_PARTS;
    layers.emplace_back();
    // Must be set before read_layer, which chooses by kind what to read.
    layers.back().kind = kind;
    std::string reason = read_layer(e, reading, layers.back());
    if (!reason.empty()) return reason;
  }
  return "";
}

// Whether the nodes a parse of the text makes could take more than a dozen times its size
// and 32 MB, by an upper bound of each: an element for every '<' that starts no end tag, an
// attribute for every '=', a text for every stretch after a '>' that holds more than white
// space.
bool too_many_nodes(const char *text, size_t size) {
  // For <a b="1">x</a> the scan counts one element, one attribute and one text; the end tag adds
  // nothing.
  size_t elements = 0, attributes = 0, texts = 0;
  bool after_tag = false, text_counted = false;
  for (size_t i = 0; i < size; i++) {
    const char c = text[i];
    if (c == '<') {
      // The size test comes first so that a '<' as the last character does not read past the text.
      if (i + 1 == size || text[i + 1] != '/') elements++;
      after_tag = text_counted = false;
    } else if (c == '>') {
      after_tag = true;
    } else if (c == '=') {
      // An '=' inside text or a value counts too, such as base64 padding. That only raises the
      // estimate, which is meant as an upper bound.
      attributes++;
    } else if (after_tag && !text_counted && !isspace(static_cast<unsigned char>(c))) {
      texts++;
      text_counted = true;
    }
  }
  // Computed in double so that large counts can't overflow size_t.
  const double bytes = static_cast<double>(elements) * sizeof(XMLElement) +
                       static_cast<double>(attributes) * sizeof(XMLAttribute) +
                       static_cast<double>(texts) * sizeof(XMLText);
  // The fixed 32 MB spare small files: a text of 1 MB may need up to 44 MB of nodes.
  return bytes > 12.0 * static_cast<double>(size) + (32 << 20);
}

std::string parse(XMLDocument &doc, const char *text, size_t size, const char *root_name, const char *what) {
  // Has to run before Parse, which is what allocates the nodes.
  if (too_many_nodes(text, size)) return "The file has too many XML elements for its size.";
  // Tested ahead of doc.Error(), which is true for this case as well and would report it as
  // malformed XML.
  if (doc.Parse(text, size) == tinyxml2::XML_ELEMENT_DEPTH_EXCEEDED)
    return "The layers are nested too deeply for the XML reader.";
  if (doc.Error()) return format_reason("The file is not well-formed XML (line %d).", doc.ErrorLineNum());
  // A document can parse without error and have no root element, for example one with a comment
  // alone.
  if (!doc.RootElement() || strcmp(doc.RootElement()->Name(), root_name) != 0)
    return format_reason("The file is not %s.", what);
  return "";
}

}  // namespace

// Reads the map's fields, then its properties, tilesets and layers, wherever they stand among the
// root's children. The tree lives in `doc` and ends with this call, so whatever is kept must be
// copied into `map`.
std::string tiled_map_from_xml(const char *text, size_t size, TILED_MAP &map, TILED_LAYER_FILTER reads_layer) {
  XMLDocument doc;
  std::string reason = parse(doc, text, size, "map", "a TMX map");
  if (!reason.empty()) return reason;
  const XMLElement *root = doc.RootElement();
  XML_READING reading = {reads_layer};
  reason = read_map_fields(XML_FIELDS{root}, map);
  if (reason.empty()) reason = read_properties(root, reading, map.properties);
  if (!reason.empty()) return reason;
  for (const XMLElement *e = root->FirstChildElement("tileset"); e; e = e->NextSiblingElement("tileset")) {
    if (!one_part_more(reading.parts)) return TOO_MANY_PARTS;
    TILED_TILESET tileset;
    reason = read_tileset_place(XML_FIELDS{e}, tileset);
    // With a source set, the tileset's details are in another file, and the element here has none
    // to read.
    if (reason.empty() && tileset.source.empty()) reason = read_tileset(e, tileset);
    if (!reason.empty()) return reason;
    map.tilesets.push_back(tileset);
  }
  return read_layers(root, reading, map.layers);
}

std::string tiled_template_from_xml(const char *text, size_t size, TILED_TEMPLATE &found) {
  XMLDocument doc;
  std::string reason = parse(doc, text, size, "template", "an object template");
  if (!reason.empty()) return reason;
  const XMLElement *root = doc.RootElement();
  for (const XMLElement *e = root->FirstChildElement("tileset"); e; e = e->NextSiblingElement("tileset")) {
    TILED_TILESET tileset;
    reason = read_tileset_place(XML_FIELDS{e}, tileset);
    if (reason.empty() && tileset.source.empty()) reason = read_tileset(e, tileset);
    if (!reason.empty()) return reason;
    found.tilesets.push_back(tileset);
  }
  const XMLElement *object = root->FirstChildElement("object");
  if (!object) return "The template has no object.";
  // No filter is needed, as read_object reads no layers. The count of parts starts anew for a
  // template.
  XML_READING reading = {nullptr};
  return read_object(object, reading, found.object);
}

// Skips read_tileset_place, because the root of a TSX file has no first gid or source: those
// belong to the map that refers to it.
std::string tiled_tileset_from_xml(const char *text, size_t size, TILED_TILESET &tileset) {
  XMLDocument doc;
  std::string reason = parse(doc, text, size, "tileset", "a TSX tileset");
  if (!reason.empty()) return reason;
  return read_tileset(doc.RootElement(), tileset);
}

// ---- writing ------------------------------------------------------------------------------

namespace {

void write_properties(XMLElement *owner, const TILED_PROPERTIES &properties) {
  // Avoids an empty <properties> element.
  if (properties.empty()) return;
  XMLElement *list = owner->InsertNewChildElement("properties");
  for (const TILED_PROPERTY &p : properties) {
    XMLElement *property = list->InsertNewChildElement("property");
    property->SetAttribute("name", p.name.c_str());
    // Tiled takes a property without a type as a string.
    if (!p.type.empty()) property->SetAttribute("type", p.type.c_str());
    property->SetAttribute("value", p.value.c_str());
  }
}

void write_tileset(XMLElement *root, const TILED_TILESET &t) {
  XMLElement *tileset = root->InsertNewChildElement("tileset");
  tileset->SetAttribute("firstgid", static_cast<int64_t>(t.first_gid));
  tileset->SetAttribute("name", t.name.c_str());
  tileset->SetAttribute("tilewidth", t.tile_width);
  tileset->SetAttribute("tileheight", t.tile_height);
  tileset->SetAttribute("tilecount", static_cast<int64_t>(t.tile_count));
  tileset->SetAttribute("columns", t.columns);
  if (!t.object_alignment.empty()) tileset->SetAttribute("objectalignment", t.object_alignment.c_str());
  XMLElement *image = tileset->InsertNewChildElement("image");
  image->SetAttribute("source", t.image.c_str());
  image->SetAttribute("width", t.image_width);
  image->SetAttribute("height", t.image_height);
  // Only tiles with an entry in tile_types get a <tile> element; Tiled infers the rest from the
  // tile count.
  for (const TILED_TILE_TYPE &type : t.tile_types) {
    XMLElement *tile = tileset->InsertNewChildElement("tile");
    tile->SetAttribute("id", type.id);
    tile->SetAttribute("type", type.type.c_str());
  }
}

void write_object(XMLElement *group, const TILED_OBJECT &o) {
  XMLElement *object = group->InsertNewChildElement("object");
  // The cast picks one overload of SetAttribute: a long long would be ambiguous on platforms where
  // int64_t is long.
  object->SetAttribute("id", static_cast<int64_t>(o.id));
  if (o.gid) object->SetAttribute("gid", *o.gid);
  object->SetAttribute("x", o.x);
  object->SetAttribute("y", o.y);
  // Tests whether a width is set, not whether it is nonzero, so a width of 0 is written.
  if (o.width) object->SetAttribute("width", *o.width);
  if (o.height) object->SetAttribute("height", *o.height);
  write_properties(object, o.properties);
}

// Expects a tile layer or an object layer; there is no branch for groups or image layers, and
// inner layers are not visited.
void write_layer(XMLElement *root, const TILED_LAYER &l) {
  XMLElement *layer = root->InsertNewChildElement(l.kind == TILED_TILE_LAYER ? "layer" : "objectgroup");
  layer->SetAttribute("id", l.id);
  layer->SetAttribute("name", l.name.c_str());
  if (l.kind == TILED_OBJECT_LAYER) {
    if (!l.draw_order.empty()) layer->SetAttribute("draworder", l.draw_order.c_str());
    for (const TILED_OBJECT &o : l.objects) write_object(layer, o);
    return;
  }
  layer->SetAttribute("width", static_cast<int64_t>(l.width));
  layer->SetAttribute("height", static_cast<int64_t>(l.height));
  // 1 is Tiled's default for an absent opacity.
  if (l.opacity != 1.0) layer->SetAttribute("opacity", l.opacity);
  XMLElement *data = layer->InsertNewChildElement("data");
  // The caller must have put the encoded cells in data.text and named their encoding; data.gids is
  // not written.
  data->SetAttribute("encoding", l.data.encoding.c_str());
  if (!l.data.compression.empty()) data->SetAttribute("compression", l.data.compression.c_str());
  data->SetText(l.data.text.c_str());
}

}  // namespace

// The ids for the next layer and object are copied from `map`, not worked out here, so the caller
// must keep them above the ids in use.
std::string tiled_map_to_xml(const TILED_MAP &map) {
  XMLDocument doc;
  doc.InsertEndChild(doc.NewDeclaration());
  XMLElement *root = doc.NewElement("map");
  doc.InsertEndChild(root);
  root->SetAttribute("version", "1.8");
  root->SetAttribute("orientation", map.orientation.c_str());
  root->SetAttribute("renderorder", "right-down");
  root->SetAttribute("width", static_cast<int64_t>(map.width));
  root->SetAttribute("height", static_cast<int64_t>(map.height));
  root->SetAttribute("tilewidth", static_cast<int64_t>(map.tile_width));
  root->SetAttribute("tileheight", static_cast<int64_t>(map.tile_height));
  // A bool would be printed as true or false, while TMX uses 1 and 0.
  root->SetAttribute("infinite", map.infinite ? 1 : 0);
  root->SetAttribute("nextlayerid", map.next_layer_id);
  root->SetAttribute("nextobjectid", map.next_object_id);
  write_properties(root, map.properties);
  for (const TILED_TILESET &tileset : map.tilesets) write_tileset(root, tileset);
  for (const TILED_LAYER &layer : map.layers) write_layer(root, layer);
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  // CStr() points into the printer's own buffer; the returned std::string copies it before the
  // printer is destroyed.
  return printer.CStr();
}
