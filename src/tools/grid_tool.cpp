/*
 * Toggles show_grid, then redraws the view.
 */
#include "tools/grid_tool.h"

#include "screen/renderer.h"
#include "screen/toolbar.h"
#include "screen/view.h"

TOOL_RESULT grid_tool() {
  // Any nonzero value becomes 0.
  show_grid = show_grid ? 0 : 1;
  redraw_view();
  return TOOL_RESULT::REDRAW;
}
