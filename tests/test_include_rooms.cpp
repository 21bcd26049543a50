// The rooms of src/ stand in one order, bottom to top: each file includes only rooms below
// its own, and files include each other in no circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Rooms of one rank stand side by side and must not include each other.
const std::map<std::string, int> room_ranks = {
    {"platform", 0}, {"map", 1},      {"settings", 1}, {"names", 1}, {"art", 2},     {"tiled", 2},  {"screen", 3},
    {"picture", 4},  {"document", 5}, {"recovery", 6}, {"tools", 7}, {"options", 7}, {"editor", 8},
};

// Rooms of the record and its exchange, which work without the library.
const std::set<std::string> rooms_without_the_library = {"map", "tiled"};

// Rooms whose files include nothing else of their own room but their own header: the seams
// stand alone, and a tool includes no other tool.
const std::set<std::string> rooms_of_loners = {"platform", "tools", "options"};

// The tools menu is the one tool that includes others: the area tools it offers.
const std::string tool_dispatcher = "tools/tools_menu.cpp";

struct SOURCE_FILE {
  std::string path;  // relative to src/
  std::string text;
};

std::string room_of(const std::string &path) {
  size_t slash = path.find('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// A header and its source file are one module.
std::string module_of(const std::string &path) { return path.substr(0, path.find('.')); }

struct INCLUDE {
  int line;
  std::string target;
  bool angled;
};

// The word after `#include` on a line, as `#  include "x"` or `#include <x>` write it.
bool parse_include(const std::string &line, INCLUDE &include) {
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return false;
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return false;
  at = line.find_first_not_of(" \t", at + 7);
  if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) return false;
  size_t end = line.find(line[at] == '"' ? '"' : '>', at + 1);
  if (end == std::string::npos) return false;
  include.target = line.substr(at + 1, end - at - 1);
  include.angled = line[at] == '<';
  return true;
}

std::vector<INCLUDE> includes_of(const std::string &text) {
  std::vector<INCLUDE> found;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); number++) {
    INCLUDE include{number, "", false};
    if (parse_include(line, include)) found.push_back(include);
  }
  return found;
}

// The file an include names: a path under src/, or a header the build generates from a
// template under src/ ("build_settings.h" from "art/build_settings.h.in").
std::string resolve(const std::string &target, const std::set<std::string> &paths) {
  if (paths.count(target)) return target;
  for (const std::string &path : paths)
    if (path.size() > target.size() + 3 &&
        path.compare(path.size() - target.size() - 4, std::string::npos, "/" + target + ".in") == 0)
      return path;
  return "";
}

// Every module's circle through includes, each reported once by the module it was found from.
void find_circles(const std::map<std::string, std::set<std::string>> &edges, std::vector<std::string> &problems) {
  std::map<std::string, int> state;  // 0 unvisited, 1 on the current path, 2 finished
  std::vector<std::string> path;
  std::function<void(const std::string &)> visit = [&](const std::string &module) {
    state[module] = 1;
    path.push_back(module);
    auto out = edges.find(module);
    if (out != edges.end())
      for (const std::string &next : out->second) {
        if (state[next] == 1) {
          std::string circle;
          for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) circle += *it + " -> ";
          problems.push_back("circle: " + circle + next);
        } else if (state[next] == 0) {
          visit(next);
        }
      }
    path.pop_back();
    state[module] = 2;
  };
  for (const auto &[module, targets] : edges)
    if (state[module] == 0) visit(module);
}

std::vector<std::string> include_problems(const std::vector<SOURCE_FILE> &files) {
  std::set<std::string> paths;
  for (const SOURCE_FILE &file : files) paths.insert(file.path);
  std::vector<std::string> problems;
  std::map<std::string, std::set<std::string>> edges;
  for (const SOURCE_FILE &file : files) {
    const std::string room = room_of(file.path);
    auto rank = room_ranks.find(room);
    if (rank == room_ranks.end()) {
      problems.push_back(file.path + " is in no room of the order");
      continue;
    }
    for (const INCLUDE &include : includes_of(file.text)) {
      const std::string where = file.path + ":" + std::to_string(include.line) + " includes " + include.target;
      if (include.angled) {
        if (rooms_without_the_library.count(room) && include.target.rfind("allegro", 0) == 0)
          problems.push_back(where + ": the " + room + " room works without the library");
        continue;
      }
      const std::string target = resolve(include.target, paths);
      if (target.empty()) {
        problems.push_back(where + ": no such file under src/");
        continue;
      }
      const std::string target_room = room_of(target);
      auto target_rank = room_ranks.find(target_room);
      if (target_rank == room_ranks.end()) continue;  // reported as a file of no room
      if (target_rank->second > rank->second) {
        problems.push_back(where + ": " + room + " may not include " + target_room + ", a room above it");
      } else if (target_room != room && target_rank->second == rank->second) {
        problems.push_back(where + ": " + room + " may not include " + target_room + ", a room beside it");
      } else if (target_room == room && rooms_of_loners.count(room) && module_of(target) != module_of(file.path) &&
                 file.path != tool_dispatcher) {
        problems.push_back(where + ": a file of " + room + " includes no other file of its room");
      }
      if (module_of(target) != module_of(file.path)) edges[module_of(file.path)].insert(module_of(target));
    }
  }
  find_circles(edges, problems);
  return problems;
}

std::vector<SOURCE_FILE> source_tree(const std::filesystem::path &root) {
  std::vector<SOURCE_FILE> files;
  for (const auto &entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    files.push_back({std::filesystem::relative(entry.path(), root).generic_string(), text.str()});
  }
  return files;
}

std::string listed(const std::vector<std::string> &problems) {
  std::string text;
  for (const std::string &problem : problems) text += "  " + problem + "\n";
  return text;
}

TEST(IncludeRooms, EveryIncludeOfTheSourceTreePointsDown) {
  std::vector<SOURCE_FILE> files = source_tree(SOURCE_ROOT);
  ASSERT_GT(files.size(), 20u) << "the source tree was not found at " << SOURCE_ROOT;
  std::vector<std::string> problems = include_problems(files);
  EXPECT_TRUE(problems.empty()) << "includes against the room order:\n" << listed(problems);
}

TEST(IncludeRooms, PlantedWrongIncludesAreFound) {
  struct CASE {
    const char *what;
    std::vector<SOURCE_FILE> files;
    size_t problems;
  } cases[] = {
      {"down the rooms",
       {{"map/a.cpp", "#include \"map/a.h\"\n#include \"platform/b.h\"\n#include <cstring>\n"},
        {"map/a.h", ""},
        {"platform/b.h", ""},
        {"editor/main.cpp", "#include \"tools/t.h\"\n#include \"options/o.h\"\n#include <allegro.h>\n"},
        {"tools/t.h", ""},
        {"options/o.h", ""}},
       0},
      {"up", {{"map/a.cpp", "#include \"screen/b.h\"\n"}, {"screen/b.h", ""}}, 1},
      {"sideways", {{"tools/a.cpp", "  #  include \"options/b.h\"\n"}, {"options/b.h", ""}}, 1},
      {"the library in the map room", {{"map/a.cpp", "#include <allegro.h>\n"}}, 1},
      {"a tool including a tool",
       {{"tools/fill_tools.cpp", "#include \"tools/fill_tools.h\"\n#include \"tools/palette.h\"\n"},
        {"tools/fill_tools.h", ""},
        {"tools/palette.h", ""}},
       1},
      {"the tools menu including its tools",
       {{"tools/tools_menu.cpp", "#include \"tools/fill_tools.h\"\n"}, {"tools/fill_tools.h", ""}},
       0},
      {"a circle within a room",
       {{"screen/a.h", "#include \"screen/b.h\"\n"},
        {"screen/b.cpp", "#include \"screen/c.h\"\n"},
        {"screen/c.h", "#include \"screen/a.h\"\n"}},
       1},
      {"a file of no room", {{"main.cpp", "#include \"map/a.h\"\n"}, {"map/a.h", ""}}, 1},
      {"a missing file", {{"map/a.cpp", "#include \"map/gone.h\"\n"}}, 1},
      {"a generated header", {{"art/a.cpp", "#include \"build_settings.h\"\n"}, {"art/build_settings.h.in", ""}}, 0},
  };
  for (const CASE &c : cases) {
    std::vector<std::string> problems = include_problems(c.files);
    EXPECT_EQ(problems.size(), c.problems) << c.what << ":\n" << listed(problems);
  }
}

}  // namespace
