/*
 * Finds the mark names for the open document and draws one of them in a band at the bottom left of
 * back_buffer. The result of the last read is kept. It is read again only when the document number
 * or file differs, or after a reset.
 */
#include "screen/mark_legend.h"

#include <allegro.h>

#include <cstdio>
#include <string>

#include "art/colours.h"
#include "screen/editor_undo.h"
#include "screen/view.h"

namespace {

enum { LABEL_MARGIN = 2, LINE_H = 8 };

// The legend read last, and for which document and file.
struct LEGEND_READ {
  bool done = false;
  int document = 0;
  std::string map_file;
  bool found = false;
  LEGEND_FILE file;
};
LEGEND_READ legend;

}  // namespace

const MARK_NAMES *legend_in_use() {
  if (!legend.done || legend.document != document_number() || legend.map_file != document_file()) {
    // A missing or faulty legend is kept as well, so its messages are printed once per read and
    // not at every call.
    legend.done = true;
    legend.document = document_number();
    legend.map_file = document_file();
    const std::string path = legend_path_for(legend.map_file);
    legend.found = !path.empty();
    legend.file = legend.found ? read_legend_file(path) : LEGEND_FILE{};
    for (const std::string &line : legend_lines(legend.file)) fprintf(stderr, "tundraedit: %s\n", line.c_str());
  }
  // Points into the kept legend, so the next read or reset changes what the caller holds.
  return legend.found && legend.file.problem.empty() ? &legend.file.legend.names : nullptr;
}

void reset_mark_legend() { legend = {}; }

bool draw_mark_name(int layer, int mark) {
  const MARK_NAMES *names = legend_in_use();
  if (!names || mark_name(*names, layer, mark).empty()) return false;
  const std::string label = std::string(layer_word(layer)) + " " + std::to_string(mark) + ": " + mark_name(*names, layer, mark);
  // With screen_h 480 the text starts at row 468 and the band fills rows 466 to 479.
  const int x = LABEL_MARGIN, y = screen_h - LINE_H - 2 * LABEL_MARGIN;
  rectfill(back_buffer, 0, y - LABEL_MARGIN, text_length(font, label.c_str()) + 2 * LABEL_MARGIN, screen_h - 1, COL_LEGEND_BAND);
  textout_ex(back_buffer, font, label.c_str(), x, y, COL_LEGEND_TEXT, -1);
  return true;
}
