// Start-up: the library, the settings, the artwork and the first graphics mode.
#pragma once
#include <string>

// Ends the program with a message when the artwork file is missing or unusable, or the
// library cannot start. Ends with reset_editor_state, then starts the input capture.
void start_up();

struct SETTINGS_LOAD;

// Once the first graphics mode is set: a config.cfg that start-up could not read, or whose
// defaults it could not write, is said in an alert, with the defaults in use.
void say_settings_failure(const SETTINGS_LOAD &load);

// Every piece of the editor's state as the editor starts, each through the reset of the
// room that owns it: the map, the brush, the pictures in use, the view, the toolbar, what
// the renderer keeps, the editor loop's strokes, the window's title and close button, the
// input reported to the input pass, shown by it and not yet taken, the undo history with
// its documents and their files, the recovery copy (once its write in flight has landed)
// and its timer. Needs the artwork loaded and the graphics mode set; the settings, the
// mode and the seams are not touched.
void reset_editor_state();

// The library without a display or input devices, and the artwork from `artwork_path`: for
// work that draws no window and needs only the artwork's pictures. Returns "", or why not.
[[nodiscard]] std::string load_artwork_headless(const char *artwork_path);

// As load_artwork_headless, and what start-up derives from the artwork, for drawing the view.
[[nodiscard]] std::string start_headless(const char *artwork_path);
