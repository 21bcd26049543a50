// Keeping unsaved work when the editor is stopped from outside: the recovery file, and the
// stop signals acted on at the next input pass.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "document/editor_undo.h"
#include "document/map_files.h"
#include "editor/editor_loop.h"
#include "harness.h"
#include "map/map_data.h"
#include "map/map_file.h"
#include "map/undo_history.h"
#include "platform/dialogs.h"
#include "platform/file_io.h"
#include "platform/input.h"
#include "recovery/recovery_file.h"
#include "recovery/recovery_slots.h"
#include "recovery/unsaved_work.h"
#include "screen/brush_choice.h"
#include "screen/panels.h"
#include "screen/toolbar.h"
#include "temp_folder.h"
#include "tool_scripts.h"
#include "tools/map_commands.h"

namespace {

std::vector<unsigned char> bytes_of(const MAP_DATA &map) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(&map);
  return std::vector<unsigned char>(p, p + sizeof map);
}

// The bytes as a string, for sets of file contents: GCC 12 takes the ordering of byte vectors
// for a read past their end (a false -Wstringop-overread).
std::string as_string(const std::vector<unsigned char> &bytes) { return {bytes.begin(), bytes.end()}; }

ino_t inode_of(const char *path) {
  struct stat file;
  return stat(path, &file) == 0 ? file.st_ino : 0;
}

bool present(const char *path) { return inode_of(path) != 0; }

class RecoveryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_recovery_file();  // forgets an earlier test's file and slot
    memset(&map, 0, sizeof map);
    map.columns = 40;
    map.rows = 30;
  }
  TEMP_FOLDER folder;
  MAP_DATA map;
};

TEST_F(RecoveryFile, WrittenOnlyWhenTheRecordChanged) {
  map.background[3][4] = 77;
  ASSERT_EQ(update_recovery_file(map, "", 0), "");
  EXPECT_EQ(read_bytes(RECOVERY_FILE), bytes_of(map));
  ino_t first = inode_of(RECOVERY_FILE);

  // The safe save renames a new file into place at every write: the same inode means the
  // file was not written again.
  ASSERT_EQ(update_recovery_file(map, "", 0), "");
  EXPECT_EQ(inode_of(RECOVERY_FILE), first);

  map.sprites[5].code = 3;
  ASSERT_EQ(update_recovery_file(map, "", 0), "");
  EXPECT_EQ(read_bytes(RECOVERY_FILE), bytes_of(map));
  EXPECT_NE(inode_of(RECOVERY_FILE), first);
}

// How the file came to be there, then what ends its use: a save or a Discard of the map
// whose work it holds removes it, with its name file; any other copy stays.
TEST_F(RecoveryFile, SaveAndDiscardRemoveOnlyWhatThisRunHolds) {
  enum ORIGIN { WRITTEN, OPENED, USER_SAVED_OVER, OTHER_MAP };
  enum ENDING { SAVE, DISCARD, PLAIN_QUIT };
  struct CASE {
    ORIGIN origin;
    ENDING ending;
    bool stays;
  } cases[] = {
      {WRITTEN, SAVE, false},        {WRITTEN, DISCARD, false},        {WRITTEN, PLAIN_QUIT, true},
      {OPENED, SAVE, false},         {OPENED, DISCARD, true},          {OPENED, PLAIN_QUIT, true},
      {USER_SAVED_OVER, SAVE, true}, {USER_SAVED_OVER, DISCARD, true}, {OTHER_MAP, SAVE, true},
      {OTHER_MAP, DISCARD, true},
  };
  const int ours = 3, other = 4;  // documents
  for (const CASE &c : cases) {
    SCOPED_TRACE(testing::Message() << "origin " << c.origin << ", ending " << c.ending);
    reset_recovery_file();
    map.foreground[1][1] = static_cast<int16_t>(c.origin + 10 * c.ending);
    const int holder = c.origin == OTHER_MAP ? other : ours;
    if (c.origin == OPENED) {
      ASSERT_EQ(write_map_file(RECOVERY_FILE, map), "");  // an earlier run's file
      write_bytes(RECOVERY_NAME_FILE, {});
      recovery_file_holds(1, map, "", holder);
    } else {
      ASSERT_EQ(update_recovery_file(map, "", holder), "");
    }
    if (c.origin == USER_SAVED_OVER) {
      ASSERT_EQ(write_map_file(RECOVERY_FILE, map), "");
    }
    if (c.ending == SAVE) remove_recovery_after_save(ours);
    if (c.ending == DISCARD) remove_recovery_after_discard(ours);
    release_recovery_at_quit();
    EXPECT_EQ(present(RECOVERY_FILE), c.stays);
    EXPECT_EQ(present(RECOVERY_NAME_FILE), c.stays);
    remove(RECOVERY_FILE);
    remove(RECOVERY_NAME_FILE);
    remove(recovery_lock_file(1).c_str());
  }
}

// After a removal the next edit is written again, though the bytes are those written last.
TEST_F(RecoveryFile, WrittenAgainAfterASave) {
  ASSERT_EQ(update_recovery_file(map, "", 0), "");
  remove_recovery_after_save(0);
  ASSERT_FALSE(present(RECOVERY_FILE));
  ASSERT_EQ(update_recovery_file(map, "", 0), "");
  EXPECT_EQ(read_bytes(RECOVERY_FILE), bytes_of(map));
}

TEST(RecoveryNames, DatedLocalTimeAndNeverATakenName) {
  setenv("TZ", "UTC", 1);
  tzset();
  static std::set<std::string> taken;
  taken.clear();  // a repeated run finds the names of the last one
  auto is_taken = [](const char *name) { return taken.count(name) > 0; };
  const time_t when = 1700000000;  // 2023-11-14 22:13:20 UTC
  EXPECT_EQ(kept_recovery_name(when, is_taken), "recovered-20231114-221320.map");
  taken = {"recovered-20231114-221320.map", "recovered-20231114-221320-2.map"};
  EXPECT_EQ(kept_recovery_name(when, is_taken), "recovered-20231114-221320-3.map");
}

// Two earlier files kept aside within the same second: both survive, each with its bytes.
TEST_F(RecoveryFile, KeptAsideUnderADatedNameNeverOverAnother) {
  std::set<std::string> contents;
  for (int16_t cell : {1, 2}) {
    map.info[0][0] = cell;
    ASSERT_EQ(write_map_file(RECOVERY_FILE, map), "");
    contents.insert(as_string(bytes_of(map)));
    std::string name;
    ASSERT_EQ(keep_recovery_file_aside(1, name), "");
    EXPECT_EQ(name.rfind("recovered-", 0), 0u);
    EXPECT_FALSE(present(RECOVERY_FILE));
  }
  std::set<std::string> kept;
  for (const std::string &name : folder_entries(folder.path)) kept.insert(as_string(read_bytes(name)));
  EXPECT_EQ(kept, contents);
}

std::vector<std::string> kept_aside_files(const std::string &folder) {
  std::vector<std::string> kept;
  for (const std::string &name : folder_entries(folder))
    if (name.rfind("recovered-", 0) == 0) kept.push_back(name);
  std::sort(kept.begin(), kept.end());  // a copy before its name file
  return kept;
}

std::string text_of(const std::string &path) {
  std::vector<unsigned char> bytes = read_bytes(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST(RecoveryOffer, NamesTheMapsWholePathAndWhenTheCopyWasWritten) {
  setenv("TZ", "UTC", 1);
  tzset();
  const time_t when = 1700000000;  // 2023-11-14 22:13:20 UTC
  struct CASE {
    std::string file;
    size_t most_characters;
    std::string line1;
  };
  const std::string deep = "/home/designer/levels/" + std::string(20, 'n') + "/cave.map";  // 51 characters
  const CASE cases[] = {
      {"", 76, "Unsaved work on an untitled map"},
      {"cave.map", 76, "Unsaved work on cave.map"},
      {"/home/designer/levels/winter/cave.map", 76, "Unsaved work on /home/designer/levels/winter/cave.map"},
      {"../../etc/passwd", 76, "Unsaved work on ../../etc/passwd"},
      {deep, 76, "Unsaved work on " + deep},
      // Only a line too narrow for it shortens it, in the middle: its start and its name stay.
      {deep, 36, "Unsaved work on /home/de.../cave.map"},
  };
  for (const CASE &c : cases) {
    SCOPED_TRACE(c.file);
    const RECOVERY_OFFER offer = recovery_offer(c.file, when, c.most_characters);
    EXPECT_EQ(offer.line1, c.line1);
    EXPECT_EQ(offer.line2, "was kept on 2023-11-14 at 22:13.");
    EXPECT_EQ(offer.line3, "Open it?");
  }
}

// A name file's bytes are data: only a path the system could take, that an alert shows as
// it is, names the copy's map; anything else makes it an untitled map.
TEST(RecoveryOffer, OnlyAPlainPathInTheNameFileNamesTheMap) {
  struct CASE {
    const char *what;
    std::string bytes;
    bool kept;
  };
  const CASE cases[] = {
      {"a path", "levels/cave.map", true},
      {"letters beyond ASCII", "niv\xc3\xa5 \xc3\xb1 \xe2\x82\xac.map", true},
      {"nothing", "", true},
      {"a NUL", std::string("cave.map\0/etc/passwd", 20), false},
      {"a newline", "cave.map\n", false},
      {"an escape", "\x1b[2Jcave.map", false},
      {"DEL", "cave\x7f.map", false},
      {"a C1 control", "cave\xc2\x85.map", false},
      {"not UTF-8", "cave\xff.map", false},
      {"an overlong slash", "\xc0\xaf", false},
      {"PATH_MAX - 1 bytes", std::string(PATH_MAX - 1, 'a'), true},
      {"PATH_MAX bytes", std::string(PATH_MAX, 'a'), false},
  };
  for (const CASE &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(map_path_from_name_file(c.bytes), c.kept ? c.bytes : "");
  }
}

// What an earlier run left, and what the user answers at the start.
TEST_F(RecoveryFile, EarlierWorkOfferedAtTheStart) {
  setenv("TZ", "UTC", 1);
  tzset();
  enum LEFT_BY_EARLIER_RUN { NOTHING, UNTITLED, NAMED, DAMAGED, NO_CELLS };
  struct CASE {
    LEFT_BY_EARLIER_RUN left;
    int answer;
    bool opened;
  } cases[] = {{NOTHING, 0, false}, {UNTITLED, 1, true}, {UNTITLED, 3, false}, {NAMED, 1, true},
               {NAMED, 3, false},   {DAMAGED, 1, false}, {NO_CELLS, 1, false}};
  const std::string level = "levels/cave.map";
  for (const CASE &c : cases) {
    SCOPED_TRACE(testing::Message() << "left " << c.left << ", answer " << c.answer);
    TEMP_FOLDER case_folder;
    reset_editor();
    start_map_history();
    MAP_DATA fresh = map_data;
    MAP_DATA earlier = map_data;
    earlier.columns = 64;
    earlier.background[6][12] = 37;
    std::vector<unsigned char> left_bytes = bytes_of(earlier);
    if (c.left == DAMAGED) left_bytes.resize(1000);
    if (c.left == NO_CELLS) left_bytes[2] = left_bytes[3] = 0;  // no rows
    if (c.left != NOTHING) write_bytes(RECOVERY_FILE, left_bytes);
    if (c.left != NOTHING && c.left != UNTITLED) write_bytes(RECOVERY_NAME_FILE, {level.begin(), level.end()});
    const struct timeval written[2] = {{1700000000, 0}, {1700000000, 0}};
    utimes(RECOVERY_FILE, written);
    ASSERT_EQ(mkdir("levels", 0755), 0);
    if (c.answer) answer_alert(c.answer);

    start_recovery();

    if (c.left == NOTHING) {
      EXPECT_TRUE(dialogs_asked.empty());
      continue;
    }
    ASSERT_EQ(dialogs_asked.size(), 1u);
    const ASKED_DIALOG alert = dialogs_asked[0];  // a copy: quick save below asks more
    EXPECT_EQ(alert.key1, 13);                    // Enter answers the first button
    EXPECT_EQ(bytes_of(map_data), bytes_of(c.opened ? earlier : fresh));
    std::vector<std::string> kept = kept_aside_files(case_folder.path);
    if (c.left == DAMAGED || c.left == NO_CELLS) {
      EXPECT_EQ(alert.line1, "recovered.map was not opened.");
      EXPECT_EQ(alert.line2, c.left == DAMAGED ? "The file is too short for a map." : "The map has no cells.");
      EXPECT_EQ(alert.button1, "OK");
      EXPECT_EQ(alert.button2, "");
    } else {
      EXPECT_EQ(alert.line1, c.left == NAMED ? "Unsaved work on levels/cave.map" : "Unsaved work on an untitled map");
      EXPECT_EQ(alert.line2, "was kept on 2023-11-14 at 22:13.");
      EXPECT_EQ(alert.line3, "Open it?");
      EXPECT_EQ(alert.button1, "Yes");
      EXPECT_EQ(alert.button2, "Show");
      EXPECT_EQ(alert.button3, "No");
    }
    if (!c.opened) {
      EXPECT_FALSE(present(RECOVERY_FILE));
      EXPECT_FALSE(present(RECOVERY_NAME_FILE));
      // Kept aside, the name file beside the copy.
      const bool named = c.left != UNTITLED;
      ASSERT_EQ(kept.size(), named ? 2u : 1u);
      EXPECT_TRUE(read_bytes(kept[0]) == left_bytes);
      if (named) {
        EXPECT_EQ(kept[1], kept[0] + ".name");
        EXPECT_EQ(text_of(kept[1]), level);
      }
      if (c.left == DAMAGED || c.left == NO_CELLS) {
        EXPECT_EQ(alert.line3, "It is now " + kept[0]);
      }
      continue;
    }
    EXPECT_TRUE(map_has_unsaved_edits());
    EXPECT_EQ(document_file(), c.left == NAMED ? level : "") << "the map carries its file again";
    EXPECT_TRUE(present(RECOVERY_FILE));  // still the only copy until it is saved
    EXPECT_TRUE(kept.empty());
    // Quick save writes the map's file back, or asks for a name: the copy is no file of its own.
    answer_file("level.map");
    quick_save();
    const std::string saved = c.left == NAMED ? level : "level.map";
    EXPECT_EQ(dialogs_asked.back().kind, c.left == NAMED ? "alert" : "file");
    EXPECT_EQ(read_bytes(saved), bytes_of(earlier));
    EXPECT_FALSE(present(RECOVERY_FILE));
    EXPECT_FALSE(present(RECOVERY_NAME_FILE));
  }
}

// The name file is written with the copy: the map's file, or nothing for a map with none.
TEST_F(RecoveryFile, TheMapsFileIsWrittenBesideTheCopy) {
  ASSERT_EQ(update_recovery_file(map, "", 0), "");
  EXPECT_EQ(read_bytes(RECOVERY_FILE), bytes_of(map));
  EXPECT_EQ(text_of(RECOVERY_NAME_FILE), "");
  EXPECT_EQ(recovered_map_name(1), "");

  ASSERT_EQ(update_recovery_file(map, "levels/cave.map", 0), "");
  EXPECT_EQ(text_of(RECOVERY_NAME_FILE), "levels/cave.map") << "the same map under a new name";
  EXPECT_EQ(read_bytes(RECOVERY_FILE).size(), sizeof(MAP_DATA)) << "the copy stays a plain map";

  map.background[1][1] = 9;
  ASSERT_TRUE(start_recovery_write(map, "other.map", 0));
  wait_for_recovery_write();
  EXPECT_EQ(read_bytes(RECOVERY_FILE), bytes_of(map));
  EXPECT_EQ(text_of(RECOVERY_NAME_FILE), "other.map");
  EXPECT_FALSE(start_recovery_write(map, "other.map", 0)) << "both already hold these";
  EXPECT_TRUE(kept_aside_files(folder.path).empty());

  remove_recovery_after_save(0);
  EXPECT_FALSE(present(RECOVERY_FILE));
  EXPECT_FALSE(present(RECOVERY_NAME_FILE));
}

// --- One copy for each running editor ---

TEST(RecoverySlots, EveryLiveCopyNameAndNoOther) {
  for (int slot : {1, 2, 3, 10, 99, 9999}) EXPECT_EQ(recovery_copy_slot(recovery_copy_name(slot)), slot);
  EXPECT_EQ(recovery_copy_name(1), "recovered.map");
  EXPECT_EQ(recovery_copy_name(2), "recovered-2.map");
  EXPECT_EQ(recovery_name_file(2), "recovered-2.map.name");
  EXPECT_EQ(recovery_lock_file(1), "recovered.map.lock");
  for (const char *other :
       {"recovered-1.map", "recovered-02.map", "recovered-.map", "recovered-2.map.name", "recovered-2.map.lock",
        "recovered.map.lock", "recovered-20231114-221320.map", "recovered-20231114-221320-2.map", "recovered-x.map",
        "Recovered.map", "recovered-2.mapx", "recovered-2", "recovered-123456.map"})
    EXPECT_EQ(recovery_copy_slot(other), 0) << other;
}

// Another editor's hold on a slot: a lock of its own on the slot's lock file (flock locks
// of two opens conflict even within one process).
struct OTHER_EDITOR {
  explicit OTHER_EDITOR(int slot) : fd(open(recovery_lock_file(slot).c_str(), O_RDONLY | O_CREAT, 0644)) {
    EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0) << "slot " << slot << " is held already";
  }
  ~OTHER_EDITOR() { close(fd); }
  int fd;
};

bool lock_is_free(int slot) {
  const int fd = open(recovery_lock_file(slot).c_str(), O_RDONLY);
  if (fd < 0) return true;
  const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return free;
}

// A record unlike any other of the test, for the copy in `slot`.
MAP_DATA copy_of_slot(int slot) {
  MAP_DATA map = {};
  map.columns = static_cast<int16_t>(20 + slot);
  map.rows = 20;
  map.background[1][2] = static_cast<int16_t>(100 + slot);
  return map;
}

void leave_copy(int slot) { ASSERT_EQ(write_map_file(recovery_copy_name(slot).c_str(), copy_of_slot(slot)), ""); }

// The folder as other editors left it, then this run's first copy: it lands in the lowest
// slot whose lock is free and that holds no copy, and every other copy stays as it was.
TEST_F(RecoveryFile, EachEditorWritesACopyOfItsOwn) {
  struct CASE {
    std::vector<int> running;  // slots of editors still running, each with its copy
    std::vector<int> stale;    // copies of editors that no longer run, not yet answered
    int ours;
    std::vector<int> folders = {};  // slots whose copy's name a folder has
  } cases[] = {
      {{}, {}, 1},   {{1}, {}, 2},     {{1, 2}, {}, 3},  {{}, {1}, 2},         {{2}, {1}, 3},
      {{1}, {3}, 2}, {{1, 3}, {2}, 4}, {{}, {}, 2, {1}}, {{2}, {}, 4, {1, 3}},
  };
  for (const CASE &c : cases) {
    SCOPED_TRACE(testing::Message() << "ours " << c.ours);
    TEMP_FOLDER case_folder;
    reset_recovery_file();
    std::vector<std::unique_ptr<OTHER_EDITOR>> others;
    for (int slot : c.running) others.emplace_back(new OTHER_EDITOR(slot));
    for (int slot : c.running) leave_copy(slot);
    for (int slot : c.stale) leave_copy(slot);
    for (int slot : c.folders) ASSERT_EQ(mkdir(recovery_copy_name(slot).c_str(), 0755), 0);

    map.background[5][5] = static_cast<int16_t>(c.ours);
    ASSERT_EQ(update_recovery_file(map, "level.map", 0), "");
    EXPECT_EQ(read_bytes(recovery_copy_name(c.ours)), bytes_of(map));
    EXPECT_EQ(text_of(recovery_name_file(c.ours)), "level.map");
    for (const std::vector<int> &slots : {c.running, c.stale})
      for (int slot : slots) EXPECT_EQ(read_bytes(recovery_copy_name(slot)), bytes_of(copy_of_slot(slot)));
    EXPECT_FALSE(lock_is_free(c.ours)) << "held for the whole run";
    for (int slot : c.stale) EXPECT_TRUE(lock_is_free(slot)) << "only tried, then let go";

    // The same slot at every write, and at a stop's.
    map.background[6][6]++;
    EXPECT_TRUE(start_recovery_write(map, "level.map", 0));
    wait_for_recovery_write();
    EXPECT_EQ(read_bytes(recovery_copy_name(c.ours)), bytes_of(map));

    // Discard and Quit: the copy and its lock file go; a copy left in the folder keeps its
    // lock file.
    remove_recovery_after_discard(0);
    release_recovery_at_quit();
    EXPECT_FALSE(present(recovery_copy_name(c.ours).c_str()));
    EXPECT_FALSE(present(recovery_lock_file(c.ours).c_str()));
    for (int slot : c.stale) EXPECT_TRUE(present(recovery_copy_name(slot).c_str()));
  }
}

// Quit removes this run's lock file, but not a file that has taken its name since: that one
// may be another editor's lock.
TEST_F(RecoveryFile, ALockFileIsRemovedOnlyWhileItIsThisRunsLock) {
  for (bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced" : "still this run's");
    map.rows = static_cast<int16_t>(10 + replaced);
    ASSERT_EQ(update_recovery_file(map, "", 0), "");
    remove_recovery_after_save(0);  // the copy goes, the slot stays this run's
    ASSERT_TRUE(present(recovery_lock_file(1).c_str()));
    EXPECT_FALSE(lock_is_free(1));
    if (replaced) {
      write_bytes("new.lock", {});
      ASSERT_EQ(rename("new.lock", recovery_lock_file(1).c_str()), 0);
    }
    release_recovery_at_quit();
    EXPECT_EQ(present(recovery_lock_file(1).c_str()), replaced);
    EXPECT_TRUE(lock_is_free(1));
    remove(recovery_lock_file(1).c_str());
  }
}

// The copy and its name change together: a write cut short between the two (as by a kill,
// here by a full disk for the copy) leaves every copy beside the name of its own map. An
// earlier state of the same map may lie beside its new name; another map's copy is set
// aside with its own name before the new name goes in.
TEST_F(RecoveryFile, ACopyIsNeverLeftBesideAnotherMapsName) {
  struct CASE {
    const char *what;
    int document;  // of the second write; the first is document 1's, "first.map"
    bool cut_short;
    const char *name_after;  // the name file beside the slot's copy afterwards
    bool first_in_slot;      // the first copy is still the slot's
  } cases[] = {
      {"the same map, cut short", 1, true, "second.map", true},
      {"the same map", 1, false, "second.map", false},
      {"another map, cut short", 2, true, "second.map", false},
      {"another map", 2, false, "second.map", false},
  };
  for (const CASE &c : cases) {
    SCOPED_TRACE(c.what);
    TEMP_FOLDER case_folder;
    reset_recovery_file();
    MAP_DATA first = copy_of_slot(1), second = copy_of_slot(2);
    ASSERT_EQ(update_recovery_file(first, "first.map", 1), "");
    {
      std::unique_ptr<FILE_SIZE_LIMIT> limit(c.cut_short ? new FILE_SIZE_LIMIT(100000) : nullptr);
      EXPECT_EQ(update_recovery_file(second, "second.map", c.document),
                c.cut_short ? "The file is too large for the disk." : "");
    }
    EXPECT_EQ(recovered_map_name(1), c.name_after);
    if (c.first_in_slot) {
      EXPECT_EQ(read_bytes(RECOVERY_FILE), bytes_of(first));
    } else if (!c.cut_short) {
      EXPECT_EQ(read_bytes(RECOVERY_FILE), bytes_of(second));
    } else {
      EXPECT_FALSE(present(RECOVERY_FILE)) << "a name beside no copy";
    }
    const std::vector<std::string> kept = kept_aside_files(case_folder.path);
    if (c.document == 2) {
      ASSERT_EQ(kept.size(), 2u) << "the other map's copy and its name, set aside";
      EXPECT_EQ(read_bytes(kept[0]), bytes_of(first));
      EXPECT_EQ(text_of(kept[1]), "first.map");
    } else {
      EXPECT_TRUE(kept.empty());
    }
  }
}

// After Yes to a copy, the first Ctrl+S writes the file its name file names only as a save
// onto another file would: a file there that holds no map is replaced only after the
// Replace question; a name that is no plain path makes the map untitled, so Ctrl+S asks
// for one.
TEST_F(RecoveryFile, TheNameFileSteersNoSaveOntoAnotherFile) {
  enum NAMED_THERE { MAP_FILE, TEXT_FILE, NO_FILE };
  enum { REPLACE = 1, CANCEL = 2 };
  struct CASE {
    const char *what;
    std::string name;
    NAMED_THERE there;
    int answer;            // to the Replace question, 0 when none is due
    const char *selector;  // the file selector's answer, nullptr when none is due
    bool text_kept;
  };
  const CASE cases[] = {
      {"a map file", "level.map", MAP_FILE, 0, nullptr, true},
      {"no file yet", "level.map", NO_FILE, 0, nullptr, true},
      {"a text file, kept", "notes.txt", TEXT_FILE, CANCEL, nullptr, true},
      {"a text file, replaced", "notes.txt", TEXT_FILE, REPLACE, nullptr, false},
      {"a NUL before the text file's name", std::string("notes.txt\0x", 11), TEXT_FILE, 0, "chosen.map", true},
      {"random bytes", "\xfe\x01notes.txt", TEXT_FILE, 0, "chosen.map", true},
  };
  const std::vector<unsigned char> text = {'m', 'y', ' ', 'n', 'o', 't', 'e', 's', '\n'};
  for (const CASE &c : cases) {
    SCOPED_TRACE(c.what);
    TEMP_FOLDER case_folder;
    reset_editor();
    start_map_history();
    leave_copy(1);
    write_bytes(RECOVERY_NAME_FILE, {c.name.begin(), c.name.end()});
    if (c.there == TEXT_FILE) write_bytes("notes.txt", text);
    if (c.there == MAP_FILE) {
      ASSERT_EQ(write_map_file("level.map", copy_of_slot(2)), "");
    }
    answer_alert(1);  // Yes to the offer
    start_recovery();
    dialogs_asked.clear();
    if (c.answer) answer_alert(c.answer);
    if (c.selector) answer_file(c.selector);
    quick_save();

    std::vector<std::string> asked;
    for (const ASKED_DIALOG &dialog : dialogs_asked) asked.push_back(dialog.kind + ": " + dialog.line3);
    std::vector<std::string> expected;
    if (c.answer) expected.push_back("alert: Do you want to replace it?");
    if (c.selector) expected.push_back("file: map");
    EXPECT_EQ(asked, expected);
    if (c.there == TEXT_FILE) {
      EXPECT_EQ(read_bytes("notes.txt") == text, c.text_kept);
    }
    const char *saved = c.selector ? c.selector : c.answer == CANCEL ? nullptr : c.name.c_str();
    if (saved) {
      EXPECT_EQ(read_bytes(saved), bytes_of(copy_of_slot(1)));
    }
    EXPECT_EQ(map_has_unsaved_edits(), saved == nullptr);
  }
}

// Live, stale and damaged copies at the start: only the stale ones are offered, each on its
// own, in order; No sets one aside, Yes opens it and ends the offers, and this run then
// writes that copy.
TEST_F(RecoveryFile, OnlyCopiesOfEditorsThatNoLongerRunAreOffered) {
  setenv("TZ", "UTC", 1);
  tzset();
  reset_editor();
  start_map_history();
  OTHER_EDITOR running(1);
  leave_copy(1);
  const ino_t live_inode = inode_of(RECOVERY_FILE);
  write_bytes(recovery_copy_name(2), {1, 2, 3});  // damaged
  for (int slot : {3, 5, 7}) leave_copy(slot);
  write_bytes(recovery_name_file(5), {'c', 'a', 'v', 'e', '.', 'm', 'a', 'p'});
  answer_alert(1);  // the damaged copy's refusal
  answer_alert(3);  // No to slot 3
  answer_alert(1);  // Yes to slot 5

  start_recovery();

  std::vector<std::string> asked;
  for (const ASKED_DIALOG &dialog : dialogs_asked) asked.push_back(dialog.line1);
  EXPECT_EQ(asked, (std::vector<std::string>{"recovered-2.map was not opened.", "Unsaved work on an untitled map",
                                             "Unsaved work on cave.map"}));
  EXPECT_EQ(bytes_of(map_data), bytes_of(copy_of_slot(5)));
  EXPECT_EQ(document_file(), "cave.map");
  // The running editor's copy untouched, the answered ones set aside, the one after Yes
  // waiting for the next start, free for it.
  EXPECT_EQ(inode_of(RECOVERY_FILE), live_inode);
  EXPECT_EQ(read_bytes(RECOVERY_FILE), bytes_of(copy_of_slot(1)));
  for (int slot : {2, 3}) {
    EXPECT_FALSE(present(recovery_copy_name(slot).c_str()));
    EXPECT_FALSE(present(recovery_lock_file(slot).c_str())) << "no lock file left for a slot without a copy";
  }
  std::vector<std::string> set_aside;
  for (const std::string &name : kept_aside_files(folder.path))
    if (recovery_copy_slot(name) == 0 && name.find(".map.") == std::string::npos) set_aside.push_back(name);
  ASSERT_EQ(set_aside.size(), 2u);
  std::set<std::string> kept = {as_string(read_bytes(set_aside[0])), as_string(read_bytes(set_aside[1]))};
  EXPECT_EQ(kept, (std::set<std::string>{as_string({1, 2, 3}), as_string(bytes_of(copy_of_slot(3)))}));
  EXPECT_EQ(read_bytes(recovery_copy_name(7)), bytes_of(copy_of_slot(7)));
  EXPECT_TRUE(lock_is_free(7));
  EXPECT_FALSE(lock_is_free(5));

  map_data.props[0][0] = 9;
  ASSERT_EQ(update_recovery_file(map_data, document_file(), document_number()), "");
  EXPECT_EQ(read_bytes(recovery_copy_name(5)), bytes_of(map_data)) << "the opened copy is this run's";
  EXPECT_FALSE(present(recovery_copy_name(4).c_str()));
  EXPECT_FALSE(present(recovery_copy_name(6).c_str()));
}

// Links planted among the recovery files, and other files that are not regular ones: a copy
// that is one is set aside at the start with an alert, never read or written through; a lock
// that is one is passed by, and nothing is made where it points; the user's file a link
// names stays byte for byte as it was.
TEST_F(RecoveryFile, PlantedLinksAreNeverFollowed) {
  const char *const LINK_REFUSED = "That is a symbolic link, not a file.";
  enum PLANTED { COPY_LINK, COPY_PIPE, LOCK_LINK, NAME_LINK, COPY_AND_LOCK_LINKS };
  struct CASE {
    PLANTED planted;
    const char *said;  // the start's alert, "" for none
    int written;       // the slot this run's copy goes to
  } cases[] = {
      {COPY_LINK, LINK_REFUSED, 1}, {COPY_PIPE, NOT_A_REGULAR_FILE, 1},     {LOCK_LINK, "", 2},
      {NAME_LINK, "", 2},           {COPY_AND_LOCK_LINKS, LINK_REFUSED, 2},
  };
  for (const CASE &c : cases) {
    SCOPED_TRACE(testing::Message() << "planted " << c.planted);
    TEMP_FOLDER case_folder;
    reset_editor();
    const MAP_DATA victim = copy_of_slot(9);
    ASSERT_EQ(write_map_file("victim.map", victim), "");
    if (c.planted == COPY_LINK || c.planted == COPY_AND_LOCK_LINKS) {
      ASSERT_EQ(symlink("victim.map", RECOVERY_FILE), 0);
    }
    if (c.planted == COPY_PIPE) {
      ASSERT_EQ(mkfifo(RECOVERY_FILE, 0644), 0);
    }
    if (c.planted == LOCK_LINK || c.planted == COPY_AND_LOCK_LINKS) {
      ASSERT_EQ(symlink("made-by-the-lock", recovery_lock_file(1).c_str()), 0);
    }
    if (c.planted == NAME_LINK) {
      ASSERT_EQ(symlink("victim.map", RECOVERY_NAME_FILE), 0);
    }
    if (c.said[0]) answer_alert(1);

    start_recovery();

    ASSERT_EQ(dialogs_asked.size(), c.said[0] ? 1u : 0u);
    if (c.said[0]) {
      EXPECT_EQ(dialogs_asked[0].line1, "recovered.map was not opened.");
      EXPECT_EQ(dialogs_asked[0].line2, c.said);
      EXPECT_EQ(dialogs_asked[0].line3.rfind("It is now recovered-", 0), 0u);
      const std::vector<std::string> kept = kept_aside_files(case_folder.path);
      ASSERT_EQ(kept.size(), 1u);
      struct stat entry;
      ASSERT_EQ(lstat(kept[0].c_str(), &entry), 0);
      EXPECT_EQ(entry.st_mode & S_IFMT, c.planted == COPY_PIPE ? S_IFIFO : S_IFLNK) << "the entry itself set aside";
    }
    map_data.background[6][12] = 37;
    end_map_step();
    ASSERT_EQ(update_recovery_file(map_data, "level.map", document_number()), "");
    MAP_DATA written;
    ASSERT_EQ(read_map_file(recovery_copy_name(c.written).c_str(), written), "");
    EXPECT_EQ(written.background[6][12], 37);
    struct stat entry;
    ASSERT_EQ(lstat(recovery_copy_name(c.written).c_str(), &entry), 0);
    EXPECT_TRUE(S_ISREG(entry.st_mode));
    EXPECT_EQ(read_bytes("victim.map"), bytes_of(victim));
    EXPECT_FALSE(present("made-by-the-lock"));
  }
}

// A copy whose lock cannot be taken for any reason but another editor holding it is never
// hidden: it is offered with the reason, and set aside whatever the answer (no editor can
// keep it); Yes opens it, and this run's copies go to a slot it can lock.
TEST_F(RecoveryFile, ACopyWithAnUnusableLockIsOfferedWithTheReason) {
  enum LOCK { FOLDER, DANGLING_LINK, PIPE };
  struct CASE {
    LOCK lock;
    int answer;
    const char *reason;
  } cases[] = {
      {FOLDER, 1, "Its lock file is a folder."},
      {FOLDER, 3, "Its lock file is a folder."},
      {DANGLING_LINK, 1, "Its lock file is a symbolic link."},
      {PIPE, 3, "Its lock file is not a regular file."},
  };
  for (const CASE &c : cases) {
    SCOPED_TRACE(c.reason + std::string(c.answer == 1 ? ", Yes" : ", No"));
    TEMP_FOLDER case_folder;
    reset_editor();
    start_map_history();
    const MAP_DATA fresh = map_data;
    leave_copy(1);
    const std::string lock = recovery_lock_file(1);
    if (c.lock == FOLDER) {
      ASSERT_EQ(mkdir(lock.c_str(), 0755), 0);
    }
    if (c.lock == DANGLING_LINK) {
      ASSERT_EQ(symlink("made-by-the-lock", lock.c_str()), 0);
    }
    if (c.lock == PIPE) {
      ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0);
    }
    answer_alert(c.answer);

    start_recovery();

    ASSERT_EQ(dialogs_asked.size(), 1u);
    EXPECT_EQ(dialogs_asked[0].line1, "Unsaved work on an untitled map");
    EXPECT_EQ(dialogs_asked[0].line3, c.reason + std::string(" Open it?"));
    EXPECT_EQ(dialogs_asked[0].button1, "Yes");
    EXPECT_FALSE(present(RECOVERY_FILE));
    const std::vector<std::string> kept = kept_aside_files(case_folder.path);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(read_bytes(kept[0]), bytes_of(copy_of_slot(1)));
    EXPECT_EQ(bytes_of(map_data), bytes_of(c.answer == 1 ? copy_of_slot(1) : fresh));
    if (c.answer == 1) {
      EXPECT_TRUE(map_has_unsaved_edits());
      ASSERT_EQ(update_recovery_file(map_data, "", document_number()), "");
      EXPECT_EQ(read_bytes(recovery_copy_name(2)), bytes_of(copy_of_slot(1)));
    }
    EXPECT_FALSE(present("made-by-the-lock"));
  }
}

// A copy's name taken over by a link while the editor runs: the next copy goes to another
// slot, and the linked file stays as it was.
TEST_F(RecoveryFile, ALinkPlantedDuringTheRunIsNeverWrittenThrough) {
  const MAP_DATA victim = copy_of_slot(9);
  ASSERT_EQ(write_map_file("victim.map", victim), "");
  ASSERT_EQ(update_recovery_file(map, "", 0), "");
  ASSERT_EQ(unlink(RECOVERY_FILE), 0);
  ASSERT_EQ(symlink("victim.map", RECOVERY_FILE), 0);
  map.background[1][1] = 5;
  ASSERT_EQ(update_recovery_file(map, "", 0), "");
  EXPECT_EQ(read_bytes(recovery_copy_name(2)), bytes_of(map));
  EXPECT_EQ(read_bytes("victim.map"), bytes_of(victim));
}

// A stop before the earlier copy was answered (as while a refused command-line map's alert
// is on the screen) writes the unsaved work beside it, never over it; that copy is still
// the first offered.
TEST_F(RecoveryFile, AnUnansweredCopyIsNeverWrittenOver) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child writes into this test's folder
  reset_editor();
  leave_copy(1);
  EXPECT_EXIT(
      {
        guard_unsaved_work();
        map_data.background[6][12] = 37;
        end_map_step();
        script(0, 0);
        raise(SIGTERM);
        poll_input();
      },
      testing::ExitedWithCode(143), "");
  EXPECT_EQ(read_bytes(RECOVERY_FILE), bytes_of(copy_of_slot(1)));
  MAP_DATA stopped;
  ASSERT_EQ(read_map_file(recovery_copy_name(2).c_str(), stopped), "");
  EXPECT_EQ(stopped.background[6][12], 37);

  answer_alert(1);
  start_recovery();
  ASSERT_EQ(dialogs_asked.size(), 1u) << "Yes ends the offers";
  EXPECT_EQ(bytes_of(map_data), bytes_of(copy_of_slot(1)));
}

// --- A failed copy is said once for each run of failures ---

TEST_F(RecoveryFile, AFailureIsSaidOnceForEachRunOfFailures) {
  struct STEP {
    bool fails;
    const char *said;
  } steps[] = {
      {true, "The file is too large for the disk."}, {true, ""},  {true, ""}, {false, ""},
      {true, "The file is too large for the disk."}, {false, ""},
  };
  int16_t edit = 0;
  for (const STEP &step : steps) {
    SCOPED_TRACE(testing::Message() << "step " << edit);
    map.background[0][0] = ++edit;
    {
      std::unique_ptr<FILE_SIZE_LIMIT> limit(step.fails ? new FILE_SIZE_LIMIT(100000) : nullptr);
      EXPECT_TRUE(start_recovery_write(map, "", 0)) << "every copy is tried, after a failure too";
      wait_for_recovery_write();
    }
    EXPECT_EQ(take_recovery_failure(), step.said);
    EXPECT_EQ(take_recovery_failure(), "") << "said once";
    if (!step.fails) {
      EXPECT_EQ(read_bytes(RECOVERY_FILE), bytes_of(map));
    }
  }
}

// In a folder this process may not write (as nobody when it runs as root): the failure is
// found for the next copy due, and a stop says on stderr that the work was not kept.
TEST_F(RecoveryFile, AFolderThatTakesNoCopySaysSo) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child works in this test's folder
  reset_editor();
  EXPECT_EXIT(
      {
        chmod(".", 0555);
        if (geteuid() == 0 && setuid(65534) != 0) exit(2);
        guard_unsaved_work();
        map_data.background[6][12] = 37;
        end_map_step();
        fprintf(stderr, "started: %d\n", start_recovery_write(map_data, "", 0));
        fprintf(stderr, "said: %s\n", take_recovery_failure().c_str());
        script(0, 0);
        raise(SIGTERM);
        poll_input();
      },
      testing::ExitedWithCode(143),
      "^started: 0\nsaid: The folder is not writable.\n"
      "tundraedit: Unsaved work cannot be kept in this folder: " +
          folder.path + ": The folder is not writable.\n$");
  chmod(".", 0755);
  EXPECT_TRUE(folder_entries(folder.path).empty()) << "no lock file, no copy, no temporary file";
}

// --- The editor loop keeps the copy: at most every 30 seconds, never half a stroke ---

// The recovery file's cells (6, 12) and (7, 12) as "37 0", or "none", once a write in
// flight has landed.
std::string recovered_cells() {
  wait_for_recovery_write();
  if (!present(RECOVERY_FILE)) return "none";
  MAP_DATA recovered;
  EXPECT_EQ(read_map_file(RECOVERY_FILE, recovered), "");
  return std::to_string(recovered.background[6][12]) + " " + std::to_string(recovered.background[7][12]);
}

// Scripted steps of the editor loop at 640 x 480: a paint press on a map cell, idle time,
// and a click on toolbar button k (9 Save, 10 Quit).
void paint_cell(int col, int row) {
  script(16 * col + 5, 16 * row + 5, LEFT);
  script(300, 300);
}
void idle_ms(int ms) { script(300, 300, 0, {}, ms / 100, 100); }
void click_toolbar(int k) {
  script(606, 12 + 16 * k);
  script(606, 12 + 16 * k, LEFT);
  script(606, 12 + 16 * k);
}

// What the recovery file held before each input pass of the editor loop, and as the last
// dialog was answered, before the code went on.
std::vector<std::string> held_before_pass;
std::string held_as_dialog_closed;
void (*scripted_pass)();
void watching_pass() {
  held_before_pass.push_back(recovered_cells());
  scripted_pass();
}
int (*answered_alert)(const char *, const char *, const char *, const char *, const char *, int, int);
int (*answered_file)(const char *, char *, const char *, int);
int alert_then_look(const char *l1, const char *l2, const char *l3, const char *b1, const char *b2, int k1, int k2) {
  const int answer = answered_alert(l1, l2, l3, b1, b2, k1, k2);
  held_as_dialog_closed = recovered_cells();
  return answer;
}
int (*answered_alert3)(const char *, const char *, const char *, const char *, const char *, const char *, int, int,
                       int);
int alert3_then_look(const char *l1, const char *l2, const char *l3, const char *b1, const char *b2, const char *b3,
                     int k1, int k2, int k3) {
  const int answer = answered_alert3(l1, l2, l3, b1, b2, b3, k1, k2, k3);
  held_as_dialog_closed = recovered_cells();
  return answer;
}
int file_then_look(const char *title, char *path, const char *extension, int size) {
  const int answer = answered_file(title, path, extension, size);
  held_as_dialog_closed = recovered_cells();
  return answer;
}

class RecoveryInTheLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    memcpy(saved_tools, toolbar_tools, sizeof saved_tools);
    scripted_pass = input_pass;
    input_pass = watching_pass;
    answered_alert = alert_dialog;
    answered_alert3 = alert3_dialog;
    answered_file = file_dialog;
    alert_dialog = alert_then_look;
    alert3_dialog = alert3_then_look;
    file_dialog = file_then_look;
  }
  void TearDown() override {
    input_pass = scripted_pass;
    alert_dialog = answered_alert;
    alert3_dialog = answered_alert3;
    file_dialog = answered_file;
    memcpy(toolbar_tools, saved_tools, sizeof saved_tools);
  }
  // The editor as it starts, tile 37 chosen, nothing written by an earlier case, and Quit
  // ending the loop at once without touching the recovery file.
  void fresh_editor() {
    remove_recovery_after_save(document_number());
    remove(RECOVERY_FILE);
    reset_editor();
    current_tile = 37;
    toolbar_tools[10] = [] { return TOOL_RESULT::QUIT; };
    held_before_pass.clear();
  }
  // The scripted steps so far, then Quit: returns what the file held right after the steps.
  std::string held_after_steps() {
    size_t steps = static_cast<size_t>(passes_left());
    click_toolbar(10);
    editor_loop();
    return steps < held_before_pass.size() ? held_before_pass[steps] : "the loop ended early";
  }
  TEMP_FOLDER folder;
  toolbar_tool saved_tools[11];
};

TEST_F(RecoveryInTheLoop, WrittenAtMostEveryThirtySecondsAndNeverMidStroke) {
  struct CASE {
    const char *what;
    void (*steps)();
    const char *cells;
  } cases[] = {
      {"no edit, 60 s", [] { idle_ms(60000); }, "none"},
      {"29.9 s after the start",
       [] {
         paint_cell(6, 12);
         idle_ms(29900);
       },
       "none"},
      {"30 s after the start",
       [] {
         paint_cell(6, 12);
         idle_ms(30000);
       },
       "37 0"},
      {"a second edit 29 s after the first write",
       [] {
         paint_cell(6, 12);
         idle_ms(30000);
         paint_cell(7, 12);
         idle_ms(29000);
       },
       "37 0"},
      {"a second edit 30 s after the first write",
       [] {
         paint_cell(6, 12);
         idle_ms(30000);
         paint_cell(7, 12);
         idle_ms(30100);
       },
       "37 37"},
      {"a stroke held 40 s", [] { script(101, 203, LEFT, {}, 400, 100); }, "none"},
      {"the pass after that stroke",
       [] {
         script(101, 203, LEFT, {}, 400, 100);
         script(300, 300);
       },
       "37 0"},
      // The look that comes during a stroke keeps the steps before it.
      {"an edit, then a second stroke held 40 s",
       [] {
         paint_cell(6, 12);
         script(117, 203, LEFT, {}, 400, 100);
       },
       "37 0"},
      {"the pass after that second stroke",
       [] {
         paint_cell(6, 12);
         script(117, 203, LEFT, {}, 400, 100);
         script(300, 300);
       },
       "37 37"},
  };
  for (const CASE &c : cases) {
    SCOPED_TRACE(c.what);
    fresh_editor();
    c.steps();
    EXPECT_EQ(held_after_steps(), c.cells);
  }
}

// Steps that open a tool, a panel or a dialog and end it, at 640 x 480 with the toolbar in
// its corner.
void click_on(int x, int y) {
  script(x, y);
  script(x, y, LEFT);
  script(x, y, 0, {}, 2);
}
void tools_panel_button(int bx, int by) {
  click_toolbar(3);
  click_on(tools_panel_x() + bx + 20, tools_panel_y() + by + 8);
}
void click_done() { click_on(done_button_x() + 26, tools_panel_y() + 8); }
void escape() {
  press_escape();
  script(300, 300);
}

// An edit, then 31 s in one state of the editor: the copy holds the edit before the state
// ends, whichever loop or dialog was waiting when the 30 s were up.
TEST_F(RecoveryInTheLoop, KeptInEveryToolPanelAndDialog) {
  struct CASE {
    const char *state;
    void (*open)();   // opens the state; the case then waits 31 s in it
    void (*close)();  // ends it
  } cases[] = {
      {"the palette", [] { click_toolbar(1); }, escape},
      {"the tools panel", [] { click_toolbar(3); }, escape},
      {"the view panel", [] { click_toolbar(7); }, escape},
      {"the layer chooser", [] { click_toolbar(0); }, [] { click_on(toolbar_x - 52 + 26, toolbar_y + 4 + 8); }},
      {"the sprite sheet", [] { click_toolbar(5); }, escape},
      {"sprite placement",
       [] {
         click_toolbar(5);
         click_on(centred_sheet_left(640) + 5, centred_sheet_top(480) + 5);  // the player start
       },
       escape},
      {"Fill waiting for its cell", [] { tools_panel_button(0, 0); }, [] { click_on(300, 300); }},
      {"Copy choosing its block", [] { tools_panel_button(0, 32); }, escape},
      {"Copy pasting",
       [] {
         tools_panel_button(0, 32);
         click_on(100, 300);
         click_done();
       },
       escape},
      {"BG>FG marking", [] { tools_panel_button(52, 0); }, click_done},
      {"FG>BG marking", [] { tools_panel_button(52, 16); }, click_done},
      {"the size band", [] { click_toolbar(4); }, [] { click_on(300, 300); }},
      {"the options screen",
       [] {
         script(300, 300, 0, {KEY_F1});
         script(300, 300);
       },
       [] {
         script(20, 24, 0, {KEY_ENTER});
         script(20, 24);
       }},
      {"the overview",
       [] {
         script(300, 300, 0, {KEY_TAB});
         script(300, 300);
       },
       escape},
  };
  for (const CASE &c : cases) {
    SCOPED_TRACE(c.state);
    fresh_editor();
    paint_cell(6, 12);
    c.open();
    idle_ms(31000);
    const size_t steps = static_cast<size_t>(passes_left());
    c.close();
    click_toolbar(10);
    editor_loop();
    ASSERT_GT(held_before_pass.size(), steps) << "the state ended early";
    EXPECT_EQ(held_before_pass[steps], "37 0");
  }
  // The library's dialogs take no input pass while they are open, only their own updates.
  const struct {
    const char *dialog;
    int button;
    bool alert;
  } dialogs[] = {{"New's question", 6, true}, {"Load's question", 8, true}, {"the Save selector", 9, false}};
  for (const auto &d : dialogs) {
    SCOPED_TRACE(d.dialog);
    fresh_editor();
    paint_cell(6, 12);
    keep_dialogs_open(31000);
    d.alert ? answer_alert(3) : answer_file(nullptr);  // Cancel
    click_toolbar(d.button);
    held_as_dialog_closed = "not asked";
    held_after_steps();
    EXPECT_EQ(held_as_dialog_closed, "37 0");
  }
}

// A written copy is gone after a Save and after Quit's Discard; a cancelled Quit keeps it.
TEST_F(RecoveryInTheLoop, RemovedAfterSaveAndAfterQuit) {
  enum ENDING { NOTHING, SAVE, QUIT };
  for (ENDING ending : {NOTHING, SAVE, QUIT}) {
    SCOPED_TRACE(testing::Message() << "ending " << ending);
    fresh_editor();
    paint_cell(6, 12);
    idle_ms(30000);
    if (ending == SAVE) {
      click_toolbar(9);
      answer_file("level.map");
    }
    if (ending == QUIT) {
      toolbar_tools[10] = saved_tools[10];
      answer_alert(2);  // Discard
    }
    click_toolbar(10);
    editor_loop();
    EXPECT_EQ(recovered_cells(), ending == NOTHING ? "37 0" : "none");
    if (ending == SAVE) {
      EXPECT_EQ(read_bytes("level.map"), bytes_of(map_data));
    }
  }
  fresh_editor();
  ASSERT_EQ(update_recovery_file(map_data, "", document_number()), "");
  toolbar_tools[10] = saved_tools[10];
  start_on_toolbar_button(10);
  answer_alert(2);
  EXPECT_EQ(toolbar_tools[10](), TOOL_RESULT::NOTHING);
  EXPECT_EQ(recovered_cells(), "0 0");
}

// Work that is in no file outlives a Quit that asks nothing: the copy of edits undone back
// to the saved map, or of a map left by redoing past a Load, stays for the next start.
TEST_F(RecoveryInTheLoop, APlainQuitKeepsACopyOfWorkInNoFile) {
  struct CASE {
    const char *what;
    void (*steps)();
  } cases[] = {
      {"edits undone",
       [] {
         paint_cell(6, 12);
         idle_ms(30000);
         script(300, 300, 0, {KEY_LCONTROL, KEY_Z});
         script(300, 300);
       }},
      {"a Load discarded, undone, and redone",
       [] {
         paint_cell(6, 12);
         answer_alert(2);  // Discard
         answer_file("other.map");
         click_toolbar(8);
         script(300, 300, 0, {KEY_LCONTROL, KEY_Z});
         script(300, 300);
         idle_ms(30000);  // the copy of the map brought back
         script(300, 300, 0, {KEY_LCONTROL, KEY_Y});
         script(300, 300);
       }},
  };
  for (const CASE &c : cases) {
    SCOPED_TRACE(c.what);
    fresh_editor();
    toolbar_tools[10] = saved_tools[10];
    MAP_DATA other = {};
    other.columns = other.rows = 20;
    ASSERT_EQ(write_map_file("other.map", other), "");
    c.steps();
    answer_alert(1);  // OK to the plain question
    click_toolbar(10);
    editor_loop();
    ASSERT_EQ(dialogs_asked.back().line3, "quit the editor?");
    EXPECT_EQ(recovered_cells(), "37 0");
    EXPECT_EQ(recovered_map_name(1), "");
    remove(RECOVERY_NAME_FILE);
    remove(recovery_lock_file(1).c_str());
  }
}

// A lost display is found on the library's thread: the copy it keeps is the map the main
// thread took at its last pass, never the live map, which the main thread may be changing
// right then (here, a cell put in after the last pass).
TEST_F(RecoveryInTheLoop, ALostDisplayKeepsTheMapTheMainThreadTook) {
  struct CASE {
    const char *what;
    bool painted;
    const char *kept;
  } cases[] = {{"a cell painted", true, "37 0"}, {"nothing unsaved", false, "none"}};
  for (const CASE &c : cases) {
    SCOPED_TRACE(c.what);
    fresh_editor();
    if (c.painted) paint_cell(6, 12);
    held_after_steps();
    map_data.background[7][12] = 37;
    std::thread(keep_work_on_display_loss).join();
    EXPECT_EQ(recovered_cells(), c.kept);
  }
}

// Copies that fail while a button is held: the alert waits for the first pass with no
// button held, and the failures after it, in the same run, say nothing more.
std::vector<size_t> alerts_before_pass;
void counting_pass() {
  wait_for_recovery_write();  // a failure found on the writing thread has landed
  alerts_before_pass.push_back(dialogs_asked.size());
  scripted_pass();
}

TEST_F(RecoveryInTheLoop, AFailedCopyIsSaidAtTheNextIdlePassWithNoButtonHeld) {
  fresh_editor();
  input_pass = counting_pass;
  alerts_before_pass.clear();
  paint_cell(6, 12);
  script(300, 300, RIGHT, {}, 350, 100);  // 35 s: the copy due at 30 s fails meanwhile
  script(300, 300, 0, {}, 3);
  idle_ms(31000);  // the next copy fails too
  answer_alert(1);
  const size_t released = static_cast<size_t>(passes_left()) - 3 - 310;  // the first pass with no button
  {
    FILE_SIZE_LIMIT limit(100000);
    held_after_steps();
  }
  ASSERT_GT(alerts_before_pass.size(), released + 1);
  EXPECT_EQ(alerts_before_pass[released], 0u) << "not while the button was held";
  EXPECT_EQ(alerts_before_pass[released + 1], 1u) << "at the first pass without it";
  EXPECT_EQ(alerts_before_pass.back(), 1u) << "once for the run of failures";
  ASSERT_EQ(dialogs_asked.size(), 1u);
  EXPECT_EQ(dialogs_asked[0].line1, "Unsaved work cannot be kept in this folder:");
  EXPECT_EQ(dialogs_asked[0].line2, folder.path);
  EXPECT_EQ(dialogs_asked[0].line3, "The file is too large for the disk.");
  EXPECT_EQ(dialogs_asked[0].button1, "OK");
  EXPECT_EQ(recovered_cells(), "none");
}

// A copy that fails while a tool or panel is open: the alert never opens over it, but at
// the editor loop's first pass after it, long before the next copy is due.
TEST_F(RecoveryInTheLoop, AFailureFoundInAToolIsSaidOnceTheToolEnds) {
  struct CASE {
    const char *state;
    void (*open)();
    void (*close)();
  } cases[] = {
      {"the palette", [] { click_toolbar(1); }, escape},
      {"the options screen",
       [] {
         script(300, 300, 0, {KEY_F1});
         script(300, 300);
       },
       [] {
         script(20, 24, 0, {KEY_ENTER});
         script(20, 24);
       }},
  };
  for (const CASE &c : cases) {
    SCOPED_TRACE(c.state);
    fresh_editor();
    input_pass = counting_pass;
    alerts_before_pass.clear();
    paint_cell(6, 12);
    c.open();
    idle_ms(31000);  // the copy due at 30 s fails meanwhile
    const size_t closing = static_cast<size_t>(passes_left());
    c.close();
    script(300, 300, 0, {}, 3);
    answer_alert(1);
    {
      FILE_SIZE_LIMIT limit(100000);
      held_after_steps();
    }
    ASSERT_GT(alerts_before_pass.size(), closing);
    EXPECT_EQ(alerts_before_pass[closing], 0u) << "nothing said while it was open";
    ASSERT_EQ(dialogs_asked.size(), 1u);
    EXPECT_EQ(dialogs_asked[0].line1, "Unsaved work cannot be kept in this folder:");
  }
}

// SIGTERM while the palette is open, one stroke after the start: the palette's own input
// pass ends the editor with 143, and the recovery file holds the stroke first.
void signalling_pass() {
  if (passes_left() == 2) raise(SIGTERM);
  scripted_pass();
}

TEST_F(RecoveryInTheLoop, StopSignalInAModalToolKeepsTheWorkFirst) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child writes into this test's folder
  fresh_editor();
  EXPECT_EXIT(
      {
        guard_unsaved_work();
        paint_cell(6, 12);
        click_toolbar(1);
        script(300, 300, 0, {}, 5);
        input_pass = signalling_pass;
        editor_loop();
      },
      testing::ExitedWithCode(143), "");
  EXPECT_EQ(recovered_cells(), "37 0");
}

// --- The conversions mark cells in the info layer: a copy keeps the map without the marks

// A level's own marks, and foreground tiles, in the 11 x 6 cells from (2, 10): the marking
// below crosses row 12 of them.
void put_marks_and_tiles(MAP_DATA &map) {
  for (int col = 2; col <= 12; col++)
    for (int row = 10; row <= 15; row++) {
      map.info[col][row] = static_cast<int16_t>(1 + (7 * col + row) % 190);
      map.foreground[col][row] = 50;
    }
}

// The editor loop at the start of a conversion: an edit, the tool opened, a mark drag along
// row 12 and 31 s of marking after it.
void mark_row_twelve(int tool_button_y) {
  paint_cell(6, 12);
  tools_panel_button(52, tool_button_y);
  script(2 * 16 + 5, 12 * 16 + 5, LEFT);
  script(12 * 16 + 5, 12 * 16 + 5, LEFT);
  script(12 * 16 + 5, 12 * 16 + 5);
  idle_ms(31000);
}

struct CONVERSION_CASE {
  const char *tool;
  int button_y;  // in the tools panel
  int source, destination;
};
const CONVERSION_CASE conversions[] = {{"BG>FG", 0, LAYER_BACKGROUND, LAYER_FOREGROUND},
                                       {"FG>BG", 16, LAYER_FOREGROUND, LAYER_BACKGROUND}};

// The map as the tools menu found it.
MAP_DATA map_before_tool;
toolbar_tool tools_menu_itself;

TEST_F(RecoveryInTheLoop, CopyDuringMarkingHoldsTheMapWithoutTheMarks) {
  tools_menu_itself = toolbar_tools[3];
  for (const CONVERSION_CASE &c : conversions) {
    SCOPED_TRACE(c.tool);
    fresh_editor();
    toolbar_tools[3] = [] {
      map_before_tool = map_data;
      return tools_menu_itself();
    };
    put_marks_and_tiles(map_data);
    mark_row_twelve(c.button_y);
    click_done();
    held_after_steps();
    MAP_DATA copy;
    ASSERT_EQ(read_map_file(RECOVERY_FILE, copy), "");
    EXPECT_EQ(bytes_of(copy), bytes_of(map_before_tool));
    EXPECT_EQ(copy.background[6][12], 37);
    // The tool did mark and convert, and gave the marks back.
    EXPECT_EQ(layer_cell(map_data, c.destination, 3, 12), layer_cell(map_before_tool, c.source, 3, 12));
    EXPECT_NE(layer_cell(copy, c.destination, 3, 12), layer_cell(copy, c.source, 3, 12));
    EXPECT_EQ(memcmp(map_data.info, map_before_tool.info, sizeof map_data.info), 0);
  }
}

// SIGTERM during the marking: the copy it writes keeps every mark of the level.
int signal_when_passes_left;
void signalling_when_due() {
  if (passes_left() == signal_when_passes_left) raise(SIGTERM);
  scripted_pass();
}

TEST_F(RecoveryInTheLoop, StopSignalDuringMarkingKeepsEveryMark) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child writes into this test's folder
  MAP_DATA level = {};
  put_marks_and_tiles(level);
  for (const CONVERSION_CASE &c : conversions) {
    SCOPED_TRACE(c.tool);
    fresh_editor();
    EXPECT_EXIT(
        {
          guard_unsaved_work();
          put_marks_and_tiles(map_data);
          mark_row_twelve(c.button_y);
          const int marking_passes = passes_left();
          click_done();
          // The signal comes as Done is pressed, the marks still in the info layer.
          signal_when_passes_left = passes_left() - marking_passes;
          input_pass = signalling_when_due;
          editor_loop();
        },
        testing::ExitedWithCode(143), "");
    MAP_DATA copy;
    ASSERT_EQ(read_map_file(RECOVERY_FILE, copy), "");
    EXPECT_EQ(memcmp(copy.info, level.info, sizeof copy.info), 0);
    EXPECT_EQ(memcmp(copy.foreground, level.foreground, sizeof copy.foreground), 0);
    EXPECT_EQ(copy.background[6][12], 37);
  }
}

// --- A stop signal is only noted; the next input pass, in whichever loop, ends the process
// with 128 + the signal.
TEST(StopSignals, NotedThenActedOnAtTheNextInputPass) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    EXPECT_EXIT(
        {
          catch_stop_signals([] { fprintf(stderr, "last words\n"); });
          script(0, 0);
          raise(signal);
          fprintf(stderr, "still running after the signal\n");
          poll_input();
          fprintf(stderr, "still running after the pass\n");
          exit(0);
        },
        testing::ExitedWithCode(128 + signal), "still running after the signal\nlast words\n$");
  }
}

}  // namespace
