/*
 * Works out what a file selector lists and how its path changes with a pick. Folder strings stay
 * in the escaped form the listing is shown in, and are turned back into real bytes just before the
 * folder is opened; names read from it are tested raw and escaped on their way into the list. A
 * listed folder carries its closing '/', so a pick is plain joining, with the parent entry as the
 * one special case.
 */
#include "names/selector_paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "names/escaped_text.h"

#include "platform/utf8_text.h"

namespace {

const char PARENT_ENTRY[] = "../";

bool same_ignoring_case(const std::string &a, const std::string &b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The extension of a file's name: what follows its last '.', "" without one.
bool has_extension(const std::string &name, const std::string &extension) {
  const size_t dot = name.rfind('.');
  return dot != std::string::npos && same_ignoring_case(name.substr(dot + 1), extension);
}

// The parent of `folder` (ending in '/'): "/" stays "/", and a folder named by ".." or by
// nothing goes one further up.
std::string parent_of(const std::string &folder) {
  if (folder == "/") return folder;
  const std::string without_slash = folder.substr(0, folder.size() - 1);
  const std::string last = without_slash.substr(folder_part(without_slash).size());
  // "maps/" gives "", the working folder, and "a/b/" gives "a/"; but cutting the last part off
  // "../" would lead back down, so it grows to "../../".
  if (folder.empty() || last == ".." || last == ".") return folder + PARENT_ENTRY;
  return folder_part(without_slash);
}

// Why a folder cannot be listed, short enough for the selector's title.
std::string listing_problem(int error) {
  switch (error) {
    case EACCES: return "You may not read this folder.";
    case ENOENT: return "There is no such folder.";
    case ENOTDIR: return "That is no folder.";
    default: return "This folder cannot be read.";
  }
}

}  // namespace

std::string folder_part(const std::string &path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::vector<std::string> selector_listing(const std::string &folder, const std::string &extension,
                                          std::string &problem) {
  std::vector<std::string> folders, files;
  const std::string opened = folder.empty() ? "./" : unescaped_text(folder);
  problem.clear();
  if (DIR *listing = opendir(opened.c_str())) {
    while (dirent *entry = readdir(listing)) {
      const std::string name = entry->d_name;
      struct stat file;
      // stat follows links, so a link to a folder is listed as a folder and a dangling link is
      // left out.
      if (name == "." || name == ".." || stat((opened + name).c_str(), &file) != 0) continue;
      if (S_ISDIR(file.st_mode)) {
        folders.push_back(escaped_text(name) + "/");
      } else if (S_ISREG(file.st_mode) && has_extension(name, extension)) {
        files.push_back(escaped_text(name));
      }
    }
    closedir(listing);
  } else {
    // errno is read before another call can change it.
    problem = listing_problem(errno);
  }
  std::sort(folders.begin(), folders.end());
  std::sort(files.begin(), files.end());
  std::vector<std::string> listed;
  // Added even when the folder could not be opened, so there is still a way out of it.
  if (folder != "/") listed.push_back(PARENT_ENTRY);
  listed.insert(listed.end(), folders.begin(), folders.end());
  listed.insert(listed.end(), files.begin(), files.end());
  return listed;
}

std::string path_after_pick(const std::string &folder, const std::string &entry) {
  return entry == PARENT_ENTRY ? parent_of(folder) : folder + entry;
}

std::string opened_folder(const std::string &path) {
  if (path.empty() || path.back() == '/') return path;
  const std::string folder = folder_part(path), name = path.substr(folder.size());
  if (name == ".") return folder.empty() ? "./" : folder;
  // "maps/.." gives "", while a bare ".." falls through and becomes "../".
  if (name == ".." && !folder.empty()) return parent_of(folder);
  return path + "/";
}

std::string with_extension(const std::string &path, const std::string &extension) {
  // The dot is looked for past the last '/', so "v1.2/level" still gets an extension. "level."
  // gets it without a second dot, and a name with another extension is left alone.
  const std::string name = path.substr(folder_part(path).size());
  if (name.empty()) return path;
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return path + "." + extension;
  return dot + 1 == name.size() ? path + extension : path;
}

std::string selector_start(const std::string &path, const std::string &current, size_t most_bytes) {
  const std::string start = escaped_text(!path.empty()                              ? path
                                         : current.empty() || current.back() == '/' ? current
                                                                                    : current + "/");
  // Measured after escaping, as one stray byte grows to four characters; a start that is too long
  // is dropped whole, since a cut could split an escape or name another folder.
  return start.size() <= most_bytes ? start : "";
}

bool is_folder(const std::string &path) {
  struct stat file;
  return stat(path.c_str(), &file) == 0 && S_ISDIR(file.st_mode);
}
