/*
 * Supplies the checks and wording that the field readers in the header share: whole numbers are
 * parsed strictly, the first bad one becomes a refusal naming its owner, and parts are counted
 * against a limit. Refusals that quote text from a file go through format_reason.
 */
#include "tiled/tiled_document.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "names/escaped_text.h"

const char TOO_MANY_PARTS[] = "The map has more than 16384 layers, tilesets, objects and properties.";
static_assert(MOST_TILED_PARTS == 16384, "TOO_MANY_PARTS names the number");
const char NESTED_TOO_DEEPLY[] = "The file is nested too deeply.";

// The 16384th part still passes; the 16385th is refused.
bool one_part_more(size_t &parts) { return ++parts <= MOST_TILED_PARTS; }

std::string format_reason(const char *format, ...) {
  char line[400];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  // The names in it come from the files: a newline there must not split the line.
  return printable_line(line);
}

bool parse_whole(const std::string &text, long long &value) {
  const size_t digits = text[0] == '-' ? 1 : 0;
  // Empty text and a lone '-' end where the digits should begin, and strtoll would read either as
  // 0.
  if (text.size() == digits || text.find_first_not_of("0123456789", digits) != std::string::npos) return false;
  errno = 0;
  value = strtoll(text.c_str(), nullptr, 10);
  // strtoll clamps a value beyond long long and tells it by errno, which is why errno is cleared
  // first.
  return errno == 0;
}

std::string whole_number_refusal(const NOT_WHOLE &bad, const std::string &owner) {
  if (bad.field.empty()) return "";
  return format_reason("%s: its %s '%.40s' is not a whole number the editor reads.", owner.c_str(), bad.field.c_str(),
                       bad.text.c_str());
}

std::string tileset_owner(const std::string &name, const std::string &source) {
  if (!name.empty() || source.empty()) return format_reason("Tileset '%.100s'", name.c_str());
  return format_reason("The tileset in '%.100s'", source.c_str());
}

int whole_int(long long value) { return value < INT_MIN || value > INT_MAX ? -1 : static_cast<int>(value); }
