// Files that are not regular ones are refused at once by every reader and writer; saves work
// under every name the system allows; stale temporary files go, ones being written stay.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "art/artwork.h"
#include "map/map_file.h"
#include "platform/file_io.h"
#include "settings/settings.h"
#include "temp_folder.h"

namespace {

// Runs `read`; one that waits for a writer on the pipe (or the device) is let go after a
// deadline by a writer opening it, so the test fails instead of hanging.
std::string without_waiting(const std::function<std::string()> &read, const std::string &path) {
  auto reading = std::async(std::launch::async, read);
  if (reading.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return reading.get();
  int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
  if (writer >= 0) close(writer);
  reading.wait();
  return "(waited for a writer)";
}

mode_t kind_of(const std::string &path) {
  struct stat file = {};
  stat(path.c_str(), &file);
  return file.st_mode & S_IFMT;
}

struct READER {
  const char *name;
  std::function<std::string(const std::string &path)> read;
};

const READER readers[] = {
    {"read_file_start",
     [](const std::string &path) {
       char bytes[16];
       size_t got = 1;
       const char *reason = read_file_start(path.c_str(), bytes, sizeof bytes, got).reason();
       return got == 0 ? reason : "(bytes read)";
     }},
    {"read_whole_file",
     [](const std::string &path) {
       std::string bytes = "before";
       const char *reason = read_whole_file(path.c_str(), bytes, 1 << 20).reason();
       return bytes == "before" ? reason : "(bytes read)";
     }},
    {"read_map_file",
     [](const std::string &path) {
       static MAP_DATA map, before;
       memset(&map, 0x5C, sizeof map);
       memcpy(&before, &map, sizeof map);
       std::string reason = read_map_file(path.c_str(), map);
       return memcmp(&map, &before, sizeof map) == 0 ? reason : "(the open map changed)";
     }},
    {"load_settings through config.cfg",
     [](const std::string &path) {
       unlink("config.cfg");
       if (symlink(path.c_str(), "config.cfg") != 0) return std::string("(no link)");
       std::string reason = load_settings().reason;
       SETTINGS defaults = {};
       set_default_settings(defaults);
       return memcmp(&settings, &defaults, sizeof defaults) == 0 ? reason : "(not the defaults)";
     }},
    {"load_artwork_file",
     [](const std::string &path) {
       DATAFILE *data = reinterpret_cast<DATAFILE *>(1);
       std::string reason = load_artwork_file(path.c_str(), data);
       return data == nullptr ? reason : "(artwork loaded)";
     }},
    {"write_file_safely",
     [](const std::string &path) {
       const mode_t before = kind_of(path);
       std::string reason = write_file_safely(path.c_str(), "map", 3);
       return kind_of(path) == before ? reason : "(the file was replaced)";
     }},
};

TEST(OnlyRegularFiles, PipesDevicesAndSocketsAreRefusedAtOnceByEveryReaderAndWriter) {
  TEMP_FOLDER folder;
  ASSERT_EQ(mkfifo("level.pipe", 0644), 0);
  int listening = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  strcpy(address.sun_path, "level.socket");
  ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listening, 1), 0);
  // A pipe with no writer, a device that never ends, a socket; and through a link.
  ASSERT_EQ(symlink("level.pipe", "linked.pipe"), 0);
  const std::string kinds[] = {"level.pipe", "linked.pipe", "/dev/zero", "level.socket"};
  for (const READER &reader : readers) {
    for (const std::string &path : kinds) {
      SCOPED_TRACE(std::string(reader.name) + " of " + path);
      EXPECT_EQ(without_waiting([&] { return reader.read(path); }, path), NOT_A_REGULAR_FILE);
    }
  }
  close(listening);
}

// What stops a read is told by its kind, so that callers can say it their own way.
TEST(FileReads, EachFailureHasItsKind) {
  TEMP_FOLDER folder;
  ASSERT_EQ(mkdir("levels", 0755), 0);
  write_bytes("big.map", std::vector<unsigned char>(101, 7));
  const struct {
    const char *path;
    READ_FAILURE start, whole;  // of read_file_start and of read_whole_file of at most 100 bytes
  } cases[] = {
      {"levels", READ_FAILURE::FOLDER, READ_FAILURE::FOLDER},
      {"missing.map", READ_FAILURE::NOT_OPENED, READ_FAILURE::NOT_OPENED},
      {"/dev/zero", READ_FAILURE::NOT_REGULAR_FILE, READ_FAILURE::NOT_REGULAR_FILE},
      {"big.map", READ_FAILURE::NONE, READ_FAILURE::TOO_LARGE},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.path);
    char start[16];
    size_t got;
    const FILE_READ start_read = read_file_start(c.path, start, sizeof start, got);
    std::string bytes;
    const FILE_READ whole_read = read_whole_file(c.path, bytes, 100);
    EXPECT_EQ(start_read.failure, c.start);
    EXPECT_EQ(whole_read.failure, c.whole);
    EXPECT_EQ(start_read.failed(), *start_read.reason() != '\0');
    EXPECT_EQ(whole_read.failed(), *whole_read.reason() != '\0');
  }
}

// Names read and written relative to a folder's descriptor never follow a link: a link, a
// dangling one, a folder or a pipe by that name is refused, what a link names stays as it
// was and nothing is made where it points; a regular file is read and replaced.
TEST(NoFollow, LinksAndOtherFilesAreNeverReadOrWrittenThrough) {
  TEMP_FOLDER folder;
  write_bytes("target", {1, 2, 3});
  ASSERT_EQ(symlink("target", "link"), 0);
  ASSERT_EQ(symlink("nowhere", "dangling"), 0);
  ASSERT_EQ(mkdir("folder", 0755), 0);
  ASSERT_EQ(mkfifo("pipe", 0644), 0);
  write_bytes("plain", {4});
  const int here = open_folder(".");
  ASSERT_GE(here, 0);
  struct CASE {
    const char *name;
    READ_FAILURE refusal;
  } cases[] = {{"link", READ_FAILURE::LINK},     {"dangling", READ_FAILURE::LINK},
               {"folder", READ_FAILURE::FOLDER}, {"pipe", READ_FAILURE::NOT_REGULAR_FILE},
               {"plain", READ_FAILURE::NONE},    {"missing", READ_FAILURE::NOT_OPENED}};
  for (const CASE &c : cases) {
    SCOPED_TRACE(c.name);
    char bytes[8];
    size_t got = 0;
    EXPECT_EQ(read_file_start_in(here, c.name, bytes, sizeof bytes, got).failure, c.refusal);
    EXPECT_EQ(got, c.refusal != READ_FAILURE::NONE ? 0u : 1u);
    const std::string written = write_file_in(here, c.name, "new", 3);
    if (!strcmp(c.name, "plain") || !strcmp(c.name, "missing")) {
      EXPECT_EQ(written, "");
      EXPECT_EQ(read_bytes(c.name), (std::vector<unsigned char>{'n', 'e', 'w'}));
    } else {
      EXPECT_NE(written, "");
    }
  }
  const auto entry_kind = [](const char *name) {
    struct stat entry = {};
    lstat(name, &entry);
    return entry.st_mode & S_IFMT;
  };
  EXPECT_EQ(read_bytes("target"), (std::vector<unsigned char>{1, 2, 3}));
  EXPECT_EQ(entry_kind("link"), static_cast<mode_t>(S_IFLNK));
  EXPECT_EQ(entry_kind("dangling"), static_cast<mode_t>(S_IFLNK));
  EXPECT_FALSE(access("nowhere", F_OK) == 0) << "nothing made where the dangling link points";
  EXPECT_EQ(entry_kind("folder"), static_cast<mode_t>(S_IFDIR));
  EXPECT_EQ(entry_kind("pipe"), static_cast<mode_t>(S_IFIFO));
  close(here);
  // The user's own files keep following links.
  EXPECT_EQ(write_file_safely("link", "map", 3), "");
  EXPECT_EQ(read_bytes("target"), (std::vector<unsigned char>{'m', 'a', 'p'}));
}

// A name of `bytes` bytes made of `letter`.
std::string name_of(size_t bytes, char letter) { return std::string(bytes, letter); }

TEST(SafeWrite, EveryNameAndPathTheSystemAllowsIsWrittenAndWrittenOver) {
  TEMP_FOLDER folder;
  // A path of 4,095 bytes: 20 folders of 200-byte names, then a 75-byte file name.
  std::string deep;
  for (int level = 0; level < 20; level++) {
    deep += name_of(200, static_cast<char>('a' + level)) + "/";
    ASSERT_EQ(mkdir(deep.c_str(), 0755), 0) << level;
  }
  struct CASE {
    std::string folder, name;
  };
  const CASE cases[] = {{"", name_of(246, 'n') + ".map"}, {"", name_of(255, 'm')}, {deep, name_of(75, 'z')}};
  for (const CASE &c : cases) {
    const std::string path = c.folder + c.name;
    SCOPED_TRACE(std::to_string(c.name.size()) + "-byte name, " + std::to_string(path.size()) + "-byte path");
    ASSERT_LE(path.size(), 4095u);
    for (const std::string bytes : {"first", "second, longer"}) {
      ASSERT_EQ(write_file_safely(path.c_str(), bytes.data(), bytes.size()), "");
      std::string back;
      ASSERT_FALSE(read_whole_file(path.c_str(), back, 100).failed());
      EXPECT_EQ(back, bytes);
    }
    std::vector<std::string> entries = folder_entries(c.folder.empty() ? "." : c.folder);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), c.name), 1);
    EXPECT_TRUE(std::none_of(entries.begin(), entries.end(), [](const std::string &name) {
      return name.rfind(".tundra-", 0) == 0;
    })) << "a temporary file was left";
  }
  EXPECT_EQ(write_file_safely(name_of(256, 'x').c_str(), "x", 1), "The file name is too long.");
}

std::vector<std::string> sorted_entries() {
  std::vector<std::string> entries = folder_entries(".");
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Every reason a write is refused for but a full disk is known before it starts, and
// finding it out leaves nothing behind.
TEST(SafeWrite, AWriteIsKnownToBeRefusedBeforeItStarts) {
  TEMP_FOLDER folder;
  ASSERT_EQ(mkdir("zone", 0755), 0);
  ASSERT_EQ(mkfifo("pipe.tmx", 0644), 0);
  write_bytes("kept.tmx", {1});
  write_bytes("locked.tmx", {1});
  ASSERT_EQ(chmod("locked.tmx", 0444), 0);
  ASSERT_EQ(symlink("kept.tmx", "link.tmx"), 0);
  const struct {
    const char *path, *reason;
  } cases[] = {
      {"new.tmx", ""},
      {"kept.tmx", ""},
      {"link.tmx", ""},
      {"zone/new.tmx", ""},
      {"zone", "A folder has that name."},
      {"zone/", "A folder has that name."},
      {"pipe.tmx", NOT_A_REGULAR_FILE},
      {"/dev/full", NOT_A_REGULAR_FILE},
      {"missing/new.tmx", "The folder does not exist."},
      {"kept.tmx/new.tmx", "The folder does not exist."},
      {"locked.tmx", "The file is read-only."},
      {"/sys/new.tmx", "The folder is not writable."},  // for root too
  };
  const std::vector<std::string> before = sorted_entries();
  for (const auto &c : cases) EXPECT_EQ(check_writable(c.path), c.reason) << c.path;
  EXPECT_EQ(sorted_entries(), before);
  EXPECT_EQ(folder_entries("zone"), std::vector<std::string>{});
}

TEST(SafeWrite, StaleTemporaryFilesGoButNotThoseAWriteStillHolds) {
  TEMP_FOLDER folder;
  write_bytes(".tundra-Stale1", {1, 2, 3});
  write_bytes(".tundra-Held42", {4, 5, 6});
  // What only looks like one: other lengths, a folder, a pipe, the user's own files.
  write_bytes(".tundra-notes.txt", {7});
  write_bytes(".tundra-ABCDEFG", {8});
  write_bytes("level.map", {9});
  ASSERT_EQ(mkdir(".tundra-Dir000", 0755), 0);
  ASSERT_EQ(mkfifo(".tundra-Pipe00", 0644), 0);
  // Another editor's save in progress: it holds the lock of its file.
  int held = open(".tundra-Held42", O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);

  remove_stale_temporary_files(".");
  const std::vector<std::string> kept = {".tundra-ABCDEFG", ".tundra-Dir000",    ".tundra-Held42",
                                         ".tundra-Pipe00",  ".tundra-notes.txt", "level.map"};
  EXPECT_EQ(sorted_entries(), kept);

  // A write clears its folder of them as well.
  write_bytes(".tundra-Again9", {1});
  ASSERT_EQ(write_file_safely("level.map", "new", 3), "");
  EXPECT_EQ(sorted_entries(), kept);
  EXPECT_EQ(read_bytes("level.map"), (std::vector<unsigned char>{'n', 'e', 'w'}));

  // Once that editor is done (or killed), its file is stale too.
  close(held);
  remove_stale_temporary_files(".");
  std::vector<std::string> left = kept;
  left.erase(std::find(left.begin(), left.end(), ".tundra-Held42"));
  EXPECT_EQ(sorted_entries(), left);
}

}  // namespace
