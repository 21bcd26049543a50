// The overview: the whole map on one screen, opened with Tab from the editor loop. A left
// click puts the clicked place in the middle of the view (as far as the map's edges let it);
// Tab or Escape goes back with the view as it was.
#pragma once

// Whether Tab went down since the editor loop last looked: a held Tab opens the overview once.
bool overview_key_pressed();

// Shows the overview until a click (waited for its release, so the editor loop paints
// nothing with it), Tab or Escape. Returns TOOL_REDRAW: the view is to be redrawn.
unsigned char overview_tool();

// Forgets a Tab held at the last look.
void reset_overview();
