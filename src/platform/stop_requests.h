// Requests from outside to end the editor: the signals that ask it to stop, and the loss of
// the X display. The library's own handling of both runs its exit path from inside a signal
// handler or its X thread, where it deadlocks or crashes; these end the process themselves.
#pragma once

// SIGTERM, SIGHUP and SIGINT only note which signal came; check_stop_request acts on it.
void catch_stop_signals();

// What the program does about a noted stop signal; it must not return. Until the program
// sets one, the process ends with 128 + the signal.
extern void (*stop_for_signal)(int signal);

// Calls stop_for_signal when a stop signal has been noted. Every input pass calls it, and
// so does the library's dialog loop while an alert or the file selector is open.
void check_stop_request();

// When the X display is lost, `last_words` runs on whichever thread noticed (it must not
// call into the library, whose locks that thread may hold) and the process ends with
// status 1.
void catch_display_loss(void (*last_words)());

// Ends the process with `status` through the normal exit path, so the library closes its
// window and gives a full-screen mode back; if that takes longer than a second, at once.
[[noreturn]] void exit_within_a_second(int status);
