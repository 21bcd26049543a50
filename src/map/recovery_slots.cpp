#include "map/recovery_slots.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <vector>

const char RECOVERY_FILE[] = "recovered.map";
const char RECOVERY_NAME_FILE[] = "recovered.map.name";

// Far more editors than anyone runs in one folder; it bounds the search when every lock
// file can be made but none locked.
enum { MOST_SLOTS = 9999 };

// The writing thread and a thread that found the display lost may claim a slot while the
// main thread offers copies.
static std::mutex slots_guard;
static std::map<int, int> held_locks;  // slot -> the open lock file

std::string recovery_copy_name(int slot) {
  return slot == 1 ? RECOVERY_FILE : "recovered-" + std::to_string(slot) + ".map";
}

std::string recovery_name_file(int slot) { return recovery_copy_name(slot) + ".name"; }

std::string recovery_lock_file(int slot) { return recovery_copy_name(slot) + ".lock"; }

int recovery_copy_slot(const std::string &file_name) {
  static const std::string prefix = "recovered-", extension = ".map";
  if (file_name == RECOVERY_FILE) return 1;
  if (file_name.size() <= prefix.size() + extension.size() || file_name.compare(0, prefix.size(), prefix) != 0)
    return 0;
  const std::string number = file_name.substr(prefix.size(), file_name.size() - prefix.size() - extension.size());
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  if (number.size() > 4 || !std::all_of(number.begin(), number.end(), is_digit)) return 0;
  const int slot = std::stoi(number);
  // Exactly the name the slot writes: no recovered-02.map, no recovered-1.map.
  return slot >= 2 && recovery_copy_name(slot) == file_name ? slot : 0;
}

enum LOCKING { LOCKED, BUSY, REPLACED, NO_LOCK_FILE };

static bool same_inode(const struct stat &a, const struct stat &b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// One try at a lock file; `fd` is its descriptor when LOCKED. A lock file its editor
// removed at Quit after this open is no longer the slot's: REPLACED asks for another try.
static LOCKING try_lock(const std::string &path, int &fd) {
  // O_NONBLOCK: a named pipe by that name must not hang the editor.
  fd = open(path.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return NO_LOCK_FILE;
  struct stat opened, named;
  LOCKING result = BUSY;
  if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
    result = stat(path.c_str(), &named) == 0 && same_inode(opened, named) ? LOCKED : REPLACED;
  if (result != LOCKED) close(fd);
  return result;
}

// Takes the slot's lock unless this run holds it already.
static LOCKING lock_slot(int slot) {
  if (held_locks.count(slot)) return LOCKED;
  const std::string path = recovery_lock_file(slot);
  for (;;) {
    int fd;
    const LOCKING result = try_lock(path, fd);
    if (result == LOCKED) held_locks[slot] = fd;
    if (result != REPLACED) return result;
  }
}

bool name_in_use(const char *name) {
  struct stat entry;
  return lstat(name, &entry) == 0;
}

static void release_slot(int slot) {
  auto held = held_locks.find(slot);
  if (held == held_locks.end()) return;
  // Removed while still locked, and only while the name is still this lock's: an editor
  // that opened it meanwhile finds it replaced.
  const std::string path = recovery_lock_file(slot);
  struct stat locked, named;
  if (!name_in_use(recovery_copy_name(slot).c_str()) && fstat(held->second, &locked) == 0 &&
      stat(path.c_str(), &named) == 0 && same_inode(locked, named))
    unlink(path.c_str());
  close(held->second);
  held_locks.erase(held);
}

std::string lock_free_recovery_slot(int &slot) {
  std::lock_guard<std::mutex> lock(slots_guard);
  for (slot = 1; slot <= MOST_SLOTS; slot++) {
    const bool was_held = held_locks.count(slot) > 0;
    const LOCKING result = lock_slot(slot);
    const int error = errno;
    // A lock file that cannot be made, where there is none, says the folder takes no files.
    if (result == NO_LOCK_FILE && !name_in_use(recovery_lock_file(slot).c_str()))
      return error == ENOSPC || error == EDQUOT ? "The disk is full." : "The folder is not writable.";
    if (result != LOCKED) continue;
    if (!name_in_use(recovery_copy_name(slot).c_str())) return "";
    // A slot held before (a copy being offered) stays held; one only tried is let go.
    if (!was_held) release_slot(slot);
  }
  slot = 0;
  return "Every name for a copy is taken.";
}

std::vector<int> lock_stale_recovery_copies() {
  std::lock_guard<std::mutex> lock(slots_guard);
  std::vector<int> slots;
  DIR *folder = opendir(".");
  if (!folder) return slots;
  while (const struct dirent *entry = readdir(folder)) {
    const int slot = recovery_copy_slot(entry->d_name);
    if (slot && !held_locks.count(slot)) slots.push_back(slot);
  }
  closedir(folder);
  std::sort(slots.begin(), slots.end());
  slots.erase(std::remove_if(slots.begin(), slots.end(), [](int slot) { return lock_slot(slot) != LOCKED; }),
              slots.end());
  return slots;
}

void release_recovery_slot(int slot) {
  std::lock_guard<std::mutex> lock(slots_guard);
  release_slot(slot);
}

void release_every_recovery_slot() {
  std::lock_guard<std::mutex> lock(slots_guard);
  while (!held_locks.empty()) release_slot(held_locks.begin()->first);
}
