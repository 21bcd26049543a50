#include "editor/recovery.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "map/map_data.h"
#include "map/map_file.h"
#include "map/recovery_file.h"
#include "map/undo_history.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/file_io.h"
#include "platform/input.h"
#include "screen/editor_undo.h"
#include "tools/copy_preview.h"
#include "tools/map_commands.h"

enum { RECOVERY_PERIOD_MS = 30000 };

static long long next_look_ms;
// A look came while the left button was held: it looks again once the button is up.
static bool look_at_release;

void reset_recovery() {
  next_look_ms = 0;
  look_at_release = false;
}

// A stroke still going holds unsaved cells too; a tool's marks are none.
static bool work_unsaved() { return map_has_unsaved_edits() || action_pending(map_to_keep()); }

static const char KEPT_NOWHERE[] = "Unsaved work cannot be kept in this folder:";

// Also runs on the thread that found the display lost; it calls nothing of the library.
static void bring_recovery_up_to_date() {
  if (!work_unsaved()) return;
  const std::string reason = update_recovery_file(map_to_keep(), document_file());
  if (!reason.empty()) fprintf(stderr, "tundraedit: %s %s\n", KEPT_NOWHERE, reason.c_str());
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

// The stale copy in `slot` offered, or set aside with an alert when it is damaged. Returns
// true when Yes opened it: it is this run's copy from then on.
static bool offer_copy(int slot) {
  static MAP_DATA earlier;  // only checked here: Yes loads the file as Load does
  const std::string copy = recovery_copy_name(slot);
  struct stat file;
  if (stat(copy.c_str(), &file) != 0) return false;
  std::string reason = read_map_file(copy.c_str(), earlier);
  std::string kept;
  if (!reason.empty()) {
    std::string kept_reason = keep_recovery_file_aside(slot, kept);
    show_refusal((copy + " was not opened.").c_str(), reason.c_str(),
                 (kept_reason.empty() ? "It is now " + kept : kept_reason).c_str(), ENTER_KEY);
    return false;
  }
  const std::string name = recovered_map_name(slot);
  const RECOVERY_OFFER offer = recovery_offer(name, file.st_mtime);
  // Yes first, so that Enter opens it; Show draws it and asks again; No, or Escape (the
  // library's alert gives it to the third button), keeps it aside.
  int answer;
  while ((answer = show_alert3(offer.line1.c_str(), offer.line2.c_str(), offer.line3.c_str(), "Yes", "Show", "No",
                               ENTER_KEY, NO_SHORTCUT, NO_SHORTCUT)) == 2)
    show_unsaved_copy(earlier, name);
  if (answer != 1) {
    keep_recovery_file_aside(slot, kept);  // a file that stays is asked about again next time
    return false;
  }
  if (!open_unsaved_copy(copy.c_str(), name).empty()) return false;
  recovery_file_holds(slot, map_data, name);
  return true;
}

// Each stale copy in turn, until one is opened: the editor holds one map, so the copies
// after it wait, untouched, for the next start.
static void offer_earlier_work() {
  bool opened = false;
  for (int slot : lock_stale_recovery_copies()) {
    if (!opened && offer_copy(slot)) {
      opened = true;
      continue;
    }
    release_recovery_slot(slot);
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
  look_at_every_pass(keep_recovery_current);
}

void stop_recovery() { look_at_every_pass(nullptr); }

bool say_recovery_failure() {
  const std::string reason = take_recovery_failure();
  if (reason.empty()) return false;
  show_refusal(KEPT_NOWHERE, reason.c_str(), "Save the map to keep the edits.", ENTER_KEY);
  return true;
}

void keep_recovery_current() {
  const long long now = clock_ms();
  const bool held = pass_input.buttons & 1;
  const bool due = now >= next_look_ms, released = look_at_release && !held;
  if (due) next_look_ms = now + RECOVERY_PERIOD_MS;
  // An editor left alone sleeps until input comes, a dialog's loop included: it still
  // looks on time.
  want_pass_by(next_look_ms);
  if (!due && !released) return;
  // Half a stroke or a drag is no map of anyone's: the steps before it are kept now, the
  // rest once it ends.
  look_at_release = held;
  if (held) {
    if (map_has_unsaved_edits()) start_recovery_write(map_at_last_step(), document_file());
  } else if (work_unsaved()) {
    start_recovery_write(map_to_keep(), document_file());
  }
}
