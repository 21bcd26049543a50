// Start-up: the library, the settings, the artwork and the first graphics mode.
#pragma once

// Ends the program with a message when the artwork file is missing or unusable, or the
// library cannot start.
void start_up();
