/*
 * Decodes one UTF-8 sequence at a time and checks its form; is_utf8 steps through a text by the
 * returned lengths until one is 0.
 */
#include "platform/utf8_text.h"

size_t utf8_letter_at(const std::string &text, size_t i, unsigned &code) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  // How many bytes follow the lead byte, and the smallest code its sequence may carry.
  int more = -1;
  unsigned smallest = 0;
  if (lead < 0x80) more = 0;
  if ((lead & 0xe0) == 0xc0) more = 1, smallest = 0x80;
  if ((lead & 0xf0) == 0xe0) more = 2, smallest = 0x800;
  if ((lead & 0xf8) == 0xf0) more = 3, smallest = 0x10000;
  if (more < 0 || i + more >= text.size()) return 0;
  // The mask keeps the lead's payload bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xe9.
  code = lead & (0x7f >> more);
  for (int k = 1; k <= more; k++) {
    const unsigned char byte = static_cast<unsigned char>(text[i + k]);
    if ((byte & 0xc0) != 0x80) return 0;
    code = (code << 6) | (byte & 0x3f);
  }
  // C0 80 decodes to 0, below the 0x80 its length requires, so it is refused; `code` is already
  // overwritten by then.
  if (code < smallest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return static_cast<size_t>(more) + 1;
}

bool is_utf8(const std::string &text) {
  unsigned code;
  for (size_t i = 0; i < text.size();) {
    const size_t length = utf8_letter_at(text, i, code);
    if (length == 0) return false;
    i += length;
  }
  return true;
}
