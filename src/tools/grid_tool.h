// Toolbar button 2: the grid switch, which acts on the press itself.
#pragma once

#include "screen/toolbar.h"

TOOL_RESULT grid_tool();
