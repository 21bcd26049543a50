#include "names/escaped_text.h"

#include <cstdio>

namespace {

// The length of the well-formed UTF-8 letter at `i` and its code, 0 when none starts there.
size_t letter_at(const std::string &text, size_t i, unsigned &code) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  // How many bytes follow the lead byte, and the smallest code its sequence may carry.
  int more = -1;
  unsigned smallest = 0;
  if (lead < 0x80) more = 0;
  if ((lead & 0xe0) == 0xc0) more = 1, smallest = 0x80;
  if ((lead & 0xf0) == 0xe0) more = 2, smallest = 0x800;
  if ((lead & 0xf8) == 0xf0) more = 3, smallest = 0x10000;
  if (more < 0 || i + more >= text.size()) return 0;
  code = lead & (0x7f >> more);
  for (int k = 1; k <= more; k++) {
    const unsigned char byte = static_cast<unsigned char>(text[i + k]);
    if ((byte & 0xc0) != 0x80) return 0;
    code = (code << 6) | (byte & 0x3f);
  }
  if (code < smallest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return static_cast<size_t>(more) + 1;
}

bool is_control(unsigned code) { return code < 0x20 || (code >= 0x7f && code <= 0x9f); }

void append_escaped(std::string &text, const std::string &bytes, size_t from, size_t count) {
  for (size_t i = from; i < from + count; i++) {
    char escape[5];
    snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(bytes[i]));
    text += escape;
  }
}

// `text` with its control characters and stray bytes escaped, and, when `backslashes`, its
// backslashes doubled.
std::string escaped(const std::string &text, bool backslashes) {
  std::string line;
  line.reserve(text.size());
  unsigned code = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t length = letter_at(text, i, code);
    if (length == 0) {
      append_escaped(line, text, i, 1);
      i++;
      continue;
    }
    if (is_control(code)) {
      append_escaped(line, text, i, length);
    } else if (backslashes && code == '\\') {
      line += "\\\\";
    } else {
      line.append(text, i, length);
    }
    i += length;
  }
  return line;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool is_utf8(const std::string &text) {
  unsigned code;
  for (size_t i = 0; i < text.size();) {
    const size_t length = letter_at(text, i, code);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string printable_line(const std::string &text) { return escaped(text, false); }

std::string escaped_text(const std::string &bytes) { return escaped(bytes, true); }

std::string unescaped_text(const std::string &text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
      bytes += '\\';
      i++;
    } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && hex_value(text[i + 2]) >= 0 &&
               hex_value(text[i + 3]) >= 0) {
      bytes += static_cast<char>(hex_value(text[i + 2]) << 4 | hex_value(text[i + 3]));
      i += 3;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}
