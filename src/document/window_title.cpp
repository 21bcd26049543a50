#include "document/window_title.h"

#include <algorithm>

#include "document/editor_undo.h"
#include "map/map_data.h"
#include "map/undo_history.h"
#include "platform/display.h"

namespace {

const char TITLE_SUFFIX[] = " - Tundrapike level editor";
const char ELLIPSIS[] = "...";

// The name's room: the whole title less the suffix and the '*', whether or not it shows,
// so the name does not change length with it.
const size_t NAME_CHARACTERS = TITLE_CHARACTERS - (sizeof TITLE_SUFFIX - 1) - 1;

bool continues_a_character(char byte) { return (static_cast<unsigned char>(byte) & 0xc0) == 0x80; }

size_t character_count(const std::string &text) {
  return std::count_if(text.begin(), text.end(), [](char byte) { return !continues_a_character(byte); });
}

// Where the character after the first `count` characters of `text` starts.
size_t after_characters(const std::string &text, size_t count) {
  size_t at = 0;
  for (; at < text.size(); at++)
    if (!continues_a_character(text[at]) && count-- == 0) break;
  return at;
}

}  // namespace

std::string file_name_of(const std::string &path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string shortened_in_middle(const std::string &text, size_t most_characters) {
  const size_t characters = character_count(text);
  if (characters <= most_characters) return text;
  const size_t kept = most_characters - (sizeof ELLIPSIS - 1), head = kept / 2;
  return text.substr(0, after_characters(text, head)) + ELLIPSIS +
         text.substr(after_characters(text, characters - (kept - head)));
}

std::string window_title(const std::string &file, bool unsaved) {
  std::string name = file_name_of(file);
  if (name.empty()) name = "untitled";
  return shortened_in_middle(name, NAME_CHARACTERS) + (unsaved ? "*" : "") + TITLE_SUFFIX;
}

void show_document_title(bool edit_going) {
  const bool unsaved = map_has_unsaved_edits() || (edit_going && action_pending(map_data));
  show_window_title(window_title(document_file(), unsaved));
}
