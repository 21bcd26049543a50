// Text in UTF-8, as names of files and of marks are kept.
#pragma once
#include <string>

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool is_utf8(const std::string &text);
