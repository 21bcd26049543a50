// The map size tool behind toolbar button 4: on a blanked screen the pointer stretches a
// band from a fixed origin (the corner of the centred sheet), one screen pixel per map cell,
// and a click sets the size.
#pragma once

#include "screen/toolbar.h"

TOOL_RESULT map_size_tool();

// The band's corner for a pointer coordinate, kept to the size limits.
int size_band_corner_x(int pointer_x, int origin_x);
int size_band_corner_y(int pointer_y, int origin_y);
