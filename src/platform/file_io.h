// Whole-file reads and crash-safe whole-file writes.
#pragma once
#include <cstddef>
#include <string>

// Reads up to `size` bytes from the start of the file into `data` and their number into
// `got`. Returns "", or why the file could not be read.
std::string read_file_start(const char *path, void *data, size_t size, size_t &got);

// Writes `data` to a temporary file beside `path`, flushes it to the disk and renames it
// over `path` (over the file a symbolic link names, made when missing, so the link stays a
// link), so the old file survives any failure; a read-only file is left alone. Returns ""
// on success, else why the file was not written.
std::string write_file_safely(const char *path, const void *data, size_t size);

// Whether `path` names an existing file that is not a folder (through links).
bool is_existing_file(const char *path);

// Whether the two paths name one existing file: the same device and inode, however each is
// spelled (a link, "./", another hard link).
bool is_same_file(const char *path, const char *other);
