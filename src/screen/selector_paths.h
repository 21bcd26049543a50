// What the file selector shows and makes of a path, without a screen. Paths are UTF-8
// bytes, as the names on the disk are.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The folder part of `path`: up to and with its last '/', "" when it has none.
std::string folder_part(const std::string &path);

// The selector's list for `folder` (ending in '/', or "" for the current folder): "../"
// first unless the folder is "/", then its folders with a '/' after each, then its regular
// files whose extension is `extension` (any case), each group in byte order. Names that
// are not UTF-8 are left out: the path box could not hold them as they are. A folder that
// cannot be read lists "../" alone.
std::vector<std::string> selector_listing(const std::string &folder, const std::string &extension);

// The path picking `entry` of `folder`'s list gives: the file in the folder, or the picked
// folder ("../" the folder's parent) ending in '/'.
std::string path_after_pick(const std::string &folder, const std::string &entry);

// The folder `path` names (a folder, with or without a '/' after it) ending in '/', a last
// "." or ".." taken away as far as the text allows: "/tmp/x/.." gives "/tmp/".
std::string opened_folder(const std::string &path);

// `path` with ".EXTENSION" added when its name has no extension ("cave" gives "cave.map",
// "cave." gives "cave.map"); a name with one, and a path ending in '/', stay as they are.
std::string with_extension(const std::string &path, const std::string &extension);

// What the path box starts with: `path` unless it is "", else the folder `current` (with a
// '/' after it); "" (which the box takes as the current folder) when that is not UTF-8 or
// has more than `most_bytes` bytes, since the box holds only whole UTF-8 letters.
std::string selector_start(const std::string &path, const std::string &current, size_t most_bytes);

// Whether `path` names a folder (through links).
bool is_folder(const std::string &path);
