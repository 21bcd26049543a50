// The modal phases on the map (choosing a fill's cell, copying, pasting, marking cells for
// a conversion, placing sprites): a loop of the one loop runner, driven by a table of what
// the phase does, until the phase ends itself, its Done button beside the toolbar is
// clicked or, where it says so, Escape is pressed.
//
// Each pass first updates what every phase shares (the view scrolls, the cursor follows
// the pointer), then hands the presses on the map to the phase's responder, and draws
// whenever either changed what shows: the view, the phase's drawer over it, the Done
// button. A drawer only draws; it reads no input and reports nothing. Done is tested once,
// last in the pass.
#pragma once

#include <functional>

#include "map/map_data.h"
#include "map/stroke_line.h"
#include "screen/hit_tests.h"
#include "screen/tools_panel.h"

// What a phase's callbacks are given in a pass, besides the tool's own record.
struct MAP_PHASE_CONTEXT {
  MAP_CELL cell;  // the map cell of (map_x, map_y)
  // The map pixel under the pointer; for a press, where it reached, which is short of the
  // pointer where its path ran into the toolbar or the Done button.
  int map_x, map_y;
  // The map pixel the press's path came from since its last answer; map_x, map_y at its
  // first answer, and for the drawer.
  int from_x, from_y;
};

// Calls visit(col, row) for every cell of the press's path in this answer, from the cell of
// (from_x, from_y) to `cell`, as a paint stroke passes them.
template <typename Visit>
void for_each_cell_passed(const MAP_PHASE_CONTEXT &context, Visit visit) {
  for_each_cell_on_line(context.from_x / TILE_SIZE, context.from_y / TILE_SIZE, context.cell.col, context.cell.row,
                        visit);
}

// The presses a responder answers: the left button on the map, and the right one on the
// map inside the extension area.
enum MAP_PRESS { LEFT_ON_MAP, RIGHT_ON_MAP };

// A responder's answer: {} when the press changed nothing.
struct PHASE_ANSWER {
  bool changed = false;  // what the phase shows changed: it is drawn again
  bool ends = false;     // the phase ends, after that drawing
};

enum { NO_DONE_BUTTON = -1 };

// What every phase shares, and how.
struct MAP_PHASE_RULES {
  int done_offset = NO_DONE_BUTTON;  // the Done button's height below toolbar_y
  bool cursor_follows = false;       // cursor_col and cursor_row stay on the pointer's cell
  bool drags_toolbar = false;        // a left press on the toolbar's border drags it
  bool left_waits_release = false;   // each left press is answered once, then its release awaited
  bool ends_on_escape = false;
  // Each left press on the map is one undo step, which this ends at its release; null: the
  // presses make no step of their own.
  void (*end_step_at_release)() = nullptr;
};

// A phase of a tool whose record for the run is a STATE.
template <typename STATE>
struct MAP_PHASE {
  // Answers each press, in every pass its button is held, along the pointer's path since
  // the last pass, taken as straight: once for each stretch of it on the map (beside the
  // toolbar and the Done button, and for the right button in the extension area), or at the
  // pointer when the press or its return to the map begins there. A left press is answered
  // once, with left_waits_release.
  PHASE_ANSWER (*respond)(STATE &state, const MAP_PHASE_CONTEXT &context, MAP_PRESS press);
  // What the phase shows over the freshly drawn view; null: the view alone.
  void (*draw)(STATE &state, const MAP_PHASE_CONTEXT &context) = nullptr;
  MAP_PHASE_RULES rules = {};
};

enum MAP_PHASE_END { PHASE_DONE, PHASE_ESCAPED, PHASE_ENDED_ON_MAP };

using PHASE_RESPONDER = std::function<PHASE_ANSWER(const MAP_PHASE_CONTEXT &context, MAP_PRESS press)>;
using PHASE_DRAWER = std::function<void(const MAP_PHASE_CONTEXT &context)>;

// The phase's passes, on the one loop runner: the view scrolls before each step.
// PHASE_DONE when Done was clicked (the view is then redrawn without it); PHASE_ESCAPED
// when Escape was pressed, with ends_on_escape (the buttons are let go first);
// PHASE_ENDED_ON_MAP when the responder ended it (after the release, with
// left_waits_release).
MAP_PHASE_END run_map_phase_parts(const MAP_PHASE_RULES &rules, const PHASE_RESPONDER &respond,
                                  const PHASE_DRAWER &draw);

// Draws what the passes draw: the view, the drawer, the Done button.
void draw_map_phase_parts(const MAP_PHASE_RULES &rules, const PHASE_DRAWER &draw);

template <typename STATE>
PHASE_DRAWER phase_drawer(const MAP_PHASE<STATE> &phase, STATE &state) {
  if (!phase.draw) return nullptr;
  return [&phase, &state](const MAP_PHASE_CONTEXT &context) { phase.draw(state, context); };
}

// The passes of `phase` with the tool's record `state`.
template <typename STATE>
MAP_PHASE_END run_map_phase(const MAP_PHASE<STATE> &phase, STATE &state) {
  return run_map_phase_parts(
      phase.rules,
      [&](const MAP_PHASE_CONTEXT &context, MAP_PRESS press) { return phase.respond(state, context, press); },
      phase_drawer(phase, state));
}

template <typename STATE>
void draw_map_phase(const MAP_PHASE<STATE> &phase, STATE &state) {
  draw_map_phase_parts(phase.rules, phase_drawer(phase, state));
}

// The area tools of the tools menu: their Done button stands level with the tools panel.
enum { AREA_DONE_OFFSET = TOOLS_PANEL_OFFSET };

// Sets the status, slides the tools panel in over the freshly drawn view and shows the
// area tools' Done button.
void enter_map_phase(const char *status);
