#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

std::string read_file_start(const char *path, void *data, size_t size, size_t &got) {
  got = 0;
  FILE *file = fopen(path, "rb");
  if (!file) return "The file could not be opened.";
  got = fread(data, 1, size, file);
  fclose(file);
  return "";
}

bool is_existing_file(const char *path) {
  struct stat file;
  return stat(path, &file) == 0 && !S_ISDIR(file.st_mode);
}

bool is_same_file(const char *path, const char *other) {
  struct stat a, b;
  return stat(path, &a) == 0 && stat(other, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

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

// The rename lives in the folder: flushing it too keeps the new file after a power cut.
static void sync_folder_of(const char *path) {
  std::string folder(path);
  size_t slash = folder.rfind('/');
  folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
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

std::string write_file_safely(const char *path, const void *data, size_t size) {
  // Through a symbolic link the linked file is the one to replace, not the link.
  std::string target_path;
  if (int error = follow_links(path, target_path)) return write_failure(error);

  struct stat target;
  bool target_exists = stat(target_path.c_str(), &target) == 0;
  if (target_exists && S_ISDIR(target.st_mode)) return write_failure(EISDIR);
  // The rename would replace a file the user made read-only: keep it, as writing into it would.
  if (target_exists && ((target.st_mode & 0222) == 0 || access(target_path.c_str(), W_OK) != 0))
    return "The file is read-only.";

  std::string temp = target_path + ".XXXXXX";
  int fd = mkstemp(&temp[0]);
  if (fd < 0) return write_failure(errno);

  // mkstemp makes the file private; give it the old file's mode, or the usual one.
  mode_t mode = 0666;
  if (target_exists) {
    mode = target.st_mode & 07777;
  } else {
    mode &= ~process_umask();
  }
  fchmod(fd, mode);

  if (!write_all(fd, static_cast<const unsigned char *>(data), size) || fsync(fd) != 0) {
    int error = errno;
    close(fd);
    unlink(temp.c_str());
    return write_failure(error);
  }
  if (close(fd) != 0 || rename(temp.c_str(), target_path.c_str()) != 0) {
    int error = errno;
    unlink(temp.c_str());
    return write_failure(error);
  }
  sync_folder_of(target_path.c_str());
  return "";
}
