#include "platform/input.h"

#include <allegro.h>

#include <chrono>

#include "platform/stop_requests.h"

// The library's X thread keeps the input state current; polling faster buys no latency,
// so each pass gives the processor away for a millisecond.
static void library_input_pass() {
  if (mouse_needs_poll()) poll_mouse();
  if (keyboard_needs_poll()) poll_keyboard();
  rest(1);
}

void (*input_pass)() = library_input_pass;

void poll_input() {
  input_pass();
  check_stop_request();
}

static long long monotonic_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

long long (*read_clock)() = monotonic_ms;

long long clock_ms() { return read_clock(); }
