// Makes the editor's temporary files (".tundra-" names) meet the faults of a sick disk:
// loaded with LD_PRELOAD, steered by TUNDRA_FAULT:
//   write-eio         write() into one fails with EIO
//   fsync-eio         fsync() of one fails with EIO
//   rename-exdev      renameat() of one fails with EXDEV, as across two disks
//   fsync-hold:PATH   fsync() of one on the main thread waits while PATH exists
//   fsync-hang:PATH   fsync() of one on any other thread (the recovery copy's) waits while
//                     PATH exists, as on a network disk that stopped answering
// Every other call goes through untouched.
#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static const char *fault() {
  const char *value = getenv("TUNDRA_FAULT");
  return value ? value : "";
}

static bool is_temporary_name(const char *path) {
  const char *slash = strrchr(path, '/');
  return strncmp(slash ? slash + 1 : path, ".tundra-", 8) == 0;
}

static bool is_temporary_file(int fd) {
  char link[64], target[4200];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t length = readlink(link, target, sizeof target - 1);
  if (length < 0) return false;
  target[length] = '\0';
  return is_temporary_name(target);
}

extern "C" ssize_t write(int fd, const void *bytes, size_t size) {
  static ssize_t (*real_write)(int, const void *, size_t);
  if (!real_write) real_write = reinterpret_cast<ssize_t (*)(int, const void *, size_t)>(dlsym(RTLD_NEXT, "write"));
  if (strcmp(fault(), "write-eio") == 0 && is_temporary_file(fd)) {
    errno = EIO;
    return -1;
  }
  return real_write(fd, bytes, size);
}

extern "C" int fsync(int fd) {
  static int (*real_fsync)(int);
  if (!real_fsync) real_fsync = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
  const char *how = fault();
  if (strcmp(how, "fsync-eio") == 0 && is_temporary_file(fd)) {
    errno = EIO;
    return -1;
  }
  const bool main_thread = syscall(SYS_gettid) == getpid();
  if (strncmp(how, "fsync-hold:", 11) == 0 && main_thread && is_temporary_file(fd))
    while (access(how + 11, F_OK) == 0) usleep(10000);
  if (strncmp(how, "fsync-hang:", 11) == 0 && !main_thread && is_temporary_file(fd))
    while (access(how + 11, F_OK) == 0) usleep(10000);
  return real_fsync(fd);
}

extern "C" int renameat(int from_folder, const char *from, int to_folder, const char *to) {
  static int (*real_renameat)(int, const char *, int, const char *);
  if (!real_renameat)
    real_renameat = reinterpret_cast<int (*)(int, const char *, int, const char *)>(dlsym(RTLD_NEXT, "renameat"));
  if (strcmp(fault(), "rename-exdev") == 0 && is_temporary_name(from)) {
    errno = EXDEV;
    return -1;
  }
  return real_renameat(from_folder, from, to_folder, to);
}
