// The composed map scene (every step up to the grid) kept between redraws. Most redraws
// come with the map unchanged: the pointer went to another cell, a tool drew its button,
// the readout changed. The scene is reused only when a snapshot of everything its steps
// read is byte for byte the one it was composed from, so no caller has to say what it
// changed (tools write the map directly everywhere).
#pragma once

// The cell grid the layer passes visit: map cell (col0 + i, row0 + j) at screen
// (16 i - x_off, 16 j - y_off) for i < cols, j < rows.
struct VisibleGrid {
  int col0, row0, x_off, y_off, cols, rows;
};
VisibleGrid visible_grid();

// Takes the snapshot of the scene's inputs now and says whether the kept scene was
// composed from the same one.
bool kept_scene_current();

// Copies the kept scene into back_buffer.
void restore_kept_scene();

// Keeps the scene just composed in back_buffer, with the snapshot kept_scene_current took.
void keep_scene();
