#include "platform/input.h"

#include <allegro.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <initializer_list>

// The library's X thread keeps the input state current; polling faster buys no latency,
// so each pass gives the processor away for a millisecond.
static void library_input_pass() {
  if (mouse_needs_poll()) poll_mouse();
  if (keyboard_needs_poll()) poll_keyboard();
  rest(1);
}

void (*input_pass)() = library_input_pass;

static volatile sig_atomic_t noted_signal;
static void (*stop_last_words)() = nullptr;
static volatile sig_atomic_t exit_status = 0;

static void exit_at_once(int) { _exit(exit_status); }

static void act_on_noted_signal() {
  int signal = noted_signal;
  if (!signal) return;
  if (stop_last_words) stop_last_words();
  exit_status = 128 + signal;
  std::signal(SIGALRM, exit_at_once);
  alarm(1);
  exit(exit_status);
}

void poll_input() {
  input_pass();
  act_on_noted_signal();
}

static long long monotonic_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

long long (*read_clock)() = monotonic_ms;

long long clock_ms() { return read_clock(); }

static void note_signal(int signal) { noted_signal = signal; }

// The library's dialog loop reads the buttons through this hook at every update.
static int buttons_after_noted_signal() {
  act_on_noted_signal();
  return mouse_b;
}

void catch_stop_signals(void (*last_words)()) {
  noted_signal = 0;
  stop_last_words = last_words;
  struct sigaction action = {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
  gui_mouse_b = buttons_after_noted_signal;
}
