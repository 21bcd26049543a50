#include "screen/scroll_pace.h"

// A 60th of a second is a whole number of thirds of a millisecond.
enum { THIRDS_PER_MS = 3, STEP_THIRDS = 1000 * THIRDS_PER_MS / SCROLL_STEPS_PER_SECOND };

bool scroll_step_due(SCROLL_PACE &pace, long long now_ms, bool input_active) {
  if (!input_active) {
    pace.scrolling = false;
    return false;
  }
  const long long now = now_ms * THIRDS_PER_MS;
  // A new start, or a step missed by more than a beat: the beat starts again from now.
  if (!pace.scrolling || now - pace.next_step_thirds >= STEP_THIRDS) pace.next_step_thirds = now;
  pace.scrolling = true;
  if (now < pace.next_step_thirds) return false;
  pace.next_step_thirds += STEP_THIRDS;
  return true;
}

long long next_scroll_step_ms(const SCROLL_PACE &pace) {
  return (pace.next_step_thirds + THIRDS_PER_MS - 1) / THIRDS_PER_MS;
}

bool repeats_now(const STEPPING_INPUT &input, long long now_ms) {
  return input.held && now_ms >= repeat_start_ms(input);
}

long long repeat_start_ms(const STEPPING_INPUT &input) { return input.held_since_ms + KEY_REPEAT_DELAY_MS; }
