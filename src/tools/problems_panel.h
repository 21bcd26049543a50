// F2: the open map's problems, as the level check finds them with the map's legend, a line
// each in a panel over the view under the summary with the sprite slots used. A click on a
// line closes the panel and brings its cell as near the middle of the screen as the map's
// edges let the view go, the pointer put on the cell; a place the view cannot bring onto the
// screen is said on the status line instead. F2 or Escape closes it; the wheel, the arrow
// keys and Page Up and Down scroll a list longer than the panel.
#pragma once
#include <string>
#include <vector>

#include "map/level_check.h"
#include "screen/toolbar.h"

// Takes a press of F2: a held F2 opens the panel once.
bool problems_key_pressed();

// Shows the panel until a click on a line, F2 or Escape. Returns TOOL_RESULT::REDRAW.
TOOL_RESULT problems_panel();

// The status line's notice of a place off the map gives way to the layer's text again.
void end_off_map_notice();

// The panel's list: each finding's text broken at spaces into lines of at most `width`
// characters (a word longer than that cut), the lines after a finding's first indented by
// two, each with the finding it shows.
struct PROBLEM_LINE {
  std::string text;
  int finding;
};
std::vector<PROBLEM_LINE> problem_lines(const LEVEL_FINDINGS &findings, size_t width);
