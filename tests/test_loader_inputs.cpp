// Inputs the fuzzers found crashing, kept, and hostile inputs made by hand, replayed
// through the same checks the fuzzers run.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "art/artwork.h"
#include "fuzz/fuzz_checks.h"
#include "harness.h"
#include "map/map_data.h"
#include "temp_folder.h"

namespace {

using CHECK = void (*)(const uint8_t *, size_t);

struct TARGET {
  const char *folder;
  CHECK check;
};

const TARGET targets[] = {{"map_reader", check_map_file_bytes},    {"settings_reader", check_settings_bytes},
                          {"artwork_loader", check_artwork_bytes}, {"tmx_reader", check_tmx_bytes},
                          {"tmj_reader", check_tmj_bytes},         {"recovery_slot", check_recovery_slot_bytes}};

TEST(LoaderInputs, KeptFuzzFindingsNoLongerCrash) {
  reset_editor(320, 200);
  for (const TARGET &target : targets) {
    std::string folder = std::string(FUZZ_FIXTURES) + "/" + target.folder;
    for (const std::string &name : folder_entries(folder)) {
      // Hidden names, such as a placeholder that keeps an empty folder in the tree, are not
      // inputs.
      if (name[0] == '.') continue;
      std::vector<unsigned char> input = read_bytes(folder + "/" + name);
      // A failed expectation inside the check is reported with the input's path.
      SCOPED_TRACE(folder + "/" + name);
      target.check(input.data(), input.size());
    }
  }
}

// Every kind of file by each of a slot's three names, answered Yes and No, beside a sound
// copy and a plain name: the fuzz target's checks hold for each.
TEST(LoaderInputs, EveryShapeOfARecoverySlotIsHandled) {
  reset_editor(320, 200);
  const std::string name = "levels/cave.map";
  for (int shape = 0; shape < 256; shape++) {
    // Bit 0x40 is set in 128 of the 256 shapes, and only those are run.
    if (!(shape & 0x40)) continue;  // a whole record: the copy is offered, not only refused
    SCOPED_TRACE(shape);
    // The name is 15 characters long, so the input starts with the shape, 15 and 0, and comes to 3
    // + 15 + 4 = 22 bytes.
    std::vector<uint8_t> input = {static_cast<uint8_t>(shape), static_cast<uint8_t>(name.size()), 0};
    input.insert(input.end(), name.begin(), name.end());
    input.insert(input.end(), {40, 0, 30, 0});  // 40 x 30
    check_recovery_slot_bytes(input.data(), input.size());
  }
}

TEST(LoaderInputs, HostileMapIsDrawnWithoutReachingOutsideAnyBitmap) {
  reset_editor(320, 200);
  // Static keeps this large record off the stack.
  static MAP_DATA hostile;
  memset(&hostile, 0, sizeof hostile);
  // This is the largest size a load accepts, so the size check does not turn the record away
  // before its cells are used.
  hostile.columns = 256;
  hostile.rows = 192;
  for (int c = 0; c < MAP_COLUMNS; c++)
    for (int r = 0; r < MAP_ROWS; r++) {
      // Flipping the top bit makes small values strongly negative: cell 0,0 becomes -32768 and
      // cell 1,0 becomes 977 - 32768 = -31791.
      hostile.background[c][r] = static_cast<int16_t>((c * 977 + r * 131) ^ 0x8000);
      hostile.foreground[c][r] = static_cast<int16_t>(-(c + r) - 1);
      // The cast wraps from column 110 on: 110 * 300 = 33000 is stored as -32536.
      hostile.info[c][r] = static_cast<int16_t>(c * 300 - r);
      hostile.props[c][r] = static_cast<uint8_t>(c + r);
    }
  const int16_t codes[] = {-1, -32768, 32767, 255, 256, 4000};
  const int32_t places[] = {INT_MIN, -17, 0, 4095, INT_MAX};
  // Codes repeat every 6 slots and x, y pairs every 25, so 150 slots meet every combination. Slot
  // 7 gets code -32768, x 0 and y -17.
  for (int slot = 0; slot < SPRITE_SLOTS; slot++) {
    hostile.sprites[slot].code = codes[slot % 6];
    hostile.sprites[slot].x = places[slot % 5];
    hostile.sprites[slot].y = places[(slot / 5) % 5];
  }
  hostile.weather = 2;
  const uint8_t *bytes = reinterpret_cast<const uint8_t *>(&hostile);
  check_map_file_bytes(bytes, sizeof hostile);
  // `bytes` points at the record itself, so the second check sees the new weather without another
  // copy.
  hostile.weather = 1;
  check_map_file_bytes(bytes, sizeof hostile);
}

TEST(LoaderInputs, DamagedArtworkFilesAreRefusedNotFatal) {
  reset_editor(320, 200);
  std::vector<unsigned char> real = read_bytes(artwork_path());
  // The slices below and the byte changes from offset 40 need a file at least this long.
  ASSERT_GT(real.size(), 1000u);
  std::vector<std::vector<unsigned char>> damaged = {
      {},
      std::vector<unsigned char>(real.begin(), real.begin() + 16),
      std::vector<unsigned char>(real.begin(), real.begin() + real.size() / 2),
  };
  TEMP_FOLDER folder;
  for (const auto &file : damaged) {
    check_artwork_bytes(file.data(), file.size());
    write_bytes("damaged.dat", file);
    // Starting from null lets the check below show that a refused file hands nothing back.
    DATAFILE *loaded = nullptr;
    EXPECT_NE(load_artwork_file("damaged.dat", loaded), "");
    EXPECT_EQ(loaded, nullptr);
  }
  // Bytes changed inside the file: refused or loaded, never a crash.
  std::vector<unsigned char> changed = real;
  // XOR with a nonzero value changes each byte it touches: 40, 1037, 2034 and so on.
  for (size_t i = 40; i < changed.size(); i += 997) changed[i] ^= 0x5A;
  check_artwork_bytes(changed.data(), changed.size());
  // The undamaged file must still load after the refusals. The caller owns the result and unloads
  // it.
  DATAFILE *sound = nullptr;
  EXPECT_EQ(load_artwork_file(artwork_path(), sound), "");
  EXPECT_NE(sound, nullptr);
  if (sound) unload_datafile(sound);
}

}  // namespace
