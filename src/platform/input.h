// The input pass: every loop that waits on the pointer or the keyboard calls it once per
// pass before it reads mouse_x, mouse_y, mouse_b or key[]. A stop signal noted since the
// last pass is acted on here, so every loop answers it.
#pragma once

void poll_input();

// The pass itself; tests swap in a scripted one.
extern void (*input_pass)();

// Milliseconds on a clock that never goes back; only differences between two readings mean
// anything. Needs no timer module of the library.
long long clock_ms();

// The clock itself; tests swap in a scripted one that their input passes move on.
extern long long (*read_clock)();
