// Scripted input, answered dialogs and a memory screen, so the editor's real loops run
// headless in tests.
//
// A script is a queue of input states; every input pass applies the next one (a state may
// last several passes) and moves the scripted clock on by that state's milliseconds per
// pass. When a loop asks for a pass after the script has run out, the pass throws
// SCRIPT_EXHAUSTED, so a loop that waits for ever fails the test at once.
#pragma once
#include <allegro.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input.h"

// LEFT, RIGHT and MIDDLE are the input pass's own names.
enum { BOTH = LEFT | RIGHT };

// A little over a 60th of a second: every pass of a script that gives no time of its own
// is one scroll step, as every pass was before scrolling was paced.
enum { PASS_MS = 17 };

struct SCRIPT_EXHAUSTED : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Appends an input state: pointer at (x, y), `buttons` held (bit 0 left, 1 right, 2 middle),
// exactly the listed keys held, for `passes` input passes of `ms_per_pass` each.
void script(int x, int y, int buttons = 0, std::initializer_list<int> keys = {}, int passes = 1,
            int ms_per_pass = PASS_MS);

// Appends one input pass at (x, y) in which the wheel turns `notches` (up positive, as the
// library counts mouse_z), with `buttons` and exactly the listed keys held.
void script_wheel(int x, int y, int notches, std::initializer_list<int> keys = {}, int buttons = 0);

// Sets the input state now, without using a pass (the state a tool finds on entry).
void set_input(int x, int y, int buttons = 0, std::initializer_list<int> keys = {});

// Forget the scripted input states, or the dialog answers, not used yet.
void drop_unused_script();
void drop_unused_answers();

// Input passes taken since the last reset, and passes still scripted.
int passes_taken();
int passes_left();

// The scripted clock (what clock_ms reads in tests), moved on by every input pass.
long long scripted_clock_ms();

// Dialog answers, taken in order: alerts answer 1 (first button), 2 or 3; the file selector
// answers a path, or nullptr for Cancel.
void answer_alert(int button);
void answer_file(const char *path);

// Every dialog from now on stays open `ms` on the scripted clock before it is answered, its
// loop reading the buttons through gui_mouse_b every DIALOG_UPDATE_MS, as the library's
// alert and file selector do (0 after reset_editor: answered at once).
enum { DIALOG_UPDATE_MS = 10 };
void keep_dialogs_open(int ms);

struct ASKED_DIALOG {
  std::string kind;                       // "alert" or "file"
  std::string line1, line2, line3;        // for a file dialog: title, starting path, extension
  std::string button1, button2, button3;  // button3: "" but in a three-button alert
  int key1 = 0, key2 = 0, key3 = 0;
  int size = 0;  // file dialog: buffer size
};
extern std::vector<ASKED_DIALOG> dialogs_asked;
extern std::vector<std::string> messages_shown;
// Every title the window was given, in order.
extern std::vector<std::string> titles_shown;

// Screen modes the code set, in order (width, height, driver).
struct MODE_SET {
  int width, height, driver;
};
extern std::vector<MODE_SET> modes_set;
// Sizes the fake display refuses (cleared by reset_editor).
extern std::vector<std::pair<int, int>> refused_modes;

// Fresh start state for a test: the artwork loaded, default settings, a w x h memory
// screen, the editor's state reset as start-up resets it, an empty script and no dialog
// answers.
void reset_editor(int width = 640, int height = 480);

// Absolute path of the artwork file built by the project.
const char *artwork_path();
