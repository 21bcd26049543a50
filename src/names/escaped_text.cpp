/*
 * Decodes text one UTF-8 letter at a time, writes control characters and undecodable bytes as hex
 * escapes and copies the rest. The two public escapers share that walk and differ in whether a
 * backslash is doubled, which is what makes the result reversible. Going back needs no decoding
 * and works byte by byte.
 */
#include "names/escaped_text.h"

#include <cstdio>

#include "platform/utf8_text.h"

namespace {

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
    const size_t length = utf8_letter_at(text, i, code);
    // Stepping a single byte lets decoding pick up again at the next one and keeps the loop from
    // standing still.
    if (length == 0) {
      append_escaped(line, text, i, 1);
      i++;
      continue;
    }
    if (is_control(code)) {
      // Escaped byte by byte: U+0085 becomes \xC2\x85.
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

std::string printable_line(const std::string &text) { return escaped(text, false); }

std::string escaped_text(const std::string &bytes) { return escaped(bytes, true); }

std::string unescaped_text(const std::string &text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size(); i++) {
    // Both backslashes are consumed, so the second cannot start an escape: \\x41 gives \x41 back,
    // not a backslash and A.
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
