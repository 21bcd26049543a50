#include "platform/stop_requests.h"

#include <allegro.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <initializer_list>
#include <cstdlib>

#ifdef ALLEGRO_WITH_XWINDOWS
#include <X11/Xlib.h>
#endif

static volatile sig_atomic_t noted_signal = 0;

static void note_signal(int signal) { noted_signal = signal; }

void catch_stop_signals() {
  struct sigaction action = {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

static void exit_for_signal(int signal) { exit_within_a_second(128 + signal); }

void (*stop_for_signal)(int) = exit_for_signal;

void check_stop_request() {
  if (int signal = noted_signal) stop_for_signal(signal);
}

static void (*display_last_words)() = nullptr;

#ifdef ALLEGRO_WITH_XWINDOWS
// Xlib's own handler calls exit(), whose library exit path then waits for locks the X
// thread holds. Both threads can find the loss at once: the first one speaks and ends the
// process, any other waits for that.
static int display_lost(Display *) {
  static std::atomic<bool> claimed{false};
  if (claimed.exchange(true))
    for (;;) pause();
  static const char note[] = "The X display was lost.\n";
  ssize_t written = write(STDERR_FILENO, note, sizeof note - 1);
  (void)written;
  if (display_last_words) display_last_words();
  _exit(1);
}
#endif

void catch_display_loss(void (*last_words)()) {
  display_last_words = last_words;
#ifdef ALLEGRO_WITH_XWINDOWS
  XSetIOErrorHandler(display_lost);
#endif
}

static volatile sig_atomic_t exit_status = 0;

static void exit_at_once(int) { _exit(exit_status); }

void exit_within_a_second(int status) {
  exit_status = status;
  signal(SIGALRM, exit_at_once);
  alarm(1);
  exit(status);
}
