// Bytes from outside as text: well-formed UTF-8 told apart from what only looks like it, and
// names made lines that print as one.
#include <gtest/gtest.h>

#include <string>

#include "names/escaped_text.h"
#include "platform/utf8_text.h"

namespace {

TEST(EscapedText, TellsUtf8Apart) {
  struct CASE {
    std::string text;
    bool utf8;
  } cases[] = {
      {"", true},
      {"nivå ñ €", true},
      {"\xf0\x9f\x97\xba", true},  // a four-byte letter
      {"\xe5", false},
      {"\xc3", false},
      {"a\x80", false},  // lone or stray bytes
      {"\xc0\xaf", false},
      {"\xe0\x80\xaf", false},  // overlong '/'
      {"\xed\xa0\x80", false},
      {"\xf4\x90\x80\x80", false},  // a surrogate, past U+10FFFF
      {"\xe2\x82", false},
      {"\xe2\x82\xacx", true},
  };
  for (const CASE &c : cases) EXPECT_EQ(is_utf8(c.text), c.utf8) << testing::PrintToString(c.text);
}

// Control characters and bytes that are no UTF-8 become \xHH; letters, backslashes and what
// was escaped already stay.
TEST(EscapedText, APrintableLineHoldsNoControlCharacter) {
  const struct {
    std::string text, line;
  } cases[] = {
      {"tiles", "tiles"},
      {"nivå ñ €", "nivå ñ €"},
      {"two\nlines", "two\\x0Alines"},
      {"tab\there\r", "tab\\x09here\\x0D"},
      {"\x1b[31mred", "\\x1B[31mred"},
      {"del\x7f", "del\\x7F"},
      {"c1 \xc2\x9b", "c1 \\xC2\\x9B"},  // U+009B, a terminal's control sequence in one letter
      {"lat\xe9n", "lat\\xE9n"},
      {"cut \xe2\x82", "cut \\xE2\\x82"},
      {"a\\b \\x41", "a\\b \\x41"},
      {std::string("nul\0x", 5), "nul\\x00x"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(printable_line(c.text), c.line) << testing::PrintToString(c.text);
    EXPECT_EQ(printable_line(c.line), c.line) << "escaped again: " << c.line;
  }
}

// The selector's escapes give every name back byte for byte, and leave a typed backslash
// that starts no escape as it is.
TEST(EscapedText, EscapedTextGivesItsBytesBack) {
  const struct {
    std::string bytes, text;
  } cases[] = {
      {"nivå ñ €.map", "nivå ñ €.map"},
      {"lat\xe9n.map", "lat\\xE9n.map"},
      {"two\nlines", "two\\x0Alines"},
      {"a\\b", "a\\\\b"},
      {"\\x41", "\\\\x41"},  // a name that looks escaped
      {"\\\xff", "\\\\\\xFF"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(escaped_text(c.bytes), c.text) << testing::PrintToString(c.bytes);
    EXPECT_EQ(unescaped_text(c.text), c.bytes) << c.text;
  }
  std::string every_byte;
  for (int byte = 0; byte < 256; byte++) every_byte += static_cast<char>(byte);
  EXPECT_EQ(unescaped_text(escaped_text(every_byte)), every_byte);
  EXPECT_TRUE(is_utf8(escaped_text(every_byte)));
  for (const char *typed : {"a\\b", "end\\", "\\x4", "\\xZZ"}) EXPECT_EQ(unescaped_text(typed), typed);
}

}  // namespace
