// Bytes from outside the editor (file names, names inside files) as text that prints on one
// line and that the library's font can draw, and back.
#pragma once
#include <string>

// `text` with each control character (below space, DEL, and U+0080 to U+009F) and each byte
// that is not part of well-formed UTF-8 as \xHH, two capital hex digits a byte: a line that
// a message can hold. What it gives stays as it is when given again.
std::string printable_line(const std::string &text);

// printable_line's escapes, and a backslash as \\, so that unescaped_text gives the bytes
// back: how the file selector shows a name, whatever bytes it holds.
std::string escaped_text(const std::string &bytes);

// The bytes escaped_text made `text` from: \\ and \xHH back to their bytes; a backslash that
// starts neither stays, as typed.
std::string unescaped_text(const std::string &text);
