// The composed map scene (every step up to the grid) kept between redraws. Most redraws
// come with the map unchanged or nearly so: the pointer went to another cell, a tool drew
// its button, one cell was painted, the view scrolled a few pixels. Each redraw compares a
// snapshot of everything the scene's steps read with the one the kept scene was composed
// from, so no caller has to say what it changed (tools write the map directly everywhere).
#pragma once

#include <vector>

// What differs between the scene's inputs now and those of the kept scene.
struct SCENE_CHANGES {
  bool compose_all;        // nothing of the kept scene can be reused
  int scroll_x, scroll_y;  // the view moved by so many pixels
  // One byte per cell of visible_grid(), cell (i, j) at i * rows + j: non-zero where one of
  // its four layer cells changed or a sprite moved on or off it. Cells the scroll brought
  // into view are not marked: they lie in the strips the scroll uncovered. Empty when
  // nothing changed at all.
  std::vector<unsigned char> changed_cells;
};

// No scene kept, as the editor starts: the next redraw composes the whole scene.
void reset_kept_scene();

// Takes the snapshot of the scene's inputs now and compares it with the kept scene's. From
// then on the kept scene counts as composed from the new snapshot: the caller brings it up
// to date, with restore_kept_scene and keep_scene_area or by keeping a whole new scene.
SCENE_CHANGES kept_scene_changes();

// Moves the kept scene by the scroll (what comes into view is left to be composed) and
// copies it into back_buffer.
void restore_kept_scene(int scroll_x, int scroll_y);

// Copies the area of back_buffer into the kept scene, which is made anew when the screen's
// size changed.
void keep_scene_area(int x, int y, int w, int h);
