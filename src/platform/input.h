// The input pass: every loop that waits on the pointer or the keyboard calls it once per
// pass, then reads pass_input.
//
// The library reports every change of the pointer and the keys the moment it sees it, on
// its own thread; the pass shows those changes to the code in order, so that a press
// released before the code looked still reads as held for one pass, where it was made.
// Between changes the pass sleeps until the library reports one, a stop signal comes or a
// pass was asked for.
#pragma once
#include <allegro.h>

#include <bitset>
#include <cstddef>

// The input one pass shows: the pointer, its buttons (bit 0 left, 1 right, 2 middle), and
// the keys held by scancode.
struct INPUT_STATE {
  int x = 0, y = 0;
  int buttons = 0;
  int wheel = 0;  // notches, as mouse_z counts them
  std::bitset<KEY_MAX> keys;
};

// The mouse buttons as INPUT_STATE::buttons holds them.
enum MOUSE_BUTTON { LEFT = 1, RIGHT = 2, MIDDLE = 4 };

// What changed in the last pass: the buttons and keys that went down and came up, and how
// far the pointer moved since the pass before.
struct INPUT_EDGES {
  int pressed_buttons = 0, released_buttons = 0;
  std::bitset<KEY_MAX> pressed_keys, released_keys;
  int moved_x = 0, moved_y = 0;
};

// What the last input pass showed. The code reads this, never the library's mouse_x,
// mouse_y, mouse_b and key[]: the library's thread writes those the moment it sees a
// change, so code reading them twice in one pass could meet two different states (a button
// held, then the pointer where it went after its release). Scripted passes write it.
extern INPUT_STATE pass_input;

// The edges of the last pass.
extern INPUT_EDGES pass_edges;

// Either Shift key, or either Ctrl key, held in what the last pass showed.
bool shift_held();
bool ctrl_held();
bool button_held(MOUSE_BUTTON button);

// A press stays pending from the pass that showed it until a loop that answers that button
// or key takes it, however long ago it was let go: a wait for a release or a tracked press
// takes none, so a key tapped meanwhile acts once, after the wait, in the loop that waited.
// Opening a panel, an alert or the file selector drops what was not taken
// (drop_queued_input). True when a press was pending; it is taken.
bool take_button_press(MOUSE_BUTTON button);
bool take_key_press(int scancode);
// The same, leaving the press pending.
bool button_press_pending(MOUSE_BUTTON button);
// Forgets every press not taken: a loop's own, as it ends.
void drop_untaken_presses();

// When the key or button now held went down, on clock_ms; only meaningful while it is held.
long long key_down_since_ms(int scancode);
long long button_down_since_ms(MOUSE_BUTTON button);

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
// acts on it (a pass asleep wakes for it), and so does the library's dialog loop while an
// alert or the file selector is open: `last_words` runs, then the process ends with 128 +
// the signal through the normal exit path (the library closes its window and gives a
// full-screen mode back), or at once if that takes longer than a second. No signal is
// noted before the call: noting starts here.
void catch_stop_signals(void (*last_words)());

// Calls `look` at every input pass, once the pass has shown the input, and at every update
// of the library's alert and file selector, through the button hook they read: work done on
// a clock goes on in every loop and every dialog (their hook is set here too). nullptr, and
// reset_input, call nothing.
void look_at_every_pass(void (*look)());

// After the library's mouse and keyboard are installed: from now on the program's pass
// shows what the library reports, change by change, and the library's dialogs drop what
// was reported before and while they are open.
void start_input_capture();

// The next input pass returns by `due_ms` on clock_ms at the latest, even with no input;
// asked again for each pass.
void want_pass_by(long long due_ms);

// Wakes an input pass asleep waiting for input, from any thread or a signal handler.
void wake_input_pass();

// Drops every press and release reported but not yet shown, and every press shown but not
// yet taken, so that nothing meant for what was on the screen before is played onto what
// opens now: a panel or a sheet calls it as it opens, and the library's alert and file
// selector drop through the button hook they read from their start to their end (the
// keys typed before, they clear themselves). The next pass shows the input as it is now,
// with no edge for what was already held.
void drop_queued_input();

// The input state as the program starts: nothing reported, nothing shown or pending, no
// pass asked for, nothing looked at every pass, no capture started.
void reset_input();

// The program's pass without its sleep: moves pass_input on by the reported changes one pass
// may show. The busy benchmark's pass is this alone.
void take_reported_input();

// What the library's callbacks report, there for tests to report through too: the
// pointer's whole state after it moved or a button changed (bit 0 left, 1 right, 2
// middle), and one key going down or up. A key reported down while it is down (the X
// server's autorepeat) is no change.
void report_pointer(int x, int y, int buttons);
void report_key(int scancode, bool down);
// The wheel at `wheel` notches, counted as the library counts mouse_z (a notch up adds
// one), the pointer as last reported.
void report_wheel(int wheel);

// Notches the wheel turned in what the last input pass showed, up positive: a turn shows
// as a press does, where and with the keys it was made. The library gives the wheel as
// mouse_z, which it moves on by itself between passes; read the wheel here instead.
// Scripted passes write it too.
extern int wheel_notches;

// wheel_notches, then 0 until the next pass: the one loop reading the wheel in a pass
// takes its notches, and a second look in that pass finds none.
int take_wheel_notches();

// One reported change: the pointer's state after it, or a key going down or up.
struct INPUT_EVENT {
  bool is_key = false;
  int x = 0, y = 0, buttons = 0, wheel = 0;  // the pointer
  int scancode = 0;                          // the key
  bool down = false;
};

// Moves `shown` (what the last pass showed) on by the events at the front of `events`, as
// far as one pass may show them, so that code that sees only each pass's state misses no
// press. Returns how many were used; the rest wait for the next pass.
// - Each button and key changes at most once a pass: a press and its release between two
//   passes read as one pass held, then one pass released.
// - A press (of a button, or of a key other than the modifiers from KEY_MODIFIERS on) or a
//   turn of the wheel shows with the pointer where it was made and the modifiers as they
//   were then: a later move or modifier change waits for the next pass. Turns add up.
// - A release waits for a pass after the pointer's last move: a drag shows where it was let
//   go with the button still held. An event that moves and releases at once moves first.
// - A key reported down while shown down changes nothing.
size_t take_pass_events(INPUT_STATE &shown, const INPUT_EVENT *events, size_t count);

// No pass asked for.
constexpr long long NO_PASS_DUE = 0x7fffffffffffffffLL;

enum { HELD_INPUT_WAIT_MS = 1, LONGEST_INPUT_WAIT_MS = 1000 };

// How long a pass may sleep before it shows the input: not at all while reported changes
// wait or a pass is due, HELD_INPUT_WAIT_MS while the input last shown holds a button or a
// key or rests the pointer on an edge of the w x h screen (what the code does then goes on
// without new input, as the pace of scrolling), else until the pass asked for at `due_ms`,
// at most LONGEST_INPUT_WAIT_MS.
int input_wait_ms(bool changes_waiting, const INPUT_STATE &shown, int screen_w, int screen_h, long long now_ms,
                  long long due_ms);
