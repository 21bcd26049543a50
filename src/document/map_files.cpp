#include "document/map_files.h"

#include <cstring>
#include <string>

#include "art/strips.h"
#include "document/editor_undo.h"
#include "document/window_title.h"
#include "map/map_file.h"
#include "map/undo_history.h"
#include "platform/dialogs.h"
#include "platform/file_io.h"
#include "screen/renderer.h"
#include "screen/view.h"

// Lines of an alert stay within a 320-pixel screen.
enum { NAME_IN_ALERT_CHARACTERS = 32 };

std::string name_for_alert(const std::string &path) {
  return shortened_in_middle(file_name_of(path), NAME_IN_ALERT_CHARACTERS);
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
  if (after_map_saved) after_map_saved(document_number());
  return "";
}

void (*after_map_saved)(int document);

std::string chosen_map_file() {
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

std::string save_through_selector() {
  std::string path = chosen_map_file(), reason;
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

std::string save_document() {
  if (document_file().empty()) return save_through_selector();
  const std::string path = document_file();
  if (!may_write_own_file(path)) return "The file there was kept.";
  return save_map(path.c_str()).empty() ? "" : "The map was not saved.";
}

enum { ANSWER_SAVE = 1, ANSWER_DISCARD = 2 };  // Cancel, or Escape, is 3

LEAVING leave_map(const char *question) {
  end_map_step();
  if (!map_has_unsaved_edits()) return NOTHING_UNSAVED;
  const std::string file = document_file().empty() ? "It has no file yet." : name_for_alert(document_file());
  const int answer = show_alert3("The map has unsaved changes.", file.c_str(), question, "Save", "Discard", "Cancel",
                                 ENTER_KEY, NO_SHORTCUT, NO_SHORTCUT);
  if (answer == ANSWER_DISCARD) return DISCARDED;
  if (answer == ANSWER_SAVE && save_document().empty()) return SAVED;
  return STAYING;
}
