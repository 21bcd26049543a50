#include "tools/map_commands.h"

#include <string>

#include "art/strips.h"
#include "map/map_file.h"
#include "map/recovery_file.h"
#include "map/undo_history.h"
#include "platform/dialogs.h"
#include "platform/file_io.h"
#include "screen/editor_undo.h"
#include "screen/renderer.h"
#include "screen/toolbar.h"
#include "screen/view.h"
#include "screen/window_title.h"

// Lines of an alert stay within a 320-pixel screen.
enum { NAME_IN_ALERT_CHARACTERS = 32 };

std::string name_for_alert(const std::string &path) {
  return shortened_in_middle(file_name_of(path), NAME_IN_ALERT_CHARACTERS);
}

static bool confirmed(const char *line1, const char *line2, const char *line3) {
  return show_alert(line1, line2, line3, "OK", "Cancel", ENTER_KEY, 0) == 1;
}

std::string load_map_quietly(const char *path) {
  std::string reason = read_map_file(path, map_data);
  if (reason.empty()) current_background = background_of_map(map_data, current_background);
  return reason;
}

// load_map, a refusal saying "NAME was not loaded.", why, and then `refused_line`.
[[nodiscard]] static std::string load_map_or_say(const char *path, const char *refused_line) {
  std::string reason = load_map_quietly(path);
  if (!reason.empty()) {
    const std::string line1 = name_for_alert(path) + " was not loaded.";
    show_refusal(line1.c_str(), reason.c_str(), refused_line, ENTER_KEY);
    return reason;
  }
  end_step_with_new_document();
  set_document_file(path);
  scroll_view();
  build_strips();
  redraw_view();
  return "";
}

std::string load_map(const char *path) { return load_map_or_say(path, "The open map is unchanged."); }

std::string load_map_at_start(const char *path) {
  return load_map_or_say(path, "The editor starts with an empty map.");
}

std::string open_unsaved_copy(const char *path, const std::string &file) {
  std::string reason = load_map(path);
  if (!reason.empty()) return reason;
  set_document_file(file);
  mark_map_unsaved();
  return "";
}

std::string save_map(const char *path) {
  // The saved point is exact: a stroke still going is a step up to here.
  end_map_step();
  std::string reason = write_map_file(path, map_data);
  redraw_view();
  if (!reason.empty()) {
    show_refusal("The map was not saved.", reason.c_str(), "No file was changed.", ENTER_KEY);
    return reason;
  }
  mark_map_saved();
  set_document_file(path);
  remove_recovery_after_save();
  return "";
}

TOOL_RESULT new_map_tool() {
  if (!press_toolbar_button(NEW_BUTTON)) return TOOL_RESULT::NOTHING;
  if (!confirmed("Are you sure you", "want to start", "a new map?")) return TOOL_RESULT::NOTHING;
  clear_map(map_data);
  // The new map has no file yet: quick save asks for one.
  end_step_with_new_document();
  return TOOL_RESULT::REDRAW;
}

// The file selector, starting empty every time: the path confirmed, or "" when cancelled.
static std::string chosen_file() {
  char path[MAP_PATH_SIZE] = {};
  return select_file("Select a map data file (.map files)", path, "map", sizeof path) ? path : "";
}

// Whether the map may go into `path`: yes for a new file and for the map's own file, else
// only when the user chose to replace the file there.
static bool may_write_over(const std::string &path) {
  if (!is_existing_file(path.c_str()) || is_same_file(path.c_str(), document_file().c_str())) return true;
  const std::string name = name_for_alert(path);
  return show_alert(name.c_str(), "already exists.", "Do you want to replace it?", "Replace", "Cancel", ENTER_KEY,
                    NO_SHORTCUT) == 1;
}

// Save's file selector, then the save. Returns "" when the map was saved, else why not.
[[nodiscard]] static std::string save_through_selector() {
  std::string path = chosen_file(), reason;
  if (path.empty()) {
    reason = "No file was chosen.";
  } else if (!may_write_over(path)) {
    reason = "The file there was kept.";
  } else if (!save_map(path.c_str()).empty()) {
    reason = "The map was not saved.";
  }
  redraw_view();
  return reason;
}

TOOL_RESULT load_tool() {
  if (!press_toolbar_button(LOAD_BUTTON)) return TOOL_RESULT::NOTHING;
  std::string path = chosen_file();
  if (!path.empty()) (void)load_map(path.c_str());  // a refusal says why in its alert
  redraw_view();
  return TOOL_RESULT::REDRAW;
}

TOOL_RESULT save_tool() {
  if (!press_toolbar_button(SAVE_BUTTON)) return TOOL_RESULT::NOTHING;
  (void)save_through_selector();  // a failed save says why in its alert, and a cancel needs no word
  return TOOL_RESULT::REDRAW;
}

std::string save_document() {
  if (document_file().empty()) return save_through_selector();
  return save_map(std::string(document_file()).c_str()).empty() ? "" : "The map was not saved.";
}

TOOL_RESULT quick_save() {
  (void)save_document();  // as Save: the alert has said why
  return TOOL_RESULT::REDRAW;
}

enum { QUIT_SAVE = 1, QUIT_DISCARD = 2, QUIT_CANCEL = 3 };

// Save, Discard or Cancel (Escape), for a map with unsaved edits.
static int unsaved_changes_answer() {
  const std::string file = document_file().empty() ? "It has no file yet." : name_for_alert(document_file());
  return show_alert3("The map has unsaved changes.", file.c_str(), "Save them before quitting?", "Save", "Discard",
                     "Cancel", ENTER_KEY, NO_SHORTCUT, NO_SHORTCUT);
}

TOOL_RESULT ask_to_quit() {
  end_map_step();
  if (!map_has_unsaved_edits()) {
    if (!confirmed("Are you sure", "you want to", "quit the editor?")) return TOOL_RESULT::NOTHING;
  } else {
    const int answer = unsaved_changes_answer();
    if (answer == QUIT_CANCEL || (answer == QUIT_SAVE && !save_document().empty())) return TOOL_RESULT::NOTHING;
  }
  remove_recovery_at_quit();
  return TOOL_RESULT::QUIT;
}

TOOL_RESULT quit_tool() {
  if (!press_toolbar_button(QUIT_BUTTON)) return TOOL_RESULT::NOTHING;
  return ask_to_quit();
}
