#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/settings.h"
#include "temp_folder.h"

namespace {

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
  void SetUp() override { memset(&settings, 0, sizeof settings); }
};

TEST_F(SettingsFile, FirstStartWritesTheDefaultBytes) {
  load_settings();
  std::vector<unsigned char> file = read_bytes("config.cfg");
  ASSERT_EQ(file.size(), 84u);
  EXPECT_EQ(0, memcmp(file.data(), default_bytes, 84));
  EXPECT_EQ(0, memcmp(&settings, default_bytes, 84));
}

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
  for (size_t i = 0; i < file.size(); i++) file[i] = static_cast<unsigned char>(i * 7 + 3);
  write_bytes("config.cfg", file);
  load_settings();
  EXPECT_EQ(0, memcmp(&settings, file.data(), 84));
  save_settings();
  std::vector<unsigned char> written = read_bytes("config.cfg");
  ASSERT_EQ(written.size(), 84u);
  EXPECT_EQ(0, memcmp(written.data(), file.data(), 84));
}

TEST_F(SettingsFile, FailedWriteKeepsTheOldFileAndGoesOn) {
  write_bytes("config.cfg", std::vector<unsigned char>(default_bytes, default_bytes + 84));
  {
    FileSizeLimit limit(40);  // the disk takes 40 bytes, then refuses
    settings.timer_rate = 96;
    save_settings();
  }
  EXPECT_EQ(read_bytes("config.cfg"), std::vector<unsigned char>(default_bytes, default_bytes + 84));
  EXPECT_EQ(folder_entries("."), std::vector<std::string>{"config.cfg"}) << "no temporary file is left behind";
}

}  // namespace
