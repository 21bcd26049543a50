// What the file selector lists and makes of the path in its box: folders first, the
// extension added to a bare name, folders opened by picking them, names kept byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "names/escaped_text.h"
#include "names/selector_paths.h"
#include "platform/utf8_text.h"
#include "temp_folder.h"

namespace {

// The content is arbitrary, since the selector goes by names and file types. Relative paths land
// in the test's TEMP_FOLDER, which is the current folder while it lives.
void make_file(const std::string &path) { write_bytes(path, {1, 2, 3}); }

// The names cover each rule of the listing: the extension matches in either case (A.MAP), must be
// the last one (cave.map.bak is out) and needs a name before it (map is out). Links count as what
// they point to, so to_zone is listed as a folder and link.map as a file. Byte order puts capitals
// before small letters, and b.map before bad..., as '.' is below 'a'.
TEST(SelectorPaths, ListsParentFoldersThenFilesOfTheExtensionInByteOrder) {
  TEMP_FOLDER folder;
  for (const char *name : {"b.map", "A.MAP", "nivå ñ €.map", "cave.txt", "map", ".hidden.map", "cave.map.bak"})
    make_file(name);
  ASSERT_EQ(mkdir("zone", 0755), 0);
  ASSERT_EQ(mkdir("bé.map", 0755), 0);     // a folder whatever its name
  ASSERT_EQ(mkfifo("pipe.map", 0644), 0);  // no regular file: not listed
  ASSERT_EQ(symlink("b.map", "link.map"), 0);
  ASSERT_EQ(symlink("zone", "to_zone"), 0);
  make_file("bad\xe5name.map");  // Latin-1, not UTF-8: shown escaped
  make_file("two\nlines.map");
  ASSERT_EQ(mkdir("caf\xe9", 0755), 0);

  const std::vector<std::string> expected = {
      "../",   "bé.map/", "caf\\xE9/",        "to_zone/", "zone/",        ".hidden.map",
      "A.MAP", "b.map",   "bad\\xE5name.map", "link.map", "nivå ñ €.map", "two\\x0Alines.map"};
  // Starts with text in it, so the test fails if a successful listing leaves an old problem
  // standing.
  std::string problem = "(not cleared)";
  EXPECT_EQ(selector_listing(folder.path + "/", "map", problem), expected);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(selector_listing("", "map", problem), expected) << "\"\" is the current folder";
  EXPECT_NE(selector_listing("/", "map", problem).front(), "../") << "the root has no parent";
}

// Every name listed opens by its own bytes: the file picked, or the folder, listed in turn.
TEST(SelectorPaths, NamesShownEscapedOpenByTheirOwnBytes) {
  TEMP_FOLDER folder;
  ASSERT_EQ(mkdir("caf\xe9", 0755), 0);
  make_file("caf\xe9/in\\side\x1b.map");
  make_file("lat\xe9n.map");
  std::string problem;
  // The path in the box stays escaped, valid UTF-8 text; only unescaped_text turns it back into
  // the bytes the file system knows. Code that opens a picked path must go through it, or names
  // like the Latin-1 ones here are not found.
  for (const std::string &entry : selector_listing("", "map", problem)) {
    const std::string picked = path_after_pick("", entry);
    EXPECT_TRUE(is_utf8(picked)) << picked;
    if (entry != "../") {
      EXPECT_EQ(access(unescaped_text(picked).c_str(), F_OK), 0) << picked;
    }
  }
  // The folder is passed in its escaped form too. A backslash in a name is shown doubled, which
  // keeps it apart from the one that starts an escape such as \x1B.
  EXPECT_EQ(selector_listing(path_after_pick("", "caf\\xE9/"), "map", problem),
            (std::vector<std::string>{"../", "in\\\\side\\x1B.map"}));
  EXPECT_EQ(unescaped_text(path_after_pick("caf\\xE9/", "in\\\\side\\x1B.map")), "caf\xe9/in\\side\x1b.map");
}

// A folder that cannot be read lists its parent alone, and says why.
TEST(SelectorPaths, AFolderThatCannotBeReadSaysWhy) {
  TEMP_FOLDER folder;
  make_file("level.map");
  ASSERT_EQ(mkdir("locked", 0755), 0);
  const struct {
    std::string folder, problem;
  } cases[] = {
      {"none/", "There is no such folder."},
      {"level.map/", "That is no folder."},
      {"locked/", geteuid() == 0 ? "" : "You may not read this folder."},  // root may read it
  };
  ASSERT_EQ(chmod("locked", 0), 0);
  for (const auto &c : cases) {
    std::string problem;
    // The parent stays in the list even on failure, so the user can still leave a folder that does
    // not open.
    EXPECT_EQ(selector_listing(c.folder, "map", problem), std::vector<std::string>{"../"}) << c.folder;
    EXPECT_EQ(problem, c.problem) << c.folder;
  }
  // Gives the permissions back, without which an ordinary user could not list the folder. The loop
  // above uses EXPECT, not ASSERT, so a failed case still reaches this line.
  ASSERT_EQ(chmod("locked", 0755), 0);
}

// Works on the text alone, so the folders named need not exist. Going up drops the last part where
// there is one: "x/" becomes "", the current folder. Where nothing can be dropped, as in "" or
// "../", another "../" is added, and the root stays the root.
TEST(SelectorPaths, PicksAndOpensFoldersByTheirText) {
  struct CASE {
    const char *folder, *entry, *path;
  } picks[] = {
      {"/tmp/x/", "a.map", "/tmp/x/a.map"},
      {"/tmp/x/", "sub/", "/tmp/x/sub/"},
      {"/tmp/x/", "../", "/tmp/"},
      {"/tmp/", "../", "/"},
      {"/", "../", "/"},
      {"", "../", "../"},
      {"../", "../", "../../"},
      {"x/", "../", ""},
      {"/tmp/x/", "nivå €.map", "/tmp/x/nivå €.map"},
  };
  for (const CASE &c : picks) EXPECT_EQ(path_after_pick(c.folder, c.entry), c.path) << c.folder << " + " << c.entry;

  // A folder typed with or without its final slash comes out with exactly one, ready for an
  // entry's name to be joined on. A last part of "." or ".." is resolved when a folder stands
  // before it, and otherwise kept.
  struct OPENED {
    const char *path, *folder;
  } opened[] = {
      {"/tmp/x/sub", "/tmp/x/sub/"},
      {"/tmp/x/sub/", "/tmp/x/sub/"},
      {"/tmp/x/..", "/tmp/"},
      {"/tmp/x/.", "/tmp/x/"},
      {"..", "../"},
      {".", "./"},
      {"/", "/"},
      {"å/ñ", "å/ñ/"},
  };
  for (const OPENED &o : opened) EXPECT_EQ(opened_folder(o.path), o.folder) << o.path;
  EXPECT_EQ(folder_part("/tmp/x/cave.map"), "/tmp/x/");
  EXPECT_EQ(folder_part("cave.map"), "");
}

// Any extension counts, not just the wanted one, so cave.txt is left alone. Only the part after
// the last slash is looked at: the dot in a.b/cave is no extension. A lone final dot is completed
// rather than doubled, and a path ending in a slash has no name to extend.
TEST(SelectorPaths, AddsTheExtensionOnlyToANameWithoutOne) {
  struct CASE {
    const char *typed, *chosen;
  } cases[] = {
      {"cave", "cave.map"},         {"/tmp/x/cave", "/tmp/x/cave.map"},
      {"cave.", "cave.map"},        {"cave.map", "cave.map"},
      {"cave.MAP", "cave.MAP"},     {"cave.txt", "cave.txt"},
      {"a.b/cave", "a.b/cave.map"}, {"/tmp/x/", "/tmp/x/"},
      {"nivå ñ €", "nivå ñ €.map"}, {".cave", ".cave"},
  };
  for (const CASE &c : cases) EXPECT_EQ(with_extension(c.typed, "map"), c.chosen) << c.typed;
}

// The limit counts the bytes of the finished text, with escapes and the final slash, and may be
// reached exactly: "/tmp/x/" is 7 bytes and fits in 7, "/tmp/xy/" is 8 and gives "". A folder that
// does not fit is dropped whole, never cut, as a cut path would name another place.
TEST(SelectorPaths, StartsFromThePathGivenElseTheCurrentFolderWhenTheBoxCanHoldIt) {
  struct CASE {
    std::string path, current;
    size_t most_bytes;
    std::string start;
  } cases[] = {
      {"", "/tmp/x", 4095, "/tmp/x/"},
      {"", "/", 4095, "/"},
      {"", "/tmp/nivå", 4095, "/tmp/nivå/"},
      {"/a/b.map", "/tmp", 4095, "/a/b.map"},
      {"", "/tmp/lat\xe9n", 4095, "/tmp/lat\\xE9n/"},  // a Latin-1 folder, shown escaped
      {"", "/tmp/\xe9", 9, ""},                        // escaped, 10 bytes
      {"", "/tmp/x", 7, "/tmp/x/"},
      {"", "/tmp/xy", 7, ""},
      {"", "", 4095, ""},  // no current folder known
  };
  for (const CASE &c : cases)
    EXPECT_EQ(selector_start(c.path, c.current, c.most_bytes), c.start) << c.current << " / " << c.path;
}

// A link to a folder counts as a folder, and a name that does not exist is simply no folder.
TEST(SelectorPaths, TellsFoldersApart) {
  TEMP_FOLDER folder;
  make_file("file");
  ASSERT_EQ(mkdir("dir", 0755), 0);
  ASSERT_EQ(symlink("dir", "link"), 0);
  EXPECT_TRUE(is_folder("dir"));
  EXPECT_TRUE(is_folder("link"));
  EXPECT_TRUE(is_folder(folder.path));
  EXPECT_FALSE(is_folder("file"));
  EXPECT_FALSE(is_folder("none"));
}

}  // namespace
