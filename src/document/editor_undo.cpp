/*
 * Passes the undo history a context with each step, the background's object number and the
 * document number, and restores both after an undo or redo. File names are kept outside the
 * history, by document number, so a name set after a step still belongs to that document when undo
 * returns to it.
 */
#include "document/editor_undo.h"

#include <utility>
#include <vector>

#include "art/artwork.h"
#include "art/strips.h"
#include "map/map_data.h"
#include "map/undo_history.h"
#include "screen/view.h"

namespace {

int document, documents_begun;
std::vector<std::string> document_files;  // by document number

// The background as a number the history can keep: its artwork object.
MAP_CONTEXT context_now() { return {art_object_of_bitmap(current_background), document}; }

void put_back(MAP_CONTEXT context) {
  // Without a picture for the number, the present background stays.
  if (BITMAP *picture = context.background >= 0 ? art_bitmap_or_null(context.background) : nullptr)
    current_background = picture;
  document = context.document;
  clamp_view();
}

bool step(bool (*history_step)(MAP_DATA &, MAP_CONTEXT &)) {
  MAP_CONTEXT context = context_now();
  if (!history_step(map_data, context)) return false;
  put_back(context);
  return true;
}

}  // namespace

void reset_editor_undo() {
  // Comes before start_map_history, which records the document number.
  document = documents_begun = 0;
  document_files.clear();
  start_map_history();
}

void start_map_history() { start_history(map_data, context_now()); }

void end_map_step() { end_action(map_data, context_now()); }

void end_step_with_new_document() {
  // Numbers are not reused after an undo: going back from document 1 to 0 and choosing New gives
  // 2. The number must change before the step ends, so that the step carries it.
  document = ++documents_begun;
  end_map_step();
  mark_map_saved();
}

const std::string &document_file() {
  static const std::string none;
  return document < static_cast<int>(document_files.size()) ? document_files[document] : none;
}

int document_number() { return document; }

void set_document_file(std::string path) {
  if (document >= static_cast<int>(document_files.size())) document_files.resize(document + 1);
  document_files[document] = std::move(path);
}

bool undo_map_step() { return step(undo_edit); }

bool redo_map_step() { return step(redo_edit); }
