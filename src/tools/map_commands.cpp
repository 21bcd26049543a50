#include "tools/map_commands.h"

#include <string>

#include "document/editor_undo.h"
#include "document/map_files.h"
#include "map/map_data.h"
#include "platform/dialogs.h"
#include "recovery/recovery_file.h"
#include "screen/renderer.h"
#include "screen/toolbar.h"

static bool confirmed(const char *line1, const char *line2, const char *line3) {
  return show_alert(line1, line2, line3, "OK", "Cancel", ENTER_KEY, 0) == 1;
}

TOOL_RESULT save_tool() {
  if (!press_toolbar_button(SAVE_BUTTON)) return TOOL_RESULT::NOTHING;
  (void)save_through_selector();  // a failed save says why in its alert, and a cancel needs no word
  return TOOL_RESULT::REDRAW;
}

TOOL_RESULT quick_save() {
  (void)save_document();  // as Save: the alert has said why
  return TOOL_RESULT::REDRAW;
}

TOOL_RESULT new_map_tool() {
  if (!press_toolbar_button(NEW_BUTTON)) return TOOL_RESULT::NOTHING;
  const int left = document_number();
  const LEAVING leaving = leave_map("Save them before starting a new map?");
  if (leaving == STAYING) return TOOL_RESULT::NOTHING;
  if (leaving == NOTHING_UNSAVED && !confirmed("Are you sure you", "want to start", "a new map?"))
    return TOOL_RESULT::NOTHING;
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
    std::string path = chosen_map_file();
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
  if (leaving == NOTHING_UNSAVED && !confirmed("Are you sure", "you want to", "quit the editor?"))
    return TOOL_RESULT::NOTHING;
  if (leaving == DISCARDED) remove_recovery_after_discard(left);
  release_recovery_at_quit();
  return TOOL_RESULT::QUIT;
}

TOOL_RESULT quit_tool() {
  if (!press_toolbar_button(QUIT_BUTTON)) return TOOL_RESULT::NOTHING;
  return ask_to_quit();
}
