// The gestures on the map that the editor loop answers besides painting: the right press
// that picks the tile to paint from the map.
#pragma once

// In the first pass of a right press on the map, off the screen's edges (where the right
// button scrolls fast) and off the toolbar: the edited layer's cell under the pointer
// becomes the tile to paint (pick_from_map). 255 when it did (the view is to be redrawn),
// else 0; once a press, however long it is held.
unsigned char pick_on_right_press();

// The gestures as the program starts: no press under way.
void reset_map_gestures();
