// Where the artwork file is looked for: the folder the editor runs in, beside the program,
// and the installed artwork in share/tundraedit/ beside the program's bin/ folder, so that a
// tree installed under any prefix, a DESTDIR tree and an unpacked package all find theirs.
// Pure path logic, but for own_program_path.
#pragma once
#include <functional>
#include <string>
#include <vector>

extern const char ARTWORK_FILE_NAME[];  // "tunddata.dat"

// The folder of the installed artwork for the program at `program` (an absolute path, as
// /proc/self/exe gives it): share/tundraedit/ in the parent of the program's folder, with a
// slash at the end. "" when `program` is "".
std::string installed_artwork_folder(const std::string &program);

// The editor's order: the folder it runs in (the relative name, as ever), then the installed
// artwork.
std::vector<std::string> editor_artwork_paths(const std::string &program);

// The headless commands' order: beside the program, the current folder, the installed
// artwork.
std::vector<std::string> command_artwork_paths(const std::string &program);

// The first of `paths` that `present` finds; "" when none.
std::string first_present_path(const std::vector<std::string> &paths,
                               const std::function<bool(const std::string &)> &present);

// The program's own path as /proc/self/exe names it; "" when it cannot be read.
std::string own_program_path();
