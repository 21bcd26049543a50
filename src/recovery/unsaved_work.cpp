#include "recovery/unsaved_work.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "build_settings.h"
#include "document/editor_undo.h"
#include "document/map_files.h"
#include "document/window_title.h"
#include "map/map_data.h"
#include "map/map_file.h"
#include "map/undo_history.h"
#include "names/escaped_text.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/file_io.h"
#include "platform/input.h"
#include "platform/utf8_text.h"
#include "recovery/copy_preview.h"
#include "recovery/recovery_file.h"
#include "recovery/recovery_slots.h"
#include "screen/view.h"

enum { RECOVERY_PERIOD_MS = 30000 };

// The time between two copies. A test build lets its end-to-end tests shorten it, so that
// they need not wait half a minute for each copy.
static long long recovery_period_ms() {
#if TUNDRA_TEST_SEAMS
  if (const char *ms = getenv("TUNDRA_TEST_COPY_PERIOD_MS"))
    if (atoll(ms) > 0) return atoll(ms);
#endif
  return RECOVERY_PERIOD_MS;
}

static long long next_look_ms;
// A look came while the left button was held: it looks again once the button is up.
static bool look_at_release;

// The map a lost display keeps, taken by the main thread, which alone changes the map, as
// the last ended step left it: the library's thread that finds the display lost must not
// read a map the main thread may be in the middle of changing.
static std::mutex kept_for_loss_guard;
static MAP_DATA map_for_loss;
static std::string file_for_loss;
static int document_for_loss;
static bool unsaved_for_loss;
static unsigned long changes_for_loss;

void reset_recovery() {
  next_look_ms = 0;
  look_at_release = false;
  // A save makes the copy of its map's edits obsolete.
  after_map_saved = remove_recovery_after_save;
  std::lock_guard<std::mutex> lock(kept_for_loss_guard);
  unsaved_for_loss = false;
  changes_for_loss = ~0ul;  // no count the history gives: the next look takes the map
}

// A stroke still going holds unsaved cells too; a tool's marks are none.
static bool work_unsaved() { return map_has_unsaved_edits() || action_pending(map_to_keep()); }

static const char KEPT_NOWHERE[] = "Unsaved work cannot be kept in this folder:";

static void say_on_stderr_why_not_kept(const std::string &reason) {
  if (!reason.empty())
    fprintf(stderr, "tundraedit: %s %s: %s\n", KEPT_NOWHERE, working_folder_path().c_str(), reason.c_str());
}

// A stop signal is acted on by the main thread, in an input pass: the map as it stands,
// with a stroke still going.
static void keep_work_on_stop_signal() {
  if (work_unsaved())
    say_on_stderr_why_not_kept(update_recovery_file(map_to_keep(), document_file(), document_number()));
  remove_unfinished_temporary_files();
}

void keep_map_for_display_loss() {
  const bool unsaved = map_has_unsaved_edits();
  std::lock_guard<std::mutex> lock(kept_for_loss_guard);
  if (last_step_changes() == changes_for_loss && unsaved == unsaved_for_loss &&
      document_number() == document_for_loss && document_file() == file_for_loss)
    return;
  memcpy(&map_for_loss, &map_at_last_step(), sizeof map_for_loss);
  file_for_loss = document_file();
  document_for_loss = document_number();
  unsaved_for_loss = unsaved;
  changes_for_loss = last_step_changes();
}

// On whichever thread found the display lost; it calls nothing of the library. The display
// can go while the main thread is in the middle of a save: the process ends before that save
// does, and its temporary file must not stay beside the map.
void keep_work_on_display_loss() {
  {
    std::lock_guard<std::mutex> lock(kept_for_loss_guard);
    if (unsaved_for_loss)
      say_on_stderr_why_not_kept(update_recovery_file(map_for_loss, file_for_loss, document_for_loss));
  }
  remove_unfinished_temporary_files();
}

void guard_unsaved_work() {
  catch_stop_signals(keep_work_on_stop_signal);
  catch_display_loss(keep_work_on_display_loss);
}

// The characters of the library's font a line of an alert holds across the screen, beside
// the box's edges.
static size_t offer_line_characters() {
  enum { FONT_WIDTH = 8, EDGE_CHARACTERS = 4 };
  return static_cast<size_t>(screen_w / FONT_WIDTH - EDGE_CHARACTERS);
}

// The stale copy in `slot` offered, or set aside with an alert when it is damaged or not a
// regular file (a link is never read through). A copy whose lock cannot be taken is offered
// with the reason, and set aside whatever the answer: no editor can keep it. Returns true
// when Yes opened it: then, with its lock held, it is this run's copy from then on.
static bool offer_copy(int slot, const std::string &lock_problem) {
  static MAP_DATA earlier;
  const std::string copy = recovery_copy_name(slot);
  RECOVERY_FOLDER folder;
  std::string reason = read_map_file_in(folder.fd, copy.c_str(), earlier);
  std::string kept;
  if (!reason.empty()) {
    std::string kept_reason = keep_recovery_file_aside(slot, kept);
    show_refusal((copy + " was not opened.").c_str(), reason.c_str(),
                 (kept_reason.empty() ? "It is now " + kept : kept_reason).c_str(), ENTER_KEY);
    return false;
  }
  struct stat file = {};
  fstatat(folder.fd, copy.c_str(), &file, AT_SYMLINK_NOFOLLOW);
  const std::string name = map_path_from_name_file(recovered_map_name(slot));
  RECOVERY_OFFER offer = recovery_offer(name, file.st_mtime, offer_line_characters());
  if (!lock_problem.empty()) offer.line3 = lock_problem + " " + offer.line3;
  // Yes first, so that Enter opens it; Show draws it and asks again; No, or Escape (the
  // library's alert gives it to the third button), keeps it aside.
  int answer;
  while ((answer = show_alert3(offer.line1.c_str(), offer.line2.c_str(), offer.line3.c_str(), "Yes", "Show", "No",
                               ENTER_KEY, NO_SHORTCUT, NO_SHORTCUT)) == 2)
    show_unsaved_copy(earlier, name);
  // No, and a copy no editor can keep, go aside under a dated name; one that cannot be
  // renamed is asked about again next time.
  if (answer != 1 || !lock_problem.empty()) (void)keep_recovery_file_aside(slot, kept);
  if (answer != 1) return false;
  // The map as it was read, not the file again: the name may lead elsewhere by now.
  open_unsaved_copy(earlier, name);
  if (lock_problem.empty()) recovery_file_holds(slot, map_data, name, document_number());
  return true;
}

// Each stale copy in turn, until one is opened: the editor holds one map, so the copies
// after it wait, untouched, for the next start.
static void offer_earlier_work() {
  bool opened = false;
  for (const STALE_COPY &stale : lock_stale_recovery_copies()) {
    if (!opened && offer_copy(stale.slot, stale.lock_problem)) {
      opened = true;
      if (stale.lock_problem.empty()) continue;
    }
    release_recovery_slot(stale.slot);
  }
}

std::string map_path_from_name_file(const std::string &bytes) {
  if (bytes.size() >= PATH_MAX || !is_utf8(bytes)) return "";
  for (size_t i = 0; i < bytes.size(); i++) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    // C0 controls and DEL; C1 controls are U+0080 to U+009F, 0xC2 0x80 to 0xC2 0x9F.
    if (c < 0x20 || c == 0x7f) return "";
    if (c == 0xc2 && i + 1 < bytes.size() && static_cast<unsigned char>(bytes[i + 1]) < 0xa0) return "";
  }
  return bytes;
}

static const char OFFER_START[] = "Unsaved work on ";

RECOVERY_OFFER recovery_offer(const std::string &file, time_t written, size_t most_characters) {
  struct tm local;
  localtime_r(&written, &local);
  char when[64];
  strftime(when, sizeof when, "was kept on %Y-%m-%d at %H:%M.", &local);
  const size_t fewest_shortened = 5;  // what shortened_in_middle needs
  const size_t start = sizeof OFFER_START - 1;
  const size_t room = most_characters > start + fewest_shortened ? most_characters - start : fewest_shortened;
  const std::string level = file.empty() ? "an untitled map" : shortened_in_middle(file, room);
  return {OFFER_START + level, when, "Open it?"};
}

void start_recovery() {
  offer_earlier_work();
  next_look_ms = clock_ms() + recovery_period_ms();
  look_at_every_pass(keep_recovery_current);
}

void stop_recovery() { look_at_every_pass(nullptr); }

bool say_recovery_failure() {
  const std::string reason = take_recovery_failure();
  if (reason.empty()) return false;
  const std::string folder = shortened_in_middle(working_folder_path(), offer_line_characters());
  show_refusal(KEPT_NOWHERE, folder.c_str(), reason.c_str(), ENTER_KEY);
  return true;
}

void keep_recovery_current() {
  keep_map_for_display_loss();
  const long long now = clock_ms();
  const bool held = pass_input.buttons & 1;
  const bool due = now >= next_look_ms, released = look_at_release && !held;
  if (due) next_look_ms = now + recovery_period_ms();
  // An editor left alone sleeps until input comes, a dialog's loop included: it still
  // looks on time.
  want_pass_by(next_look_ms);
  if (!due && !released) return;
  // Half a stroke or a drag is no map of anyone's: the steps before it are kept now, the
  // rest once it ends.
  look_at_release = held;
  if (held) {
    if (map_has_unsaved_edits()) start_recovery_write(map_at_last_step(), document_file(), document_number());
  } else if (work_unsaved()) {
    start_recovery_write(map_to_keep(), document_file(), document_number());
  }
}
