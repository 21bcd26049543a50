/*
 * Checks how the settings record travels between memory and config.cfg, and what start-up does
 * when the file is missing, short, long, unreadable or holds an impossible screen size. The file
 * is the record's 84 bytes as they lie in memory, so the tests compare the global `settings` and
 * the file byte for byte. Every test runs in a temporary folder of its own, where load_settings
 * and save_settings find config.cfg by its relative name. The later tests follow the start-up
 * order: load the settings, then report a failure or set the video mode.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "editor/startup.h"
#include "harness.h"
#include "screen/video_mode.h"
#include "screen/view.h"
#include "settings/settings.h"
#include "temp_folder.h"

namespace {

// The exact file a first start writes, and also the expected memory image of `settings`. Moving,
// adding or resizing a field of the record breaks these comparisons, and existing files with them.
const unsigned char default_bytes[84] = {
    0x00, 0x00, 0x00, 0x00, 0x80, 0x02, 0x00, 0x00, 0xe0, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0xa0, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0xff,
    0x00, 0x00, 0x00, 0x00, 0x00, 0xa0, 0xaf, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00};

class SettingsFile : public ::testing::Test {
 protected:
  TEMP_FOLDER folder;
  // The record is global and outlives a test, so it is cleared here; what a test then finds in it
  // was put there by that test.
  void SetUp() override { memset(&settings, 0, sizeof settings); }
};

TEST_F(SettingsFile, FirstStartWritesTheDefaultBytes) {
  EXPECT_EQ(load_settings().failure, SETTINGS_FAILURE::NONE);
  std::vector<unsigned char> file = read_bytes("config.cfg");
  ASSERT_EQ(file.size(), 84u);
  EXPECT_EQ(0, memcmp(file.data(), default_bytes, 84));
  EXPECT_EQ(0, memcmp(&settings, default_bytes, 84));
}

// A 10-byte file sets bytes 0 to 9, and bytes 10 to 83 are zero, not the defaults: a short file is
// no failure and is not completed from them. The save afterwards writes the full 84 bytes.
TEST_F(SettingsFile, ShortFileFillsTheStartAndKeepsZerosAfter) {
  write_bytes("config.cfg", std::vector<unsigned char>(default_bytes, default_bytes + 10));
  EXPECT_EQ(load_settings().failure, SETTINGS_FAILURE::NONE);
  EXPECT_EQ(0, memcmp(&settings, default_bytes, 10));
  const unsigned char *record = reinterpret_cast<const unsigned char *>(&settings);
  for (int i = 10; i < 84; i++) EXPECT_EQ(record[i], 0) << "byte " << i;
  EXPECT_EQ(save_settings(), "");
  EXPECT_EQ(read_bytes("config.cfg").size(), 84u);
}

TEST_F(SettingsFile, LongerFileGivesItsFirst84BytesAndEveryByteGoesBackOut) {
  std::vector<unsigned char> file(200);
  // Since 7 is odd, any 84 neighbouring bytes of this pattern differ from each other (3, 10, 17
  // and on, wrapping past 255), so a shifted or swapped byte shows. The values make no sense as
  // settings, and loading must still take them unchanged.
  for (size_t i = 0; i < file.size(); i++) file[i] = static_cast<unsigned char>(i * 7 + 3);
  write_bytes("config.cfg", file);
  EXPECT_EQ(load_settings().failure, SETTINGS_FAILURE::NONE);
  EXPECT_EQ(0, memcmp(&settings, file.data(), 84));
  EXPECT_EQ(save_settings(), "");
  std::vector<unsigned char> written = read_bytes("config.cfg");
  // Saving writes the record alone, so the 116 extra bytes of the longer file are gone.
  ASSERT_EQ(written.size(), 84u);
  EXPECT_EQ(0, memcmp(written.data(), file.data(), 84));
}

TEST_F(SettingsFile, FailedWriteKeepsTheOldFileAndGoesOn) {
  write_bytes("config.cfg", std::vector<unsigned char>(default_bytes, default_bytes + 84));
  {
    // 40 is less than the record's 84 bytes, so the write fails partway. The inner block ends the
    // limit before the checks below.
    FILE_SIZE_LIMIT limit(40);  // the disk takes 40 bytes, then refuses
    settings.timer_rate = 96;
    EXPECT_EQ(save_settings(), "The file is too large for the disk.");
  }
  EXPECT_EQ(read_bytes("config.cfg"), std::vector<unsigned char>(default_bytes, default_bytes + 84));
  EXPECT_EQ(folder_entries("."), std::vector<std::string>{"config.cfg"}) << "no temporary file is left behind";
}

// config.cfg may be a link to a settings file kept elsewhere, not made yet.
TEST_F(SettingsFile, FirstStartThroughADanglingLinkMakesTheLinkedFile) {
  ASSERT_EQ(mkdir("kept", 0755), 0);
  ASSERT_EQ(symlink("kept/editor.cfg", "config.cfg"), 0);
  EXPECT_EQ(load_settings().failure, SETTINGS_FAILURE::NONE);
  EXPECT_EQ(read_bytes("kept/editor.cfg"), std::vector<unsigned char>(default_bytes, default_bytes + 84));
  // lstat looks at the link itself, where stat would follow it and report the file behind.
  struct stat link;
  ASSERT_EQ(lstat("config.cfg", &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode)) << "the link stays a link";

  ASSERT_EQ(symlink("gone/editor.cfg", "lost.cfg"), 0);
  // rename moves the link, not its target, and replaces the old config.cfg in one step.
  ASSERT_EQ(rename("lost.cfg", "config.cfg"), 0);  // now it points into a missing folder
  EXPECT_EQ(load_settings().failure, SETTINGS_FAILURE::NOT_WRITTEN);
  EXPECT_EQ(0, memcmp(&settings, default_bytes, 84)) << "the editor still starts with the defaults";
  ASSERT_EQ(lstat("config.cfg", &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode)) << "a failed write leaves the link";
}

// A config.cfg that start-up cannot read, or cannot make, is said in an alert once the
// screen is up; the editor goes on with the defaults.
TEST_F(SettingsFile, AFailureAtStartIsSaidWithTheDefaultsInUse) {
  // Each case makes its own config.cfg. The pipe must be refused without a plain open for reading,
  // which would wait for a writer and hang start-up. The link case is a failed write, not a failed
  // read, hence the other wording.
  const struct {
    const char *what;
    std::function<void()> make;
    std::vector<std::string> lines;  // none: no alert
  } cases[] = {
      {"a named pipe",
       [] { ASSERT_EQ(mkfifo("config.cfg", 0644), 0); },
       {"The settings were not read.", "The file is not a regular file.", "The defaults are in use."}},
      {"a link into a missing folder",
       [] { ASSERT_EQ(symlink("gone/editor.cfg", "config.cfg"), 0); },
       {"The default settings were not saved.", "The folder does not exist.",
        "They are in force until the editor ends."}},
      {"no file", [] {}, {}},
  };
  SETTINGS defaults = {};
  set_default_settings(defaults);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    reset_editor();
    // Removes the pipe or link of the case before, not a link's target. In the first case there is
    // nothing to remove, and the error is ignored.
    unlink("config.cfg");
    c.make();
    reset_settings();  // as start-up does before reading
    // The answer is queued before the alert is asked. In the case without a failure it stays
    // unused.
    answer_alert(1);
    say_settings_failure(load_settings());
    EXPECT_EQ(memcmp(&settings, &defaults, sizeof settings), 0) << "the defaults are in force";
    // A missing file is an ordinary first start, so nothing is said. Leaving here also keeps the
    // code below from reading an alert that does not exist.
    if (c.lines.empty()) {
      EXPECT_TRUE(dialogs_asked.empty());
      continue;
    }
    ASSERT_EQ(dialogs_asked.size(), 1u);
    const ASKED_DIALOG &alert = dialogs_asked[0];
    EXPECT_EQ((std::vector<std::string>{alert.line1, alert.line2, alert.line3}), c.lines);
    EXPECT_EQ(alert.button1, "OK");
    EXPECT_EQ(alert.button2, "");
  }
}

// A short or hand-edited file can hold any size; start-up must still get a working screen
// and never ask the display for a size it cannot have.
TEST_F(SettingsFile, SizeNoDisplayOffersStartsInTheFallbackMode) {
  struct CASE {
    const char *name;
    int width, height;
  };
  const CASE cases[] = {{"a 4-byte file", 0, 0}, {"a huge width", 100000, 480}, {"a negative height", 640, -480}};
  for (const CASE &size_case : cases) {
    SCOPED_TRACE(size_case.name);
    reset_editor();
    SETTINGS record = settings;
    record.video_width = size_case.width;
    record.video_height = size_case.height;
    // Width 0 marks the case of the 4-byte file, which ends before the size fields; the other
    // cases write a whole record.
    size_t bytes = size_case.width == 0 ? 4 : sizeof record;
    const unsigned char *start = reinterpret_cast<const unsigned char *>(&record);
    write_bytes("config.cfg", std::vector<unsigned char>(start, start + bytes));
    // Clears the size left in memory, so that after the 4-byte file width and height are 0.
    memset(&settings, 0, sizeof settings);
    EXPECT_EQ(load_settings().failure, SETTINGS_FAILURE::NONE);
    // The message comes back although a mode was set: the caller gets a working 640 by 480 screen
    // and the reason it is not the chosen one.
    EXPECT_EQ(set_video_mode(settings.video_width, settings.video_height), "The chosen video mode is not available.");
    EXPECT_EQ(screen_w, 640);
    EXPECT_EQ(screen_h, 480);
    ASSERT_EQ(modes_set.size(), 1u) << "only the fallback mode is asked for";
    EXPECT_EQ(modes_set[0].width, 640);
    EXPECT_EQ(back_buffer->w, 640);
    // The fallback stays out of the record, so a later save does not replace the user's size with
    // 640 by 480.
    EXPECT_EQ(settings.video_width, size_case.width) << "the file's size is kept as it was";
  }
}

}  // namespace
