// The recovery offer's Show: Yes, Show and No; Show draws the copy as the overview draws a
// map with the cells that differ from its file framed (all of it framed for an untitled
// copy), until a key or a click, then asks again; Yes then opens the copy, No sets it aside.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "art/colours.h"
#include "document/editor_undo.h"
#include "harness.h"
#include "map/map_data.h"
#include "map/map_file.h"
#include "platform/input.h"
#include "recovery/recovery_file.h"
#include "recovery/recovery_slots.h"
#include "recovery/unsaved_work.h"
#include "screen/view.h"
#include "temp_folder.h"

namespace {

void (*scripted)();
// The screen's pixels at the points looked at, at every pass.
struct LOOK {
  int x, y;
};
std::vector<LOOK> looked_at;
std::vector<std::vector<int>> seen;
void seeing_pass() {
  std::vector<int> pixels;
  for (const LOOK &look : looked_at) pixels.push_back(getpixel(screen, look.x, look.y));
  seen.push_back(pixels);
  scripted();
}

// Whether some pass saw the first `framed` points in the frame colour and the others not.
bool framed_in_a_pass(size_t framed) {
  for (const std::vector<int> &pixels : seen) {
    bool as_said = !pixels.empty();
    for (size_t i = 0; i < pixels.size(); i++) as_said = as_said && (pixels[i] == COL_CHANGED_BACK) == (i < framed);
    if (as_said) return true;
  }
  return false;
}

class CopyPreview : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_editor();
    start_map_history();
    memcpy(&in_file, &map_data, sizeof in_file);
    in_file.columns = 40;  // the whole window at 640 x 480, 16 pixels a cell
    in_file.rows = 30;
    in_file.background[2][3] = 5;
    memcpy(&copy, &in_file, sizeof copy);
    copy.background[6][12] = 37;
    scripted = input_pass;
    input_pass = seeing_pass;
    seen.clear();
  }
  void TearDown() override {
    input_pass = scripted;
    remove(recovery_lock_file(1).c_str());
  }
  void leave_copy(const std::string &file) {
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(&copy);
    write_bytes(RECOVERY_FILE, std::vector<unsigned char>(bytes, bytes + sizeof copy));
    write_bytes(RECOVERY_NAME_FILE, std::vector<unsigned char>(file.begin(), file.end()));
  }
  TEMP_FOLDER folder;
  MAP_DATA in_file, copy;
};

TEST_F(CopyPreview, ShowFramesWhatDiffersFromTheFileUntilAKeyThenYesOpensIt) {
  ASSERT_EQ(write_map_file("cave.map", in_file), "");
  leave_copy("cave.map");
  // Cell (6, 12)'s left and right edges, and cell (2, 3)'s left edge, as in the file.
  looked_at = {{96, 197}, {96 + 15, 197}, {32, 53}};
  answer_alert(2);
  answer_alert(1);
  script(300, 300, 0, {}, 2);
  script(300, 300, 0, {KEY_SPACE});
  start_recovery();
  ASSERT_EQ(dialogs_asked.size(), 2u) << "asked again after Show";
  for (const ASKED_DIALOG &asked : dialogs_asked) {
    EXPECT_EQ(asked.line1, "Unsaved work on cave.map");
    EXPECT_EQ(asked.button1, "Yes");
    EXPECT_EQ(asked.button2, "Show");
    EXPECT_EQ(asked.button3, "No");
    EXPECT_EQ(asked.key1, 13);
  }
  EXPECT_TRUE(framed_in_a_pass(2)) << "the changed cell framed while shown, the other not";
  EXPECT_EQ(memcmp(&map_data, &copy, sizeof copy), 0) << "Yes opened the copy";
  EXPECT_EQ(document_file(), "cave.map");
}

TEST_F(CopyPreview, AnUntitledCopyIsFramedWholeAndAClickGoesBackToTheQuestion) {
  leave_copy("");
  looked_at = {{0, 100}, {639, 100}, {300, 479}};  // the map's edges below the status line
  answer_alert(2);
  answer_alert(3);
  script(300, 300, 0);
  script(300, 300, LEFT);
  script(300, 300, 0);
  start_recovery();
  EXPECT_EQ(dialogs_asked.size(), 2u);
  EXPECT_TRUE(framed_in_a_pass(3));
  EXPECT_EQ(map_data.columns, NEW_MAP_COLUMNS) << "No opened nothing";
  EXPECT_EQ(passes_left(), 0);
}

TEST_F(CopyPreview, AFileThatCannotBeReadFramesTheWholeCopyToo) {
  write_bytes("cave.map", {1, 2, 3});
  leave_copy("cave.map");
  looked_at = {{0, 100}, {639, 100}};
  answer_alert(2);
  answer_alert(3);
  script(300, 300, 0, {KEY_ESC});  // Escape ends the look too, and answers nothing
  script(300, 300, 0);
  start_recovery();
  EXPECT_EQ(dialogs_asked.size(), 2u);
  EXPECT_TRUE(framed_in_a_pass(2));
}

}  // namespace
