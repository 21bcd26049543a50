/*
 * Finds, reads and parses the legend, a text file that names info and properties marks.
 * legend_path_for picks the file, and read_legend_file loads it and hands the text to
 * parse_mark_legend, which passes each line that is not blank through read_line and collects names
 * and notes. A bad line costs only itself. legend_lines turns the problem or the notes into text.
 */
#include "map/mark_names.h"

#include <unistd.h>

#include "platform/file_io.h"
#include "platform/utf8_text.h"

namespace {

const char LEGEND_NAME[] = "marks.txt";
const size_t LARGEST_LEGEND = 1 << 20;  // a full legend of 382 lines is some 20 kB
const int FIRST_NAMED = 1;              // mark 0 is the empty cell

bool blank(char c) { return c == ' ' || c == '\t'; }

// The next word of `line` from `at`, blanks before it skipped; `at` is left after it.
std::string next_word(const std::string &line, size_t &at) {
  while (at < line.size() && blank(line[at])) at++;
  const size_t start = at;
  while (at < line.size() && !blank(line[at])) at++;
  return line.substr(start, at - start);
}

// The mark number a word gives, -1 when it is no number from 1 to MARK_COUNT - 1.
int mark_number(const std::string &word) {
  // Digits only, and three at most, so stoi can neither throw nor overflow. "007" gives 7, while
  // "0", "192" and "+5" give -1.
  if (word.empty() || word.size() > 3 || word.find_first_not_of("0123456789") != std::string::npos) return -1;
  const int n = std::stoi(word);
  return n >= FIRST_NAMED && n < MARK_COUNT ? n : -1;
}

struct READ_LINE {
  int layer = -1;  // LAYER_INFO or LAYER_PROPS, -1 for a bad line
  int mark = 0;
  std::string name, why;
};

// Works on its own copy because it trims the end, including the \r of a Windows line ending. All
// that follows the second word is the name, inner blanks kept: "info 12 Locked door" names mark 12
// "Locked door".
READ_LINE read_line(std::string line) {
  while (!line.empty() && (blank(line.back()) || line.back() == '\r')) line.pop_back();
  READ_LINE read;
  size_t at = 0;
  // Both calls move at forward, so the layer has to be read before the number.
  const std::string layer = next_word(line, at), number = next_word(line, at);
  while (at < line.size() && blank(line[at])) at++;
  read.name = line.substr(at);
  if ((layer != "info" && layer != "props") || number.empty() || read.name.empty()) {
    read.why = "not \"info N NAME\" or \"props N NAME\"";
  } else if ((read.mark = mark_number(number)) < 0) {
    read.why = "the mark " + number + " is not one of 1 to 191";
  } else if (!is_utf8(read.name)) {
    read.why = "the name is not UTF-8";
  } else if (read.name.size() > MARK_NAME_BYTES) {
    read.why = "the name is longer than 40 bytes";
  } else {
    // Set only once every test has passed: parse_mark_legend takes a negative layer as a bad line
    // and otherwise uses layer and mark as indexes.
    read.layer = layer == "info" ? LAYER_INFO : LAYER_PROPS;
  }
  return read;
}

bool exists(const std::string &path) { return access(path.c_str(), F_OK) == 0; }

}  // namespace

const std::string &mark_name(const MARK_NAMES &names, int layer, int mark) {
  // The result is a reference, so the empty name must outlive the call.
  static const std::string none;
  if (mark < 0 || mark >= MARK_COUNT) return none;
  return layer == LAYER_INFO ? names.info[mark] : layer == LAYER_PROPS ? names.props[mark] : none;
}

MARK_LEGEND parse_mark_legend(const std::string &text) {
  MARK_LEGEND legend;
  int named_on[LAYER_COUNT][MARK_COUNT] = {};  // the line that named each mark
  size_t start = 0;
  // Blank and bad lines are counted too, so a note's number is the line's place in the file.
  for (int number = 1; start < text.size(); number++) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    READ_LINE read = read_line(line);
    if (read.layer < 0) {
      legend.notes.push_back({number, read.why + "; the line is left out"});
      continue;
    }
    // 0 means not named yet, since lines count from 1. After a repeat it holds the later line, so
    // a third naming refers to the second.
    int &before = named_on[read.layer][read.mark];
    if (before)
      legend.notes.push_back({number, std::string(layer_word(read.layer)) + " " + std::to_string(read.mark) +
                                          " was named on line " + std::to_string(before) + " too; this name counts"});
    before = number;
    (read.layer == LAYER_INFO ? legend.names.info : legend.names.props)[read.mark] = read.name;
  }
  return legend;
}

std::string legend_path_for(const std::string &map_path) {
  const size_t slash = map_path.rfind('/');
  // The slash stays in the folder part: "maps/a.map" gives "maps/marks.txt". Without a slash the
  // bare name is left, the current folder's file.
  const std::string beside_map = (slash == std::string::npos ? "" : map_path.substr(0, slash + 1)) + LEGEND_NAME;
  if (exists(beside_map)) return beside_map;
  return exists(LEGEND_NAME) ? LEGEND_NAME : "";
}

LEGEND_FILE read_legend_file(const std::string &path) {
  LEGEND_FILE file;
  file.path = path;
  std::string text;
  const FILE_READ read = read_whole_file(path.c_str(), text, LARGEST_LEGEND);
  file.problem = read.reason();
  if (!read.failed()) file.legend = parse_mark_legend(text);
  return file;
}

std::vector<std::string> legend_lines(const LEGEND_FILE &file) {
  if (!file.problem.empty()) return {file.path + ": " + file.problem};
  std::vector<std::string> lines;
  for (const LEGEND_NOTE &note : file.legend.notes)
    lines.push_back(file.path + ":" + std::to_string(note.line) + ": " + note.why);
  return lines;
}
