// The window's title: the open file's name, a '*' while there are unsaved edits, never
// longer than the library takes; and the title following the document through the real
// editor loop, its keys and its tools.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "document/window_title.h"
#include "editor/editor_loop.h"
#include "harness.h"
#include "map/map_data.h"
#include "map/map_file.h"
#include "names/escaped_text.h"
#include "names/selector_paths.h"
#include "platform/utf8_text.h"
#include "recovery/recovery_file.h"
#include "screen/brush_choice.h"
#include "screen/toolbar.h"
#include "temp_folder.h"
#include "tool_scripts.h"

namespace {

const std::string SUFFIX = " - Tundrapike level editor";

// Characters of UTF-8 text: the library's title and the screen's font count them.
size_t characters(const std::string &text) {
  size_t count = 0;
  for (char byte : text) count += (static_cast<unsigned char>(byte) & 0xc0) != 0x80;
  return count;
}

std::string repeated(const std::string &text, int times) {
  std::string all;
  for (int i = 0; i < times; i++) all += text;
  return all;
}

TEST(WindowTitle, NamesTheFileMarksUnsavedEditsAndNeverPasses127Characters) {
  const std::string hundred(100, 'n'), long_name = std::string(150, 'a') + std::string(150, 'z');
  // 64 characters in 124 bytes: the title holds it whole.
  const std::string aring = "\xc3\xa5", aring_name = repeated(aring, 60) + ".map";
  struct CASE {
    std::string file;
    bool unsaved;
    std::string title;
  };
  const CASE cases[] = {
      {"", false, "untitled" + SUFFIX},
      {"", true, "untitled*" + SUFFIX},
      {"cave.map", false, "cave.map" + SUFFIX},
      {"levels/winter/cave.map", true, "cave.map*" + SUFFIX},
      {"/home/designer/levels/cave", false, "cave" + SUFFIX},
      {"levels/", false, "untitled" + SUFFIX},
      {"deep/" + hundred, true, hundred + "*" + SUFFIX},
      {hundred + "x", false, std::string(48, 'n') + "..." + std::string(48, 'n') + "x" + SUFFIX},
      {"folder/" + long_name, true, std::string(48, 'a') + "..." + std::string(49, 'z') + "*" + SUFFIX},
      {"levels/" + aring_name, true, aring_name + "*" + SUFFIX},
      {repeated(aring, 101), false, repeated(aring, 48) + "..." + repeated(aring, 49) + SUFFIX},
  };
  for (const CASE &c : cases) {
    SCOPED_TRACE(c.file);
    const std::string title = window_title(c.file, c.unsaved);
    EXPECT_EQ(title, c.title);
    EXPECT_LE(characters(title), 127u);
  }
  EXPECT_EQ(window_title(long_name, true).size(), 127u) << "a long name takes all the room there is";
}

TEST(WindowTitle, ShortensInTheMiddleWithoutCuttingACharacter) {
  struct CASE {
    std::string text;
    size_t most;
    std::string shortened;
  };
  const std::string e = "\xc3\xa9", euro = "\xe2\x82\xac";  // two and three bytes
  const CASE cases[] = {
      {"abcdefghij", 10, "abcdefghij"},
      {"abcdefghijk", 10, "abc...hijk"},
      {"abcdefghijklmnopqrstuvwxyz", 9, "abc...xyz"},
      {e + e + e + e + e, 5, e + e + e + e + e},
      {e + e + e + e + e + e, 5, e + "..." + e},
      {"a" + e + e + e + e + e, 5, "a..." + e},
      {"a" + e + euro + "bcd" + euro + e, 8, "a" + e + euro + "bcd" + euro + e},
      {"a" + e + euro + "bcd" + euro + e, 7, "a" + e + "..." + euro + e},
  };
  for (const CASE &c : cases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.most));
    EXPECT_EQ(shortened_in_middle(c.text, c.most), c.shortened);
  }
  // Names of one-, two-, three- and four-byte characters at every length around the title's
  // room: shortened exactly when they do not fit it.
  const std::string letters[] = {"o", e, euro, "\xf0\x9f\x90\xa7"};
  for (const std::string &letter : letters)
    for (int count = 20; count < 140; count++) {
      const std::string title = window_title(repeated(letter, count), true);
      ASSERT_EQ(characters(title), std::min<size_t>(count + 1 + SUFFIX.size(), 127u)) << count;
      ASSERT_TRUE(is_utf8(title)) << count;
      ASSERT_EQ(title.substr(title.size() - SUFFIX.size() - 1), "*" + SUFFIX) << count;
    }
}

// The editor loop's passes give the window the document's title.
class TitleInTheLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_editor();
    current_tile = 3;
  }
  // A click on toolbar button k, released over it, then a pass at rest.
  static void press_toolbar(int k) {
    script(606, 12 + 16 * k, LEFT);
    script(606, 12 + 16 * k, 0);
    script(300, 300, 0);
    run_editor_passes();
  }
  static void paint(int x, int y) {
    script(x, y, LEFT);
    script(x, y, 0);
    run_editor_passes();
  }
  static const std::string &title() {
    static const std::string none = "(no title)";
    return titles_shown.empty() ? none : titles_shown.back();
  }
  static int file_dialogs() {
    int n = 0;
    for (const ASKED_DIALOG &asked : dialogs_asked) n += asked.kind == "file";
    return n;
  }
  TEMP_FOLDER folder;
};

TEST_F(TitleInTheLoop, FollowsEditsUndoRedoSavesLoadsAndNew) {
  script(300, 300, 0, {}, 5);
  run_editor_passes();
  EXPECT_EQ(titles_shown, std::vector<std::string>{"untitled" + SUFFIX}) << "set once, not at every pass";

  // Starred from the stroke's first cell, not only once it ends.
  script(100, 100, LEFT);
  run_editor_passes();
  EXPECT_EQ(title(), "untitled*" + SUFFIX) << "while the button is held";
  script(100, 100, 0);
  run_editor_passes();
  EXPECT_EQ(title(), "untitled*" + SUFFIX);
  press_keys({KEY_LCONTROL, KEY_Z});
  EXPECT_EQ(title(), "untitled" + SUFFIX) << "undone to the saved point";
  press_keys({KEY_LCONTROL, KEY_Y});
  EXPECT_EQ(title(), "untitled*" + SUFFIX);

  answer_file("first.map");
  press_keys({KEY_LCONTROL, KEY_S});
  EXPECT_EQ(title(), "first.map" + SUFFIX);
  paint(120, 100);
  EXPECT_EQ(title(), "first.map*" + SUFFIX);
  press_keys({KEY_LCONTROL, KEY_S});
  EXPECT_EQ(title(), "first.map" + SUFFIX);
  press_keys({KEY_LCONTROL, KEY_Z});
  EXPECT_EQ(title(), "first.map*" + SUFFIX) << "undone past the save";
  press_keys({KEY_LCONTROL, KEY_Y});
  EXPECT_EQ(title(), "first.map" + SUFFIX);

  MAP_DATA other = {};
  other.columns = other.rows = 20;
  ASSERT_EQ(write_map_file("other.map", other), "");
  answer_file("other.map");
  press_toolbar(LOAD_BUTTON);
  EXPECT_EQ(title(), "other.map" + SUFFIX);

  // The load undone: the title and Ctrl+S are first.map's again.
  press_keys({KEY_LCONTROL, KEY_Z});
  EXPECT_EQ(title(), "first.map" + SUFFIX);
  remove("first.map");
  press_keys({KEY_LCONTROL, KEY_S});
  EXPECT_EQ(file_dialogs(), 2) << "Ctrl+S asked for no file";
  EXPECT_EQ(read_bytes("first.map").size(), sizeof(MAP_DATA));

  answer_file("levels.map");
  press_toolbar(SAVE_BUTTON);
  EXPECT_EQ(title(), "levels.map" + SUFFIX);
  answer_alert(1);
  press_toolbar(NEW_BUTTON);
  EXPECT_EQ(title(), "untitled" + SUFFIX);

  for (size_t i = 1; i < titles_shown.size(); i++)
    EXPECT_NE(titles_shown[i], titles_shown[i - 1]) << "the library was asked for the title it showed";
}

// An earlier run's copy of cave.map opened at the start: the title names cave.map, starred.
TEST_F(TitleInTheLoop, TheRecoveryOfferGivesTheTitleOfTheCopysMap) {
  MAP_DATA copy = {};
  copy.columns = copy.rows = 40;
  ASSERT_EQ(write_map_file(RECOVERY_FILE, copy), "");
  const std::string name = "levels/cave.map";
  write_bytes(RECOVERY_NAME_FILE, {name.begin(), name.end()});
  answer_alert(1);  // Yes: open it
  script(300, 300, 0, {}, 3);
  script(606, 12 + 16 * QUIT_BUTTON, LEFT);
  script(606, 12 + 16 * QUIT_BUTTON, 0);
  answer_alert(2);  // Discard
  editor_loop();
  EXPECT_EQ(titles_shown, (std::vector<std::string>{"untitled" + SUFFIX, "cave.map*" + SUFFIX}));
}

}  // namespace
