// The window's title, which names the open file and shows whether it holds unsaved edits,
// and the short forms of a file's name that the title and the alerts use.
#pragma once
#include <cstddef>
#include <string>

// The library's title holds at most this many letters: it turns the title into Latin-1 (a
// letter that has no place there becomes '^') and keeps 127 of those bytes.
enum { TITLE_CHARACTERS = 127 };

// The part of `path` after its last '/'.
std::string file_name_of(const std::string &path);

// `text` (UTF-8) when it has at most `most_characters` characters (at least 5), else its
// start and end joined by "..." in exactly that many characters: a character is never cut
// in two. The screen's font, the alerts' lines and the title all count characters.
std::string shortened_in_middle(const std::string &text, size_t most_characters);

// "NAME - Tundrapike level editor", NAME the file's name without its folder, or
// "untitled" for "", and a '*' after it when `unsaved`. A long NAME is shortened in the
// middle, so the title never passes TITLE_CHARACTERS and the '*' and the rest always show.
std::string window_title(const std::string &file, bool unsaved);

// Gives the window the title of the document the record holds: its file, and a '*' while
// the map has unsaved edits or `edit_going` changed it since its last step. Calls the
// library only when the text changes.
void show_document_title(bool edit_going);
