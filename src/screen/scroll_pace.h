// The pace of scrolling, measured in time rather than in loop passes: however fast the
// loop runs, a held arrow key or a pointer resting on a screen edge makes at most 60 scroll
// steps a second.
#pragma once

enum { SCROLL_STEPS_PER_SECOND = 60 };

struct SCROLL_PACE {
  bool scrolling;            // a scroll input was active at the last look
  long long next_step_thirds;  // when the next step is due, in thirds of a millisecond
};

// Whether a scroll step is due at `now_ms` with a scroll input active or not: at once when
// an input becomes active, then every 60th of a second while one stays active. A loop
// too slow to keep that beat gets one step per look, never a burst of the steps it missed.
bool scroll_step_due(SCROLL_PACE &pace, long long now_ms, bool input_active);
