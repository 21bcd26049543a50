// The commands that look at levels without a window: the level check of maps. They expect
// the artwork loaded.
#pragma once
#include <vector>

// Prints every finding of each map, a line each, then a summary line for the map; a map
// that cannot be read is named on stderr with why. Returns the exit status: 2 when a map
// could not be read, else 1 when one had an error (or, `strict`, a warning), else 0.
int check_maps(const std::vector<const char *> &maps, bool strict);
