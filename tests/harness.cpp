#include "harness.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <deque>

#include "art/artwork.h"
#include "art/strips.h"
#include "build_settings.h"
#include "editor/startup.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/input.h"
#include "screen/video_mode.h"
#include "settings/settings.h"

std::vector<ASKED_DIALOG> dialogs_asked;
std::vector<std::string> messages_shown;
std::vector<std::string> titles_shown;
std::vector<MODE_SET> modes_set;
std::vector<std::pair<int, int>> refused_modes;

namespace {

// The front state of the queue is changed in place as it is used, so `passes` holds what is still
// to come.
struct SCRIPTED_STATE {
  int x, y, buttons;
  std::vector<int> keys;
  int passes;
  int ms_per_pass;
  int wheel_notches = 0;  // in the state's first pass
};

std::deque<SCRIPTED_STATE> input_script;
std::deque<int> alert_answers;
std::deque<std::string> file_answers;  // "\x01" stands for Cancel
int pass_count;
// Far from 0, so no code can mistake a start time for "never". Like the real clock it never
// goes back, not even from one fresh start to the next.
long long clock_now_ms = 1000000;
int dialog_open_ms;

void apply(const SCRIPTED_STATE &state) {
  pass_input.x = state.x;
  pass_input.y = state.y;
  pass_input.buttons = state.buttons;
  // Cleared first, so keys of the previous state do not stay held.
  pass_input.keys.reset();
  for (int k : state.keys) pass_input.keys.set(k);
  wheel_notches = state.wheel_notches;
}

void scripted_pass() {
  // Checked before anything changes, so the pass count in the message covers completed passes
  // only.
  if (input_script.empty())
    throw SCRIPT_EXHAUSTED("the input script ran out after " + std::to_string(pass_count) +
                           " passes while the code was still waiting for input");
  // A reference, so the changes below reach the queued state. A state with 3 passes counts 2, 1, 0
  // and leaves the queue on its third use; one given 0 passes is still applied once.
  SCRIPTED_STATE &next = input_script.front();
  apply(next);
  clock_now_ms += next.ms_per_pass;
  pass_count++;
  // Cleared after the state was applied, so a state lasting several passes turns the wheel only in
  // its first.
  next.wheel_notches = 0;
  if (--next.passes <= 0) input_script.pop_front();
}

// The updates of a dialog's loop while it stays open.
void dialog_loop() {
  // The open time is rounded up to whole updates: 25 ms runs at 0, 10 and 20 and moves the clock
  // on by 30.
  for (int open = 0; open < dialog_open_ms; open += DIALOG_UPDATE_MS) {
    clock_now_ms += DIALOG_UPDATE_MS;
    // The result is dropped; the call is made so that whatever is hooked in there sees the buttons
    // while the dialog is open.
    gui_mouse_b();
  }
}

// The question is recorded before the wait and before a missing answer throws, so a test can still
// see which dialog came up. Null texts become empty strings, as std::string cannot be built from
// null.
int scripted_alert3(const char *l1, const char *l2, const char *l3, const char *b1, const char *b2, const char *b3,
                    int c1, int c2, int c3) {
  ASKED_DIALOG asked;
  asked.kind = "alert";
  asked.line1 = l1 ? l1 : "";
  asked.line2 = l2 ? l2 : "";
  asked.line3 = l3 ? l3 : "";
  asked.button1 = b1 ? b1 : "";
  asked.button2 = b2 ? b2 : "";
  asked.button3 = b3 ? b3 : "";
  asked.key1 = c1;
  asked.key2 = c2;
  asked.key3 = c3;
  dialogs_asked.push_back(asked);
  dialog_loop();
  if (alert_answers.empty())
    throw SCRIPT_EXHAUSTED("an alert was shown with no answer scripted: \"" + asked.line1 + "\"");
  int answer = alert_answers.front();
  alert_answers.pop_front();
  return answer;
}

// Two-button alerts take their answers from the same queue as three-button ones, so the order of
// answer_alert calls must follow the order of both kinds together.
int scripted_alert(const char *l1, const char *l2, const char *l3, const char *b1, const char *b2, int c1, int c2) {
  return scripted_alert3(l1, l2, l3, b1, b2, nullptr, c1, c2, 0);
}

// `path` is read as the starting path before the answer replaces it. Cancel returns 0 and leaves
// it unchanged; an answer of `size` characters or more is cut to size - 1.
int scripted_file_select(const char *title, char *path, const char *ext, int size) {
  ASKED_DIALOG asked;
  asked.kind = "file";
  asked.line1 = title ? title : "";
  asked.line2 = path;
  asked.line3 = ext ? ext : "";
  asked.size = size;
  dialogs_asked.push_back(asked);
  dialog_loop();
  if (file_answers.empty()) throw SCRIPT_EXHAUSTED("a file selector was shown with no answer scripted");
  std::string answer = file_answers.front();
  file_answers.pop_front();
  if (answer == "\x01") return 0;
  // The library never writes past the buffer; neither does the stand-in.
  snprintf(path, static_cast<size_t>(size), "%s", answer.c_str());
  return 1;
}

void recorded_message(const char *text) { messages_shown.push_back(text); }

void recorded_title(const char *title) { titles_shown.push_back(title); }

int memory_graphics_mode(int driver, int width, int height) {
  if (screen) destroy_bitmap(screen);
  // Set to null at once, because a refused size returns without a new screen and the next call
  // would otherwise destroy the old one twice.
  screen = nullptr;
  for (auto &refused : refused_modes)
    if (refused.first == width && refused.second == height) return -1;
  screen = create_bitmap(width, height);
  clear_bitmap(screen);
  // Only modes that succeeded are listed; a refused one leaves no entry.
  modes_set.push_back({width, height, driver});
  return 0;
}

class HeadlessLibrary : public ::testing::Environment {
 public:
  // Runs once for the whole test program, as the environment is registered during static
  // initialisation, before main starts.
  void SetUp() override {
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(8);
    input_pass = scripted_pass;
    read_clock = scripted_clock_ms;
    alert_dialog = scripted_alert;
    alert3_dialog = scripted_alert3;
    file_dialog = scripted_file_select;
    message_dialog = recorded_message;
    title_window = recorded_title;
    open_graphics_mode = memory_graphics_mode;
    packfile_password(DATAFILE_PASSWORD);
    artwork = load_datafile(artwork_path());
    packfile_password(nullptr);
    // A failed load is not reported here; reset_editor does that, naming the file.
    if (artwork) prepare_artwork_derivatives();
  }
};

::testing::Environment *const headless_library = ::testing::AddGlobalTestEnvironment(new HeadlessLibrary);

}  // namespace

const char *artwork_path() { return TUNDDATA_PATH; }

void script(int x, int y, int buttons, std::initializer_list<int> keys, int passes, int ms_per_pass) {
  input_script.push_back({x, y, buttons, keys, passes, ms_per_pass});
}

void script_wheel(int x, int y, int notches, std::initializer_list<int> keys, int buttons) {
  input_script.push_back({x, y, buttons, keys, 1, PASS_MS, notches});
}

// The pass count of 1 and the time of 0 only fill the struct, since apply reads neither. The clock
// and the pass counter stay where they are.
void set_input(int x, int y, int buttons, std::initializer_list<int> keys) { apply({x, y, buttons, keys, 1, 0}); }

int passes_taken() { return pass_count; }

long long scripted_clock_ms() { return clock_now_ms; }

// A state in use counts with its remainder: after 2 of 5 passes it adds 3.
int passes_left() {
  int left = 0;
  for (auto &state : input_script) left += state.passes;
  return left;
}

void drop_unused_script() { input_script.clear(); }

void drop_unused_answers() {
  alert_answers.clear();
  file_answers.clear();
}

void keep_dialogs_open(int ms) { dialog_open_ms = ms; }

void answer_alert(int button) { alert_answers.push_back(button); }
void answer_file(const char *path) { file_answers.push_back(path ? path : "\x01"); }

void reset_editor(int width, int height) {
  // A failed assertion returns from this function only, so the rest of the reset is skipped.
  ASSERT_NE(artwork, nullptr) << "the artwork file " << artwork_path() << " did not load";
  input_script.clear();
  alert_answers.clear();
  file_answers.clear();
  dialogs_asked.clear();
  messages_shown.clear();
  titles_shown.clear();
  // Emptied before the mode is set below, or a size refused in an earlier test could be refused
  // here.
  refused_modes.clear();
  pass_count = 0;
  dialog_open_ms = 0;
  apply({0, 0, 0, {}, 1, 0});

  // Tests read no config.cfg: the defaults stand in for it.
  reset_settings();
  set_default_settings(settings);
  // The weather preview scattered as in a fresh process, whatever ran before.
  srand(1);
  ASSERT_EQ(set_video_mode(width, height), "");
  // Cleared after the mode was set, so a test sees only the modes its own actions cause.
  modes_set.clear();
  reset_editor_state();
}
