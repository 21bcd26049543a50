// The sprite slots as the tile objects of a Tiled object layer, and back.
//
// Every used slot is a tile object with the property slot; its tile is its code: the
// player start (slot 0) shows tile 0 of "sprites", a code with an icon that icon, and any
// other code its tile of "unseen" (the player start's own code is kept in rest_of_record).
//
// Read back, the tile decides the code. An object with no slot property, or one whose slot
// an object of lower id holds already (a copy), goes to a free slot: the slots 1 to 254
// that no object names, handed out in object id order once every named slot is taken. The
// object showing tile 0 of "sprites" is the player start. Refused with a reason: a flipped
// or rotated sprite, a tile that is no sprite, a property 'code' or 'slot' that disagrees
// with the tile, two player starts or none, and more sprites than slots. What the record
// cannot hold (an object's size, name, type, visibility, other properties, an object with
// no tile) is left out with a note.
#pragma once
#include <string>
#include <vector>

#include "map/map_data.h"
#include "tiled/tiled_document.h"
#include "tiled/tmx_tilesets.h"

// The objects of the used slots, their ids the slot + 1, in slot order.
std::vector<TILED_OBJECT> sprite_objects(const MAP_DATA &map, const FIRST_GIDS &first, const TMX_SHEETS &sheets);

// Fills the slots of `map` from the objects: every slot without an object is emptied (its
// code 0, its other bytes kept), and a sprite that Tiled did not move keeps the exact
// position `map` holds for its slot. When the weather sprites (codes and slots) differ from
// those `map` held, the one weather sprite left sets the weather, none clears it, and two are
// refused naming both. Returns "" with a line in `notes` for each thing left
// out, or a one-line reason, `map` then partly written.
[[nodiscard]] std::string read_sprite_objects(const std::vector<TILED_OBJECT> &objects,
                                              const std::vector<TILESET_RANGE> &tilesets, MAP_DATA &map,
                                              std::vector<std::string> &notes);
