#include "recovery/recovery_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "map/map_file.h"
#include "platform/file_io.h"

// Everything below is guarded by `guard`, but `snapshot`, which only the writing thread
// touches while `writing` is set.
static std::mutex guard;
static std::condition_variable write_finished;
static bool writing;
static MAP_DATA snapshot;  // what the writing thread writes
static std::string snapshot_name;
static int snapshot_document;

static int own_slot;  // this run's copy, 0 while it has none
static std::string own_copy, own_name_file;

// A failure said once for each run of failures: `failing` until the next write lands.
static bool failing;
static std::string unsaid_failure;

const char STILL_WRITING[] = "A copy being written did not land within 2 seconds.";

static MAP_DATA held;          // what the recovery file holds, when held_valid
static std::string held_name;  // what the name file beside it holds then
static int held_document;      // whose work it is
static bool held_valid;
// The file this run wrote or opened, known by its inode: the safe save renames a new file
// into place, so a file the user saves under the same name later is another one.
static bool known_file;
static bool written_by_this_run;
static dev_t known_device;
static ino_t known_inode;

static void remember_file_holding(const MAP_DATA &map, const std::string &name, int document) {
  memcpy(&held, &map, sizeof map);
  held_name = name;
  held_document = document;
  held_valid = true;
  struct stat file = {};
  RECOVERY_FOLDER folder;
  known_file = fstatat(folder.fd, own_copy.c_str(), &file, AT_SYMLINK_NOFOLLOW) == 0;
  known_device = file.st_dev;
  known_inode = file.st_ino;
}

static bool file_holds(const MAP_DATA &map, const std::string &name, int document) {
  return held_valid && name == held_name && document == held_document && memcmp(&held, &map, sizeof map) == 0;
}

static void note_written(const MAP_DATA &map, const std::string &name, int document) {
  remember_file_holding(map, name, document);
  written_by_this_run = true;
}

// Whether the copy about to be written is of another map than the one in the file, and
// whether it goes under another name.
static bool another_map(int document) { return !held_valid || document != held_document; }
static bool another_name(const std::string &name, int document) { return another_map(document) || name != held_name; }

// The copy in `slot` and, when it goes under another name, its name first. A copy never lies
// beside the name of another map, even for a moment: a copy of another map still in the slot
// is set aside first with its own name (`set_aside` says so), then the new name goes in,
// then the copy. A write cut short anywhere leaves every copy beside the name of its own map
// (the old copy of this one is an earlier state of it), and at worst a name beside no copy,
// which nothing offers.
[[nodiscard]] static std::string write_copy_and_name(int slot, const MAP_DATA &map, const std::string &name,
                                                     bool new_name, bool new_map, bool &set_aside) {
  RECOVERY_FOLDER folder;
  const std::string copy = recovery_copy_name(slot), name_file = recovery_name_file(slot);
  set_aside = false;
  struct stat entry;
  if (new_map && fstatat(folder.fd, copy.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0) {
    std::string kept;
    std::string reason = keep_recovery_file_aside(slot, kept);
    if (!reason.empty()) return reason;
    set_aside = true;
  }
  if (new_name) {
    std::string reason = write_file_in(folder.fd, name_file.c_str(), name.data(), name.size());
    if (!reason.empty()) return reason;
  }
  return write_map_file_in(folder.fd, copy.c_str(), map);
}

static void take_slot(int slot) {
  own_slot = slot;
  own_copy = slot ? recovery_copy_name(slot) : "";
  own_name_file = slot ? recovery_name_file(slot) : "";
}

static void forget_file() { known_file = written_by_this_run = held_valid = false; }

// Under the guard. A copy's name or its name file's that something other than a regular file
// has taken meanwhile (a link, a folder) is never written through: that slot is left to the
// next start, which sets it aside, and the next free one is taken.
[[nodiscard]] static std::string claim_slot() {
  if (own_slot) {
    RECOVERY_FOLDER folder;
    if (regular_or_missing(folder.fd, own_copy.c_str()) && regular_or_missing(folder.fd, own_name_file.c_str()))
      return "";
    release_recovery_slot(own_slot);
    take_slot(0);
    forget_file();
  }
  int slot;
  std::string reason = lock_free_recovery_slot(slot);
  if (reason.empty()) take_slot(slot);
  return reason;
}

// Under the guard, as a write ends: a copy set aside is no longer the file this run knows.
static void note_write_ended(const std::string &reason, bool set_aside, const MAP_DATA &map, const std::string &name,
                             int document) {
  if (reason.empty()) note_written(map, name, document);
  if (!reason.empty() && set_aside) forget_file();
}

static void note_outcome(const std::string &reason) {
  if (reason.empty()) {
    failing = false;
  } else if (!failing) {
    failing = true;
    unsaid_failure = reason;
  }
}

static std::unique_lock<std::mutex> lock_when_no_write_in_flight() {
  std::unique_lock<std::mutex> lock(guard);
  write_finished.wait(lock, [] { return !writing; });
  return lock;
}

static std::string last_write_reason;  // of the last write that ended: "" when it landed

// Under the guard, no write in flight: starts writing on a thread of its own.
static void begin_write(const MAP_DATA &map, const std::string &name, int document) {
  memcpy(&snapshot, &map, sizeof map);
  snapshot_name = name;
  snapshot_document = document;
  writing = true;
  std::thread([slot = own_slot, new_name = another_name(name, document), new_map = another_map(document)] {
    // The write itself runs unguarded: only this thread touches the snapshot meanwhile, and
    // every other writer waits for `writing` to clear. What is held only changes under the
    // guard, after the write.
    bool set_aside;
    std::string reason = write_copy_and_name(slot, snapshot, snapshot_name, new_name, new_map, set_aside);
    std::lock_guard<std::mutex> lock(guard);
    note_write_ended(reason, set_aside, snapshot, snapshot_name, snapshot_document);
    note_outcome(reason);
    last_write_reason = reason;
    writing = false;
    write_finished.notify_all();
  }).detach();
}

bool start_recovery_write(const MAP_DATA &map, const std::string &name, int document) {
  auto lock = lock_when_no_write_in_flight();
  if (file_holds(map, name, document)) return false;
  const std::string refused = claim_slot();
  if (!refused.empty()) {
    note_outcome(refused);
    return false;
  }
  begin_write(map, name, document);
  return true;
}

std::string take_recovery_failure() {
  std::lock_guard<std::mutex> lock(guard);
  std::string reason;
  reason.swap(unsaid_failure);
  return reason;
}

std::string update_recovery_file(const MAP_DATA &map, const std::string &name, int document) {
  // A disk that hangs must not keep a stop from ending: a write that has not landed by then
  // goes on, its temporary file left for the next start.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(STOP_WAIT_MS);
  const auto landed = [] { return !writing; };
  std::unique_lock<std::mutex> lock(guard);
  if (!write_finished.wait_until(lock, deadline, landed)) return STILL_WRITING;
  if (file_holds(map, name, document)) return "";
  std::string reason = claim_slot();
  if (!reason.empty()) return reason;
  begin_write(map, name, document);
  if (!write_finished.wait_until(lock, deadline, landed)) return STILL_WRITING;
  return last_write_reason;
}

void wait_for_recovery_write() { lock_when_no_write_in_flight(); }

void recovery_file_holds(int slot, const MAP_DATA &map, const std::string &name, int document) {
  auto lock = lock_when_no_write_in_flight();
  if (own_slot && own_slot != slot) release_recovery_slot(own_slot);
  take_slot(slot);
  remember_file_holding(map, name, document);
  written_by_this_run = false;
}

std::string recovered_map_name(int slot) {
  std::string name(MAP_NAME_BYTES, '\0');
  size_t got = 0;
  RECOVERY_FOLDER folder;
  // No name file, or one that is not a regular file, is no name: the copy is offered as an
  // untitled map.
  if (read_file_start_in(folder.fd, recovery_name_file(slot).c_str(), &name[0], name.size(), got).failed()) got = 0;
  name.resize(got);
  return name;
}

// The copy and its name go together.
static void remove_copy() {
  RECOVERY_FOLDER folder;
  unlinkat(folder.fd, own_copy.c_str(), 0);
  unlinkat(folder.fd, own_name_file.c_str(), 0);
}

void reset_recovery_file() {
  auto lock = lock_when_no_write_in_flight();
  forget_file();
  held_name.clear();
  held_document = 0;
  known_device = 0;
  known_inode = 0;
  release_every_recovery_slot();
  take_slot(0);
  failing = false;
  unsaid_failure.clear();
}

static bool still_the_known_file() {
  struct stat file;
  RECOVERY_FOLDER folder;
  return known_file && fstatat(folder.fd, own_copy.c_str(), &file, AT_SYMLINK_NOFOLLOW) == 0 &&
         file.st_dev == known_device && file.st_ino == known_inode;
}

void remove_recovery_after_save(int document) {
  auto lock = lock_when_no_write_in_flight();
  if (!held_valid || held_document != document) return;  // another map's work stays
  if (still_the_known_file()) remove_copy();
  forget_file();
}

void remove_recovery_after_discard(int document) {
  auto lock = lock_when_no_write_in_flight();
  if (!held_valid || held_document != document) return;
  if (written_by_this_run && still_the_known_file()) remove_copy();
  forget_file();
}

void release_recovery_at_quit() {
  auto lock = lock_when_no_write_in_flight();
  forget_file();
  release_recovery_slot(own_slot);
  take_slot(0);
}

std::string kept_recovery_name(time_t when, bool (*taken)(const char *name)) {
  struct tm local;
  localtime_r(&when, &local);
  char stamp[32];
  strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string name = std::string("recovered-") + stamp + ".map";
  for (int n = 2; taken(name.c_str()); n++) name = std::string("recovered-") + stamp + "-" + std::to_string(n) + ".map";
  return name;
}

// Renames `from` to `to` in the folder unless `to` is taken: the link or file itself, never
// what a link names. Returns 0, or the errno.
static int rename_if_free(int folder, const std::string &from, const std::string &to) {
  if (renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // A file system that cannot promise it: the name was free a moment ago.
  if (errno == EINVAL) return renameat(folder, from.c_str(), folder, to.c_str()) == 0 ? 0 : errno;
  return errno;
}

std::string keep_recovery_file_aside(int slot, std::string &kept_name) {
  RECOVERY_FOLDER folder;
  int error;
  // A name taken between the look and the rename is passed by.
  do {
    kept_name = kept_recovery_name(time(nullptr), name_in_use);
    error = rename_if_free(folder.fd, recovery_copy_name(slot), kept_name);
  } while (error == EEXIST);
  if (error) return "It could not be renamed.";
  rename_if_free(folder.fd, recovery_name_file(slot), kept_name + ".name");
  return "";
}
