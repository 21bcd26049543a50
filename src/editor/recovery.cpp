#include "editor/recovery.h"

#include <sys/stat.h>

#include <string>

#include "map/map_data.h"
#include "map/map_file.h"
#include "map/recovery_file.h"
#include "map/undo_history.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/input.h"
#include "tools/map_commands.h"

enum { RECOVERY_PERIOD_MS = 30000 };

static long long next_look_ms;

// A stroke still going holds unsaved cells too.
static bool work_unsaved() { return map_has_unsaved_edits() || action_pending(map_data); }

// Also runs on the thread that found the display lost; it calls nothing of the library.
static void bring_recovery_up_to_date() {
  if (work_unsaved()) update_recovery_file(map_data);
}

void guard_unsaved_work() {
  catch_stop_signals(bring_recovery_up_to_date);
  catch_display_loss(bring_recovery_up_to_date);
}

static void offer_earlier_work() {
  static MAP_DATA earlier;  // only checked here: Yes loads the file as Load does
  struct stat file;
  if (stat(RECOVERY_FILE, &file) != 0) return;
  if (!read_map_file(RECOVERY_FILE, earlier).empty()) {
    std::string kept;
    std::string reason = keep_recovery_file_aside(kept);
    show_refusal("Unsaved work from an earlier run", "was kept, but the file is damaged.",
                 (reason.empty() ? "It is now " + kept : reason).c_str(), ENTER_KEY);
    return;
  }
  // Yes first, so that Enter opens it; No, or Escape, keeps it aside.
  int answer =
      show_alert("Unsaved work from an earlier run", "was kept.", "Open it?", "Yes", "No", ENTER_KEY, NO_SHORTCUT);
  if (answer != 1) {
    std::string kept;
    keep_recovery_file_aside(kept);  // a file that stays is asked about again next time
  } else if (open_unsaved_copy(RECOVERY_FILE).empty()) {
    recovery_file_holds(map_data);
  }
}

void start_recovery() {
  offer_earlier_work();
  next_look_ms = clock_ms() + RECOVERY_PERIOD_MS;
}

void keep_recovery_current() {
  long long now = clock_ms();
  if (now < next_look_ms) return;
  next_look_ms = now + RECOVERY_PERIOD_MS;
  if (work_unsaved()) start_recovery_write(map_data);
}
