/*
 * Shows a fixed-size form, drawn off screen and stretched to the current mode, and edits settings
 * from clicks on it. Tables join a byte of the settings record to its place on the form, so
 * drawing and click handling are loops over rows. Edits reach settings at once, except the
 * resolution, which waits in the visit until the form is left. Then the mode is set if a control
 * that affects it was used, a refused mode is rolled back, and the record is saved if it differs
 * from the copy taken on entry.
 */
#include "options/options_screen.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "art/artwork.h"
#include "art/layout.h"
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

// State of one visit to the screen.
struct OPTIONS_VISIT {
  // Created and destroyed by options_screen; the helpers just draw into it.
  BITMAP *options_buffer;
  int chosen_width, chosen_height;
  bool needs_redraw;
  // Set by a pick or click, not by comparing values: clicking the same box twice still sets the
  // mode anew on leaving.
  bool mode_changed;
  bool done;
};

// A drop-down field, the image of its list, and the setting its entries show and set.
struct DROP_DOWN {
  const OPTIONS_DROP_DOWN &place;
  int image;
  int (*shown_value)(const OPTIONS_VISIT &visit);
  void (*pick)(OPTIONS_VISIT &visit, const OPTIONS_LIST_ENTRY &entry);
};

// The resolution label follows the height alone.
int shown_resolution(const OPTIONS_VISIT &visit) { return visit.chosen_height; }
int shown_timer_rate(const OPTIONS_VISIT &) { return settings.timer_rate; }
int shown_list_3(const OPTIONS_VISIT &) { return settings.option_list_3; }

void pick_resolution(OPTIONS_VISIT &visit, const OPTIONS_LIST_ENTRY &entry) {
  // An entry's value is the height, so its width comes along in a field of its own.
  visit.chosen_width = entry.mode_width;
  visit.chosen_height = entry.value;
  visit.mode_changed = true;
}
void pick_timer_rate(OPTIONS_VISIT &, const OPTIONS_LIST_ENTRY &entry) { settings.timer_rate = entry.value; }
void pick_list_3(OPTIONS_VISIT &, const OPTIONS_LIST_ENTRY &entry) {
  settings.option_list_3 = static_cast<uint8_t>(entry.value);
}

const DROP_DOWN drop_downs[] = {
    {RESOLUTION_FIELD, ART_OPTIONS_RESOLUTION_LIST, shown_resolution, pick_resolution},
    {TIMER_RATE_FIELD, ART_OPTIONS_TIMER_LIST, shown_timer_rate, pick_timer_rate},
    {LIST_3_FIELD, ART_OPTIONS_LIST_3, shown_list_3, pick_list_3},
};

struct RADIO_ROW {
  uint8_t SETTINGS::*field;
  const OPTIONS_RADIO_ROW &place;
  bool sets_mode;
};

const RADIO_ROW radio_rows[] = {
    {&SETTINGS::option_radio_1, RADIO_ROWS[0], false},
    {&SETTINGS::video_driver, RADIO_ROWS[1], true},
    {&SETTINGS::option_radio_3, RADIO_ROWS[2], false},
};

struct CHECK_BOX {
  uint8_t SETTINGS::*field;
  DESIGN_RECT box;
  bool sets_mode;
};

// The four left boxes are tested before the step buttons, the seven right ones after.
constexpr int left_check_box_count = std::size(LEFT_CHECK_BOXES);
const CHECK_BOX check_boxes[] = {
    {&SETTINGS::option_check_left_1, LEFT_CHECK_BOXES[0].box, false},
    {&SETTINGS::option_check_left_2, LEFT_CHECK_BOXES[1].box, false},
    {&SETTINGS::option_check_left_3, LEFT_CHECK_BOXES[2].box, false},
    {&SETTINGS::option_check_left_4, LEFT_CHECK_BOXES[3].box, false},
    {&SETTINGS::option_check_right_1, RIGHT_CHECK_BOXES[0].box, false},
    {&SETTINGS::option_check_right_2, RIGHT_CHECK_BOXES[1].box, false},
    {&SETTINGS::option_check_right_3, RIGHT_CHECK_BOXES[2].box, false},
    {&SETTINGS::option_check_right_4, RIGHT_CHECK_BOXES[3].box, false},
    {&SETTINGS::option_check_right_5, RIGHT_CHECK_BOXES[4].box, false},
    {&SETTINGS::windowed, RIGHT_CHECK_BOXES[5].box, true},
    {&SETTINGS::option_check_right_7, RIGHT_CHECK_BOXES[6].box, false},
};
constexpr int check_box_count = std::size(check_boxes);
// A box added to the layout without a row here stops the build.
static_assert(std::size(check_boxes) == std::size(LEFT_CHECK_BOXES) + std::size(RIGHT_CHECK_BOXES));

struct READOUT {
  uint8_t SETTINGS::*field;
  const OPTIONS_NUMBER &place;
};

// Upper first: the upper number is drawn first.
const READOUT readouts[] = {
    {&SETTINGS::option_number_upper, NUMBERS[0]},
    {&SETTINGS::option_number_lower, NUMBERS[1]},
};

struct STEP_BUTTON {
  uint8_t SETTINGS::*field;
  DESIGN_RECT button;
  int step;
};

const STEP_BUTTON step_buttons[] = {
    {&SETTINGS::option_number_upper, NUMBERS[0].add, 5},
    {&SETTINGS::option_number_upper, NUMBERS[0].subtract, -5},
    {&SETTINGS::option_number_lower, NUMBERS[1].add, 5},
    {&SETTINGS::option_number_lower, NUMBERS[1].subtract, -5},
};

// Anything but CHECKED read from the file counts as unticked.
uint8_t toggled(uint8_t check) { return check == CHECKED ? UNCHECKED : CHECKED; }

uint8_t stepped(uint8_t number, int step) {
  // Added as int, so the ends hold instead of wrapping: 253 + 5 = 258 gives 255, and the next step
  // down gives 250.
  int next = number + step;
  return static_cast<uint8_t>(next < 0 ? 0 : next > 255 ? 255 : next);
}

bool clicked(const DESIGN_RECT &r) { return clicked_in_design(r.x1, r.y1, r.x2, r.y2); }
bool pointer_over(const DESIGN_RECT &r) { return pointer_in_design(r.x1, r.y1, r.x2, r.y2); }

const OPTIONS_LIST_ENTRY *entry_for_value(const OPTIONS_DROP_DOWN &list, int value) {
  // The first match wins; nullptr, for a value no entry has, makes draw_form leave the field
  // without a label.
  for (int i = 0; i < list.entry_count; i++)
    if (list.entries[i].value == value) return &list.entries[i];
  return nullptr;
}

void present(BITMAP *options_buffer) {
  POINTER_HIDDEN hidden;
  stretch_blit(options_buffer, screen, 0, 0, OPTIONS_W, OPTIONS_H, 0, 0, screen_w, screen_h);
}

void draw_form(const OPTIONS_VISIT &visit) {
  BITMAP *buffer = visit.options_buffer;
  BITMAP *marks = art_bitmap(ART_OPTIONS_MARKS);
  // Covers the whole buffer, wiping old marks, numbers and an opened list, so what follows draws
  // just what is set.
  blit(art_bitmap(ART_OPTIONS_BACKGROUND), buffer, 0, 0, 0, 0, OPTIONS_W, OPTIONS_H);
  for (const DROP_DOWN &list : drop_downs) {
    // The label is cut out of the list's own image and placed in the closed field.
    const OPTIONS_LIST_ENTRY *shown = entry_for_value(list.place, list.shown_value(visit));
    if (shown)
      blit(art_bitmap(list.image), buffer, shown->label_x, shown->label_y, shown->shown_x, shown->shown_y,
           shown->label_w, shown->label_h);
  }
  for (const RADIO_ROW &row : radio_rows) {
    uint8_t value = settings.*row.field;
    // Values 0 and 1 stand for the row's two buttons; a larger byte in the record gets no mark and
    // is never used as an index.
    if (value <= 1) {
      const DESIGN_RECT &button = row.place.buttons[value];
      blit(marks, buffer, 0, 0, button.x1, button.y1, OPTIONS_MARK_SIZE, OPTIONS_MARK_SIZE);
    }
  }
  for (const CHECK_BOX &check : check_boxes)
    if (settings.*check.field == CHECKED)
      blit(marks, buffer, OPTIONS_MARK_SIZE, 0, check.box.x1, check.box.y1, OPTIONS_MARK_SIZE, OPTIONS_MARK_SIZE);
  for (const READOUT &readout : readouts) {
    char text[8];
    snprintf(text, sizeof text, "%-3d", settings.*readout.field);
    textout_ex(buffer, art_font(ART_OPTIONS_FONT), text, readout.place.text_x, readout.place.text_y, -1, -1);
  }
  present(buffer);
}

// The open list takes the pointer until an entry is picked or a press lands outside it.
void run_drop_down(const DROP_DOWN &list, OPTIONS_VISIT &visit) {
  const DESIGN_RECT &area = list.place.list;
  blit(art_bitmap(list.image), visit.options_buffer, 0, 0, area.x1, area.y1, rect_w(area), rect_h(area));
  present(visit.options_buffer);
  // A loop within the form's own loop: handle_form waits here, so the form's other controls are
  // not tested while the list is open.
  run_loop_parts({}, [&] {
    for (int i = 0; i < list.place.entry_count; i++)
      if (clicked(list_entry_hit(list.place, list.place.entries[i]))) {
        list.pick(visit, list.place.entries[i]);
        return LOOP_STEP{.ends = true};
      }
    // A press inside the list but on no entry keeps it open.
    if (!button_held(LEFT) || pointer_over(area)) return LOOP_STEP{};
    // Taken and waited out, so that the press that closes the list does not also work the control
    // under it when handle_form goes on.
    take_button_press(LEFT);
    wait_for_left_release();
    return LOOP_STEP{.ends = true};
  });
  // Needed even when nothing was picked, as the list's image is still in the buffer.
  visit.needs_redraw = true;
}

void handle_check_boxes(OPTIONS_VISIT &visit, int first, int last) {
  // `last` is one past the end, so the two calls in handle_form meet without sharing a box.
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
    if (clicked(list.place.button)) run_drop_down(list, visit);
  for (const RADIO_ROW &row : radio_rows)
    for (int value = 0; value <= 1; value++)
      if (clicked(row.place.buttons[value])) {
        settings.*row.field = static_cast<uint8_t>(value);
        if (row.sets_mode) visit.mode_changed = true;
        visit.needs_redraw = true;
        // Ends the search in this row; later rows are still tested.
        break;
      }
  handle_check_boxes(visit, 0, left_check_box_count);
  for (const STEP_BUTTON &step : step_buttons)
    if (clicked(step.button)) {
      uint8_t &field = settings.*step.field;
      field = stepped(field, step.step);
      visit.needs_redraw = true;
    }
  handle_check_boxes(visit, left_check_box_count, check_box_count);
  if (clicked(OPTIONS_DONE)) visit.done = true;
}

// A mode the display refuses must not leave the editor without a screen: the mode it had
// comes back, with the driver bytes it was opened with, while the settings keep the
// user's choice for the next start.
void restore_mode(const std::string &reason, int width, int height, uint8_t video_driver, uint8_t windowed) {
  // set_video_mode is given a size alone, so the earlier driver bytes stand in settings during the
  // call, and the user's are put back before the record is compared and saved.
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
  // Ticking a box and unticking it again leaves equal bytes and writes nothing.
  if (memcmp(&settings, &on_entry, sizeof settings) == 0) return;
  std::string reason = save_settings();
  if (!reason.empty())
    show_refusal("The settings were not saved.", (std::string(SETTINGS_FILE) + ": " + reason).c_str(),
                 "They are in force until the editor ends.", ENTER_KEY);
}

}  // namespace

void options_screen() {
  // Taken before the first edit; on leaving it tells whether there is something to save.
  const SETTINGS on_entry = settings;
  OPTIONS_VISIT visit = {create_bitmap(OPTIONS_W, OPTIONS_H), screen_w, screen_h, true, false, false};
  // What restore_mode goes back to; kept here because the globals are overwritten before the new
  // mode is tried.
  const int previous_w = screen_w, previous_h = screen_h;
  const uint8_t previous_driver = settings.video_driver, previous_windowed = settings.windowed;
  draw_form(visit);
  run_loop_parts(
      {.opens_screen = true},
      [&] {
        // Cleared first, because the handlers below set it.
        visit.needs_redraw = false;
        handle_form(visit);
        if (pass_input.keys[KEY_ENTER]) {
          take_key_press(KEY_ENTER);
          // Waits for the key to come up, so that one long press does not carry on into what
          // follows the form.
          wait_until([] { return !pass_input.keys[KEY_ENTER]; });
          visit.done = true;
        }
        return LOOP_STEP{.changed = visit.needs_redraw && !visit.done, .ends = visit.done};
      },
      [&] { draw_form(visit); });
  // Allegro draws the pointer onto the screen bitmap, so it is taken off before a new mode
  // replaces that bitmap.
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
