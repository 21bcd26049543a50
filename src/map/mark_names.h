// Names for the marks: a legend, marks.txt, of lines `info N NAME` or `props N NAME`, N
// from 1 to 191 and NAME the rest of the line, UTF-8, of at most 40 bytes. A map's legend
// is the one in its folder, else the one in the folder the editor runs in.
#pragma once
#include <string>
#include <vector>

#include "map/map_data.h"

enum { MARK_NAME_BYTES = 40 };

struct MARK_NAMES {
  std::string info[MARK_COUNT], props[MARK_COUNT];  // "" for a mark with no name
};

// The name of a mark of the info or props layer; "" for one with none, and for any other
// layer or value.
const std::string &mark_name(const MARK_NAMES &names, int layer, int mark);

// A line of the legend that was skipped, or that named a mark again (the last one counts).
struct LEGEND_NOTE {
  int line;  // from 1
  std::string why;
};

struct MARK_LEGEND {
  MARK_NAMES names;
  std::vector<LEGEND_NOTE> notes;
};

// The names a legend's text gives, and a note for each bad line (skipped) and each mark
// named again. Empty lines say nothing.
MARK_LEGEND parse_mark_legend(const std::string &text);

// The legend a map file goes with ("" for a map with no file): marks.txt beside it, else
// in the current folder; "" when there is none.
std::string legend_path_for(const std::string &map_path);

// A legend file read: its names, or `problem`, why it could not be read (no names then).
struct LEGEND_FILE {
  std::string path, problem;
  MARK_LEGEND legend;
};
LEGEND_FILE read_legend_file(const std::string &path);

// Lines for stderr: "PATH:LINE: why" for every note, or "PATH: problem".
std::vector<std::string> legend_lines(const LEGEND_FILE &file);
