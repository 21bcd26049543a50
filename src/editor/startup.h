// Start-up: the library, the settings, the artwork and the first graphics mode.
#pragma once

// Ends the program with a message when the artwork file is missing or unusable, or the
// library cannot start.
void start_up();

// The library without a display or input devices, and the artwork from `artwork_path`: for
// work that draws no window and needs only the artwork's pictures. Returns nullptr, or why not.
const char *load_artwork_headless(const char *artwork_path);

// As load_artwork_headless, and what start-up derives from the artwork, for drawing the view.
const char *start_headless(const char *artwork_path);
