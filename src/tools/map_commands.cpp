#include "tools/map_commands.h"

#include <cstring>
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

// The record holds another document now, the map of `file`: one step, the view inside it.
static void show_new_document(const std::string &file) {
  end_step_with_new_document();
  set_document_file(file);
  scroll_view();
  build_strips();
  redraw_view();
}

// load_map, a refusal saying "NAME was not loaded.", why, and then `refused_line`.
[[nodiscard]] static std::string load_map_or_say(const char *path, const char *refused_line) {
  std::string reason = load_map_quietly(path);
  if (!reason.empty()) {
    const std::string line1 = name_for_alert(path) + " was not loaded.";
    show_refusal(line1.c_str(), reason.c_str(), refused_line, ENTER_KEY);
    return reason;
  }
  show_new_document(path);
  return "";
}

std::string load_map(const char *path) { return load_map_or_say(path, "The open map is unchanged."); }

std::string load_map_at_start(const char *path) {
  return load_map_or_say(path, "The editor starts with an empty map.");
}

void open_unsaved_copy(const MAP_DATA &copy, const std::string &file) {
  memcpy(&map_data, &copy, sizeof map_data);
  current_background = background_of_map(map_data, current_background);
  show_new_document(file);
  mark_map_unsaved();
}

std::string save_map(const char *path) {
  // The saved point is exact: a stroke still going is a step up to here.
  end_map_step();
  std::string reason = write_map_file(path, map_data);
  redraw_view();
  if (!reason.empty()) {
    const std::string kept = "Nothing was written to " + name_for_alert(path) + ".";
    show_refusal("The map was not saved.", reason.c_str(), kept.c_str(), ENTER_KEY);
    return reason;
  }
  mark_map_saved();
  set_document_file(path);
  remove_recovery_after_save(document_number());
  return "";
}

// The file selector, starting empty every time: the path confirmed, or "" when cancelled.
static std::string chosen_file() {
  char path[MAP_PATH_SIZE] = {};
  return select_file("Select a map data file (.map files)", path, "map", sizeof path) ? path : "";
}

static bool replace_chosen(const std::string &path) {
  const std::string name = name_for_alert(path);
  return show_alert(name.c_str(), "already exists.", "Do you want to replace it?", "Replace", "Cancel", ENTER_KEY,
                    NO_SHORTCUT) == 1;
}

// Whether the map may go into `path`: yes for a new file and for the map's own file, else
// only when the user chose to replace the file there.
static bool may_write_over(const std::string &path) {
  if (!is_existing_file(path.c_str()) || is_same_file(path.c_str(), document_file().c_str())) return true;
  return replace_chosen(path);
}

// Whether the map may go into its own file `path`: yes, but for a file there that holds no
// map (as the file an earlier run's copy names may be), replaced only when the user chose to.
static bool may_write_own_file(const std::string &path) {
  static MAP_DATA scratch;
  if (!is_existing_file(path.c_str()) || read_map_file(path.c_str(), scratch).empty()) return true;
  return replace_chosen(path);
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

TOOL_RESULT save_tool() {
  if (!press_toolbar_button(SAVE_BUTTON)) return TOOL_RESULT::NOTHING;
  (void)save_through_selector();  // a failed save says why in its alert, and a cancel needs no word
  return TOOL_RESULT::REDRAW;
}

std::string save_document() {
  if (document_file().empty()) return save_through_selector();
  const std::string path = document_file();
  if (!may_write_own_file(path)) return "The file there was kept.";
  return save_map(path.c_str()).empty() ? "" : "The map was not saved.";
}

TOOL_RESULT quick_save() {
  (void)save_document();  // as Save: the alert has said why
  return TOOL_RESULT::REDRAW;
}

enum LEAVING { STAYING, NOTHING_UNSAVED, SAVED, DISCARDED };
enum { ANSWER_SAVE = 1, ANSWER_DISCARD = 2 };  // Cancel, or Escape, is 3

// Before Quit, Load or New leaves the map shown: with unsaved edits (a stroke going counts)
// Save (Enter), Discard or Cancel (Escape), asked with `question` as the third line. Save
// saves as quick_save does; a save that did not happen stays, as Cancel does.
static LEAVING leave_map(const char *question) {
  end_map_step();
  if (!map_has_unsaved_edits()) return NOTHING_UNSAVED;
  const std::string file = document_file().empty() ? "It has no file yet." : name_for_alert(document_file());
  const int answer = show_alert3("The map has unsaved changes.", file.c_str(), question, "Save", "Discard", "Cancel",
                                 ENTER_KEY, NO_SHORTCUT, NO_SHORTCUT);
  if (answer == ANSWER_DISCARD) return DISCARDED;
  if (answer == ANSWER_SAVE && save_document().empty()) return SAVED;
  return STAYING;
}

TOOL_RESULT new_map_tool() {
  if (!press_toolbar_button(NEW_BUTTON)) return TOOL_RESULT::NOTHING;
  const int left = document_number();
  const LEAVING leaving = leave_map("Save them before starting a new map?");
  if (leaving == STAYING) return TOOL_RESULT::NOTHING;
  if (leaving == NOTHING_UNSAVED && !confirmed("Are you sure you", "want to start", "a new map?")) return TOOL_RESULT::NOTHING;
  clear_map(map_data);
  // The new map has no file yet: quick save asks for one.
  end_step_with_new_document();
  if (leaving == DISCARDED) remove_recovery_after_discard(left);
  return TOOL_RESULT::REDRAW;
}

TOOL_RESULT load_tool() {
  if (!press_toolbar_button(LOAD_BUTTON)) return TOOL_RESULT::NOTHING;
  const int left = document_number();
  const LEAVING leaving = leave_map("Save them before loading another map?");
  if (leaving != STAYING) {
    std::string path = chosen_file();
    // The discarded edits' copy goes only once another map has taken their place.
    if (!path.empty() && load_map(path.c_str()).empty() && leaving == DISCARDED) remove_recovery_after_discard(left);
  }
  redraw_view();
  return TOOL_RESULT::REDRAW;
}

TOOL_RESULT ask_to_quit() {
  const int left = document_number();
  const LEAVING leaving = leave_map("Save them before quitting?");
  if (leaving == STAYING) return TOOL_RESULT::NOTHING;
  if (leaving == NOTHING_UNSAVED && !confirmed("Are you sure", "you want to", "quit the editor?")) return TOOL_RESULT::NOTHING;
  if (leaving == DISCARDED) remove_recovery_after_discard(left);
  release_recovery_at_quit();
  return TOOL_RESULT::QUIT;
}

TOOL_RESULT quit_tool() {
  if (!press_toolbar_button(QUIT_BUTTON)) return TOOL_RESULT::NOTHING;
  return ask_to_quit();
}
