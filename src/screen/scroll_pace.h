// The pace of scrolling, measured in time rather than in loop passes: however fast the
// loop runs, a pointer resting on a screen edge or an arrow key held past its repeat delay
// makes at most 60 scroll steps a second. And the arrow keys' own repeat, as keyboards
// repeat: one step at the press, the steady pace only once the key has been held a while.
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

// When the next step is due, in whole milliseconds (the first one at or after it).
long long next_scroll_step_ms(const SCROLL_PACE &pace);

// How long an arrow key is held before it repeats.
enum { KEY_REPEAT_DELAY_MS = 250 };

// A key as the last look saw it.
struct KEY_HOLD {
  bool down;
  long long since_ms;  // when it was first seen down
};

// What a key does at this look, from whether it is down now: HOLD_PRESSED at the first
// look that finds it down (one step at once), HOLD_WAITING until it has been held
// KEY_REPEAT_DELAY_MS, HOLD_REPEATING from then on (steps at the scroll pace),
// HOLD_RELEASED while it is up. Only the held state counts: the X server's own repeat
// never reaches here.
enum KEY_HOLD_LOOK { HOLD_RELEASED, HOLD_PRESSED, HOLD_WAITING, HOLD_REPEATING };
KEY_HOLD_LOOK look_at_key(KEY_HOLD &hold, bool down, long long now_ms);
