#include "tools/map_commands.h"

#include <cstdio>
#include <string>

#include "art/strips.h"
#include "map/map_file.h"
#include "map/recovery_file.h"
#include "map/undo_history.h"
#include "platform/dialogs.h"
#include "screen/editor_undo.h"
#include "screen/renderer.h"
#include "screen/toolbar.h"
#include "screen/view.h"

// The file of the document the record holds, once it was loaded or saved.
static char remembered_path[MAP_PATH_SIZE];
static int remembered_document = -1;

static void remember_file(const char *path) {
  if (path != remembered_path) snprintf(remembered_path, sizeof remembered_path, "%s", path);
  remembered_document = map_document();
}

static bool confirmed(const char *line1, const char *line2, const char *line3) {
  return show_alert(line1, line2, line3, "OK", "Cancel", ENTER_KEY, 0) == 1;
}

std::string load_map_quietly(const char *path) {
  std::string reason = read_map_file(path, map_data);
  if (reason.empty()) current_background = background_of_map(map_data, current_background);
  return reason;
}

std::string load_map(const char *path) {
  std::string reason = load_map_quietly(path);
  if (!reason.empty()) {
    show_refusal("The map was not loaded.", reason.c_str(), "The open map is unchanged.", ENTER_KEY);
    return reason;
  }
  end_step_with_new_document();
  remember_file(path);
  scroll_view();
  build_strips();
  redraw_view();
  return "";
}

std::string open_unsaved_copy(const char *path) {
  std::string reason = load_map(path);
  if (!reason.empty()) return reason;
  remembered_document = -1;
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
  remember_file(path);
  remove_recovery_after_save();
  return "";
}

unsigned char new_map_tool() {
  if (!press_toolbar_button(NEW_BUTTON)) return TOOL_NOTHING;
  if (!confirmed("Are you sure you", "want to start", "a new map?")) return TOOL_NOTHING;
  clear_map(map_data);
  // The new map has no file yet: quick save asks for one.
  end_step_with_new_document();
  return TOOL_REDRAW;
}

// The file selector, starting empty every time, then the record operation.
static unsigned char select_file_for(std::string (*operation)(const char *)) {
  char path[MAP_PATH_SIZE] = {};
  if (select_file("Select a map data file (.map files)", path, "map", sizeof path)) operation(path);
  redraw_view();
  return TOOL_REDRAW;
}

// Load and Save: the button's press, then the selector.
static unsigned char file_tool(int button, std::string (*operation)(const char *)) {
  if (!press_toolbar_button(button)) return TOOL_NOTHING;
  return select_file_for(operation);
}

unsigned char load_tool() { return file_tool(LOAD_BUTTON, load_map); }

unsigned char save_tool() { return file_tool(SAVE_BUTTON, save_map); }

unsigned char quick_save() {
  if (remembered_document != map_document() || !remembered_path[0]) return select_file_for(save_map);
  save_map(remembered_path);
  return TOOL_REDRAW;
}

void reset_map_commands() {
  remembered_path[0] = '\0';
  remembered_document = -1;
}

unsigned char quit_tool() {
  if (!press_toolbar_button(QUIT_BUTTON)) return TOOL_NOTHING;
  if (!confirmed("Are you sure", "you want to", "quit the editor?")) return TOOL_NOTHING;
  remove_recovery_at_quit();
  return TOOL_QUIT;
}
