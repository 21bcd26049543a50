// The two twin tools of the tools menu's right-hand column: cells marked on the map take,
// in one tile layer, the value the other tile layer holds there. The info layer is the
// marking surface while they run and comes back exactly as it was.
#pragma once
#include "map/map_data.h"

enum { CONVERT_MARK = 191 };  // the last info mark

unsigned char convert_background_to_foreground(int panel_x, int panel_y);
unsigned char convert_foreground_to_background(int panel_x, int panel_y);

// Every cell of the grid whose info value is CONVERT_MARK takes the source layer's value
// into the destination layer; the info layer itself is left as it is.
void convert_marked_cells(MAP_DATA &map, int source_layer, int destination_layer);
