// Text in UTF-8, as names of files and of marks are kept.
#pragma once
#include <cstddef>
#include <string>

// The length of the well-formed UTF-8 letter at `i` of `text` and its code, 0 when none
// starts there (no overlong forms, no surrogates, at most U+10FFFF).
size_t utf8_letter_at(const std::string &text, size_t i, unsigned &code);

// Whether `text` is well-formed UTF-8 throughout.
bool is_utf8(const std::string &text);
