// Whole-file reads and crash-safe whole-file writes.
#pragma once
#include <cstddef>
#include <string>

// Why a named pipe, a device or a socket is refused: reading one could wait for ever.
extern const char NOT_A_REGULAR_FILE[];

// What stopped a read. Callers that want a folder or a size said their own way tell by it.
enum class READ_FAILURE {
  NONE,
  NOT_OPENED,
  NOT_REGULAR_FILE,  // a named pipe, a device or a socket
  FOLDER,
  LINK,       // where names are not followed (the *_in functions below)
  TOO_LARGE,  // longer than read_whole_file was asked for
  NOT_READ,
};

// A read's outcome: what stopped it, and the line that says so.
struct [[nodiscard]] FILE_READ {
  READ_FAILURE failure = READ_FAILURE::NONE;
  bool failed() const { return failure != READ_FAILURE::NONE; }
  const char *reason() const;  // "" when nothing stopped it
};

// Opens a regular file to read, never waiting: the check is made on the open file, so a
// file swapped under the name meanwhile cannot slip through. Sets `fd` (the caller closes
// it), else -1 with NOT_OPENED, NOT_REGULAR_FILE or FOLDER.
FILE_READ open_regular_file(const char *path, int &fd);

// Reads up to `size` bytes from the start of the regular file into `data` and their number
// into `got`; fails as open_regular_file does, or with NOT_READ.
FILE_READ read_file_start(const char *path, void *data, size_t size, size_t &got);

// Reads the whole regular file into `bytes` when it holds at most `largest` bytes; fails as
// read_file_start does, or with TOO_LARGE.
FILE_READ read_whole_file(const char *path, std::string &bytes, size_t largest);

// The same for files named relative to the open folder `folder` (a name without a slash),
// which never follow a symbolic link: a link by that name is refused with LINK, and a write
// leaves it, or any other file that is not a regular one, as it is. The recovery files are
// opened this way, so that no link planted among them is written through. The temporary
// file of write_file_in is left out of remove_unfinished_temporary_files: a stop that stops
// waiting for such a write (on a disk that hangs) leaves it for the next start in the
// folder to remove.
FILE_READ open_regular_file_in(int folder, const char *name, int &fd);
FILE_READ read_file_start_in(int folder, const char *name, void *data, size_t size, size_t &got);
[[nodiscard]] std::string write_file_in(int folder, const char *name, const void *data, size_t size);

// The folder the editor runs in, by its whole path ("." when the system cannot say).
std::string working_folder_path();

// Opens a folder for the *_in functions: to list it where it may be read, else only to name
// files in it. Returns the descriptor, or -1 with errno set.
int open_folder(const char *path);

// Writes `data` to a temporary file of its own short name in the folder of `path`
// (".tundra-" and six letters, locked while it is written), flushes it to the disk and
// renames it over `path` (over the file a symbolic link names, made when missing, so the
// link stays a link), so the old file survives any failure. A read-only file and one that
// is not a regular file are left alone. Any name the system allows works, as the folder is
// opened once and the rest named relative to it. Stale temporary files in the folder go
// first (see remove_stale_temporary_files). Returns "" on success, else why the file was
// not written.
[[nodiscard]] std::string write_file_safely(const char *path, const void *data, size_t size);

// Why write_file_safely would refuse `path` before writing a byte (the folder missing or
// not writable, a folder or a file that is not a regular file of that name, a read-only
// file), found by trying its temporary file; "" when the write would go ahead. A full disk
// shows only in the write itself.
std::string check_writable(const char *path);

// Removes the temporary files that writes cut short (by a kill) left in `folder`: only
// those no running write holds locked, so another editor's save there goes on.
void remove_stale_temporary_files(const char *folder);

// Removes the temporary files of the writes going on in this process, as it ends in the
// middle of them. Safe in a signal handler and on any thread; a write it cuts off fails.
void remove_unfinished_temporary_files();

// Whether `path` names an existing file that is not a folder (through links).
bool is_existing_file(const char *path);

// Whether the two paths name one existing file: the same device and inode, however each is
// spelled (a link, "./", another hard link).
bool is_same_file(const char *path, const char *other);

// Text that is the same for every name of one existing file (its device and inode), and
// another for each name that names none.
std::string file_identity(const char *path);
