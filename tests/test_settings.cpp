/*
 * Checks how the 84-byte settings record travels between memory and `config.cfg`, and that
 * start-up copes with whatever the file holds. Each test gets a folder of its own and a zeroed
 * record, then loads, saves or both and compares raw bytes, since the file is the record's memory
 * image. The last test carries a loaded size on into the mode switch, where an unusable one must
 * end in the fallback mode.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness.h"
#include "screen/video_mode.h"
#include "screen/view.h"
#include "settings/settings.h"
#include "temp_folder.h"

namespace {

// The whole record as it must stand on disk. Comparing all 84 bytes catches a moved field or a
// changed default, either of which would misread files that users already have.
const unsigned char default_bytes[84] = {
    0x00, 0x00, 0x00, 0x00, 0x80, 0x02, 0x00, 0x00, 0xe0, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0xa0, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x01, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00, 0xa0, 0xaf, 0x00, 0x00, 0x00, 0xff, 0xff,
    0xff, 0x00, 0x00, 0x00};

class SettingsFile : public ::testing::Test {
 protected:
  TempFolder folder;
  // The record is a global that outlives each test; without the zeroing, bytes from an earlier
  // test could pass for loaded ones.
  void SetUp() override { memset(&settings, 0, sizeof settings); }
};

TEST_F(SettingsFile, FirstStartWritesTheDefaultBytes) {
  load_settings();
  std::vector<unsigned char> file = read_bytes("config.cfg");
  ASSERT_EQ(file.size(), 84u);
  EXPECT_EQ(0, memcmp(file.data(), default_bytes, 84));
  EXPECT_EQ(0, memcmp(&settings, default_bytes, 84));
}

// Loading overwrites only as many bytes as the file has. The other 74 keep what the record held
// before, here zeros and not the defaults, and the next save writes the full size again.
TEST_F(SettingsFile, ShortFileFillsTheStartAndKeepsZerosAfter) {
  write_bytes("config.cfg", std::vector<unsigned char>(default_bytes, default_bytes + 10));
  load_settings();
  EXPECT_EQ(0, memcmp(&settings, default_bytes, 10));
  const unsigned char *record = reinterpret_cast<const unsigned char *>(&settings);
  for (int i = 10; i < 84; i++) EXPECT_EQ(record[i], 0) << "byte " << i;
  save_settings();
  EXPECT_EQ(read_bytes("config.cfg").size(), 84u);
}

TEST_F(SettingsFile, LongerFileGivesItsFirst84BytesAndEveryByteGoesBackOut) {
  std::vector<unsigned char> file(200);
  // The first 200 values of this pattern all differ, so a byte that is moved or swapped cannot go
  // unnoticed.
  for (size_t i = 0; i < file.size(); i++) file[i] = static_cast<unsigned char>(i * 7 + 3);
  write_bytes("config.cfg", file);
  load_settings();
  EXPECT_EQ(0, memcmp(&settings, file.data(), 84));
  // Bytes that make no sense as settings must come back unchanged too, so neither loading nor
  // saving may correct them. The 116 bytes past the record are dropped.
  save_settings();
  std::vector<unsigned char> written = read_bytes("config.cfg");
  ASSERT_EQ(written.size(), 84u);
  EXPECT_EQ(0, memcmp(written.data(), file.data(), 84));
}

TEST_F(SettingsFile, FailedWriteKeepsTheOldFileAndGoesOn) {
  write_bytes("config.cfg", std::vector<unsigned char>(default_bytes, default_bytes + 84));
  {
    // The limit holds only inside these braces, so the checks after them run without it.
    FileSizeLimit limit(40);  // the disk takes 40 bytes, then refuses
    // Makes the record differ from the file, so even a partial write over the old file would show.
    settings.timer_rate = 96;
    save_settings();
  }
  EXPECT_EQ(read_bytes("config.cfg"), std::vector<unsigned char>(default_bytes, default_bytes + 84));
  EXPECT_EQ(folder_entries("."), std::vector<std::string>{"config.cfg"}) << "no temporary file is left behind";
}

// config.cfg may be a link to a settings file kept elsewhere, not made yet.
TEST_F(SettingsFile, FirstStartThroughADanglingLinkMakesTheLinkedFile) {
  ASSERT_EQ(mkdir("kept", 0755), 0);
  ASSERT_EQ(symlink("kept/editor.cfg", "config.cfg"), 0);
  // The link's target does not exist yet, so this counts as a first start, and the defaults must
  // be written through the link to the file it names.
  load_settings();
  EXPECT_EQ(read_bytes("kept/editor.cfg"), std::vector<unsigned char>(default_bytes, default_bytes + 84));
  struct stat link;
  ASSERT_EQ(lstat("config.cfg", &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode)) << "the link stays a link";

  ASSERT_EQ(symlink("gone/editor.cfg", "lost.cfg"), 0);
  // Renaming replaces the link itself, not the file it leads to, so `config.cfg` turns into the
  // new link in one step.
  ASSERT_EQ(rename("lost.cfg", "config.cfg"), 0);  // now it points into a missing folder
  load_settings();
  EXPECT_EQ(0, memcmp(&settings, default_bytes, 84)) << "the editor still starts with the defaults";
  // `lstat` looks at the link and not at its target, which is missing here.
  ASSERT_EQ(lstat("config.cfg", &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode)) << "a failed write leaves the link";
}

// A short or hand-edited file can hold any size; start-up must still get a working screen
// and never ask the display for a size it cannot have.
TEST_F(SettingsFile, SizeNoDisplayOffersStartsInTheFallbackMode) {
  struct Case {
    const char *name;
    int width, height;
  };
  const Case cases[] = {{"a 4-byte file", 0, 0}, {"a huge width", 100000, 480}, {"a negative height", 640, -480}};
  for (const Case &size_case : cases) {
    SCOPED_TRACE(size_case.name);
    reset_editor();
    SETTINGS record = settings;
    record.video_width = size_case.width;
    record.video_height = size_case.height;
    // A width of 0 marks the short-file case: only 4 bytes are written, fewer than it takes to
    // reach the sizes, so both are loaded as the zeros set below.
    size_t bytes = size_case.width == 0 ? 4 : sizeof record;
    const unsigned char *start = reinterpret_cast<const unsigned char *>(&record);
    write_bytes("config.cfg", std::vector<unsigned char>(start, start + bytes));
    memset(&settings, 0, sizeof settings);
    load_settings();
    // The message reports that the wanted size was refused, although a working 640 x 480 screen
    // has been set by then.
    EXPECT_EQ(set_video_mode(settings.video_width, settings.video_height), "The chosen video mode is not available.");
    EXPECT_EQ(screen_w, 640);
    EXPECT_EQ(screen_h, 480);
    ASSERT_EQ(modes_set.size(), 1u) << "only the fallback mode is asked for";
    EXPECT_EQ(modes_set[0].width, 640);
    EXPECT_EQ(back_buffer->w, 640);
    // The fallback does not touch the record, so a later save would not replace the user's size
    // with 640 x 480.
    EXPECT_EQ(settings.video_width, size_case.width) << "the file's size is kept as it was";
  }
}

}  // namespace
