/*
 * Repeats passes until a step or Escape ends them, dropping presses before and after as the rules
 * ask. The waits are such loops too, without a drawer, and an Escape ending runs one inside the
 * loop it ends.
 */
#include "screen/loop_runner.h"

#include <allegro.h>

#include "platform/input.h"
#include "screen/view.h"

namespace {

LOOP_END run_passes(const LOOP_RULES &rules, const std::function<LOOP_STEP()> &step,
                    const std::function<void()> &draw) {
  for (bool first = true;; first = false) {
    if (!(first && rules.looks_at_once)) poll_input();
    // What the scroll moved shows before the step answers the input over it.
    if (rules.scrolls && scroll_view() && draw) draw();
    const LOOP_STEP pass = step();
    if (pass.changed && draw) draw();
    // Tested before Escape: when both come in one pass the result is BY_STEP, and the Escape press
    // is not taken here.
    if (pass.ends) return LOOP_END::BY_STEP;
    if (rules.ends_on_escape && take_key_press(KEY_ESC)) {
      wait_for_buttons_release();
      return LOOP_END::BY_ESCAPE;
    }
  }
}

}  // namespace

LOOP_END run_loop_parts(const LOOP_RULES &rules, const std::function<LOOP_STEP()> &step,
                        const std::function<void()> &draw) {
  if (rules.opens_screen) drop_queued_input();
  const LOOP_END end = run_passes(rules, step, draw);
  if (!rules.passes_presses_on) drop_untaken_presses();
  return end;
}

void wait_until(const std::function<bool()> &done) {
  // When done() holds at once, poll_input is never called; otherwise each later pass polls before
  // asking again.
  run_loop_parts({.looks_at_once = true, .passes_presses_on = true}, [&] { return LOOP_STEP{.ends = done()}; });
}

void wait_for_left_release() {
  wait_until([] { return !button_held(LEFT); });
}

void wait_for_buttons_release() {
  wait_until([] { return !button_held(LEFT) && !button_held(RIGHT); });
}
