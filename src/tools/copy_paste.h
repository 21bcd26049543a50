// Copy and paste, the third button of the tools menu: a block of up to 32 x 32 cells of
// the background or foreground layer is chosen, then stamped wherever the left button
// goes, until Done.
#pragma once

#include "screen/toolbar.h"

TOOL_RESULT copy_paste(int panel_x, int panel_y);
