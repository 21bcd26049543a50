/*
 * Pairs each step of the undo history with a context, the background and the document number, so
 * that undo and redo put both back along with the map.
 */
#include "screen/editor_undo.h"

#include "art/artwork.h"
#include "art/strips.h"
#include "map/map_data.h"
#include "map/undo_history.h"
#include "screen/view.h"

namespace {

int document, documents_begun;

// The background as a number the history can keep: its artwork object.
MAP_CONTEXT context_now() { return {art_object_of_bitmap(current_background), document}; }

void put_back(MAP_CONTEXT context) {
  // With no bitmap for the object, the present background stays.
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

void start_map_history() { start_history(map_data, context_now()); }

void end_map_step() { end_action(map_data, context_now()); }

void end_step_with_new_document() {
  // Counted from documents_begun, not document: after an undo from 2 to 1 the next number is 3,
  // not 2 again.
  document = ++documents_begun;
  end_map_step();
  mark_map_saved();
}

int map_document() { return document; }

bool undo_map_step() { return step(undo_edit); }

bool redo_map_step() { return step(redo_edit); }
