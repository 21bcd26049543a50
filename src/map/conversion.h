// The map half of the two layer conversions: cells marked in the info layer take, in one
// tile layer, the value the other tile layer holds there.
#pragma once
#include "map/map_data.h"

enum { CONVERT_MARK = MARK_COUNT - 1 };  // the last info mark

// Every cell of the grid whose info value is CONVERT_MARK takes the source layer's value
// into the destination layer; the info layer itself is left as it is.
void convert_marked_cells(MAP_DATA &map, int source_layer, int destination_layer);
