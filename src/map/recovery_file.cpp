#include "map/recovery_file.h"

#include <sys/stat.h>

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "map/map_file.h"
#include "platform/file_io.h"

const char RECOVERY_FILE[] = "recovered.map";
const char RECOVERY_NAME_FILE[] = "recovered.map.name";

// Everything below is guarded by `guard`, but `snapshot`, which only the writing thread
// touches while `writing` is set.
static std::mutex guard;
static std::condition_variable write_finished;
static bool writing;
static MAP_DATA snapshot;  // what the writing thread writes
static std::string snapshot_name;

static MAP_DATA held;  // what the recovery file holds, when held_valid
static std::string held_name;  // what the name file beside it holds then
static bool held_valid;
// The file this run wrote or opened, known by its inode: the safe save renames a new file
// into place, so a file the user saves under the same name later is another one.
static bool known_file;
static bool written_by_this_run;
static dev_t known_device;
static ino_t known_inode;

static void remember_file_holding(const MAP_DATA &map, const std::string &name) {
  memcpy(&held, &map, sizeof map);
  held_name = name;
  held_valid = true;
  struct stat file = {};
  known_file = stat(RECOVERY_FILE, &file) == 0;
  known_device = file.st_dev;
  known_inode = file.st_ino;
}

static bool file_holds(const MAP_DATA &map, const std::string &name) {
  return held_valid && name == held_name && memcmp(&held, &map, sizeof map) == 0;
}

static void note_written(const MAP_DATA &map, const std::string &name) {
  remember_file_holding(map, name);
  written_by_this_run = true;
}

static bool name_changes(const std::string &name) { return !held_valid || name != held_name; }

// The copy, then its name beside it when that is new. A new name is taken away first, so a
// copy never lands beside the name of another map: a write cut short leaves a copy of no
// name, which asks for one when it is saved, not one that Ctrl+S would write over another
// file.
static std::string write_copy_and_name(const MAP_DATA &map, const std::string &name, bool new_name) {
  if (new_name) remove(RECOVERY_NAME_FILE);
  std::string reason = write_map_file(RECOVERY_FILE, map);
  if (!reason.empty() || !new_name) return reason;
  return write_file_safely(RECOVERY_NAME_FILE, name.data(), name.size());
}

static std::unique_lock<std::mutex> lock_when_no_write_in_flight() {
  std::unique_lock<std::mutex> lock(guard);
  write_finished.wait(lock, [] { return !writing; });
  return lock;
}

bool start_recovery_write(const MAP_DATA &map, const std::string &name) {
  auto lock = lock_when_no_write_in_flight();
  if (file_holds(map, name)) return false;
  memcpy(&snapshot, &map, sizeof map);
  snapshot_name = name;
  writing = true;
  std::thread([new_name = name_changes(name)] {
    // The write itself runs unguarded: only this thread touches the snapshot meanwhile, and
    // every other writer waits for `writing` to clear. What is held only changes under the
    // guard, after the write.
    std::string reason = write_copy_and_name(snapshot, snapshot_name, new_name);
    std::lock_guard<std::mutex> lock(guard);
    if (reason.empty()) note_written(snapshot, snapshot_name);
    writing = false;
    write_finished.notify_all();
  }).detach();
  return true;
}

std::string update_recovery_file(const MAP_DATA &map, const std::string &name) {
  auto lock = lock_when_no_write_in_flight();
  if (file_holds(map, name)) return "";
  std::string reason = write_copy_and_name(map, name, name_changes(name));
  if (reason.empty()) note_written(map, name);
  return reason;
}

void wait_for_recovery_write() { lock_when_no_write_in_flight(); }

void recovery_file_holds(const MAP_DATA &map, const std::string &name) {
  auto lock = lock_when_no_write_in_flight();
  remember_file_holding(map, name);
  written_by_this_run = false;
}

std::string recovered_map_name() {
  std::string name(MAP_NAME_BYTES, '\0');
  size_t got = 0;
  read_file_start(RECOVERY_NAME_FILE, &name[0], name.size(), got);  // no name file: no name
  name.resize(got);
  return name;
}

// The copy and its name go together.
static void remove_copy() {
  remove(RECOVERY_FILE);
  remove(RECOVERY_NAME_FILE);
}

static void forget_file() { known_file = written_by_this_run = held_valid = false; }

void reset_recovery_file() {
  auto lock = lock_when_no_write_in_flight();
  forget_file();
  held_name.clear();
  known_device = 0;
  known_inode = 0;
}

static bool still_the_known_file() {
  struct stat file;
  return known_file && stat(RECOVERY_FILE, &file) == 0 && file.st_dev == known_device && file.st_ino == known_inode;
}

void remove_recovery_after_save() {
  auto lock = lock_when_no_write_in_flight();
  if (still_the_known_file()) remove_copy();
  forget_file();
}

void remove_recovery_at_quit() {
  auto lock = lock_when_no_write_in_flight();
  if (written_by_this_run && still_the_known_file()) remove_copy();
  forget_file();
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

static bool name_taken(const char *name) {
  struct stat file;
  return lstat(name, &file) == 0;
}

std::string keep_recovery_file_aside(std::string &kept_name) {
  kept_name = kept_recovery_name(time(nullptr), name_taken);
  if (rename(RECOVERY_FILE, kept_name.c_str()) != 0) return "It could not be renamed.";
  rename(RECOVERY_NAME_FILE, (kept_name + ".name").c_str());
  return "";
}
