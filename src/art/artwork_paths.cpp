#include "art/artwork_paths.h"

#include <unistd.h>

const char ARTWORK_FILE_NAME[] = "tunddata.dat";

namespace {

// The folder part of a path, without its last slash ("/" for a file at the root); "" for a
// bare name.
std::string folder_of(const std::string &path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string installed_artwork_folder(const std::string &program) {
  if (program.empty()) return "";
  // A relative name (never from /proc/self/exe) keeps its dots.
  if (program[0] != '/') {
    std::string folder = folder_of(program);
    return (folder.empty() ? "." : folder) + "/../share/tundraedit/";
  }
  // The parent of the program's folder, by name: /proc/self/exe has no links or dots in it.
  std::string parent = folder_of(folder_of(program));
  return (parent == "/" ? "" : parent) + "/share/tundraedit/";
}

std::vector<std::string> editor_artwork_paths(const std::string &program) {
  std::vector<std::string> paths = {ARTWORK_FILE_NAME};
  if (!program.empty()) paths.push_back(installed_artwork_folder(program) + ARTWORK_FILE_NAME);
  return paths;
}

std::vector<std::string> command_artwork_paths(const std::string &program) {
  std::vector<std::string> paths;
  if (!program.empty()) {
    std::string folder = folder_of(program);
    paths.push_back((folder == "/" ? "" : folder.empty() ? "." : folder) + "/" + ARTWORK_FILE_NAME);
  }
  paths.push_back(ARTWORK_FILE_NAME);
  if (!program.empty()) paths.push_back(installed_artwork_folder(program) + ARTWORK_FILE_NAME);
  return paths;
}

std::string first_present_path(const std::vector<std::string> &paths,
                               const std::function<bool(const std::string &)> &present) {
  for (const std::string &path : paths)
    if (present(path)) return path;
  return "";
}

std::string own_program_path() {
  char program[4096];
  ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
  if (length <= 0) return "";
  return std::string(program, static_cast<size_t>(length));
}
