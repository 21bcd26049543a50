/*
 * Keeps one legend in memory and draws a mark's name from it over the view. draw_mark_name asks
 * legend_in_use for the names, which reads the legend again only when the document number or file
 * name differs from the cached ones. reset_mark_legend empties that cache and makes the cursor's
 * label the draw_names_over_view hook.
 */
#include "document/mark_legend.h"

#include <allegro.h>

#include <cstdio>
#include <string>

#include "art/colours.h"
#include "document/editor_undo.h"
#include "screen/brush_choice.h"
#include "screen/renderer.h"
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
    // Set even when no legend is found, so a missing one is looked up once per document, not at
    // each call.
    legend.done = true;
    legend.document = document_number();
    legend.map_file = document_file();
    const std::string path = legend_path_for(legend.map_file);
    legend.found = !path.empty();
    legend.file = legend.found ? read_legend_file(path) : LEGEND_FILE{};
    for (const std::string &line : legend_lines(legend.file)) fprintf(stderr, "tundraedit: %s\n", line.c_str());
  }
  // Points into the static legend, which the next read or reset overwrites: ask again rather than
  // keep it.
  return legend.found && legend.file.problem.empty() ? &legend.file.legend.names : nullptr;
}

// The name of the mark under the cursor, while a mark layer is edited.
static void draw_cursor_mark_name() {
  if (is_mark_layer(edit_layer) && cursor_col >= 0 && cursor_row >= 0 && cursor_col < map_data.columns &&
      cursor_row < map_data.rows)
    draw_mark_name(edit_layer, layer_cell(map_data, edit_layer, cursor_col, cursor_row));
}

void reset_mark_legend() {
  legend = {};
  draw_names_over_view = draw_cursor_mark_name;
}

bool draw_mark_name(int layer, int mark) {
  const MARK_NAMES *names = legend_in_use();
  if (!names || mark_name(*names, layer, mark).empty()) return false;
  const std::string label =
      std::string(layer_word(layer)) + " " + std::to_string(mark) + ": " + mark_name(*names, layer, mark);
  // With screen_h 480, y is 468 and the band fills rows 466 to 479.
  const int x = LABEL_MARGIN, y = screen_h - LINE_H - 2 * LABEL_MARGIN;
  rectfill(back_buffer, 0, y - LABEL_MARGIN, text_length(font, label.c_str()) + 2 * LABEL_MARGIN, screen_h - 1,
           COL_LEGEND_BAND);
  textout_ex(back_buffer, font, label.c_str(), x, y, COL_LEGEND_TEXT, -1);
  return true;
}
