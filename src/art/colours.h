// The palette's layout (artwork object 3): the names the artwork program draws with and the
// editor draws and hit-tests with, so an index means one thing everywhere.
#pragma once

// Index layout. Every ramp runs from dark to light.
enum {
  COL_TRANSPARENT = 0,  // black; skipped by masked drawing
  COL_GREY = 1,         // 1..14 neutral greys, 1 the near-black used for outlines
  COL_READOUT = 15,     // X/Y readout on the toolbar
  COL_RAIN = 16,        // 16..31 night blue to ice white; 20/22/24/26 the rain streak
  COL_EARTH = 32,       // tile ramps, 8 entries each
  COL_ROCK = 40,
  COL_GRASS = 48,
  COL_BRICK = 56,
  COL_ICE = 64,
  COL_WATER = 72,
  COL_WOOD = 80,
  COL_STEEL = 88,
  COL_GOLD = 96,
  COL_CRYSTAL = 104,
  COL_SLATE = 112,  // 112..121 interface panels
  COL_ALERT_TEXT = 122,
  COL_PAPER = 123,  // 123..132 fields, lists and the options sheet
  COL_ALERT_BACK = 133,
  COL_LCD = 134,      // 134..141 readout screens
  COL_SIGNAL = 142,   // 142..149 refusal red
  COL_MAGENTA = 150,  // 150..157 conversion and selection marks
  COL_SKY = 160,      // 160..239 backdrop ramps, 16 entries each
  COL_DUSK = 176,
  COL_FOREST = 192,
  COL_NIGHT = 208,
  COL_MOUNTAIN = 224,
  COL_RED = 240,  // 240..254 bright sprite colours
  COL_ORANGE,
  COL_YELLOW,
  COL_GREEN,
  COL_CYAN,
  COL_BLUE,
  COL_PURPLE,
  COL_PINK,
  COL_SKIN,
  COL_DARK_RED,
  COL_DARK_GREEN,
  COL_DARK_BLUE,
  COL_BROWN,
  COL_LIGHT_GREY,
  COL_NEAR_WHITE,
  COL_WHITE = 255
};

// What the editor draws with them.
enum {
  COL_BLACK = COL_TRANSPARENT,  // outside the map, the blanked screens
  COL_GRID = COL_WHITE,
  COL_FRAME = COL_WHITE,             // brush frame, selection box, picked tiles, size band and its readout
  COL_FRAME_ON_GRID = COL_RAIN + 8,  // the brush frame while the white grid is shown
  COL_SNOW = COL_WHITE,
  COL_RAIN_STREAK = COL_RAIN + 4,  // the streak's four pixels are this and the next three even entries
  COL_VIEW_OUTLINE = COL_WHITE,    // the view's place in the overview, edged in near-black
  COL_VIEW_OUTLINE_EDGE = COL_GREY,
  // What changed between two maps: a bright colour a layer's frames, one a kind of sprite
  // change, and the legend's band.
  COL_CHANGED_BACK = COL_RED,
  COL_CHANGED_FORE = COL_YELLOW,
  COL_CHANGED_INFO = COL_CYAN,
  COL_CHANGED_PROPS = COL_PURPLE,
  COL_SPRITE_ADDED = COL_GREEN,
  COL_SPRITE_REMOVED = COL_ORANGE,
  COL_SPRITE_MOVED = COL_BLUE,
  COL_LEGEND_BAND = COL_SLATE + 1,
  COL_LEGEND_TEXT = COL_WHITE,
  // The panel of a map's problems (F2).
  COL_PROBLEMS_BACK = COL_SLATE + 1,
  COL_PROBLEMS_TEXT = COL_WHITE,
  COL_PROBLEMS_HELP = COL_GREY + 10,
  COL_PROBLEM_ERROR = COL_SIGNAL + 7,
  COL_PROBLEM_WARNING = COL_YELLOW,
};
