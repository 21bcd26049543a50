// Sprite placement behind toolbar button 5: a code picked on the sprite sheet, then
// clicks on the map that add sprites, move the player start, set the weather or the
// parallax background.
#pragma once

#include "screen/toolbar.h"

TOOL_RESULT place_sprites();

// Code of the sheet cell at (dx, dy) pixels from the sheet's top-left corner (0..255 each).
int sprite_code_at(int dx, int dy);
