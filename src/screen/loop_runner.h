// The one loop every screen runs: the editor, its tools, sheets and panels, the options
// screen, press tracking and the waits. A loop is a table of what it does in a pass (its
// step) and what it shows (its drawer), with the rules it follows; the runner owns the
// rest: the input pass (and with it the 30-second look and the stop signals), Escape,
// scrolling, the redraw when something changed, and which presses a loop leaves behind.
// The window's close button stays noted until the editor's own step answers it.
//
// A pass: the input pass; the scroll, drawn when it moved the view; the step, drawn when it
// changed what shows; then the end when the step asked for it, or when Escape was pressed,
// in a loop that ends on Escape.
#pragma once

#include <functional>

// What a step reports.
struct LOOP_STEP {
  bool changed = false;  // what the loop shows changed: it is drawn again
  bool ends = false;     // the loop ends, after that drawing
};

struct LOOP_RULES {
  // The first step looks at the input as the caller left it, before any pass: a wait or
  // a tracked press whose button is already up ends without taking one.
  bool looks_at_once = false;
  // The loop is a screen or a sheet opening: every press not yet taken was meant for what
  // was there before, and is dropped.
  bool opens_screen = false;
  // The view scrolls (edges, arrows, wheel, grab) before each step.
  bool scrolls = false;
  // Escape ends the loop, once the mouse buttons are up, as its close button or Done would:
  // a button still held would go on to paint in the editor loop.
  bool ends_on_escape = false;
  // A wait, a tracked press or a drag: the presses it does not take stay pending for the
  // loop that waited. Any other loop's presses were meant for it: what it did not take is
  // dropped as it ends.
  bool passes_presses_on = false;
};

enum class LOOP_END { BY_STEP, BY_ESCAPE };

template <typename STATE>
struct LOOP {
  LOOP_RULES rules;
  LOOP_STEP (*step)(STATE &state);
  void (*draw)(STATE &state) = nullptr;  // null: nothing to draw
};

// The runner itself, for loops whose parts are closures.
LOOP_END run_loop_parts(const LOOP_RULES &rules, const std::function<LOOP_STEP()> &step,
                        const std::function<void()> &draw = nullptr);

template <typename STATE>
LOOP_END run_loop(const LOOP<STATE> &loop, STATE &state) {
  std::function<void()> draw;
  if (loop.draw) draw = [&] { loop.draw(state); };
  return run_loop_parts(
      loop.rules, [&] { return loop.step(state); }, draw);
}

// Passes until `done` holds; it is looked at before the first one. Takes no press.
void wait_until(const std::function<bool()> &done);

// Waits shared by every tool.
void wait_for_left_release();
void wait_for_buttons_release();  // the left and the right
