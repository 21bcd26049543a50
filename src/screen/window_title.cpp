/*
 * Builds the window's title from a document's path and its unsaved state. show_document_title
 * gathers that state, window_title strips the folder, shortens the name and adds the fixed ending,
 * and the result goes to the display code.
 */
#include "screen/window_title.h"

#include "map/map_data.h"
#include "map/undo_history.h"
#include "platform/display.h"
#include "screen/editor_undo.h"

namespace {

const char TITLE_SUFFIX[] = " - Tundrapike level editor";
const char ELLIPSIS[] = "...";

// The name's room: the whole title less the suffix and the '*', whether or not it shows,
// so the name does not change length with it.
const size_t NAME_BYTES = TITLE_BYTES - (sizeof TITLE_SUFFIX - 1) - 1;

// In UTF-8, each byte of a character after its first has the form 10xxxxxx.
bool continues_a_character(char byte) { return (static_cast<unsigned char>(byte) & 0xc0) == 0x80; }

}  // namespace

std::string file_name_of(const std::string &path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string shortened_in_middle(const std::string &text, size_t most_bytes) {
  if (text.size() <= most_bytes) return text;
  const size_t kept = most_bytes - (sizeof ELLIPSIS - 1);
  // The odd byte goes to the tail: with 100 allowed, 97 are kept, 48 in front and 49 behind, so a
  // 120-byte name resumes at byte 71. The loops below only widen the gap, so the result never
  // grows.
  size_t head = kept / 2, tail_start = text.size() - (kept - head);
  while (head > 0 && continues_a_character(text[head])) head--;
  while (tail_start < text.size() && continues_a_character(text[tail_start])) tail_start++;
  return text.substr(0, head) + ELLIPSIS + text.substr(tail_start);
}

std::string window_title(const std::string &file, bool unsaved) {
  std::string name = file_name_of(file);
  if (name.empty()) name = "untitled";
  return shortened_in_middle(name, NAME_BYTES) + (unsaved ? "*" : "") + TITLE_SUFFIX;
}

void show_document_title(bool edit_going) {
  const bool unsaved = map_has_unsaved_edits() || (edit_going && action_pending(map_data));
  show_window_title(window_title(document_file(), unsaved));
}
