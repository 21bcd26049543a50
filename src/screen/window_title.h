// The window's title, which names the open file and shows whether it holds unsaved edits,
// and the short forms of a file's name that the title and the alerts use.
#pragma once
#include <cstddef>
#include <string>

// The library's title holds at most this many bytes.
enum { TITLE_BYTES = 127 };

// The part of `path` after its last '/'.
std::string file_name_of(const std::string &path);

// `text` when it has at most `most_bytes` bytes (at least 5), else its start and end
// joined by "..." in exactly that many bytes or a few less: a UTF-8 character is never
// cut in two.
std::string shortened_in_middle(const std::string &text, size_t most_bytes);

// "NAME - Tundrapike level editor", NAME the file's name without its folder, or
// "untitled" for "", and a '*' after it when `unsaved`. A long NAME is shortened in the
// middle, so the title never passes TITLE_BYTES and the '*' and the rest always show.
std::string window_title(const std::string &file, bool unsaved);

// Gives the window the title of the document the record holds: its file, and a '*' while
// the map has unsaved edits or `edit_going` changed it since its last step. Calls the
// library only when the text changes.
void show_document_title(bool edit_going);
