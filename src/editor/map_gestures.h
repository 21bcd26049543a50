// The gestures on the map that the editor loop answers besides painting: the right press
// that picks the tile to paint from the map, and the Shift drag that paints a rectangle.
#pragma once

// Takes a right press on the map, off the screen's edges (where the right
// button scrolls fast) and off the toolbar: the edited layer's cell under the pointer
// becomes the tile to paint (pick_from_map). True when it did (the view is to be redrawn);
// once a press, however long it is held.
bool pick_on_right_press();

// In the first pass of a left press on the map (off the toolbar) with Shift held: input
// passes until the release, the view scrolling as usual and a frame showing the rectangle
// from the press's cell to the pointer's; at the release the rectangle up to the last cell
// the pointer was on is painted with the brush (paint_rectangle, anchored on the press's
// cell) as one undo step. True then (the view is to be redrawn); false at once, with nothing
// done, without such a press.
bool rectangle_on_shift_press();
