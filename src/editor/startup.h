// Start-up, graphics modes and the bitmaps derived from the artwork.
#pragma once

void start_up();

// Switches to a graphics mode of the given size with the driver the settings choose and
// rebuilds what depends on the screen size. Returns true when the mode was set.
bool set_video_mode(int width, int height);

// (Re)builds tile_strip, info_strip and props_strip from the artwork sheets.
void build_strips();

// The tables and bitmaps start-up derives from the loaded artwork: the translucency
// table, the strips and the first background.
void prepare_artwork_derivatives();
