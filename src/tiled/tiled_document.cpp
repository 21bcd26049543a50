#include "tiled/tiled_document.h"

#include <climits>
#include <cstdarg>
#include <cstdio>

std::string format_reason(const char *format, ...) {
  char line[400];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  return line;
}

int whole_int(long long value) { return value < INT_MIN || value > INT_MAX ? -1 : static_cast<int>(value); }
