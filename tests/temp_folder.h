// A fresh temporary folder made the working directory for one test, and file helpers.
#pragma once
#include <string>
#include <vector>

struct TEMP_FOLDER {
  TEMP_FOLDER();
  ~TEMP_FOLDER();
  std::string path;
  std::string previous;
};

std::vector<unsigned char> read_bytes(const std::string &path);
void write_bytes(const std::string &path, const std::vector<unsigned char> &bytes);
// Every file name in the folder.
std::vector<std::string> folder_entries(const std::string &folder);

// While it lives, files can grow to at most `bytes` (writes beyond fail with EFBIG, as on
// a full disk); works for root too.
struct FILE_SIZE_LIMIT {
  explicit FILE_SIZE_LIMIT(long bytes);
  ~FILE_SIZE_LIMIT();
  long previous_soft;
};
