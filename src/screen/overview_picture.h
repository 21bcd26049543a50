// The overview's picture: the whole map on one screen, each cell reduced to its look (the
// picture behind the level where no background tile covers it, the background tiles, the
// sprites, the foreground tiles), with the part of the map the view shows outlined.
#pragma once
#include <allegro.h>

#include "map/map_data.h"

// Where the map's picture lies on a screen_w x screen_h screen: `cell` pixels a cell, the
// largest whole size from 1 to 16 at which every column and row fits, the picture w x h
// centred at (x, y). A map larger than the screen at one pixel a cell still gets 1; a map
// of no columns or rows gets an empty picture.
struct OVERVIEW_FIT {
  int cell;
  int x, y, w, h;
};
OVERVIEW_FIT overview_fit(int columns, int rows, int screen_w, int screen_h);

// The map pixel shown at screen point (x, y): the middle of the part of the map that screen
// pixel stands for. Left of or above the picture it is negative, past it beyond the map.
struct MAP_POINT {
  int x, y;
};
MAP_POINT overview_map_point(const OVERVIEW_FIT &fit, int x, int y);

// The corners (both inside it) of the view's outline: the map pixels from (view_x, view_y)
// over the screen's size, on the picture, cut off at the picture's edges.
struct SCREEN_BOX {
  int x1, y1, x2, y2;
};
SCREEN_BOX overview_view_box(const OVERVIEW_FIT &fit, int view_x, int view_y, int screen_w, int screen_h);

// The picture alone of `map` into `target`, its background picture `background`: black
// around it, nothing over it.
void draw_map_overview(BITMAP *target, const OVERVIEW_FIT &fit, const MAP_DATA &map, BITMAP *background);

// Composes the overview of map_data into `target`, a screen_w x screen_h memory bitmap:
// black around the picture, the view (view_x, view_y) outlined, a line of help at the top
// left. Sprites are drawn at least 4 pixels wide, centred on their place, so that none is
// lost on a full map.
void draw_overview(BITMAP *target, const OVERVIEW_FIT &fit);
