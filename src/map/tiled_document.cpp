#include "map/tiled_document.h"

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
