// The pace of scrolling, measured in time rather than in loop passes: however fast the
// loop runs, a pointer resting on a screen edge or an arrow key held past its repeat delay
// makes at most 60 scroll steps a second. And the arrow keys' own repeat, as keyboards
// repeat: one step at the press, the steady pace only once the key has been held a while;
// the palette's keys and buttons repeat the same way.
#pragma once

enum { SCROLL_STEPS_PER_SECOND = 60 };

struct SCROLL_PACE {
  bool scrolling;              // a scroll input was active at the last look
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

// An input that steps as the arrow keys do: one step at its press (a tap, however short,
// is one step), and once it has been held KEY_REPEAT_DELAY_MS, a step at every paced step
// until it is let go. Only how long it is held counts: the X server's own repeat never
// reaches here.
struct STEPPING_INPUT {
  bool pressed;  // its press was taken in this pass
  bool held;
  long long held_since_ms;  // when it went down, while held
};

// Whether `input` repeats at `now_ms`.
bool repeats_now(const STEPPING_INPUT &input, long long now_ms);

// When a held input that does not repeat yet starts to: a pass is wanted then.
long long repeat_start_ms(const STEPPING_INPUT &input);
