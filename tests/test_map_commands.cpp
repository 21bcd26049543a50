/*
 * Drives the toolbar tools, the load and save functions and the editor loop with scripted input
 * and queued dialog answers, using real files in a temporary folder. Each test starts from a
 * random-filled 40 x 30 map whose undo history begins there, with a copy kept for comparison.
 * Answers are queued before a tool is called, and the dialogs it asked are read back from
 * dialogs_asked afterwards. That list, the open map, the view and the background are globals, so
 * loops over cases clear or rebuild what the last case left. Maps are compared byte for byte, and
 * so are the files written from them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "art/artwork.h"
#include "art/strips.h"
#include "document/editor_undo.h"
#include "document/map_files.h"
#include "editor/editor_loop.h"
#include "harness.h"
#include "map/map_data.h"
#include "map/undo_history.h"
#include "platform/display.h"
#include "platform/input.h"
#include "recovery/recovery_file.h"
#include "screen/toolbar.h"
#include "screen/view.h"
#include "temp_folder.h"
#include "tool_scripts.h"
#include "tools/map_commands.h"

namespace {

// Signed, so that a case table can hold it beside -1 for "no file".
const int map_size = static_cast<int>(sizeof(MAP_DATA));

// A record with every byte set at random, a valid size and no background sprite.
MAP_DATA patterned_map(unsigned seed) {
  MAP_DATA map;
  // A fixed seed gives the same bytes on every run, and different seeds give maps that can be told
  // apart.
  std::mt19937 random(seed);
  auto *bytes = reinterpret_cast<unsigned char *>(&map);
  for (int i = 0; i < map_size; i++) bytes[i] = static_cast<unsigned char>(random());
  map.columns = 40;
  map.rows = 30;
  // The mask leaves codes 0 to 127, below the 160 to 169 that a load looks for, so only a test
  // that sets such a code can change the background.
  for (SPRITE_SLOT &sprite : map.sprites) sprite.code &= 0x7f;
  return map;
}

std::vector<unsigned char> bytes_of(const MAP_DATA &map) {
  auto *bytes = reinterpret_cast<const unsigned char *>(&map);
  return std::vector<unsigned char>(bytes, bytes + map_size);
}

// Comparing raw bytes covers reserved fields and cells outside the map's size too, so a stray
// write anywhere in the record shows.
bool same_map(const MAP_DATA &a, const MAP_DATA &b) { return memcmp(&a, &b, sizeof a) == 0; }

// The reference points into dialogs_asked and is good only until that list changes. With no dialog
// asked, the expectation fails and an empty one is returned, so the caller's checks fail instead
// of reading past the list.
const ASKED_DIALOG &only_dialog() {
  EXPECT_EQ(dialogs_asked.size(), 1u);
  static ASKED_DIALOG none;
  return dialogs_asked.empty() ? none : dialogs_asked.back();
}

// For an alert with a single button, b2 is the empty string. The third button is not looked at;
// alerts that have one go through expect_unsaved_changes_alert.
void expect_lines(const ASKED_DIALOG &asked, const char *l1, const char *l2, const char *l3, const char *b1,
                  const char *b2) {
  EXPECT_EQ(asked.kind, "alert");
  EXPECT_EQ(asked.line1, l1);
  EXPECT_EQ(asked.line2, l2);
  EXPECT_EQ(asked.line3, l3);
  EXPECT_EQ(asked.button1, b1);
  EXPECT_EQ(asked.button2, b2);
  EXPECT_EQ(asked.key1, 13);  // Enter chooses "OK"
  EXPECT_EQ(asked.key2, 0);
}

class MapCommands : public ::testing::Test {
 protected:
  // The order matters: the history takes the map as it stands when it starts, so the pattern must
  // be in place first. Otherwise the pattern itself would count as an unsaved edit, and Load, New
  // and Quit would ask about it.
  void SetUp() override {
    reset_editor();
    map_data = patterned_map(1);
    start_map_history();  // the map the editor opened with
    before = map_data;
  }
  // The file selector's answer for the next Load or Save, pressed on button k.
  TOOL_RESULT run_file_tool(int k, const char *answer) {
    // The press is set up first because the tool waits for its release over the same button. A
    // null answer cancels the selector.
    start_on_toolbar_button(k);
    answer_file(answer);
    return toolbar_tools[k]();
  }
  // Made anew for each test and the place where plain file names land, so a test can list "." and
  // expect just its own files.
  TEMP_FOLDER folder;
  MAP_DATA before;
};

// --- New ---

TEST_F(MapCommands, NewCancelledChangesNothing) {
  // The view is moved off the origin so that a reset to 0, 0 would be noticed.
  view_x = 16;
  view_y = 32;
  start_on_toolbar_button(6);
  answer_alert(2);
  EXPECT_EQ(new_map_tool(), TOOL_RESULT::NOTHING);
  expect_lines(only_dialog(), "Are you sure you", "want to start", "a new map?", "OK", "Cancel");
  EXPECT_TRUE(same_map(map_data, before));
  EXPECT_EQ(view_x, 16);
  EXPECT_EQ(view_y, 32);
}

TEST_F(MapCommands, NewConfirmedLeavesTheEmptyMapAndEveryUntouchedByte) {
  BITMAP *background = art_bitmap(22);
  current_background = background;
  start_map_history();  // the map opened with that background
  // The expected map starts as the old one, so any byte not named below must keep its random value
  // through New.
  MAP_DATA expected = before;
  // New clears this one reserved byte, and the rest of the reserved bytes stay.
  expected.reserved_4[0] = 0;
  expected.columns = expected.rows = 32;
  for (int col = 0; col < MAP_COLUMNS; col++)  // columns 192..255 too
    for (int row = 0; row < MAP_ROWS; row++)
      for (int layer = 0; layer < 4; layer++) put_layer_cell(expected, layer, col, row, 0);
  for (SPRITE_SLOT &sprite : expected.sprites) sprite.code = 0, sprite.x = 0, sprite.y = 0;
  expected.weather = 0;

  start_on_toolbar_button(6);
  answer_alert(1);
  EXPECT_EQ(new_map_tool(), TOOL_RESULT::REDRAW);
  EXPECT_TRUE(same_map(map_data, expected));
  // The far corner lies well outside the new 32 x 32 size, and naming it makes a partial clear
  // easy to recognise when the whole comparison fails.
  EXPECT_EQ(map_data.background[255][191], 0);
  EXPECT_EQ(map_data.sprites[0].x, 0);
  EXPECT_EQ(map_data.sprites[0].y, 0);
  // New empties the cells and sprites but leaves the background picture that was shown.
  EXPECT_EQ(current_background, background);
}

// --- Load ---

TEST_F(MapCommands, LoadPicksTheBackgroundOfTheLastSlotNamingAPicture) {
  // One file to load: the sprite slots given a special code, and the art object that must be the
  // background afterwards.
  struct CASE {
    const char *what;
    std::vector<std::pair<int, int>> slots;  // slot, code
    int expected_object;                     // -1: the background from before the load
  };
  // A code from 160 names art object code - 140, so 163 gives 23. Slots are taken in rising order
  // and the last match wins: with 161 in slot 3 and 163 in slot 200, 21 gives way to 23. Code 166
  // is inside the range but is a font, so it is passed over and an earlier match stands.
  const CASE cases[] = {
      {"two background slots: the higher wins", {{3, 161}, {200, 163}}, 23},
      {"the bounds of the code range", {{1, 169}, {254, 160}}, 20},
      {"slot 255 is not scanned", {{3, 161}, {255, 165}}, 21},
      {"no background sprite keeps the background", {}, -1},
      {"a font (code 166) changes nothing", {{200, 163}, {250, 166}}, 23},
      {"a font alone keeps the background", {{250, 166}}, -1},
      {"codes next to the range do nothing", {{5, 159}, {6, 170}}, -1},
  };
  BITMAP *shown_before = art_bitmap(25);
  for (const CASE &c : cases) {
    MAP_DATA file = patterned_map(2);
    for (auto &slot : c.slots) file.sprites[slot.first].code = static_cast<int16_t>(slot.second);
    write_bytes("level.map", bytes_of(file));
    // Put back for each case, since the case before may have changed it, and the -1 cases compare
    // against it.
    current_background = shown_before;
    EXPECT_EQ(load_map("level.map"), "") << c.what;
    EXPECT_TRUE(same_map(map_data, file)) << c.what;
    EXPECT_EQ(current_background, c.expected_object < 0 ? shown_before : art_bitmap(c.expected_object)) << c.what;
  }
  // A load that succeeds asks nothing and reports nothing.
  EXPECT_TRUE(dialogs_asked.empty());
}

TEST_F(MapCommands, LoadOfALongerFileTakesItsFirstBytes) {
  MAP_DATA file = patterned_map(3);
  // Made at its full length, then filled: GCC 12 takes the growth of a copy of the record for
  // a write past its end (a false -Warray-bounds).
  std::vector<unsigned char> bytes(sizeof file + 1000, 0xee);
  memcpy(bytes.data(), &file, sizeof file);
  write_bytes("long.map", bytes);
  EXPECT_EQ(load_map("long.map"), "");
  EXPECT_TRUE(same_map(map_data, file));
}

TEST_F(MapCommands, LoadKeepsTheViewInsideTheLoadedMap) {
  map_data.columns = 100;
  map_data.rows = 100;
  // Valid for the open map: 100 cells of 16 pixels make 1600, and 900 + 640 and 1000 + 480 both
  // fit. The loaded map fills the screen exactly, so 0, 0 is the only view left.
  view_x = 900;
  view_y = 1000;
  set_input(300, 300);
  MAP_DATA file = patterned_map(4);  // 40 x 30: 640 x 480 pixels, the whole screen
  write_bytes("small.map", bytes_of(file));
  EXPECT_EQ(load_map("small.map"), "");
  EXPECT_EQ(view_x, 0);
  EXPECT_EQ(view_y, 0);
}

TEST_F(MapCommands, RefusedFilesLeaveTheOpenMapAndSayWhy) {
  // One file that must be refused, with the exact reason the caller and the alert both give.
  struct CASE {
    const char *what;
    int size;  // bytes written; -1 writes no file
    int columns, rows;
    const char *reason;
  };
  // The sizes sit right at the limits: one byte less than a record, one column over 256, one row
  // over 192, and zero in either direction or both.
  const CASE cases[] = {
      {"missing", -1, 40, 30, "The file could not be opened."},
      {"empty", 0, 40, 30, "The file is too short for a map."},
      {"one byte short", map_size - 1, 40, 30, "The file is too short for a map."},
      {"257 columns", map_size, 257, 30, "The map is larger than 256 x 192."},
      {"193 rows", map_size, 40, 193, "The map is larger than 256 x 192."},
      {"no columns", map_size, 0, 30, "The map has no cells."},
      {"no rows", map_size, 40, 0, "The map has no cells."},
      {"neither", map_size, 0, 0, "The map has no cells."},
  };
  BITMAP *background = art_bitmap(24);
  for (const CASE &c : cases) {
    // only_dialog expects a single entry, so the alert of the case before must go.
    dialogs_asked.clear();
    MAP_DATA file = patterned_map(5);
    file.columns = static_cast<uint16_t>(c.columns);
    file.rows = static_cast<uint16_t>(c.rows);
    file.sprites[7].code = 162;  // would change the background if it were read
    // Each case has its own file name, so the "missing" one cannot find a file written by another.
    std::string name = std::string(c.what) + ".map";
    if (c.size >= 0) {
      std::vector<unsigned char> bytes = bytes_of(file);
      // Cuts the record for the short cases and leaves it whole for the others, whose size fields
      // are then what gets them refused.
      bytes.resize(static_cast<size_t>(c.size));
      write_bytes(name, bytes);
    }
    view_x = 48;  // outside what the clamp allows for a 40 x 30 map on 640 x 480
    view_y = 16;
    current_background = background;
    // Answers the alert that reports the refusal.
    answer_alert(1);
    EXPECT_EQ(load_map(name.c_str()), c.reason) << c.what;
    EXPECT_TRUE(same_map(map_data, before)) << c.what;
    EXPECT_EQ(view_x, 48) << c.what;
    EXPECT_EQ(view_y, 16) << c.what;
    EXPECT_EQ(current_background, background) << c.what;
    expect_lines(only_dialog(), (name + " was not loaded.").c_str(), c.reason, "The open map is unchanged.", "OK", "");
  }
}

TEST_F(MapCommands, LoadToolWithARefusedFileStillRedrawsAndReturns255) {
  answer_alert(1);
  EXPECT_EQ(run_file_tool(8, "nowhere.map"), TOOL_RESULT::REDRAW);
  // The selector comes first and the refusal second. No question about unsaved edits precedes them
  // because the map is unchanged since its history began.
  ASSERT_EQ(dialogs_asked.size(), 2u);
  EXPECT_EQ(dialogs_asked[1].line2, "The file could not be opened.");
  EXPECT_TRUE(same_map(map_data, before));
}

// --- Save ---

TEST_F(MapCommands, SavedFileIsTheRecordAndLoadsBackAsTyped) {
  EXPECT_EQ(run_file_tool(9, "level"), TOOL_RESULT::REDRAW);
  const ASKED_DIALOG &asked = only_dialog();
  EXPECT_EQ(asked.kind, "file");
  EXPECT_EQ(asked.line1, "Select a map data file (.map files)");
  EXPECT_EQ(asked.line2, "");
  EXPECT_EQ(asked.line3, "map");
  EXPECT_EQ(asked.size, MAP_PATH_SIZE);
  // The file is the record itself, with no header and nothing converted.
  EXPECT_EQ(read_bytes("level"), bytes_of(before));
  EXPECT_EQ(folder_entries("."), std::vector<std::string>{"level"}) << "no extension added, no temp file left";

  // Wiping the map proves that the load brings it back. Starting the history again makes the blank
  // map count as unedited, so Load goes straight to its selector.
  memset(&map_data, 0, sizeof map_data);
  start_map_history();
  EXPECT_EQ(run_file_tool(8, "level"), TOOL_RESULT::REDRAW);
  EXPECT_TRUE(same_map(map_data, before));
}

TEST_F(MapCommands, FailedSaveKeepsTheOldFileAndSaysWhy) {
  // One way for a save to fail. A size_limit of -1 sets no limit, and old_file_mode is the mode of
  // the file already there.
  struct CASE {
    const char *what, *path, *reason;
    long size_limit;
    mode_t old_file_mode;
  };
  const CASE cases[] = {
      {"full disk", "level.map", "The file is too large for the disk.", 100000, 0644},
      {"missing folder", "no/such/folder/level.map", "The folder does not exist.", -1, 0644},
      {"read-only file", "level.map", "The file is read-only.", -1, 0444},
  };
  std::vector<unsigned char> old_file = bytes_of(patterned_map(6));
  for (const CASE &c : cases) {
    dialogs_asked.clear();
    // The read-only case leaves a file that could not be rewritten. On the first pass there is no
    // file yet, so the result is not checked.
    chmod("level.map", 0644);
    write_bytes("level.map", old_file);
    ASSERT_EQ(chmod("level.map", c.old_file_mode), 0);
    answer_alert(1);
    std::unique_ptr<FILE_SIZE_LIMIT> limit;
    // 100000 bytes is less than a whole record, so the write fails partway, as it would on a full
    // disk.
    if (c.size_limit > 0) limit = std::make_unique<FILE_SIZE_LIMIT>(c.size_limit);
    std::string reason = save_map(c.path);
    // Lifted before the checks, so that the limit covers nothing but the save.
    limit.reset();
    EXPECT_EQ(reason, c.reason) << c.what;
    EXPECT_EQ(read_bytes("level.map"), old_file) << c.what;
    // A temporary file left behind by the failed save would show up here.
    EXPECT_EQ(folder_entries("."), std::vector<std::string>{"level.map"}) << c.what;
    EXPECT_TRUE(same_map(map_data, before)) << c.what;
    // The alert gives only the last part of the path: for no/such/folder/level.map it still says
    // level.map.
    expect_lines(only_dialog(), "The map was not saved.", c.reason, "Nothing was written to level.map.", "OK", "");
  }
}

TEST_F(MapCommands, SaveThroughADanglingLinkMakesTheLinkedFileOrSaysWhy) {
  struct CASE {
    const char *what, *target;
    bool saved;
  };
  // Both links point at a file that does not exist. Only the folder differs, and it decides
  // whether the file can be made.
  const CASE cases[] = {{"folder exists", "levels/cave.map", true}, {"folder missing", "gone/cave.map", false}};
  ASSERT_EQ(mkdir("levels", 0755), 0);
  for (const CASE &c : cases) {
    dialogs_asked.clear();
    // unlink takes away the link and not the file it leads to. The first pass has nothing to
    // remove.
    unlink("current.map");
    ASSERT_EQ(symlink(c.target, "current.map"), 0);
    if (!c.saved) answer_alert(1);
    EXPECT_EQ(save_map("current.map"), c.saved ? "" : "The folder does not exist.") << c.what;
    // readlink adds no terminator, so the buffer is zeroed and one byte is held back. It fails
    // with -1 on a regular file, so a save that replaced the link would be caught by the length.
    char target[64] = {};
    EXPECT_EQ(readlink("current.map", target, sizeof target - 1), static_cast<ssize_t>(strlen(c.target))) << c.what;
    EXPECT_STREQ(target, c.target) << c.what << ": the link stays as it was";
    if (c.saved) {
      // Read through the target's own name, which shows that the save went where the link points.
      EXPECT_EQ(read_bytes(c.target), bytes_of(before)) << c.what;
      EXPECT_TRUE(dialogs_asked.empty()) << c.what;
    } else {
      expect_lines(only_dialog(), "The map was not saved.", "The folder does not exist.",
                   "Nothing was written to current.map.", "OK", "");
    }
  }
}

// --- the file selector ---

TEST_F(MapCommands, CancelledSelectorRedrawsAndChangesNothing) {
  // Load is button 8 and Save is button 9; both must treat a cancelled selector alike.
  for (int k : {8, 9}) {
    view_x = view_y = 0;
    // The screen is painted over first, so it can match the back buffer only if the tool really
    // redrew it.
    clear_to_color(screen, 7);
    EXPECT_EQ(run_file_tool(k, nullptr), TOOL_RESULT::REDRAW) << k;
    EXPECT_TRUE(same_map(map_data, before)) << k;
    EXPECT_TRUE(folder_entries(".").empty()) << k;
    EXPECT_TRUE(screen_shows(back_buffer, 0, 0, 0, 0, screen_w, screen_h)) << k << ": the view was redrawn";
  }
}

TEST_F(MapCommands, SelectorStartsEmptyEveryTimeAndTakesALongPath) {
  // Deeper than 255 characters: a 256-byte buffer would cut the path short.
  std::string folder_path = folder.path;
  // Each round adds 37 characters, so the path ends between 600 and 636. mkdir makes one level at
  // a time, and each name stays short enough for the file system.
  while (folder_path.size() < 600) {
    folder_path += "/a_rather_long_folder_name_for_levels";
    ASSERT_EQ(mkdir(folder_path.c_str(), 0700), 0);
  }
  std::string path = folder_path + "/level.map";
  EXPECT_EQ(run_file_tool(9, path.c_str()), TOOL_RESULT::REDRAW);
  EXPECT_EQ(read_bytes(path), bytes_of(before));

  memset(&map_data, 0, sizeof map_data);
  start_map_history();
  EXPECT_EQ(run_file_tool(8, path.c_str()), TOOL_RESULT::REDRAW);
  EXPECT_TRUE(same_map(map_data, before));
  // After a save and a load of the long path, a third selector shows that neither path is carried
  // over.
  EXPECT_EQ(run_file_tool(8, nullptr), TOOL_RESULT::REDRAW);
  ASSERT_EQ(dialogs_asked.size(), 3u);
  for (const ASKED_DIALOG &asked : dialogs_asked) {
    EXPECT_EQ(asked.line2, "") << "the selector starts with an empty path";
    EXPECT_EQ(asked.size, MAP_PATH_SIZE);
  }
}

// The map opened from level.map and edited, then saved through Save's selector onto each
// kind of name: another existing file asks first, the map's own file never does.
TEST_F(MapCommands, SaveOntoAnotherExistingFileAsksToReplaceIt) {
  // NOT_ASKED means no question may come; the other two are the numbers of the buttons.
  enum { NOT_ASKED = 0, REPLACE = 1, CANCEL = 2 };
  struct CASE {
    const char *what;
    const char *chosen;
    int answer;
    const char *written;  // the file that holds the edit afterwards, or nullptr
  };
  // Symbolic links are followed, so saving to own_link.map changes level.map. A hard link is
  // another name for the same file and needs no question, but the save gives that name a new file,
  // so level.map keeps the old bytes.
  const CASE cases[] = {
      {"a new file", "new.map", NOT_ASKED, "new.map"},
      {"the map's own file", "level.map", NOT_ASKED, "level.map"},
      {"its own file through ./", "./level.map", NOT_ASKED, "level.map"},
      {"its own file through a link", "own_link.map", NOT_ASKED, "level.map"},
      {"its own file through a hard link", "own_hard.map", NOT_ASKED, "own_hard.map"},
      {"another file, replaced", "other.map", REPLACE, "other.map"},
      {"another file, kept", "other.map", CANCEL, nullptr},
      {"a link to another file, kept", "other_link.map", CANCEL, nullptr},
      {"a link to another file, replaced", "other_link.map", REPLACE, "other.map"},
  };
  const MAP_DATA other = patterned_map(5);
  for (const CASE &c : cases) {
    SCOPED_TRACE(c.what);
    reset_editor();
    // Links are removed as links, not their targets. Without this, making them again would fail,
    // and own_hard.map would still be tied to an earlier case's file.
    for (const char *name : {"level.map", "own_link.map", "own_hard.map", "other_link.map", "new.map"}) remove(name);
    write_bytes("level.map", bytes_of(before));
    write_bytes("other.map", bytes_of(other));
    ASSERT_EQ(symlink("level.map", "own_link.map"), 0);
    ASSERT_EQ(link("level.map", "own_hard.map"), 0);
    ASSERT_EQ(symlink("other.map", "other_link.map"), 0);
    // Loading gives the map its own file, which is what the save compares the chosen name with.
    ASSERT_EQ(load_map("level.map"), "");
    map_data.background[4][4] ^= 1;
    const MAP_DATA edited = map_data;
    dialogs_asked.clear();

    if (c.answer != NOT_ASKED) answer_alert(c.answer);
    EXPECT_EQ(run_file_tool(SAVE_BUTTON, c.chosen), TOOL_RESULT::REDRAW);
    // One dialog is the selector alone; two are the selector and then the question.
    ASSERT_EQ(dialogs_asked.size(), c.answer == NOT_ASKED ? 1u : 2u);
    if (c.answer != NOT_ASKED) {
      // The question shows the name as chosen, so a link is named itself and not the file behind
      // it.
      expect_lines(dialogs_asked[1], c.chosen, "already exists.", "Do you want to replace it?", "Replace", "Cancel");
    }
    EXPECT_TRUE(same_map(map_data, edited));
    // Only the file named in `written` may hold the edit. A null `written` means that both files
    // keep their old bytes.
    EXPECT_EQ(read_bytes("level.map"), bytes_of(c.written && !strcmp(c.written, "level.map") ? edited : before));
    EXPECT_EQ(read_bytes("other.map"), bytes_of(c.written && !strcmp(c.written, "other.map") ? edited : other));
    if (c.written) {
      EXPECT_EQ(read_bytes(c.written), bytes_of(edited));
    }
    // Closes the edit made directly in map_data as an undo step before the saved state is asked
    // for.
    end_map_step();
    EXPECT_EQ(map_has_unsaved_edits(), c.written == nullptr);
    // The name is kept as it was chosen: after saving to ./level.map, the map's file is
    // "./level.map".
    EXPECT_EQ(document_file(), c.written ? c.chosen : "level.map") << "the map's file after the save";
  }
}

TEST_F(MapCommands, SaveOfAMapWithNoFileOntoAnExistingOneAsksAndQuickSaveToItsOwnNever) {
  // The map has no file of its own yet, so an existing file is always another one and the question
  // must come.
  write_bytes("other.map", bytes_of(patterned_map(5)));
  answer_alert(1);
  EXPECT_EQ(run_file_tool(SAVE_BUTTON, "other.map"), TOOL_RESULT::REDRAW);
  ASSERT_EQ(dialogs_asked.size(), 2u);
  EXPECT_EQ(dialogs_asked[1].line2, "already exists.");
  EXPECT_EQ(read_bytes("other.map"), bytes_of(map_data));

  dialogs_asked.clear();
  map_data.background[4][4] ^= 1;
  // The save above made other.map the map's own file, so the same name is no longer a reason to
  // ask.
  EXPECT_EQ(quick_save(), TOOL_RESULT::REDRAW);
  EXPECT_TRUE(dialogs_asked.empty()) << "Ctrl+S writes the map's own file without asking";
  EXPECT_EQ(read_bytes("other.map"), bytes_of(map_data));

  // A folder is no file to replace: the save itself refuses it.
  ASSERT_EQ(mkdir("levels", 0755), 0);
  // This answers the refusal, not a question about replacing: the second dialog is already the
  // failure alert.
  answer_alert(1);
  EXPECT_EQ(run_file_tool(SAVE_BUTTON, "levels"), TOOL_RESULT::REDRAW);
  ASSERT_EQ(dialogs_asked.size(), 2u);
  EXPECT_EQ(dialogs_asked[1].line1, "The map was not saved.");
}

// --- quick save ---

// Ctrl with key k held for `passes` passes of the editor loop, then let go.
void press_ctrl(int k, int passes = 1) { press_keys({KEY_LCONTROL, k}, passes); }

int file_dialogs() { return dialogs_of_kind("file"); }

TEST_F(MapCommands, QuickSaveWritesTheOpenMapsFileAndAsksOnlyWhenItHasNone) {
  // The single answer is for the first save, when the map has no file. Later saves must not open a
  // selector.
  answer_file("first.map");
  press_ctrl(KEY_S, 5);  // held: one save
  ASSERT_EQ(file_dialogs(), 1);
  EXPECT_EQ(dialogs_asked[0].line1, "Select a map data file (.map files)");
  EXPECT_EQ(dialogs_asked[0].line2, "") << "the selector starts empty";
  EXPECT_EQ(read_bytes("first.map"), bytes_of(before));

  map_data.background[3][3] ^= 1;
  press_ctrl(KEY_S);
  EXPECT_EQ(file_dialogs(), 1) << "the file is known now";
  EXPECT_EQ(read_bytes("first.map"), bytes_of(map_data));

  const MAP_DATA other = patterned_map(2);
  write_bytes("other.map", bytes_of(other));
  // load_map is called directly, so it asks nothing about the map it replaces.
  EXPECT_EQ(load_map("other.map"), "");
  map_data.foreground[1][1] ^= 1;
  press_ctrl(KEY_S);
  EXPECT_EQ(file_dialogs(), 1);
  EXPECT_EQ(read_bytes("other.map"), bytes_of(map_data)) << "saved to the file loaded last";

  // Undoing the load brings back the map of first.map, and with it its file.
  press_ctrl(KEY_Z);
  // The first undo takes back the foreground edit and the second takes back the load itself.
  press_ctrl(KEY_Z);
  const std::vector<unsigned char> other_file = read_bytes("other.map");
  // With the file gone, finding it again proves that this save wrote it, where an old copy with
  // equal bytes would prove nothing.
  remove("first.map");
  press_ctrl(KEY_S);
  EXPECT_EQ(file_dialogs(), 1);
  EXPECT_EQ(read_bytes("first.map"), bytes_of(map_data)) << "saved to the file of the map undone to";
  EXPECT_EQ(read_bytes("other.map"), other_file);
  // One redo brings back the load but not the foreground edit after it, so the file must now hold
  // the map as loaded.
  press_ctrl(KEY_Y);
  remove("other.map");
  press_ctrl(KEY_S);
  EXPECT_EQ(file_dialogs(), 1) << "redone, the loaded map is back with its file";
  EXPECT_EQ(read_bytes("other.map"), bytes_of(map_data));

  // A new map has no file yet.
  answer_alert(1);
  start_on_toolbar_button(NEW_BUTTON);
  toolbar_tools[NEW_BUTTON]();
  answer_file(nullptr);
  press_ctrl(KEY_S);
  // The second selector shows that the new map did not inherit other.map.
  EXPECT_EQ(file_dialogs(), 2);
}

TEST_F(MapCommands, FailedQuickSaveSaysWhyAsSaveDoes) {
  // Gives the map a file, so that Ctrl+S goes straight to writing and opens no selector.
  ASSERT_EQ(save_map("level.map"), "");
  const std::vector<unsigned char> old_file = read_bytes("level.map");
  map_data.background[0][0] ^= 1;
  answer_alert(1);
  {
    // The limit ends with this block, before the file is read back and compared.
    FILE_SIZE_LIMIT limit(100000);
    press_ctrl(KEY_S);
  }
  EXPECT_EQ(read_bytes("level.map"), old_file);
  expect_lines(only_dialog(), "The map was not saved.", "The file is too large for the disk.",
               "Nothing was written to level.map.", "OK", "");
}

// --- Quit, and every tool's abandoned press ---

TEST_F(MapCommands, QuitReturnsOneOnlyWhenConfirmed) {
  // Each pair is the button chosen and whether the editor quits.
  const int answers[][2] = {{1, 1}, {2, 0}};
  for (auto &answer : answers) {
    dialogs_asked.clear();
    start_on_toolbar_button(10);
    answer_alert(answer[0]);
    EXPECT_EQ(quit_tool() == TOOL_RESULT::QUIT, answer[1] == 1);
    expect_lines(only_dialog(), "Are you sure", "you want to", "quit the editor?", "OK", "Cancel");
  }
}

// Checks the three-button alert that Quit, Load and New share. Only the question in the third line
// differs, and its default is Quit's.
void expect_unsaved_changes_alert(const ASKED_DIALOG &asked, const char *file_line,
                                  const char *question = "Save them before quitting?") {
  EXPECT_EQ(asked.kind, "alert");
  EXPECT_EQ(asked.line1, "The map has unsaved changes.");
  EXPECT_EQ(asked.line2, file_line);
  EXPECT_EQ(asked.line3, question);
  EXPECT_EQ(asked.button1, "Save");
  EXPECT_EQ(asked.button2, "Discard");
  EXPECT_EQ(asked.button3, "Cancel");
  EXPECT_EQ(asked.key1, 13) << "Enter saves";
  EXPECT_EQ(asked.key2, 0);
  EXPECT_EQ(asked.key3, 0) << "Escape chooses the third button";
}

// An edit not yet saved, a recovery copy written for it, then Quit, Load or New and one of
// the answers to their question, asked before Load's selector: the same three for each. A
// save that does not happen leaves everything as it was.
TEST_F(MapCommands, QuitLoadAndNewAskBeforeLeavingUnsavedEdits) {
  // The numbers of the alert's buttons, from left to right.
  enum { SAVE = 1, DISCARD = 2, CANCEL = 3 };
  struct CASE {
    int button;  // QUIT_BUTTON, LOAD_BUTTON or NEW_BUTTON
    const char *what;
    const char *file;  // the map's own file, "" for none
    bool read_only;
    int answer;
    const char *save_selector;  // Save of a map with no file: the selector's answer
    bool leaves;                // the editor quits, or the other map is shown
    const char *written;        // the file holding the edit afterwards, or nullptr
  };
  // Six situations for each of three buttons make 18 cases, each run from a freshly reset editor.
  std::vector<CASE> cases;
  for (int button : {QUIT_BUTTON, LOAD_BUTTON, NEW_BUTTON}) {
    const CASE answers[] = {
        {button, "Cancel", "level.map", false, CANCEL, nullptr, false, nullptr},
        {button, "Discard", "level.map", false, DISCARD, nullptr, true, nullptr},
        {button, "Save to the map's file", "level.map", false, SAVE, nullptr, true, "level.map"},
        {button, "Save with no file: the selector names one", "", false, SAVE, "new.map", true, "new.map"},
        {button, "Save with no file, the selector cancelled", "", false, SAVE, nullptr, false, nullptr},
        {button, "Save that fails", "level.map", true, SAVE, nullptr, false, nullptr},
    };
    cases.insert(cases.end(), std::begin(answers), std::end(answers));
  }
  const MAP_DATA other = patterned_map(7);
  for (const CASE &c : cases) {
    SCOPED_TRACE(testing::Message() << "button " << c.button << ", " << c.what);
    reset_editor();
    remove(RECOVERY_FILE);  // the case before kept it, and a new start never writes over it
    map_data = before;
    start_map_history();
    write_bytes("level.map", bytes_of(before));
    write_bytes("other.map", bytes_of(other));
    chmod("level.map", c.read_only ? 0444 : 0644);
    // With no file named, the map stays the one put in above and has never been loaded or saved.
    if (c.file[0]) {
      ASSERT_EQ(load_map(c.file), "");
    }
    map_data.background[2][2] ^= 1;
    const MAP_DATA edited = map_data;
    // Written here by hand under the current document's number, so that the case can see whether
    // leaving the map removes it.
    ASSERT_EQ(update_recovery_file(map_data, c.file, document_number()), "");
    dialogs_asked.clear();

    // Answers are queued in the order the dialogs come. For Load with Save and no file, that is 1
    // for the question, new.map for Save's selector and other.map for Load's own.
    answer_alert(c.answer);
    if (c.answer == SAVE && !c.file[0]) answer_file(c.save_selector);
    if (c.read_only) answer_alert(1);  // the refusal
    const bool load_selector = c.button == LOAD_BUTTON && c.leaves;
    if (load_selector) answer_file("other.map");
    start_on_toolbar_button(c.button);
    const TOOL_RESULT returned = toolbar_tools[c.button]();
    const TOOL_RESULT left = c.button == QUIT_BUTTON ? TOOL_RESULT::QUIT : TOOL_RESULT::REDRAW;
    // Load redraws whatever was answered. Quit and New return NOTHING when the user stays on the
    // map.
    EXPECT_EQ(returned, c.button == LOAD_BUTTON ? TOOL_RESULT::REDRAW : c.leaves ? left : TOOL_RESULT::NOTHING);

    ASSERT_FALSE(dialogs_asked.empty());
    const char *question = c.button == QUIT_BUTTON   ? "Save them before quitting?"
                           : c.button == LOAD_BUTTON ? "Save them before loading another map?"
                                                     : "Save them before starting a new map?";
    expect_unsaved_changes_alert(dialogs_asked[0], c.file[0] ? c.file : "It has no file yet.", question);
    // Save's selector and Load's are counted apart: Load of a map with no file, saved first, opens
    // both, while a cancelled Save stops before Load's.
    EXPECT_EQ(dialogs_of_kind("file"), (c.answer == SAVE && !c.file[0] ? 1 : 0) + (load_selector ? 1 : 0));
    if (c.read_only) {
      EXPECT_EQ(dialogs_asked.back().line2, "The file is read-only.");
    }
    MAP_DATA shown_after = edited;
    if (c.leaves && c.button == LOAD_BUTTON) shown_after = other;
    // New is expected to clear the edited map in place, so bytes it does not touch still come from
    // that map.
    if (c.leaves && c.button == NEW_BUTTON) clear_map(shown_after);
    EXPECT_TRUE(same_map(map_data, shown_after));
    // Quit leaves the map where it is, so a Discard there keeps it marked unsaved and only a
    // written file clears the mark. Load and New clear it by showing another map.
    EXPECT_EQ(map_has_unsaved_edits(), c.button == QUIT_BUTTON ? !c.written : !c.leaves);
    EXPECT_EQ(read_bytes("level.map"), bytes_of(c.written && !strcmp(c.written, "level.map") ? edited : before));
    if (c.written) {
      EXPECT_EQ(read_bytes(c.written), bytes_of(edited));
    }
    EXPECT_EQ(access(RECOVERY_FILE, F_OK) == 0, !c.leaves) << "a save or a Discard takes the copy away";
    // The next case rewrites level.map and needs it writable. new.map goes too, or the next save
    // to it would ask about replacing it.
    chmod("level.map", 0644);
    remove("new.map");
  }
}

// Undoing a Load or a New brings back the map before it with its unsaved edits: Quit, Load
// and New ask about it then, and about the map shown, never one left behind.
TEST_F(MapCommands, UndoingALoadBringsBackTheUnsavedMarkAndTheQuestion) {
  write_bytes("level.map", bytes_of(before));
  write_bytes("other.map", bytes_of(patterned_map(8)));
  ASSERT_EQ(load_map("level.map"), "");
  map_data.background[2][2] ^= 1;
  const MAP_DATA edited = map_data;
  answer_alert(2);  // Discard
  answer_file("other.map");
  start_on_toolbar_button(LOAD_BUTTON);
  load_tool();
  // The mark belongs to the map now shown, which is unchanged since its load.
  EXPECT_FALSE(map_has_unsaved_edits());

  // The load is one step, so a single undo brings back the earlier map with its edit still in
  // place.
  ASSERT_TRUE(undo_map_step());
  EXPECT_TRUE(same_map(map_data, edited));
  EXPECT_TRUE(map_has_unsaved_edits()) << "the earlier map comes back unsaved";
  for (int button : {QUIT_BUTTON, NEW_BUTTON, LOAD_BUTTON}) {
    SCOPED_TRACE(button);
    dialogs_asked.clear();
    answer_alert(3);  // Cancel
    start_on_toolbar_button(button);
    toolbar_tools[button]();
    // Cancel ends each tool at the question; for Load this means that its selector never opens.
    ASSERT_EQ(dialogs_asked.size(), 1u);
    EXPECT_EQ(dialogs_asked[0].line1, "The map has unsaved changes.");
    EXPECT_EQ(dialogs_asked[0].line2, "level.map");
    EXPECT_TRUE(same_map(map_data, edited));
  }
  // Redone, the loaded map is shown, unchanged since its load: nothing to ask.
  ASSERT_TRUE(redo_map_step());
  dialogs_asked.clear();
  answer_alert(1);
  start_on_toolbar_button(QUIT_BUTTON);
  EXPECT_EQ(quit_tool(), TOOL_RESULT::QUIT);
  EXPECT_EQ(dialogs_asked[0].line3, "quit the editor?");
}

TEST_F(MapCommands, QuitBackAtTheSavedPointAsksThePlainQuestion) {
  ASSERT_EQ(save_map("level.map"), "");
  map_data.background[2][2] ^= 1;
  // Without closing the step here, the edit would not yet be a step of its own for the undo to
  // take back.
  end_map_step();
  ASSERT_TRUE(undo_map_step());
  start_on_toolbar_button(QUIT_BUTTON);
  answer_alert(1);
  EXPECT_EQ(quit_tool(), TOOL_RESULT::QUIT);
  // The undo returned to the map as saved, so the alert is the plain one although edits were made
  // since.
  expect_lines(only_dialog(), "Are you sure", "you want to", "quit the editor?", "OK", "Cancel");
}

TEST_F(MapCommands, UnsavedChangesAlertNamesALongFileInALineThatFits) {
  // The name has 40 + 5 + 40 + 4 = 89 characters. The alert shows 32: the first 14, three dots and
  // the last 15, which keeps the extension.
  const std::string name = std::string(40, 'w') + "_and_" + std::string(40, 'e') + ".map";
  write_bytes(name, bytes_of(before));
  ASSERT_EQ(load_map(name.c_str()), "");
  map_data.background[2][2] ^= 1;
  answer_alert(3);
  start_on_toolbar_button(QUIT_BUTTON);
  EXPECT_EQ(quit_tool(), TOOL_RESULT::NOTHING);
  ASSERT_EQ(dialogs_asked.size(), 1u);
  expect_unsaved_changes_alert(dialogs_asked[0],
                               (std::string(14, 'w') + "..." + std::string(11, 'e') + ".map").c_str());
}

// The close button only notes its press, from the library's own thread; the next pass of
// the editor loop asks exactly what Quit asks, once.
TEST_F(MapCommands, TheCloseButtonAsksWhatQuitAsks) {
  struct CASE {
    bool unsaved;
    int answer;
    bool quits;
  };
  // The same number means different things in the two alerts: 2 is Cancel in the plain one and
  // Discard in the other, so it stays in one case and quits in the other.
  const CASE cases[] = {{false, 1, 1}, {false, 2, 0}, {true, 3, 0}, {true, 2, 1}};
  for (const CASE &c : cases) {
    SCOPED_TRACE(testing::Message() << (c.unsaved ? "unsaved" : "saved") << ", answer " << c.answer);
    dialogs_asked.clear();
    // Makes the map as it stands the unedited one, so an edit from an earlier case does not count
    // in this one.
    start_map_history();
    if (c.unsaved) map_data.background[2][2] ^= 1;
    // The join makes sure that the press has been noted before the loop's pass looks for it.
    std::thread([] { note_close_button(); }).join();
    answer_alert(c.answer);
    script(300, 300, 0, {}, 2);
    poll_input();
    EXPECT_EQ(toolbar_dispatch() == TOOL_RESULT::QUIT, c.quits);
    poll_input();
    EXPECT_EQ(toolbar_dispatch(), TOOL_RESULT::NOTHING) << "one press, one question";
    ASSERT_EQ(dialogs_asked.size(), 1u);
    if (c.unsaved) {
      expect_unsaved_changes_alert(dialogs_asked[0], "It has no file yet.");
    } else {
      expect_lines(dialogs_asked[0], "Are you sure", "you want to", "quit the editor?", "OK", "Cancel");
    }
  }
}

TEST_F(MapCommands, EditorLoopEndsOnlyAfterQuitIsConfirmed) {
  // Quit is button 10 in a column of 16-pixel buttons: 4 + 160 + 8 = 172 is a row inside it.
  int qx = screen_w - 40, qy = 4 + 16 * 10 + 8;
  for (int attempt = 0; attempt < 2; attempt++) {
    script(300, 300, 0);
    script(qx, qy, LEFT);
    script(qx, qy, 0);
  }
  // The first Quit is cancelled and the second confirmed.
  answer_alert(2);
  answer_alert(1);
  editor_loop();
  EXPECT_EQ(dialogs_asked.size(), 2u);
  // Every scripted pass was used, so the loop went on after the cancelled Quit.
  EXPECT_EQ(passes_left(), 0);
}

TEST_F(MapCommands, PressReleasedOutsideDoesNothing) {
  for (int k : {4, 6, 8, 9, 10}) {
    // The press starts on the button, and the script then moves to 300, 300 and lets go there. No
    // dialog answer is queued, because none may be asked.
    int x = toolbar_x + 20, y = toolbar_y + 12 + 16 * k;
    set_input(x, y, LEFT);
    script(300, 300, LEFT);
    script(300, 300, 0);
    EXPECT_EQ(toolbar_tools[k](), TOOL_RESULT::NOTHING) << k;
    EXPECT_TRUE(dialogs_asked.empty()) << k;
    EXPECT_TRUE(same_map(map_data, before)) << k;
  }
}

}  // namespace
