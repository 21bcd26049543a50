/*
 * Counts a document's parts against their limit and gives the readers shared helpers for reasons
 * and for narrowing numbers to int.
 */
#include "map/tiled_document.h"

#include <climits>
#include <cstdarg>
#include <cstdio>

const char TOO_MANY_PARTS[] = "The map has more than 16384 layers, tilesets, objects and properties.";
static_assert(MOST_TILED_PARTS == 16384, "TOO_MANY_PARTS names the number");
const char NESTED_TOO_DEEPLY[] = "The file is nested too deeply.";

// Counts first and then tests, so part 16384 passes and part 16385 fails.
bool one_part_more(size_t &parts) { return ++parts <= MOST_TILED_PARTS; }

std::string format_reason(const char *format, ...) {
  char line[400];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  return line;
}

int whole_int(long long value) { return value < INT_MIN || value > INT_MAX ? -1 : static_cast<int>(value); }
