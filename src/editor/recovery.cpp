#include "editor/recovery.h"

#include <sys/stat.h>

#include <ctime>
#include <string>

#include "map/map_data.h"
#include "map/map_file.h"
#include "map/recovery_file.h"
#include "map/undo_history.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/file_io.h"
#include "platform/input.h"
#include "screen/editor_undo.h"
#include "tools/map_commands.h"

enum { RECOVERY_PERIOD_MS = 30000 };

static long long next_look_ms;

void reset_recovery() { next_look_ms = 0; }

// A stroke still going holds unsaved cells too.
static bool work_unsaved() { return map_has_unsaved_edits() || action_pending(map_data); }

// Also runs on the thread that found the display lost; it calls nothing of the library.
static void bring_recovery_up_to_date() {
  if (work_unsaved()) update_recovery_file(map_data, document_file());
}

// The display can go while the editor's own thread is in the middle of a save: the process
// ends before that save does, and its temporary file must not stay beside the map.
static void last_words() {
  bring_recovery_up_to_date();
  remove_unfinished_temporary_files();
}

void guard_unsaved_work() {
  catch_stop_signals(last_words);
  catch_display_loss(last_words);
}

static void offer_earlier_work() {
  static MAP_DATA earlier;  // only checked here: Yes loads the file as Load does
  struct stat file;
  if (stat(RECOVERY_FILE, &file) != 0) return;
  std::string reason = read_map_file(RECOVERY_FILE, earlier);
  if (!reason.empty()) {
    std::string kept;
    std::string kept_reason = keep_recovery_file_aside(kept);
    show_refusal((std::string(RECOVERY_FILE) + " was not opened.").c_str(), reason.c_str(),
                 (kept_reason.empty() ? "It is now " + kept : kept_reason).c_str(), ENTER_KEY);
    return;
  }
  const std::string name = recovered_map_name();
  const RECOVERY_OFFER offer = recovery_offer(name, file.st_mtime);
  // Yes first, so that Enter opens it; No, or Escape, keeps it aside.
  int answer = show_alert(offer.line1.c_str(), offer.line2.c_str(), offer.line3.c_str(), "Yes", "No", ENTER_KEY,
                          NO_SHORTCUT);
  if (answer != 1) {
    std::string kept;
    keep_recovery_file_aside(kept);  // a file that stays is asked about again next time
  } else if (open_unsaved_copy(RECOVERY_FILE, name).empty()) {
    recovery_file_holds(map_data, name);
  }
}

RECOVERY_OFFER recovery_offer(const std::string &file, time_t written) {
  struct tm local;
  localtime_r(&written, &local);
  char when[64];
  strftime(when, sizeof when, "was kept on %Y-%m-%d at %H:%M.", &local);
  const std::string level = file.empty() ? "an untitled map" : name_for_alert(file);
  return {"Unsaved work on " + level, when, "Open it?"};
}

void start_recovery() {
  offer_earlier_work();
  next_look_ms = clock_ms() + RECOVERY_PERIOD_MS;
}

void keep_recovery_current() {
  long long now = clock_ms();
  if (now >= next_look_ms) {
    next_look_ms = now + RECOVERY_PERIOD_MS;
    if (work_unsaved()) start_recovery_write(map_data, document_file());
  }
  // An editor left alone sleeps until input comes: it still looks on time.
  want_pass_by(next_look_ms);
}
