// Start-up: the library, the settings, the artwork and the first graphics mode.
#pragma once
#include <string>

// Ends the program with a message when the artwork file is missing or unusable, or the
// library cannot start.
void start_up();

// The library without a display or input devices, and the artwork from `artwork_path`: for
// work that draws no window and needs only the artwork's pictures. Returns "", or why not.
std::string load_artwork_headless(const char *artwork_path);

// As load_artwork_headless, and what start-up derives from the artwork, for drawing the view.
std::string start_headless(const char *artwork_path);
