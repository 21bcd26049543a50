#include "options/options_screen.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "art/artwork.h"
#include "platform/dialogs.h"
#include "platform/input.h"
#include "screen/hit_tests.h"
#include "screen/loop_runner.h"
#include "screen/pointer_hidden.h"
#include "screen/press.h"
#include "screen/video_mode.h"
#include "screen/view.h"
#include "settings/settings.h"

namespace {

enum { DESIGN_W = 320, DESIGN_H = 200, MARK_SIZE = 8 };

// Every rectangle is in design coordinates and includes both corners.
struct DESIGN_RECT {
  int x1, y1, x2, y2;
};

// State of one visit to the screen.
struct OPTIONS_VISIT {
  BITMAP *options_buffer;
  int chosen_width, chosen_height;
  bool needs_redraw;
  bool mode_changed;
  bool done;
};

// One entry of a drop-down list: its value (for resolutions the height, with the width
// beside it), where it is clicked in the open list, and where its label lies in the list
// image and goes on the form.
struct LIST_ENTRY {
  int value;
  int mode_width;
  DESIGN_RECT hit;
  int label_x, label_y, label_w, label_h;
  int shown_x, shown_y;
};

struct DROP_DOWN {
  DESIGN_RECT button;
  int image;
  DESIGN_RECT list;  // the image is shown over exactly this rectangle
  const LIST_ENTRY *entries;
  int entry_count;
  int (*shown_value)(const OPTIONS_VISIT &visit);
  void (*pick)(OPTIONS_VISIT &visit, const LIST_ENTRY &entry);
};

const LIST_ENTRY resolution_entries[] = {
    {200, 320, {111, 47, 179, 53}, 12, 3, 69, 7, 106, 38},
    {240, 320, {111, 56, 179, 62}, 12, 12, 69, 7, 106, 38},
    {300, 400, {111, 65, 179, 71}, 12, 21, 69, 7, 106, 38},
    {384, 512, {111, 74, 179, 80}, 12, 30, 69, 7, 106, 38},
    {480, 640, {111, 83, 179, 89}, 12, 39, 69, 7, 106, 38},
    {600, 800, {111, 92, 179, 98}, 12, 48, 69, 7, 106, 38},
    {768, 1024, {108, 101, 181, 107}, 9, 57, 74, 7, 103, 38},
    {864, 1152, {108, 110, 181, 116}, 9, 66, 74, 7, 103, 38},
    {960, 1280, {108, 119, 181, 125}, 9, 75, 74, 7, 103, 38},
    {1024, 1280, {108, 128, 181, 134}, 9, 84, 74, 7, 103, 38},
    {1200, 1600, {108, 137, 181, 143}, 9, 93, 74, 7, 103, 38},
};

const LIST_ENTRY timer_rate_entries[] = {
    {96, 0, {126, 63, 167, 71}, 27, 3, 42, 9, 119, 52},
    {128, 0, {139, 74, 155, 80}, 40, 14, 17, 7, 132, 53},
    {160, 0, {133, 84, 161, 90}, 34, 24, 29, 7, 126, 53},
    {212, 0, {139, 94, 156, 100}, 40, 34, 18, 7, 132, 53},
    {256, 0, {127, 104, 169, 112}, 28, 44, 43, 9, 119, 52},
};

const LIST_ENTRY list_3_entries[] = {
    {0, 0, {134, 78, 157, 86}, 35, 2, 24, 9, 128, 68},
    {1, 0, {136, 88, 156, 96}, 37, 12, 21, 9, 130, 68},
    {2, 0, {131, 100, 159, 106}, 32, 24, 29, 7, 126, 69},
    {3, 0, {136, 111, 154, 117}, 37, 35, 19, 7, 131, 69},
    {4, 0, {125, 121, 165, 129}, 26, 45, 41, 9, 120, 68},
};

template <int N>
constexpr int count_of(const LIST_ENTRY (&)[N]) {
  return N;
}

// The resolution label follows the height alone.
int shown_resolution(const OPTIONS_VISIT &visit) { return visit.chosen_height; }
int shown_timer_rate(const OPTIONS_VISIT &) { return settings.timer_rate; }
int shown_list_3(const OPTIONS_VISIT &) { return settings.option_list_3; }

void pick_resolution(OPTIONS_VISIT &visit, const LIST_ENTRY &entry) {
  visit.chosen_width = entry.mode_width;
  visit.chosen_height = entry.value;
  visit.mode_changed = true;
}
void pick_timer_rate(OPTIONS_VISIT &, const LIST_ENTRY &entry) { settings.timer_rate = entry.value; }
void pick_list_3(OPTIONS_VISIT &, const LIST_ENTRY &entry) {
  settings.option_list_3 = static_cast<uint8_t>(entry.value);
}

const DROP_DOWN drop_downs[] = {
    {{183, 37, 189, 43}, ART_OPTIONS_RESOLUTION_LIST, {99, 44, 190, 146}, resolution_entries,
     count_of(resolution_entries), shown_resolution, pick_resolution},
    {{183, 53, 189, 59}, ART_OPTIONS_TIMER_LIST, {99, 60, 190, 115}, timer_rate_entries,
     count_of(timer_rate_entries), shown_timer_rate, pick_timer_rate},
    {{183, 69, 189, 75}, ART_OPTIONS_LIST_3, {99, 76, 190, 131}, list_3_entries, count_of(list_3_entries),
     shown_list_3, pick_list_3},
};

struct RADIO_ROW {
  uint8_t SETTINGS::*field;
  DESIGN_RECT buttons[2];  // the buttons for 0 and for 1
  bool sets_mode;
};

const RADIO_ROW radio_rows[] = {
    {&SETTINGS::option_radio_1, {{162, 89, 169, 96}, {180, 89, 187, 96}}, false},
    {&SETTINGS::video_driver, {{162, 105, 169, 112}, {180, 105, 187, 112}}, true},
    {&SETTINGS::option_radio_3, {{162, 120, 169, 127}, {180, 120, 187, 127}}, false},
};

struct CHECK_BOX {
  uint8_t SETTINGS::*field;
  DESIGN_RECT box;
  bool sets_mode;
};

// The four left boxes are tested before the step buttons, the seven right ones after.
enum { LEFT_CHECK_BOXES = 4 };
const CHECK_BOX check_boxes[] = {
    {&SETTINGS::option_check_left_1, {144, 141, 151, 148}, false},
    {&SETTINGS::option_check_left_2, {144, 155, 151, 162}, false},
    {&SETTINGS::option_check_left_3, {144, 169, 151, 176}, false},
    {&SETTINGS::option_check_left_4, {144, 183, 151, 190}, false},
    {&SETTINGS::option_check_right_1, {299, 67, 306, 75}, false},
    {&SETTINGS::option_check_right_2, {299, 81, 306, 88}, false},
    {&SETTINGS::option_check_right_3, {299, 104, 306, 111}, false},
    {&SETTINGS::option_check_right_4, {299, 117, 306, 124}, false},
    {&SETTINGS::option_check_right_5, {299, 131, 306, 138}, false},
    {&SETTINGS::windowed, {299, 145, 306, 152}, true},
    {&SETTINGS::option_check_right_7, {299, 159, 306, 166}, false},
};
constexpr int check_box_count = sizeof check_boxes / sizeof check_boxes[0];

struct READOUT {
  uint8_t SETTINGS::*field;
  int text_x, text_y;
};

// Upper first: the upper number is drawn first.
const READOUT readouts[] = {
    {&SETTINGS::option_number_upper, 280, 30},
    {&SETTINGS::option_number_lower, 280, 46},
};

struct STEP_BUTTON {
  uint8_t SETTINGS::*field;
  DESIGN_RECT button;
  int step;
};

const STEP_BUTTON step_buttons[] = {
    {&SETTINGS::option_number_upper, {305, 27, 311, 33}, 5},
    {&SETTINGS::option_number_upper, {305, 35, 311, 41}, -5},
    {&SETTINGS::option_number_lower, {305, 43, 311, 49}, 5},
    {&SETTINGS::option_number_lower, {305, 51, 311, 57}, -5},
};

const DESIGN_RECT exit_button = {271, 174, 304, 190};

// Anything but CHECKED read from the file counts as unticked.
uint8_t toggled(uint8_t check) { return check == CHECKED ? UNCHECKED : CHECKED; }

uint8_t stepped(uint8_t number, int step) {
  int next = number + step;
  return static_cast<uint8_t>(next < 0 ? 0 : next > 255 ? 255 : next);
}

bool clicked(const DESIGN_RECT &r) { return clicked_in_design(r.x1, r.y1, r.x2, r.y2); }
bool pointer_over(const DESIGN_RECT &r) { return pointer_in_design(r.x1, r.y1, r.x2, r.y2); }

const LIST_ENTRY *entry_for_value(const DROP_DOWN &list, int value) {
  for (int i = 0; i < list.entry_count; i++)
    if (list.entries[i].value == value) return &list.entries[i];
  return nullptr;
}

void present(BITMAP *options_buffer) {
  POINTER_HIDDEN hidden;
  stretch_blit(options_buffer, screen, 0, 0, DESIGN_W, DESIGN_H, 0, 0, screen_w, screen_h);
}

void draw_form(const OPTIONS_VISIT &visit) {
  BITMAP *buffer = visit.options_buffer;
  BITMAP *marks = art_bitmap(ART_OPTIONS_MARKS);
  blit(art_bitmap(ART_OPTIONS_BACKGROUND), buffer, 0, 0, 0, 0, DESIGN_W, DESIGN_H);
  for (const DROP_DOWN &list : drop_downs) {
    const LIST_ENTRY *shown = entry_for_value(list, list.shown_value(visit));
    if (shown)
      blit(art_bitmap(list.image), buffer, shown->label_x, shown->label_y, shown->shown_x, shown->shown_y,
           shown->label_w, shown->label_h);
  }
  for (const RADIO_ROW &row : radio_rows) {
    uint8_t value = settings.*row.field;
    if (value <= 1)
      blit(marks, buffer, 0, 0, row.buttons[value].x1, row.buttons[value].y1, MARK_SIZE, MARK_SIZE);
  }
  for (const CHECK_BOX &check : check_boxes)
    if (settings.*check.field == CHECKED) blit(marks, buffer, MARK_SIZE, 0, check.box.x1, check.box.y1, MARK_SIZE, MARK_SIZE);
  for (const READOUT &readout : readouts) {
    char text[8];
    snprintf(text, sizeof text, "%-3d", settings.*readout.field);
    textout_ex(buffer, art_font(ART_OPTIONS_FONT), text, readout.text_x, readout.text_y, -1, -1);
  }
  present(buffer);
}

// The open list takes the pointer until an entry is picked or a press lands outside it.
void run_drop_down(const DROP_DOWN &list, OPTIONS_VISIT &visit) {
  const DESIGN_RECT &area = list.list;
  blit(art_bitmap(list.image), visit.options_buffer, 0, 0, area.x1, area.y1, area.x2 - area.x1 + 1,
       area.y2 - area.y1 + 1);
  present(visit.options_buffer);
  run_loop_parts({}, [&] {
    for (int i = 0; i < list.entry_count; i++)
      if (clicked(list.entries[i].hit)) {
        list.pick(visit, list.entries[i]);
        return LOOP_STEP{.ends = true};
      }
    if (!button_held(LEFT) || pointer_over(area)) return LOOP_STEP{};
    take_button_press(LEFT);
    wait_for_left_release();
    return LOOP_STEP{.ends = true};
  });
  visit.needs_redraw = true;
}

void handle_check_boxes(OPTIONS_VISIT &visit, int first, int last) {
  for (int i = first; i < last; i++)
    if (clicked(check_boxes[i].box)) {
      uint8_t &field = settings.*check_boxes[i].field;
      field = toggled(field);
      if (check_boxes[i].sets_mode) visit.mode_changed = true;
      visit.needs_redraw = true;
    }
}

void handle_form(OPTIONS_VISIT &visit) {
  for (const DROP_DOWN &list : drop_downs)
    if (clicked(list.button)) run_drop_down(list, visit);
  for (const RADIO_ROW &row : radio_rows)
    for (int value = 0; value <= 1; value++)
      if (clicked(row.buttons[value])) {
        settings.*row.field = static_cast<uint8_t>(value);
        if (row.sets_mode) visit.mode_changed = true;
        visit.needs_redraw = true;
        break;
      }
  handle_check_boxes(visit, 0, LEFT_CHECK_BOXES);
  for (const STEP_BUTTON &step : step_buttons)
    if (clicked(step.button)) {
      uint8_t &field = settings.*step.field;
      field = stepped(field, step.step);
      visit.needs_redraw = true;
    }
  handle_check_boxes(visit, LEFT_CHECK_BOXES, check_box_count);
  if (clicked(exit_button)) visit.done = true;
}

// A mode the display refuses must not leave the editor without a screen: the mode it had
// comes back, with the driver bytes it was opened with, while the settings keep the
// user's choice for the next start.
void restore_mode(const std::string &reason, int width, int height, uint8_t video_driver, uint8_t windowed) {
  uint8_t chosen_driver = settings.video_driver, chosen_windowed = settings.windowed;
  settings.video_driver = video_driver;
  settings.windowed = windowed;
  // The mode the editor just ran in; refused now, the fallback window stands in, as at start.
  (void)set_video_mode(width, height);
  settings.video_driver = chosen_driver;
  settings.windowed = chosen_windowed;
  show_refusal("Video Mode . . .", reason.c_str(), "The previous mode is back in use.", ENTER_KEY);
}

// What was set is kept on the disk at once, not only when the editor ends: a killed editor
// keeps it too.
void keep_changed_settings(const SETTINGS &on_entry) {
  if (memcmp(&settings, &on_entry, sizeof settings) == 0) return;
  std::string reason = save_settings();
  if (!reason.empty())
    show_refusal("The settings were not saved.", (std::string(SETTINGS_FILE) + ": " + reason).c_str(),
                 "They are in force until the editor ends.", ENTER_KEY);
}

}  // namespace

void options_screen() {
  const SETTINGS on_entry = settings;
  OPTIONS_VISIT visit = {create_bitmap(DESIGN_W, DESIGN_H), screen_w, screen_h, true, false, false};
  const int previous_w = screen_w, previous_h = screen_h;
  const uint8_t previous_driver = settings.video_driver, previous_windowed = settings.windowed;
  draw_form(visit);
  run_loop_parts({.opens_screen = true}, [&] {
    visit.needs_redraw = false;
    handle_form(visit);
    if (pass_input.keys[KEY_ENTER]) {
      take_key_press(KEY_ENTER);
      wait_until([] { return !pass_input.keys[KEY_ENTER]; });
      visit.done = true;
    }
    return LOOP_STEP{.changed = visit.needs_redraw && !visit.done, .ends = visit.done};
  }, [&] { draw_form(visit); });
  show_mouse(nullptr);
  screen_w = visit.chosen_width;
  screen_h = visit.chosen_height;
  if (visit.mode_changed) {
    std::string reason = set_video_mode(visit.chosen_width, visit.chosen_height);
    if (!reason.empty()) restore_mode(reason, previous_w, previous_h, previous_driver, previous_windowed);
  }
  destroy_bitmap(visit.options_buffer);
  keep_changed_settings(on_entry);
}
