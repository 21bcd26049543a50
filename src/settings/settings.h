// The settings record: its layout is config.cfg, byte for byte.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// A check box's byte, and the window choice's: the file stores a tick as 255.
enum : uint8_t { UNCHECKED = 0, CHECKED = 255 };

struct SETTINGS {
  uint8_t reserved_0;
  uint8_t padding_1[3];
  int32_t video_width;
  int32_t video_height;
  int32_t reserved_12;
  uint8_t reserved_16[36];
  int32_t timer_rate;
  uint8_t option_list_3;
  uint8_t padding_57[3];
  int32_t reserved_60;
  uint8_t option_radio_1;
  uint8_t video_driver;  // 0 safe family, 1 accelerated family
  uint8_t option_radio_3;
  uint8_t reserved_67;
  uint8_t option_check_left_1;
  uint8_t option_check_left_2;
  uint8_t option_check_left_3;
  uint8_t option_check_left_4;
  uint8_t reserved_72;
  uint8_t option_number_lower;
  uint8_t option_number_upper;
  uint8_t option_check_right_1;
  uint8_t option_check_right_2;
  uint8_t option_check_right_3;
  uint8_t option_check_right_4;
  uint8_t option_check_right_5;
  uint8_t windowed;  // UNCHECKED full screen, CHECKED a window
  uint8_t option_check_right_7;
  uint8_t padding_82[2];
};

static_assert(sizeof(SETTINGS) == 84);
static_assert(offsetof(SETTINGS, video_width) == 4);
static_assert(offsetof(SETTINGS, video_height) == 8);
static_assert(offsetof(SETTINGS, reserved_12) == 12);
static_assert(offsetof(SETTINGS, reserved_16) == 16);
static_assert(offsetof(SETTINGS, timer_rate) == 52);
static_assert(offsetof(SETTINGS, option_list_3) == 56);
static_assert(offsetof(SETTINGS, reserved_60) == 60);
static_assert(offsetof(SETTINGS, option_radio_1) == 64);
static_assert(offsetof(SETTINGS, video_driver) == 65);
static_assert(offsetof(SETTINGS, option_radio_3) == 66);
static_assert(offsetof(SETTINGS, reserved_67) == 67);
static_assert(offsetof(SETTINGS, option_check_left_1) == 68);
static_assert(offsetof(SETTINGS, option_check_left_4) == 71);
static_assert(offsetof(SETTINGS, reserved_72) == 72);
static_assert(offsetof(SETTINGS, option_number_lower) == 73);
static_assert(offsetof(SETTINGS, option_number_upper) == 74);
static_assert(offsetof(SETTINGS, option_check_right_1) == 75);
static_assert(offsetof(SETTINGS, windowed) == 80);
static_assert(offsetof(SETTINGS, option_check_right_7) == 81);

extern SETTINGS settings;

// The record as it is before config.cfg is read: every byte zero (a short file leaves the
// rest so).
void reset_settings();

// Sets every field that has a default; the others keep what they hold.
void set_default_settings(SETTINGS &record);

// What went wrong with config.cfg at start; the defaults are in force after either.
enum class SETTINGS_FAILURE {
  NONE,
  NOT_READ,     // the file there could not be read
  NOT_WRITTEN,  // there was none, and the defaults could not be written in its place
};

struct [[nodiscard]] SETTINGS_LOAD {
  SETTINGS_FAILURE failure = SETTINGS_FAILURE::NONE;
  std::string reason;  // why, "" for NONE
};

// Reads config.cfg, or writes the defaults when there is none. The editor goes on whatever
// went wrong.
SETTINGS_LOAD load_settings();

// The settings file's name, in the folder the editor runs in.
extern const char SETTINGS_FILE[];

// Writes config.cfg; a failure leaves the old file as it was. Returns "", or why the file
// was not written; it is not fatal.
[[nodiscard]] std::string save_settings();
