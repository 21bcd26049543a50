// The commands that look at levels without a window: the level check of maps, and the
// difference between two. They expect the artwork loaded (with what the view draws from,
// for the difference).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "map/mark_names.h"

// The legends a command has read, by their files.
using LEGENDS_READ = std::map<std::string, LEGEND_FILE>;

// The names of the legend that goes with a map file, nullptr when there is none or it
// cannot be read. A legend is read once: the first time, its bad lines (or why it cannot
// be read) are said on stderr.
const MARK_NAMES *names_for_map(LEGENDS_READ &legends, const char *map_path);

// Prints every finding of each map (with the names of its legend), a line each, then a summary line for the map; a map
// that cannot be read is named on stderr with why. Returns the exit status: 2 when a map
// could not be read, else 1 when one had an error (or, `strict`, a warning), else 0.
int check_maps(const std::vector<const char *> &maps, bool strict);

// Writes the picture of what changed from the map `before` to `after` (the render of
// `after` with the `layers` chosen) into `png`, then prints the summary. Returns the exit
// status: 0 when the two records are the same byte for byte, 1 when not, 2 when a file
// could not be read or the picture not written (named on stderr with why).
int diff_maps(const char *before, const char *after, const char *png, unsigned layers);
