#include "recovery/recovery_slots.h"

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

#include "platform/file_io.h"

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

RECOVERY_FOLDER::RECOVERY_FOLDER() : fd(open_folder(".")) {}

RECOVERY_FOLDER::~RECOVERY_FOLDER() {
  if (fd >= 0) close(fd);
}

// A lock file that can be locked, one another editor holds, one its editor removed at Quit
// after it was opened (another try is due), none where it could not be made, one that can
// never be locked (a link, a folder, any file that is not a regular one), and a new one on
// a file system that takes no locks.
enum LOCKING { LOCKED, BUSY, REPLACED, NO_LOCK_FILE, UNUSABLE, NO_LOCKS_HERE };

static bool same_inode(const struct stat &a, const struct stat &b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

static bool names_file(int folder, const std::string &name, const struct stat &file) {
  struct stat named;
  return fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && same_inode(file, named);
}

// One try at a lock file; `fd` is its descriptor when LOCKED. It is opened as it is, and
// made, exclusively, only when missing: never through a link.
static LOCKING try_lock(int folder, const std::string &name, int &fd) {
  // O_NONBLOCK: a named pipe by that name must not hang the editor.
  const int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  fd = openat(folder, name.c_str(), flags);
  const bool made = fd < 0 && errno == ENOENT;
  if (made) {
    fd = openat(folder, name.c_str(), flags | O_CREAT | O_EXCL, 0644);
    if (fd < 0 && errno == EEXIST) return REPLACED;  // made meanwhile: open that one
    if (fd < 0) return NO_LOCK_FILE;
  }
  if (fd < 0) return UNUSABLE;
  struct stat opened;
  LOCKING result = UNUSABLE;
  if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0)
      result = names_file(folder, name, opened) ? LOCKED : REPLACED;
    else if (errno == EWOULDBLOCK)
      result = BUSY;
    else if (made)
      result = NO_LOCKS_HERE;
  }
  if (result == NO_LOCKS_HERE) unlinkat(folder, name.c_str(), 0);
  if (result != LOCKED) close(fd);
  return result;
}

// Takes the slot's lock unless this run holds it already.
static LOCKING lock_slot(int folder, int slot) {
  if (held_locks.count(slot)) return LOCKED;
  const std::string name = recovery_lock_file(slot);
  for (;;) {
    int fd;
    const LOCKING result = try_lock(folder, name, fd);
    if (result == LOCKED) held_locks[slot] = fd;
    if (result != REPLACED) return result;
  }
}

bool name_in_use(const char *name) {
  struct stat entry;
  return lstat(name, &entry) == 0;
}

bool regular_or_missing(int folder, const char *name) {
  struct stat entry;
  if (fstatat(folder, name, &entry, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  return S_ISREG(entry.st_mode);
}

static bool in_use(int folder, const std::string &name) {
  struct stat entry;
  return fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
}

static void release_slot(int folder, int slot) {
  auto held = held_locks.find(slot);
  if (held == held_locks.end()) return;
  // Removed while still locked, and only while the name is still this lock's: an editor
  // that opened it meanwhile finds it replaced.
  const std::string name = recovery_lock_file(slot);
  struct stat locked;
  if (!in_use(folder, recovery_copy_name(slot)) && fstat(held->second, &locked) == 0 &&
      names_file(folder, name, locked))
    unlinkat(folder, name.c_str(), 0);
  close(held->second);
  held_locks.erase(held);
}

std::string lock_free_recovery_slot(int &slot) {
  std::lock_guard<std::mutex> lock(slots_guard);
  RECOVERY_FOLDER folder;
  if (folder.fd < 0) return "The folder cannot be opened.";
  for (slot = 1; slot <= MOST_SLOTS; slot++) {
    const bool was_held = held_locks.count(slot) > 0;
    const LOCKING result = lock_slot(folder.fd, slot);
    const int error = errno;
    // A lock file that cannot be made, where there is none, says the folder takes no files.
    if (result == NO_LOCK_FILE && !in_use(folder.fd, recovery_lock_file(slot)))
      return error == ENOSPC || error == EDQUOT ? "The disk is full." : "The folder is not writable.";
    if (result == NO_LOCKS_HERE) return "Files in this folder cannot be locked.";
    if (result != LOCKED) continue;
    if (!in_use(folder.fd, recovery_copy_name(slot)) && regular_or_missing(folder.fd, recovery_name_file(slot).c_str()))
      return "";
    // A slot held before (a copy being offered) stays held; one only tried is let go.
    if (!was_held) release_slot(folder.fd, slot);
  }
  slot = 0;
  return "Every name for a copy is taken.";
}

// Why the lock file `name`, which could not be locked, never will be.
static std::string lock_problem(int folder, const std::string &name) {
  struct stat entry;
  if (fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) return "Its lock file cannot be made.";
  if (S_ISLNK(entry.st_mode)) return "Its lock file is a symbolic link.";
  if (S_ISDIR(entry.st_mode)) return "Its lock file is a folder.";
  if (!S_ISREG(entry.st_mode)) return "Its lock file is not a regular file.";
  return "Its lock file cannot be locked.";
}

std::vector<STALE_COPY> lock_stale_recovery_copies() {
  std::lock_guard<std::mutex> lock(slots_guard);
  std::vector<STALE_COPY> stale;
  RECOVERY_FOLDER folder;
  const int listed = folder.fd < 0 ? -1 : openat(folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR *entries = listed < 0 ? nullptr : fdopendir(listed);
  if (!entries) {
    if (listed >= 0) close(listed);
    return stale;
  }
  std::vector<int> slots;
  while (const struct dirent *entry = readdir(entries)) {
    const int slot = recovery_copy_slot(entry->d_name);
    if (slot && !held_locks.count(slot)) slots.push_back(slot);
  }
  closedir(entries);
  std::sort(slots.begin(), slots.end());
  for (int slot : slots) {
    const LOCKING result = lock_slot(folder.fd, slot);
    if (result == LOCKED) stale.push_back({slot, ""});
    // Held by a running editor: its copy. Any other lock that cannot be taken hides nothing.
    if (result != LOCKED && result != BUSY) stale.push_back({slot, lock_problem(folder.fd, recovery_lock_file(slot))});
  }
  return stale;
}

void release_recovery_slot(int slot) {
  std::lock_guard<std::mutex> lock(slots_guard);
  RECOVERY_FOLDER folder;
  release_slot(folder.fd, slot);
}

void release_every_recovery_slot() {
  std::lock_guard<std::mutex> lock(slots_guard);
  RECOVERY_FOLDER folder;
  while (!held_locks.empty()) release_slot(folder.fd, held_locks.begin()->first);
}
