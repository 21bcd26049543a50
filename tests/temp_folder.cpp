/*
 * Gives a test a working folder of its own and a cap on file sizes, and reads, writes and lists
 * files for comparison. Both classes change state of the whole process in the constructor and put
 * it back in the destructor, so overlapping objects must end in reverse order.
 */
#include "temp_folder.h"

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

TEMP_FOLDER::TEMP_FOLDER() {
  char cwd[PATH_MAX];
  previous = getcwd(cwd, sizeof cwd) ? cwd : ".";
  char pattern[] = "/tmp/tundra-test-XXXXXX";
  path = mkdtemp(pattern);
  if (chdir(path.c_str()) != 0) abort();
}

TEMP_FOLDER::~TEMP_FOLDER() {
  // Left before it is deleted, so the process is not standing in a removed folder.
  if (chdir(previous.c_str()) != 0) abort();
  // Write permission is restored first, because rm cannot empty a folder a test made read-only.
  std::string command = "chmod -R u+w '" + path + "' && rm -rf '" + path + "'";
  if (system(command.c_str()) != 0) abort();
}

// A file that cannot be opened gives an empty vector, just as an empty file does.
std::vector<unsigned char> read_bytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_bytes(const std::string &path, const std::vector<unsigned char> &bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Names come in the order readdir gives them, unsorted.
std::vector<std::string> folder_entries(const std::string &folder) {
  std::vector<std::string> names;
  if (DIR *dir = opendir(folder.c_str())) {
    while (dirent *entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  return names;
}

FILE_SIZE_LIMIT::FILE_SIZE_LIMIT(long bytes) {
  signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of killing the process
  rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  previous_soft = static_cast<long>(limit.rlim_cur);
  // Only the soft limit is lowered, since an unprivileged process could not raise the hard one
  // again.
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  setrlimit(RLIMIT_FSIZE, &limit);
}

FILE_SIZE_LIMIT::~FILE_SIZE_LIMIT() {
  rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(previous_soft);
  setrlimit(RLIMIT_FSIZE, &limit);
}
