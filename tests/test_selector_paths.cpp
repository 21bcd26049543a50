// What the file selector lists and makes of the path in its box: folders first, the
// extension added to a bare name, folders opened by picking them, names kept byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "map/utf8_text.h"
#include "screen/selector_paths.h"
#include "temp_folder.h"

namespace {

void make_file(const std::string &path) { write_bytes(path, {1, 2, 3}); }

TEST(SelectorPaths, ListsParentFoldersThenFilesOfTheExtensionInByteOrder) {
  TempFolder folder;
  for (const char *name : {"b.map", "A.MAP", "nivå ñ €.map", "cave.txt", "map", ".hidden.map", "cave.map.bak"})
    make_file(name);
  ASSERT_EQ(mkdir("zone", 0755), 0);
  ASSERT_EQ(mkdir("bé.map", 0755), 0);  // a folder whatever its name
  ASSERT_EQ(mkfifo("pipe.map", 0644), 0);   // no regular file: not listed
  ASSERT_EQ(symlink("b.map", "link.map"), 0);
  ASSERT_EQ(symlink("zone", "to_zone"), 0);
  make_file("bad\xe5name.map");  // Latin-1, not UTF-8

  const std::vector<std::string> expected = {"../",   "bé.map/", "to_zone/",      "zone/", ".hidden.map", "A.MAP",
                                             "b.map", "link.map", "nivå ñ €.map"};
  EXPECT_EQ(selector_listing(folder.path + "/", "map"), expected);
  EXPECT_EQ(selector_listing("", "map"), expected) << "\"\" is the current folder";
  EXPECT_NE(selector_listing("/", "map").front(), "../") << "the root has no parent";
  EXPECT_EQ(selector_listing(folder.path + "/none/", "map"), std::vector<std::string>{"../"});
}

TEST(SelectorPaths, PicksAndOpensFoldersByTheirText) {
  struct Case {
    const char *folder, *entry, *path;
  } picks[] = {
      {"/tmp/x/", "a.map", "/tmp/x/a.map"}, {"/tmp/x/", "sub/", "/tmp/x/sub/"}, {"/tmp/x/", "../", "/tmp/"},
      {"/tmp/", "../", "/"},                {"/", "../", "/"},                   {"", "../", "../"},
      {"../", "../", "../../"},             {"x/", "../", ""},                   {"/tmp/x/", "nivå €.map", "/tmp/x/nivå €.map"},
  };
  for (const Case &c : picks) EXPECT_EQ(path_after_pick(c.folder, c.entry), c.path) << c.folder << " + " << c.entry;

  struct Opened {
    const char *path, *folder;
  } opened[] = {
      {"/tmp/x/sub", "/tmp/x/sub/"}, {"/tmp/x/sub/", "/tmp/x/sub/"}, {"/tmp/x/..", "/tmp/"},
      {"/tmp/x/.", "/tmp/x/"},       {"..", "../"},                   {".", "./"},
      {"/", "/"},                    {"å/ñ", "å/ñ/"},
  };
  for (const Opened &o : opened) EXPECT_EQ(opened_folder(o.path), o.folder) << o.path;
  EXPECT_EQ(folder_part("/tmp/x/cave.map"), "/tmp/x/");
  EXPECT_EQ(folder_part("cave.map"), "");
}

TEST(SelectorPaths, AddsTheExtensionOnlyToANameWithoutOne) {
  struct Case {
    const char *typed, *chosen;
  } cases[] = {
      {"cave", "cave.map"},         {"/tmp/x/cave", "/tmp/x/cave.map"}, {"cave.", "cave.map"},
      {"cave.map", "cave.map"},     {"cave.MAP", "cave.MAP"},           {"cave.txt", "cave.txt"},
      {"a.b/cave", "a.b/cave.map"}, {"/tmp/x/", "/tmp/x/"},             {"nivå ñ €", "nivå ñ €.map"},
      {".cave", ".cave"},
  };
  for (const Case &c : cases) EXPECT_EQ(with_extension(c.typed, "map"), c.chosen) << c.typed;
}

TEST(SelectorPaths, StartsFromThePathGivenElseTheCurrentFolderWhenTheBoxCanHoldIt) {
  struct Case {
    std::string path, current;
    size_t most_bytes;
    std::string start;
  } cases[] = {
      {"", "/tmp/x", 4095, "/tmp/x/"},         {"", "/", 4095, "/"},
      {"", "/tmp/nivå", 4095, "/tmp/nivå/"},   {"/a/b.map", "/tmp", 4095, "/a/b.map"},
      {"", "/tmp/lat\xe9n", 4095, ""},        // a Latin-1 folder: its bytes would not stay
      {"", "/tmp/x", 7, "/tmp/x/"},            {"", "/tmp/xy", 7, ""},
      {"", "", 4095, ""},                      // no current folder known
  };
  for (const Case &c : cases)
    EXPECT_EQ(selector_start(c.path, c.current, c.most_bytes), c.start) << c.current << " / " << c.path;
}

TEST(SelectorPaths, TellsUtf8AndFoldersApart) {
  struct Case {
    std::string text;
    bool utf8;
  } cases[] = {
      {"", true},           {"nivå ñ €", true},     {"\xf0\x9f\x97\xba", true},  // a four-byte letter
      {"\xe5", false},      {"\xc3", false},        {"a\x80", false},            // lone or stray bytes
      {"\xc0\xaf", false},  {"\xe0\x80\xaf", false},                             // overlong '/'
      {"\xed\xa0\x80", false}, {"\xf4\x90\x80\x80", false},                      // a surrogate, past U+10FFFF
      {"\xe2\x82", false},  {"\xe2\x82\xacx", true},
  };
  for (const Case &c : cases) EXPECT_EQ(is_utf8(c.text), c.utf8) << testing::PrintToString(c.text);

  TempFolder folder;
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
