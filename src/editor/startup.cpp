#include "editor/startup.h"

#include <allegro.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "art/artwork.h"
#include "art/artwork_paths.h"
#include "art/strips.h"
#include "document/change_frames.h"
#include "document/editor_undo.h"
#include "document/mark_legend.h"
#include "editor/editor_loop.h"
#include "map/map_data.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/file_io.h"
#include "platform/input.h"
#include "recovery/recovery_file.h"
#include "recovery/unsaved_work.h"
#include "screen/brush_choice.h"
#include "screen/file_selector.h"
#include "screen/renderer.h"
#include "screen/toolbar.h"
#include "screen/video_mode.h"
#include "screen/view.h"
#include "settings/settings.h"
#include "tools/overview.h"

std::string load_artwork_headless(const char *artwork_path) {
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return "The Allegro library did not start.";
  set_color_depth(8);
  return load_artwork_file(artwork_path, artwork);
}

std::string start_headless(const char *artwork_path) {
  std::string problem = load_artwork_headless(artwork_path);
  if (!problem.empty()) return problem;
  prepare_artwork_derivatives();
  return "";
}

void say_settings_failure(const SETTINGS_LOAD &load) {
  switch (load.failure) {
    case SETTINGS_FAILURE::NONE: return;
    case SETTINGS_FAILURE::NOT_READ:
      show_refusal("The settings were not read.", load.reason.c_str(), "The defaults are in use.", ENTER_KEY);
      return;
    case SETTINGS_FAILURE::NOT_WRITTEN:
      show_refusal("The default settings were not saved.", load.reason.c_str(),
                   "They are in force until the editor ends.", ENTER_KEY);
      return;
  }
}

void reset_editor_state() {
  reset_recovery_file();
  reset_recovery();
  reset_map_data();
  reset_brush();
  reset_pictures_in_use();
  reset_view();
  reset_toolbar();
  reset_renderer();
  reset_change_frames();
  reset_mark_legend();
  reset_editor_loop();
  reset_window();
  reset_input();
  // Last: the history starts on the map and the picture as they are now.
  reset_editor_undo();
}

void start_up() {
  if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) {
    // Without the library there is no message box either.
    fprintf(stderr, "Error . . .\nUnable to start the Allegro library.\n%s\n", allegro_error);
    exit(1);
  }
  // The library's own handlers for these run its exit path where it deadlocks, and lose
  // the unsaved work.
  guard_unsaved_work();
  if (install_keyboard() != 0) stop_with_error("Unable to install the keyboard.", allegro_error);
  if (install_mouse() < 0) stop_with_error("Unable to install the mouse.", allegro_error);
  if (install_timer() != 0) stop_with_error("Unable to install the timer.", allegro_error);
  // Under a file-size limit a save that reaches it must fail with an alert, not end the
  // editor with the map unsaved.
  signal(SIGXFSZ, SIG_IGN);
  // Before anything is written here: what saves killed in this folder left.
  remove_stale_temporary_files(".");
  reset_settings();
  const SETTINGS_LOAD settings_load = load_settings();
  // The folder the editor runs in first, then the installed artwork.
  std::string artwork_path = first_present_path(editor_artwork_paths(own_program_path()),
                                                [](const std::string &path) { return exists(path.c_str()) != 0; });
  // The messages name the file by its whole path: the one looked for first when none is there.
  const std::string named_path =
      artwork_path.empty() || artwork_path[0] != '/' ? working_folder_path() + "/" + ARTWORK_FILE_NAME : artwork_path;
  if (artwork_path.empty())
    stop_with_error("Unable to locate an appropriate Data File.", named_path.c_str(), "Please re-install Tundrapike.");
  std::string problem = load_artwork_file(artwork_path.c_str(), artwork);
  if (!problem.empty())
    stop_with_error(("Unusable Data File: " + problem).c_str(), named_path.c_str(), "Please re-install Tundrapike.");
  prepare_artwork_derivatives();
  // A refused mode leaves the fallback window, which shows it; the settings keep the size
  // for a display that offers it.
  (void)set_video_mode(settings.video_width, settings.video_height);
  set_palette(art_palette());
  set_mouse_sprite(art_bitmap(ART_POINTER));
  place_weather_and_alert_colours(screen_w, screen_h);
  reset_editor_state();
  file_dialog = run_file_selector;
  watch_close_button(wake_input_pass);
  start_input_capture();
  say_settings_failure(settings_load);
}
