// Keeping unsaved work when the editor is stopped from outside: the recovery file, and the
// stop signals acted on at the next input pass.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "harness.h"
#include "map/map_data.h"
#include "map/map_file.h"
#include "map/recovery_file.h"
#include "platform/input.h"
#include "platform/stop_requests.h"
#include "temp_folder.h"

namespace {

std::vector<unsigned char> bytes_of(const MAP_DATA &map) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(&map);
  return std::vector<unsigned char>(p, p + sizeof map);
}

ino_t inode_of(const char *path) {
  struct stat file;
  return stat(path, &file) == 0 ? file.st_ino : 0;
}

bool present(const char *path) { return inode_of(path) != 0; }

class RecoveryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    remove_recovery_after_save();  // no file here: only forgets an earlier test's file
    memset(&map, 0, sizeof map);
    map.columns = 40;
    map.rows = 30;
  }
  TempFolder folder;
  MAP_DATA map;
};

TEST_F(RecoveryFile, WrittenOnlyWhenTheRecordChanged) {
  map.background[3][4] = 77;
  ASSERT_EQ(update_recovery_file(map), nullptr);
  EXPECT_EQ(read_bytes(RECOVERY_FILE), bytes_of(map));
  ino_t first = inode_of(RECOVERY_FILE);

  // The safe save renames a new file into place at every write: the same inode means the
  // file was not written again.
  ASSERT_EQ(update_recovery_file(map), nullptr);
  EXPECT_EQ(inode_of(RECOVERY_FILE), first);

  map.sprites[5].code = 3;
  ASSERT_EQ(update_recovery_file(map), nullptr);
  EXPECT_EQ(read_bytes(RECOVERY_FILE), bytes_of(map));
  EXPECT_NE(inode_of(RECOVERY_FILE), first);
}

// How the file came to be there, then what ends its use.
TEST_F(RecoveryFile, SaveAndQuitRemoveOnlyWhatThisRunHolds) {
  enum Origin { WRITTEN, OPENED, USER_SAVED_OVER };
  struct Case {
    Origin origin;
    bool save;  // else Quit
    bool stays;
  } cases[] = {
      {WRITTEN, true, false}, {WRITTEN, false, false},        {OPENED, true, false},
      {OPENED, false, true},  {USER_SAVED_OVER, true, true}, {USER_SAVED_OVER, false, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "origin " << c.origin << (c.save ? ", save" : ", quit"));
    map.foreground[1][1] = static_cast<int16_t>(c.origin + 10 * c.save);
    if (c.origin == OPENED) {
      ASSERT_EQ(write_map_file(RECOVERY_FILE, map), nullptr);  // an earlier run's file
      recovery_file_holds(map);
    } else {
      ASSERT_EQ(update_recovery_file(map), nullptr);
    }
    if (c.origin == USER_SAVED_OVER) {
      ASSERT_EQ(write_map_file(RECOVERY_FILE, map), nullptr);
    }
    c.save ? remove_recovery_after_save() : remove_recovery_at_quit();
    EXPECT_EQ(present(RECOVERY_FILE), c.stays);
    remove(RECOVERY_FILE);
  }
}

// After a removal the next edit is written again, though the bytes are those written last.
TEST_F(RecoveryFile, WrittenAgainAfterASave) {
  ASSERT_EQ(update_recovery_file(map), nullptr);
  remove_recovery_after_save();
  ASSERT_FALSE(present(RECOVERY_FILE));
  ASSERT_EQ(update_recovery_file(map), nullptr);
  EXPECT_EQ(read_bytes(RECOVERY_FILE), bytes_of(map));
}

TEST(RecoveryNames, DatedLocalTimeAndNeverATakenName) {
  setenv("TZ", "UTC", 1);
  tzset();
  static std::set<std::string> taken;
  auto is_taken = [](const char *name) { return taken.count(name) > 0; };
  const time_t when = 1700000000;  // 2023-11-14 22:13:20 UTC
  EXPECT_EQ(kept_recovery_name(when, is_taken), "recovered-20231114-221320.map");
  taken = {"recovered-20231114-221320.map", "recovered-20231114-221320-2.map"};
  EXPECT_EQ(kept_recovery_name(when, is_taken), "recovered-20231114-221320-3.map");
}

// Two earlier files kept aside within the same second: both survive, each with its bytes.
TEST_F(RecoveryFile, KeptAsideUnderADatedNameNeverOverAnother) {
  std::set<std::vector<unsigned char>> contents;
  for (int16_t cell : {1, 2}) {
    map.info[0][0] = cell;
    ASSERT_EQ(write_map_file(RECOVERY_FILE, map), nullptr);
    contents.insert(bytes_of(map));
    std::string name = keep_recovery_file_aside();
    ASSERT_NE(name, "");
    EXPECT_EQ(name.rfind("recovered-", 0), 0u);
    EXPECT_FALSE(present(RECOVERY_FILE));
  }
  std::set<std::vector<unsigned char>> kept;
  for (const std::string &name : folder_entries(folder.path)) kept.insert(read_bytes(name));
  EXPECT_EQ(kept, contents);
}

// A stop signal is only noted; the next input pass, in whichever loop, ends the process
// with 128 + the signal.
TEST(StopSignals, NotedThenActedOnAtTheNextInputPass) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    EXPECT_EXIT(
        {
          catch_stop_signals();
          script(0, 0);
          raise(signal);
          fprintf(stderr, "still running after the signal\n");
          poll_input();
          fprintf(stderr, "still running after the pass\n");
          exit(0);
        },
        testing::ExitedWithCode(128 + signal), "still running after the signal\n$");
  }
}

}  // namespace
