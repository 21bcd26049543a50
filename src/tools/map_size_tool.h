// The map size tool behind toolbar button 4: on a blanked screen the pointer stretches a
// band from a fixed origin, one screen pixel per map cell, and a click sets the size.
#pragma once

unsigned char map_size_tool();

// Top-left corner of the band on a screen of the given size.
int size_band_origin_x(int width);
int size_band_origin_y(int height);

// The band's corner for a pointer coordinate, kept to the size limits.
int size_band_corner_x(int pointer_x, int origin_x);
int size_band_corner_y(int pointer_y, int origin_y);
