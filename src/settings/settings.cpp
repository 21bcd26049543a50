/*
 * Keeps the one global settings record and moves it to and from disk as raw bytes, so the struct's
 * layout is the file's format. load_settings fills the record from the file or falls back on
 * set_default_settings; with no file there, it also saves those defaults.
 */
#include "settings/settings.h"

#include <allegro.h>

#include <cstring>

#include "platform/file_io.h"

SETTINGS settings;

const char SETTINGS_FILE[] = "config.cfg";

void reset_settings() { memset(&settings, 0, sizeof settings); }

void set_default_settings(SETTINGS &record) {
  record.reserved_0 = 0;
  record.video_width = 640;
  record.video_height = 480;
  record.reserved_12 = 0;
  record.timer_rate = 160;
  record.option_list_3 = 2;
  record.reserved_60 = 0;
  record.option_radio_1 = 0;
  record.video_driver = 0;
  record.option_radio_3 = 1;
  record.reserved_67 = 255;
  record.option_check_left_1 = 0;
  record.option_check_left_2 = 0;
  record.option_check_left_3 = 0;
  record.option_check_left_4 = 0;
  record.reserved_72 = 0;
  record.option_number_lower = 160;
  record.option_number_upper = 175;
  record.option_check_right_1 = 0;
  record.option_check_right_2 = 0;
  record.option_check_right_3 = 0;
  record.option_check_right_4 = CHECKED;
  record.option_check_right_5 = CHECKED;
  record.windowed = CHECKED;
  record.option_check_right_7 = 0;
}

SETTINGS_LOAD load_settings() {
  if (exists(SETTINGS_FILE)) {
    // A short file fills the start of the record; the rest keeps what it held.
    size_t got = 0;
    const FILE_READ read = read_file_start(SETTINGS_FILE, &settings, sizeof settings, got);
    if (!read.failed()) return {};
    // Whatever a failed read left in these fields is replaced. The file on disk is not rewritten
    // on this path.
    set_default_settings(settings);
    return {SETTINGS_FAILURE::NOT_READ, read.reason()};
  }
  set_default_settings(settings);
  // The defaults are already in the record, so a failed write costs only the file, and the caller
  // gets the reason.
  std::string reason = save_settings();
  if (reason.empty()) return {};
  return {SETTINGS_FAILURE::NOT_WRITTEN, reason};
}

std::string save_settings() { return write_file_safely(SETTINGS_FILE, &settings, sizeof settings); }
