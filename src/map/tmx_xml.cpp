/*
 * Converts between XML text and the TILED_ structures, using tinyxml2 for parsing and printing.
 * Reading parses the whole document first, then walks it from the root, handing each element to
 * the shared read_..._fields functions through the XML_FIELDS adapter. Layers recurse through
 * groups, and the first problem ends the walk, its reason passed up as a string that is empty on
 * success. Encoded layer data is carried as text in both directions, neither decoded nor encoded
 * here. Writing builds a document tree in the order of the calls and prints it to a string.
 */
#include "map/tmx_xml.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstring>

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using tinyxml2::XML_SUCCESS;

namespace {

// tinyxml2 returns null for an absent attribute or text, and a std::string must not be built from
// null.
const char *text_of(const char *text) { return text ? text : ""; }

// An element's attributes as the document's fields (see FIELDS in map/tiled_document.h).
struct XML_FIELDS {
  // Borrowed from the XMLDocument, which must outlive this adapter.
  const XMLElement *e;
  bool has(const char *name) const { return e->Attribute(name) != nullptr; }
  std::string text(const char *name) const { return text_of(e->Attribute(name)); }
  long long whole(const char *name, long long missing) const {
    int64_t value;
    // An attribute that is absent and one that is not a number both give `missing`.
    return e->QueryInt64Attribute(name, &value) == XML_SUCCESS ? value : missing;
  }
  double number(const char *name, double missing) const {
    double value;
    // Unlike whole(), this tells the two cases apart: an absent attribute gives `missing`, a
    // malformed one NAN, so the caller can detect it.
    if (!has(name)) return missing;
    return e->QueryDoubleAttribute(name, &value) == XML_SUCCESS ? value : NAN;
  }
  bool flag(const char *name, bool missing) const { return e->BoolAttribute(name, missing); }
};

// An absent or unreadable attribute reaches whole_int as -1.
int int_attribute(const XMLElement *e, const char *name) { return whole_int(XML_FIELDS{e}.whole(name, -1)); }

// An owner without a properties element gives an empty list. A property lacking a name, type or
// value is still listed, with "" in that place.
TILED_PROPERTIES read_properties(const XMLElement *owner) {
  TILED_PROPERTIES properties;
  const XMLElement *list = owner->FirstChildElement("properties");
  for (const XMLElement *p = list ? list->FirstChildElement("property") : nullptr; p;
       p = p->NextSiblingElement("property")) {
    // Tiled keeps a long or many-line text as the element's content.
    const char *value = p->Attribute("value") ? p->Attribute("value") : p->GetText();
    properties.push_back({text_of(p->Attribute("name")), text_of(p->Attribute("type")), text_of(value)});
  }
  return properties;
}

// Serves both a tileset embedded in a map and the root of a TSX file. The first gid is not read
// here, as only a map has one; tiled_map_from_xml gets it through read_tileset_place. Without an
// image element the image fields keep the values they had.
void read_tileset(const XMLElement *e, TILED_TILESET &tileset) {
  read_tileset_fields(XML_FIELDS{e}, tileset);
  if (const XMLElement *image = e->FirstChildElement("image")) {
    tileset.image = text_of(image->Attribute("source"));
    tileset.image_width = int_attribute(image, "width");
    tileset.image_height = int_attribute(image, "height");
  }
}

std::string read_data(const XMLElement *data, const std::string &layer, TILED_DATA &cells) {
  cells.encoding = text_of(data->Attribute("encoding"));
  cells.compression = text_of(data->Attribute("compression"));
  // Infinite maps split their data into chunk elements. Only their presence is noted here; the
  // tiles inside them are not collected, since the loop below sees direct children only.
  cells.chunked = data->FirstChildElement("chunk") != nullptr;
  if (!cells.encoding.empty()) {
    cells.text = text_of(data->GetText());
    return "";
  }
  for (const XMLElement *tile = data->FirstChildElement("tile"); tile; tile = tile->NextSiblingElement("tile")) {
    // A tile without a gid is an empty cell. It is still pushed, as 0, because a cell's place in
    // the list is its position in the layer.
    unsigned gid = 0;
    if (tile->Attribute("gid") && tile->QueryUnsignedAttribute("gid", &gid) != XML_SUCCESS)
      return format_reason("Layer '%.100s' has a tile whose gid is not a number.", layer.c_str());
    cells.gids.push_back(gid);
  }
  return "";
}

std::string read_object(const XMLElement *e, TILED_OBJECT &object) {
  read_object_fields(XML_FIELDS{e}, object);
  // The gid stays unset when the attribute is absent, which keeps a plain shape distinct from an
  // object with gid 0. It is read as unsigned because the flip flags use the top bits: 0x80000001
  // would not fit an int.
  if (e->Attribute("gid")) {
    unsigned gid = 0;
    if (e->QueryUnsignedAttribute("gid", &gid) != XML_SUCCESS)
      return format_reason("Object %lld has a gid that is not a number.", object.id);
    object.gid = gid;
  }
  object.properties = read_properties(e);
  return "";
}

// Returns false and leaves `kind` alone for an element that is no layer.
bool layer_kind(const char *element, TILED_LAYER_KIND &kind) {
  const struct {
    const char *element;
    TILED_LAYER_KIND kind;
  } kinds[] = {{"layer", TILED_TILE_LAYER}, {"objectgroup", TILED_OBJECT_LAYER},
               {"imagelayer", TILED_IMAGE_LAYER}, {"group", TILED_GROUP_LAYER}};
  for (const auto &k : kinds)
    if (strcmp(element, k.element) == 0) {
      kind = k.kind;
      return true;
    }
  return false;
}

// Declared ahead because read_layer and read_layers call each other for nested groups.
std::string read_layers(const XMLElement *parent, std::vector<TILED_LAYER> &layers);

std::string read_layer(const XMLElement *e, TILED_LAYER &layer) {
  // Read before the contents, since the messages below name the layer.
  read_layer_fields(XML_FIELDS{e}, layer);
  layer.properties = read_properties(e);
  if (layer.kind == TILED_GROUP_LAYER) return read_layers(e, layer.layers);
  if (layer.kind == TILED_TILE_LAYER) {
    const XMLElement *data = e->FirstChildElement("data");
    if (!data) return format_reason("Layer '%.100s' has no data.", layer.name.c_str());
    return read_data(data, layer.name, layer.data);
  }
  // Object layers and image layers both come here; an image layer has no object children and ends
  // up with an empty list.
  for (const XMLElement *o = e->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) {
    layer.objects.emplace_back();
    std::string reason = read_object(o, layer.objects.back());
    if (!reason.empty()) return reason;
  }
  return "";
}

std::string read_layers(const XMLElement *parent, std::vector<TILED_LAYER> &layers) {
  for (const XMLElement *e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
    TILED_LAYER_KIND kind;
    // The parent's other children, such as properties and tileset, are passed over here.
    if (!layer_kind(e->Name(), kind)) continue;
    layers.emplace_back();
    // read_layer chooses what to read by the kind, so it must be set first. The reference passed
    // on stays valid during recursion, because a group's children go into its own vector, not this
    // one.
    layers.back().kind = kind;
    std::string reason = read_layer(e, layers.back());
    if (!reason.empty()) return reason;
  }
  return "";
}

// The document belongs to the caller, because the elements used after this call live inside it.
std::string parse(XMLDocument &doc, const char *text, size_t size, const char *root_name, const char *what) {
  if (doc.Parse(text, size) != XML_SUCCESS)
    return format_reason("The file is not well-formed XML (line %d).", doc.ErrorLineNum());
  // A document can parse and still have no root element, for example when it holds only a comment.
  if (!doc.RootElement() || strcmp(doc.RootElement()->Name(), root_name) != 0)
    return format_reason("The file is not %s.", what);
  return "";
}

}  // namespace

// On failure `map` may be left partly filled, so use it only when the returned reason is empty.
std::string tiled_map_from_xml(const char *text, size_t size, TILED_MAP &map) {
  XMLDocument doc;
  std::string reason = parse(doc, text, size, "map", "a TMX map");
  if (!reason.empty()) return reason;
  const XMLElement *root = doc.RootElement();
  read_map_fields(XML_FIELDS{root}, map);
  map.properties = read_properties(root);
  for (const XMLElement *e = root->FirstChildElement("tileset"); e; e = e->NextSiblingElement("tileset")) {
    TILED_TILESET tileset;
    read_tileset_place(XML_FIELDS{e}, tileset);
    // A tileset with a source is kept in its own file: only its place in the map is known here,
    // and its contents come from tiled_tileset_from_xml.
    if (tileset.source.empty()) read_tileset(e, tileset);
    map.tilesets.push_back(tileset);
  }
  return read_layers(root, map.layers);
}

std::string tiled_tileset_from_xml(const char *text, size_t size, TILED_TILESET &tileset) {
  XMLDocument doc;
  std::string reason = parse(doc, text, size, "tileset", "a TSX tileset");
  if (!reason.empty()) return reason;
  read_tileset(doc.RootElement(), tileset);
  return "";
}

// ---- writing ------------------------------------------------------------------------------

namespace {

// An empty list writes no element at all, which read_properties reads back as an empty list.
void write_properties(XMLElement *owner, const TILED_PROPERTIES &properties) {
  if (properties.empty()) return;
  XMLElement *list = owner->InsertNewChildElement("properties");
  for (const TILED_PROPERTY &p : properties) {
    XMLElement *property = list->InsertNewChildElement("property");
    property->SetAttribute("name", p.name.c_str());
    if (!p.type.empty()) property->SetAttribute("type", p.type.c_str());
    property->SetAttribute("value", p.value.c_str());
  }
}

void write_tileset(XMLElement *root, const TILED_TILESET &t) {
  XMLElement *tileset = root->InsertNewChildElement("tileset");
  // The cast selects SetAttribute's 64-bit overload.
  tileset->SetAttribute("firstgid", static_cast<int64_t>(t.first_gid));
  tileset->SetAttribute("name", t.name.c_str());
  tileset->SetAttribute("tilewidth", t.tile_width);
  tileset->SetAttribute("tileheight", t.tile_height);
  tileset->SetAttribute("tilecount", static_cast<int64_t>(t.tile_count));
  tileset->SetAttribute("columns", t.columns);
  XMLElement *image = tileset->InsertNewChildElement("image");
  image->SetAttribute("source", t.image.c_str());
  image->SetAttribute("width", t.image_width);
  image->SetAttribute("height", t.image_height);
  for (const TILED_TILE_TYPE &type : t.tile_types) {
    XMLElement *tile = tileset->InsertNewChildElement("tile");
    tile->SetAttribute("id", type.id);
    tile->SetAttribute("type", type.type.c_str());
  }
}

void write_object(XMLElement *group, const TILED_OBJECT &o) {
  XMLElement *object = group->InsertNewChildElement("object");
  object->SetAttribute("id", static_cast<int64_t>(o.id));
  // Optional fields are written only when set, so an object without a gid does not come back as
  // one with gid 0.
  if (o.gid) object->SetAttribute("gid", *o.gid);
  object->SetAttribute("x", o.x);
  object->SetAttribute("y", o.y);
  if (o.width) object->SetAttribute("width", *o.width);
  if (o.height) object->SetAttribute("height", *o.height);
  write_properties(object, o.properties);
}

void write_layer(XMLElement *root, const TILED_LAYER &l) {
  XMLElement *layer = root->InsertNewChildElement(l.kind == TILED_TILE_LAYER ? "layer" : "objectgroup");
  layer->SetAttribute("id", l.id);
  layer->SetAttribute("name", l.name.c_str());
  // Size, opacity and data are written for tile layers only, so an object layer ends here.
  if (l.kind == TILED_OBJECT_LAYER) {
    if (!l.draw_order.empty()) layer->SetAttribute("draworder", l.draw_order.c_str());
    for (const TILED_OBJECT &o : l.objects) write_object(layer, o);
    return;
  }
  layer->SetAttribute("width", l.width);
  layer->SetAttribute("height", l.height);
  // Tiled takes a missing opacity as 1, so only other values are written.
  if (l.opacity != 1.0) layer->SetAttribute("opacity", l.opacity);
  XMLElement *data = layer->InsertNewChildElement("data");
  data->SetAttribute("encoding", l.data.encoding.c_str());
  if (!l.data.compression.empty()) data->SetAttribute("compression", l.data.compression.c_str());
  // The text must already match the encoding and compression named above.
  data->SetText(l.data.text.c_str());
}

}  // namespace

std::string tiled_map_to_xml(const TILED_MAP &map) {
  XMLDocument doc;
  doc.InsertEndChild(doc.NewDeclaration());
  XMLElement *root = doc.NewElement("map");
  doc.InsertEndChild(root);
  root->SetAttribute("version", "1.8");
  root->SetAttribute("orientation", map.orientation.c_str());
  root->SetAttribute("renderorder", "right-down");
  root->SetAttribute("width", map.width);
  root->SetAttribute("height", map.height);
  root->SetAttribute("tilewidth", map.tile_width);
  root->SetAttribute("tileheight", map.tile_height);
  // Written as 1 or 0, the form TMX uses; passing the bool itself would print true or false.
  root->SetAttribute("infinite", map.infinite ? 1 : 0);
  root->SetAttribute("nextlayerid", map.next_layer_id);
  root->SetAttribute("nextobjectid", map.next_object_id);
  // Elements are appended, so the order of these calls is their order in the file. The order of
  // the layers matters most: Tiled draws the first one lowest.
  write_properties(root, map.properties);
  for (const TILED_TILESET &tileset : map.tilesets) write_tileset(root, tileset);
  for (const TILED_LAYER &layer : map.layers) write_layer(root, layer);
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  // CStr points into the printer's buffer; the returned string copies it before the printer is
  // destroyed.
  return printer.CStr();
}
