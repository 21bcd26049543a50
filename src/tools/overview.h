// The overview: the whole map on one screen, opened with Tab from the editor loop. A left
// click puts the clicked place in the middle of the view (as far as the map's edges let it);
// Tab or Escape goes back with the view as it was.
#pragma once

#include "screen/toolbar.h"

// Takes a press of Tab: a held Tab opens the overview once.
bool overview_key_pressed();

// Shows the overview until a click (waited for its release, so the editor loop paints
// nothing with it), Tab or Escape. Returns TOOL_RESULT::REDRAW: the view is to be redrawn.
TOOL_RESULT overview_tool();
