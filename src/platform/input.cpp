#include "platform/input.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <initializer_list>
#include <mutex>

// ---- The changes one pass may show

namespace {

bool is_modifier(int scancode) { return scancode >= KEY_MODIFIERS; }

// What the events taken so far in this pass rule out for the rest of it.
struct PASS_SO_FAR {
  int changed_buttons = 0;
  std::bitset<KEY_MAX> changed_keys;
  bool pressed = false;  // a button, or a key other than a modifier, went down
  bool moved = false;
};

// True when the pointer event is shown whole in this pass; false when it waits (a move
// that comes with a release may be shown already).
bool take_pointer_event(INPUT_STATE &shown, PASS_SO_FAR &pass, const INPUT_EVENT &event) {
  const bool moves = event.x != shown.x || event.y != shown.y;
  const int presses = event.buttons & ~shown.buttons, releases = shown.buttons & ~event.buttons;
  if ((presses | releases) & pass.changed_buttons) return false;
  if (moves && pass.pressed) return false;
  if (releases && pass.moved) return false;
  shown.x = event.x;
  shown.y = event.y;
  pass.moved = pass.moved || moves;
  // A turn of the wheel is shown as a press is, where and with the keys it was made.
  pass.pressed = pass.pressed || event.wheel != shown.wheel;
  shown.wheel = event.wheel;
  if (releases && moves) return false;
  shown.buttons = event.buttons;
  pass.changed_buttons |= presses | releases;
  pass.pressed = pass.pressed || presses != 0;
  return true;
}

bool take_key_event(INPUT_STATE &shown, PASS_SO_FAR &pass, const INPUT_EVENT &event) {
  const int scancode = event.scancode;
  if (shown.keys[scancode] == event.down) return true;
  if (pass.changed_keys[scancode]) return false;
  if (is_modifier(scancode) && pass.pressed) return false;
  if (!event.down && pass.moved) return false;
  shown.keys[scancode] = event.down;
  pass.changed_keys.set(scancode);
  pass.pressed = pass.pressed || (event.down && !is_modifier(scancode));
  return true;
}

}  // namespace

size_t take_pass_events(INPUT_STATE &shown, const INPUT_EVENT *events, size_t count) {
  PASS_SO_FAR pass;
  size_t used = 0;
  while (used < count) {
    const INPUT_EVENT &event = events[used];
    if (!(event.is_key ? take_key_event(shown, pass, event) : take_pointer_event(shown, pass, event))) break;
    used++;
  }
  return used;
}

int input_wait_ms(bool changes_waiting, const INPUT_STATE &shown, int screen_w, int screen_h, long long now_ms,
                  long long due_ms) {
  if (changes_waiting || due_ms <= now_ms) return 0;
  const bool on_edge = shown.x == 0 || shown.y == 0 || shown.x == screen_w - 1 || shown.y == screen_h - 1;
  if (shown.buttons != 0 || shown.keys.any() || on_edge) return HELD_INPUT_WAIT_MS;
  return static_cast<int>(std::min<long long>(due_ms - now_ms, LONGEST_INPUT_WAIT_MS));
}

// ---- What the library reported, and what the last pass showed

INPUT_STATE pass_input;
INPUT_EDGES pass_edges;
int wheel_notches;

bool shift_held() { return pass_input.keys[KEY_LSHIFT] || pass_input.keys[KEY_RSHIFT]; }
bool ctrl_held() { return pass_input.keys[KEY_LCONTROL] || pass_input.keys[KEY_RCONTROL]; }
bool button_held(MOUSE_BUTTON button) { return (pass_input.buttons & button) != 0; }

// ---- Edges: what went down and up from one pass to the next, and the presses not taken

namespace {

enum { BUTTON_COUNT = 3 };

int pending_buttons;
std::bitset<KEY_MAX> pending_keys;
long long key_since_ms[KEY_MAX];
long long button_since_ms[BUTTON_COUNT];

// What the next pass's edges are counted from: what the pass before showed, or after a
// drop the input as it was then.
bool edges_from_drop;
INPUT_STATE drop_baseline;

int button_index(MOUSE_BUTTON button) { return button == LEFT ? 0 : button == RIGHT ? 1 : 2; }

void note_edges(const INPUT_STATE &before, const INPUT_STATE &now) {
  const long long now_ms = clock_ms();
  pass_edges.pressed_buttons = now.buttons & ~before.buttons;
  pass_edges.released_buttons = before.buttons & ~now.buttons;
  pass_edges.pressed_keys = now.keys & ~before.keys;
  pass_edges.released_keys = before.keys & ~now.keys;
  pass_edges.moved_x = now.x - before.x;
  pass_edges.moved_y = now.y - before.y;
  pending_buttons |= pass_edges.pressed_buttons;
  pending_keys |= pass_edges.pressed_keys;
  for (MOUSE_BUTTON button : {LEFT, RIGHT, MIDDLE})
    if (pass_edges.pressed_buttons & button) button_since_ms[button_index(button)] = now_ms;
  if (pass_edges.pressed_keys.any())
    for (int k = 0; k < KEY_MAX; k++)
      if (pass_edges.pressed_keys[k]) key_since_ms[k] = now_ms;
}

}  // namespace

bool button_press_pending(MOUSE_BUTTON button) { return (pending_buttons & button) != 0; }

bool take_button_press(MOUSE_BUTTON button) {
  const bool pending = button_press_pending(button);
  pending_buttons &= ~button;
  return pending;
}

bool take_key_press(int scancode) {
  const bool pending = pending_keys[scancode];
  pending_keys.reset(scancode);
  return pending;
}

void drop_untaken_presses() {
  pending_buttons = 0;
  pending_keys.reset();
}

long long key_down_since_ms(int scancode) { return key_since_ms[scancode]; }
long long button_down_since_ms(MOUSE_BUTTON button) { return button_since_ms[button_index(button)]; }

namespace {

// Far more changes than come between two passes, even while the program is busy a while
// without one (a panel sliding out, a file written); moves take one place between other
// changes. Past that, the next pass shows only the input as it is.
enum { REPORTED_CAPACITY = 256 };

// The library's thread reports, the program's thread takes: `reported_guard` guards
// everything up to `reported_latest`.
std::mutex reported_guard;
INPUT_EVENT reported[REPORTED_CAPACITY];  // oldest first
size_t reported_count;
bool last_reported_moved_only;  // reported[reported_count - 1] only moved the pointer
bool reported_overflowed;
bool shown_dropped;           // the next pass shows reported_latest, whatever came before
INPUT_STATE reported_latest;  // the input as the library last reported it

// From start_input_capture on, what the library reports is the input; before it (the tests'
// scripted passes) what the code was shown is.
bool capturing_input;

long long pass_due_ms = NO_PASS_DUE;

void queue_reported(const INPUT_EVENT &event, bool moved_only) {
  if (moved_only && reported_count > 0 && last_reported_moved_only) {
    // Only the last place of a move matters to a pass.
    reported[reported_count - 1] = event;
    return;
  }
  if (reported_count == REPORTED_CAPACITY) {
    reported_overflowed = true;
    return;
  }
  reported[reported_count++] = event;
  last_reported_moved_only = moved_only;
}

}  // namespace

// Queues the pointer's state as `change` leaves the latest one, when that differs.
template <typename CHANGE>
static void report_pointer_change(CHANGE change) {
  {
    std::lock_guard<std::mutex> lock(reported_guard);
    INPUT_STATE &latest = reported_latest;
    INPUT_EVENT event;
    event.x = latest.x;
    event.y = latest.y;
    event.buttons = latest.buttons;
    event.wheel = latest.wheel;
    change(event);
    const bool same_buttons = event.buttons == latest.buttons && event.wheel == latest.wheel;
    if (same_buttons && event.x == latest.x && event.y == latest.y) return;
    queue_reported(event, same_buttons);
    latest.x = event.x;
    latest.y = event.y;
    latest.buttons = event.buttons;
    latest.wheel = event.wheel;
  }
  wake_input_pass();
}

void report_pointer(int x, int y, int buttons) {
  report_pointer_change([&](INPUT_EVENT &event) {
    event.x = x;
    event.y = y;
    event.buttons = buttons;
  });
}

void report_wheel(int wheel) {
  report_pointer_change([&](INPUT_EVENT &event) { event.wheel = wheel; });
}

void report_key(int scancode, bool down) {
  if (scancode <= 0 || scancode >= KEY_MAX) return;
  {
    std::lock_guard<std::mutex> lock(reported_guard);
    if (reported_latest.keys[scancode] == down) return;
    INPUT_EVENT event;
    event.is_key = true;
    event.scancode = scancode;
    event.down = down;
    queue_reported(event, false);
    reported_latest.keys[scancode] = down;
  }
  wake_input_pass();
}

void take_reported_input() {
  {
    std::lock_guard<std::mutex> lock(reported_guard);
    if (shown_dropped || reported_overflowed) {
      pass_input = reported_latest;
      reported_count = 0;
      shown_dropped = reported_overflowed = false;
    }
    const int wheel_before = pass_input.wheel;
    size_t used = take_pass_events(pass_input, reported, reported_count);
    std::copy(reported + used, reported + reported_count, reported);
    reported_count -= used;
    wheel_notches = pass_input.wheel - wheel_before;
  }
}

int take_wheel_notches() {
  const int notches = wheel_notches;
  wheel_notches = 0;
  return notches;
}

static bool reported_changes_waiting() {
  std::lock_guard<std::mutex> lock(reported_guard);
  return reported_count > 0 || reported_overflowed || shown_dropped;
}

void drop_queued_input() {
  std::lock_guard<std::mutex> lock(reported_guard);
  reported_count = 0;
  shown_dropped = true;
  drop_untaken_presses();
  // Before the capture starts (scripted passes) nothing is reported: what the code saw is
  // the input as it is.
  drop_baseline = capturing_input ? reported_latest : pass_input;
  edges_from_drop = true;
}

void want_pass_by(long long due_ms) { pass_due_ms = std::min(pass_due_ms, due_ms); }

static void (*every_pass_look)() = nullptr;

static void look_after_pass() {
  if (every_pass_look) every_pass_look();
}

void reset_input() {
  {
    std::lock_guard<std::mutex> lock(reported_guard);
    reported_count = 0;
    reported_overflowed = shown_dropped = false;
    reported_latest = INPUT_STATE();
  }
  pass_input = INPUT_STATE();
  pass_edges = INPUT_EDGES();
  pending_buttons = 0;
  pending_keys.reset();
  edges_from_drop = false;
  capturing_input = false;
  wheel_notches = 0;
  pass_due_ms = NO_PASS_DUE;
  every_pass_look = nullptr;
  capturing_input = false;
}

// ---- Waking a sleeping pass

// Written to wake a sleeping pass: by the callbacks, other threads and the signal handler
// (write is safe in one). -1 until opened.
static volatile int wake_read_end = -1, wake_write_end = -1;

static void open_wake_pipe() {
  if (wake_read_end >= 0) return;
  int ends[2];
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return;
  wake_read_end = ends[0];
  wake_write_end = ends[1];
}

void wake_input_pass() {
  if (wake_write_end < 0) return;
  ssize_t written = write(wake_write_end, "", 1);
  (void)written;  // a full pipe wakes the pass as well
}

// ---- Stop signals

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

static void note_signal(int signal) {
  const int interrupted_errno = errno;
  noted_signal = signal;
  wake_input_pass();
  errno = interrupted_errno;
}

// The library's alert and file selector read the buttons through this hook from their
// start and at every update: what was pressed before is not theirs, and what is pressed
// meanwhile they answer, so neither is shown to the code afterwards. They see the buttons
// as the library last reported them, not as the last pass showed them. Each update stands
// for an input pass: a noted signal is acted on and the pass's look is taken.
static int buttons_for_dialog() {
  act_on_noted_signal();
  look_after_pass();
  drop_queued_input();
  if (!capturing_input) return mouse_b;
  std::lock_guard<std::mutex> lock(reported_guard);
  return reported_latest.buttons;
}

void look_at_every_pass(void (*look)()) {
  every_pass_look = look;
  gui_mouse_b = buttons_for_dialog;
}

void catch_stop_signals(void (*last_words)()) {
  open_wake_pipe();
  noted_signal = 0;
  stop_last_words = last_words;
  struct sigaction action = {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
  gui_mouse_b = buttons_for_dialog;
}

// ---- The library's callbacks

// The library's ways of packing what it reports: mouse_pos holds x in its high 16 bits and
// y in its low ones, the buttons are bits 0 to 2 of mouse_b, and the low-level keyboard
// callback gets the scancode with bit 7 set for a release.
enum { POSITION_BITS = 16, POSITION_MASK = 0xffff, REPORTED_BUTTONS = 7, KEY_RELEASED = 0x80 };

// Both run on the library's thread right after it wrote the new state into its variables,
// which only the library writes.
static void pointer_changed(int) {
  report_pointer_change([](INPUT_EVENT &event) {
    event.x = (mouse_pos >> POSITION_BITS) & POSITION_MASK;
    event.y = mouse_pos & POSITION_MASK;
    event.buttons = mouse_b & REPORTED_BUTTONS;
    event.wheel = mouse_z;
  });
}

static void key_changed(int scancode) { report_key(scancode & ~KEY_RELEASED, (scancode & KEY_RELEASED) == 0); }

void start_input_capture() {
  open_wake_pipe();
  {
    std::lock_guard<std::mutex> lock(reported_guard);
    reported_latest.x = mouse_x;
    reported_latest.y = mouse_y;
    reported_latest.buttons = mouse_b & REPORTED_BUTTONS;
    reported_latest.wheel = mouse_z;
    for (int k = 0; k < KEY_MAX; k++) reported_latest.keys[k] = key[k] != 0;
    reported_count = 0;
    pass_input = reported_latest;
  }
  mouse_callback = pointer_changed;
  keyboard_lowlevel_callback = key_changed;
  capturing_input = true;
  gui_mouse_b = buttons_for_dialog;
}

// ---- The pass

static void sleep_until_input() {
  const long long due = pass_due_ms;
  pass_due_ms = NO_PASS_DUE;
  if (noted_signal) return;
  const int wait = input_wait_ms(reported_changes_waiting(), pass_input, SCREEN_W, SCREEN_H, clock_ms(), due);
  if (wait > 0) {
    pollfd wake = {wake_read_end, POLLIN, 0};
    poll(&wake, 1, wait);
  }
  char drained[64];
  while (wake_read_end >= 0 && read(wake_read_end, drained, sizeof drained) > 0) {
  }
}

// The library's X thread reports every change as it sees it (about every 10 ms); a pass
// sleeps until one comes, so polling faster would buy no latency.
static void library_input_pass() {
  if (mouse_needs_poll()) poll_mouse();
  if (keyboard_needs_poll()) poll_keyboard();
  sleep_until_input();
  take_reported_input();
  // The keys' characters belong to the pass that saw them: left in the library's buffer,
  // they would be typed into the next file selector.
  while (keypressed()) ureadkey(nullptr);
}

void (*input_pass)() = library_input_pass;

void poll_input() {
  const INPUT_STATE before = edges_from_drop ? drop_baseline : pass_input;
  edges_from_drop = false;
  input_pass();
  note_edges(before, pass_input);
  act_on_noted_signal();
  look_after_pass();
}

static long long monotonic_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

long long (*read_clock)() = monotonic_ms;

long long clock_ms() { return read_clock(); }
