#include "map/utf8_text.h"

namespace {

// How many bytes follow a UTF-8 lead byte, and the smallest code its sequence may carry;
// -1 for a byte that cannot lead.
int continuation_bytes(unsigned char lead, unsigned &smallest) {
  if (lead < 0x80) return smallest = 0, 0;
  if ((lead & 0xe0) == 0xc0) return smallest = 0x80, 1;
  if ((lead & 0xf0) == 0xe0) return smallest = 0x800, 2;
  if ((lead & 0xf8) == 0xf0) return smallest = 0x10000, 3;
  return -1;
}

}  // namespace

bool is_utf8(const std::string &text) {
  for (size_t i = 0; i < text.size();) {
    unsigned smallest = 0;
    const int more = continuation_bytes(static_cast<unsigned char>(text[i]), smallest);
    if (more < 0 || i + more >= text.size()) return false;
    unsigned code = static_cast<unsigned char>(text[i]) & (0x7f >> more);
    for (int k = 1; k <= more; k++) {
      const unsigned char byte = static_cast<unsigned char>(text[i + k]);
      if ((byte & 0xc0) != 0x80) return false;
      code = (code << 6) | (byte & 0x3f);
    }
    if (code < smallest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
    i += more + 1;
  }
  return true;
}
