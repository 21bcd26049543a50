// The region a fill reaches and the two fills' edits of the map.
#pragma once
#include <cstdint>

#include "map/map_data.h"

// Rows first_row..last_row of one column: a column is contiguous in memory, so the
// region is found and written run by run.
struct CELL_RUN {
  uint8_t column, first_row, last_row;
};

// A column of 192 rows holds at most 96 runs that do not touch.
enum { MAX_REGION_RUNS = MAP_COLUMNS * MAP_ROWS / 2 };

struct FILL_REGION {
  int run_count;
  CELL_RUN runs[MAX_REGION_RUNS];
};

// The clicked cell and every cell of the map joined to it through left, right, up and
// down neighbours holding the clicked cell's value, as runs. The map is the window of
// columns x rows cells; a click outside it gives no run. Nothing is written to the map.
void find_fill_region(const MAP_DATA &map, int layer, int col, int row, FILL_REGION &region);

// Every cell of the clicked cell's region takes value (in the layer's stored form).
void flood_fill_map(MAP_DATA &map, int layer, int col, int row, int value);

// Every cell (c, r) of the region takes the brush tile laid with its top-left tile on
// the clicked cell, repeated: brush_pattern_tile(first_tile, brush_cols, brush_rows,
// c - col, r - row) (map/brush.h).
void patterned_fill_map(MAP_DATA &map, int layer, int col, int row, int first_tile, int brush_cols, int brush_rows);
