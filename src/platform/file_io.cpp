#include "platform/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

const char NOT_A_REGULAR_FILE[] = "The file is not a regular file.";

// ---- Reading

const char *FILE_READ::reason() const {
  switch (failure) {
    case READ_FAILURE::NONE: return "";
    case READ_FAILURE::NOT_OPENED: return "The file could not be opened.";
    case READ_FAILURE::NOT_REGULAR_FILE: return NOT_A_REGULAR_FILE;
    case READ_FAILURE::FOLDER: return "That is a folder, not a file.";
    case READ_FAILURE::LINK: return "That is a symbolic link, not a file.";
    case READ_FAILURE::TOO_LARGE: return "The file is too large.";
    case READ_FAILURE::NOT_READ: return "The file could not be read.";
  }
  return "The file could not be read.";
}

static FILE_READ open_regular(int folder, const char *name, int no_follow, int &fd) {
  // O_NONBLOCK: opening a named pipe with no writer, or a device, returns at once.
  fd = openat(folder, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | no_follow);
  if (fd < 0 && errno == ELOOP && no_follow) return {READ_FAILURE::LINK};
  if (fd < 0) return {errno == ENXIO || errno == ENODEV ? READ_FAILURE::NOT_REGULAR_FILE : READ_FAILURE::NOT_OPENED};
  struct stat file;
  if (fstat(fd, &file) == 0 && S_ISREG(file.st_mode)) return {};
  const bool is_folder = S_ISDIR(file.st_mode);
  close(fd);
  fd = -1;
  return {is_folder ? READ_FAILURE::FOLDER : READ_FAILURE::NOT_REGULAR_FILE};
}

FILE_READ open_regular_file(const char *path, int &fd) { return open_regular(AT_FDCWD, path, 0, fd); }

FILE_READ open_regular_file_in(int folder, const char *name, int &fd) {
  return open_regular(folder, name, O_NOFOLLOW, fd);
}

// Reads until `size` bytes or the end of the file. Returns how many, or -1.
static ssize_t read_all(int fd, unsigned char *bytes, size_t size) {
  size_t got = 0;
  while (got < size) {
    ssize_t done = read(fd, bytes + got, size - got);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return -1;
    if (done == 0) break;
    got += static_cast<size_t>(done);
  }
  return static_cast<ssize_t>(got);
}

static FILE_READ read_start(int folder, const char *name, int no_follow, void *data, size_t size, size_t &got) {
  got = 0;
  int fd;
  const FILE_READ opened = open_regular(folder, name, no_follow, fd);
  if (opened.failed()) return opened;
  ssize_t done = read_all(fd, static_cast<unsigned char *>(data), size);
  close(fd);
  if (done < 0) return {READ_FAILURE::NOT_READ};
  got = static_cast<size_t>(done);
  return {};
}

FILE_READ read_file_start(const char *path, void *data, size_t size, size_t &got) {
  return read_start(AT_FDCWD, path, 0, data, size, got);
}

FILE_READ read_file_start_in(int folder, const char *name, void *data, size_t size, size_t &got) {
  return read_start(folder, name, O_NOFOLLOW, data, size, got);
}

FILE_READ read_whole_file(const char *path, std::string &bytes, size_t largest) {
  int fd;
  const FILE_READ opened = open_regular_file(path, fd);
  if (opened.failed()) return opened;
  struct stat file;
  if (fstat(fd, &file) != 0 || static_cast<unsigned long long>(file.st_size) > largest) {
    close(fd);
    return {READ_FAILURE::TOO_LARGE};
  }
  // One byte more than the size: a file that grew meanwhile is read up to the limit.
  bytes.resize(static_cast<size_t>(file.st_size) + 1);
  ssize_t done = read_all(fd, reinterpret_cast<unsigned char *>(&bytes[0]), bytes.size());
  close(fd);
  if (done < 0) return {READ_FAILURE::NOT_READ};
  bytes.resize(static_cast<size_t>(done));
  if (bytes.size() > largest) return {READ_FAILURE::TOO_LARGE};
  return {};
}

bool is_existing_file(const char *path) {
  struct stat file;
  return stat(path, &file) == 0 && !S_ISDIR(file.st_mode);
}

bool is_same_file(const char *path, const char *other) {
  struct stat a, b;
  return stat(path, &a) == 0 && stat(other, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string file_identity(const char *path) {
  struct stat file;
  if (stat(path, &file) != 0) return std::string("name ") + path;
  return "file " + std::to_string(file.st_dev) + ":" + std::to_string(file.st_ino);
}

// ---- Writing

static const char *write_failure(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return "The disk is full.";
    case EFBIG: return "The file is too large for the disk.";
    case EACCES:
    case EPERM:
    case EROFS: return "The folder is not writable.";
    case ENOENT:
    case ENOTDIR: return "The folder does not exist.";
    case ENAMETOOLONG: return "The file name is too long.";
    case EISDIR: return "A folder has that name.";
    case ELOOP: return "The name leads through a loop of links.";
  }
  return "The file could not be written.";
}

static bool write_all(int fd, const unsigned char *bytes, size_t size) {
  while (size > 0) {
    ssize_t done = write(fd, bytes, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += done;
    size -= static_cast<size_t>(done);
  }
  return true;
}

// The file a write through `path` lands in: the end of its chain of symbolic links, even when
// that file does not exist yet (a relative link names a file beside the link). Returns 0, or
// ELOOP for a chain that goes round or runs too long, as opening the path would.
static int follow_links(const char *path, std::string &file) {
  file = path;
  for (int hops = 0; hops < 40; hops++) {
    char target[PATH_MAX];
    ssize_t length = readlink(file.c_str(), target, sizeof target - 1);
    if (length < 0) return 0;  // not a link (or not there): this is the file
    target[length] = '\0';
    size_t slash = file.rfind('/');
    if (target[0] == '/' || slash == std::string::npos) {
      file = target;
    } else {
      file = file.substr(0, slash + 1) + target;
    }
  }
  return ELOOP;
}

// The umask can only be read by setting it for a moment. Read once, so that a write on
// another thread (the recovery copy) never creates its file in that moment.
static mode_t process_umask() {
  static const mode_t mask = [] {
    mode_t current = umask(0);
    umask(current);
    return current;
  }();
  return mask;
}

// ---- Temporary files: ".tundra-" and six letters, beside the file they become

static const char TEMPORARY_PREFIX[] = ".tundra-";
static const char NAME_LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
enum {
  PREFIX_BYTES = sizeof TEMPORARY_PREFIX - 1,
  TEMPORARY_LETTERS = 6,
  TEMPORARY_NAME_SIZE = PREFIX_BYTES + TEMPORARY_LETTERS + 1,
  LETTER_COUNT = sizeof NAME_LETTERS - 1,
};
typedef char TEMPORARY_NAME[TEMPORARY_NAME_SIZE];

static bool is_temporary_name(const char *name) {
  if (strncmp(name, TEMPORARY_PREFIX, PREFIX_BYTES) != 0) return false;
  const char *letters = name + PREFIX_BYTES;
  return strlen(letters) == TEMPORARY_LETTERS && strspn(letters, NAME_LETTERS) == TEMPORARY_LETTERS;
}

static void make_temporary_name(TEMPORARY_NAME &name) {
  unsigned char random[TEMPORARY_LETTERS];
  if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    // No randomness from the kernel yet: the clock, the process and a count will do, as
    // the exclusive create settles any clash.
    static std::atomic<unsigned> count{0};
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    unsigned long long mix =
        static_cast<unsigned long long>(now.tv_nsec) ^ (static_cast<unsigned long long>(getpid()) << 32);
    mix += count++;
    for (unsigned char &r : random) {
      mix = mix * 6364136223846793005ull + 1442695040888963407ull;
      r = static_cast<unsigned char>(mix >> 56);
    }
  }
  memcpy(name, TEMPORARY_PREFIX, PREFIX_BYTES);
  for (int i = 0; i < TEMPORARY_LETTERS; i++) name[PREFIX_BYTES + i] = NAME_LETTERS[random[i] % LETTER_COUNT];
  name[TEMPORARY_NAME_SIZE - 1] = '\0';
}

// Whether `name` in the folder is the open file `fd`.
static bool names_open_file(int folder, const char *name, int fd) {
  struct stat named, open_file;
  return fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && fstat(fd, &open_file) == 0 &&
         named.st_dev == open_file.st_dev && named.st_ino == open_file.st_ino;
}

// A file system without locks cannot tell a write going on from a stale one: there a
// write goes unlocked, and the clean-up at start, which needs the lock, leaves its files.
static bool lock_or_no_locks(int fd) { return flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK; }

// A new temporary file in the folder, locked, its name in `name`. Returns its descriptor,
// or -1 with errno set.
static int create_temporary_file(int folder, TEMPORARY_NAME &name) {
  for (int attempt = 0; attempt < 100; attempt++) {
    make_temporary_name(name);
    int fd = openat(folder, name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return -1;
    // An editor starting in this folder may have taken the new file for a stale one before
    // it was locked: then it is going away, and another name is taken.
    if (lock_or_no_locks(fd) && names_open_file(folder, name, fd)) return fd;
    close(fd);
  }
  errno = EEXIST;
  return -1;
}

// Removes the stale temporary files of the open folder `folder_fd`.
static void remove_stale_in(int folder_fd) {
  int listed = openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR *folder = listed < 0 ? nullptr : fdopendir(listed);
  if (!folder) {
    if (listed >= 0) close(listed);
    return;  // a folder one may not list keeps them
  }
  while (const dirent *entry = readdir(folder)) {
    if (!is_temporary_name(entry->d_name)) continue;
    int fd = openat(folder_fd, entry->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat file;
    // A write going on holds its file's lock until the name is gone.
    if (fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        names_open_file(folder_fd, entry->d_name, fd))
      unlinkat(folder_fd, entry->d_name, 0);
    close(fd);
  }
  closedir(folder);
}

void remove_stale_temporary_files(const char *folder_path) {
  int folder = open(folder_path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  remove_stale_in(folder);
  close(folder);
}

// The writes going on, for remove_unfinished_temporary_files, which may run in a signal
// handler: fixed slots, atomics only. A slot's folder is -1 but while its name is valid.
struct UNFINISHED_WRITE {
  std::atomic<bool> claimed{false};
  std::atomic<int> folder{-1};
  TEMPORARY_NAME name;
};
static UNFINISHED_WRITE unfinished_writes[8];  // the editor writes on three threads at most

static UNFINISHED_WRITE *note_unfinished(int folder, const TEMPORARY_NAME &name) {
  for (UNFINISHED_WRITE &write : unfinished_writes) {
    bool free_slot = false;
    if (!write.claimed.compare_exchange_strong(free_slot, true)) continue;
    memcpy(write.name, name, sizeof write.name);
    write.folder = folder;
    return &write;
  }
  return nullptr;  // left to the clean-up at the next start
}

static void note_finished(UNFINISHED_WRITE *write) {
  if (!write) return;
  write->folder = -1;
  write->claimed = false;
}

void remove_unfinished_temporary_files() {
  for (UNFINISHED_WRITE &write : unfinished_writes) {
    const int folder = write.folder;
    if (folder >= 0) unlinkat(folder, write.name, 0);
  }
}

// ---- The safe write

// Why the file at `name` may not be replaced, or "" with the mode the new file takes: the
// old file's, else the usual one. `no_follow` (AT_SYMLINK_NOFOLLOW) refuses a link.
[[nodiscard]] static std::string check_target(int folder, const char *name, int no_follow, mode_t &mode) {
  mode = 0666 & ~process_umask();
  struct stat target;
  if (fstatat(folder, name, &target, no_follow) != 0) return errno == ENOENT ? "" : write_failure(errno);
  if (S_ISLNK(target.st_mode)) return FILE_READ{READ_FAILURE::LINK}.reason();
  if (S_ISDIR(target.st_mode)) return write_failure(EISDIR);
  if (!S_ISREG(target.st_mode)) return NOT_A_REGULAR_FILE;
  // The rename would replace a file the user made read-only: keep it, as writing into it would.
  if ((target.st_mode & 0222) == 0 || faccessat(folder, name, W_OK, no_follow) != 0) return "The file is read-only.";
  mode = target.st_mode & 07777;
  return "";
}

// `noted`: the temporary file is among those remove_unfinished_temporary_files takes away.
[[nodiscard]] static std::string write_in_folder(int folder, const char *name, int no_follow, bool noted,
                                                 const void *data, size_t size) {
  mode_t mode;
  std::string refusal = check_target(folder, name, no_follow, mode);
  if (!refusal.empty()) return refusal;
  remove_stale_in(folder);  // what saves cut short by a kill left here
  TEMPORARY_NAME temp;
  int fd = create_temporary_file(folder, temp);
  if (fd < 0) return write_failure(errno);
  UNFINISHED_WRITE *unfinished = noted ? note_unfinished(folder, temp) : nullptr;
  fchmod(fd, mode);  // created private: no one sees the file half written
  int error = 0;
  if (!write_all(fd, static_cast<const unsigned char *>(data), size) || fsync(fd) != 0 ||
      renameat(folder, temp, folder, name) != 0)
    error = errno;
  if (error) unlinkat(folder, temp, 0);
  note_finished(unfinished);
  close(fd);  // and the lock with it, only now that the temporary name is gone
  if (error) return write_failure(error);
  fsync(folder);  // the rename lives in the folder: flushing it keeps the new file after a power cut
  return "";
}

// Opens the folder of the file a write through `path` lands in, with that file's name in it
// into `name`. Returns the folder's descriptor, or -1 with why not in `reason`.
static int open_target_folder(const char *path, std::string &name, std::string &reason) {
  // Through a symbolic link the linked file is the one to replace, not the link.
  std::string target;
  if (int error = follow_links(path, target)) {
    reason = write_failure(error);
    return -1;
  }
  const size_t slash = target.rfind('/');
  const std::string folder_path = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  name = slash == std::string::npos ? target : target.substr(slash + 1);
  if (name.empty()) {
    reason = write_failure(EISDIR);
    return -1;
  }
  int folder = open_folder(folder_path.c_str());
  if (folder < 0) reason = write_failure(errno);
  return folder;
}

std::string write_file_safely(const char *path, const void *data, size_t size) {
  std::string name, reason;
  int folder = open_target_folder(path, name, reason);
  if (folder < 0) return reason;
  reason = write_in_folder(folder, name.c_str(), 0, true, data, size);
  close(folder);
  return reason;
}

std::string check_writable(const char *path) {
  std::string name, reason;
  int folder = open_target_folder(path, name, reason);
  if (folder < 0) return reason;
  mode_t mode;
  reason = check_target(folder, name.c_str(), 0, mode);
  TEMPORARY_NAME temp;
  int fd = reason.empty() ? create_temporary_file(folder, temp) : -1;
  if (reason.empty() && fd < 0) reason = write_failure(errno);
  if (fd >= 0) {
    unlinkat(folder, temp, 0);
    close(fd);
  }
  close(folder);
  return reason;
}

std::string write_file_in(int folder, const char *name, const void *data, size_t size) {
  return write_in_folder(folder, name, AT_SYMLINK_NOFOLLOW, false, data, size);
}

std::string working_folder_path() {
  char path[PATH_MAX];
  return getcwd(path, sizeof path) ? path : ".";
}

int open_folder(const char *path) {
  int folder = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder one may write in but not list still takes files (but no flush of its own).
  if (folder < 0 && errno == EACCES) folder = open(path, O_PATH | O_DIRECTORY | O_CLOEXEC);
  return folder;
}
