// Start-up, graphics modes and the bitmaps derived from the artwork.
#pragma once

void start_up();

// The library without a display or input devices, and the artwork from `artwork_path` with
// what start-up derives from it: for work that draws no window. Returns nullptr, or why not.
const char *start_headless(const char *artwork_path);

// Switches to a graphics mode of the given size with the driver the settings choose and
// rebuilds what depends on the screen size. Returns true when the mode was set.
bool set_video_mode(int width, int height);

// Chooses the 64 fixed positions of the weather preview anew, at random, on a screen of
// this size.
void place_weather_particles(int width, int height);

// (Re)builds tile_strip, info_strip and props_strip from the artwork sheets.
void build_strips();

// The tables and bitmaps start-up derives from the loaded artwork: the translucency
// table, the strips and the first background.
void prepare_artwork_derivatives();
