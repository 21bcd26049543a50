// Bytes from outside the editor (file names, names inside files) as text that prints on one
// line and that the library's font can draw.
#pragma once
#include <string>

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool is_utf8(const std::string &text);

// `text` with each control character (below space, DEL, and U+0080 to U+009F) and each byte
// that is not part of well-formed UTF-8 as \xHH, two capital hex digits a byte: a line that
// a message can hold. What it gives stays as it is when given again.
std::string printable_line(const std::string &text);
