// The input pass: every loop that waits on the pointer or the keyboard calls it once per
// pass before it reads mouse_x, mouse_y, mouse_b or key[].
#pragma once

void poll_input();

// The pass itself; tests swap in a scripted one.
extern void (*input_pass)();

// Milliseconds on a clock that never goes back; only differences between two readings mean
// anything. Needs no timer module of the library.
long long clock_ms();

// The clock itself; tests swap in a scripted one that their input passes move on.
extern long long (*read_clock)();

// From now on SIGTERM, SIGHUP and SIGINT only note which signal came: the library's own
// handlers run its exit path inside the handler, where it deadlocks. The next input pass
// acts on it, and so does the library's dialog loop while an alert or the file selector is
// open: `last_words` runs, then the process ends with 128 + the signal through the normal
// exit path (the library closes its window and gives a full-screen mode back), or at once
// if that takes longer than a second. No signal is noted before the call: noting starts here.
void catch_stop_signals(void (*last_words)());
