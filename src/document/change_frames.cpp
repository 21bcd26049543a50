/*
 * Compares the open map with a saved record and frames the differences over the view, through the
 * hook that reset_change_frames installs. The record comes from the undo history if it still holds
 * the saved point, else from the document's file.
 */
#include "document/change_frames.h"

#include <memory>
#include <string>

#include "art/strips.h"
#include "document/editor_undo.h"
#include "map/map_data.h"
#include "map/map_file.h"
#include "map/record_diff.h"
#include "map/undo_history.h"
#include "picture/diff_picture.h"
#include "screen/renderer.h"
#include "screen/view.h"

namespace {

bool shown;

// The document's file, read once for each name, for a map whose saved point is gone.
struct FILE_RECORD {
  std::string path;
  bool read = false;
  std::unique_ptr<MAP_DATA> record = std::make_unique<MAP_DATA>();
};
FILE_RECORD file_record;

const MAP_DATA *saved_record() {
  if (const MAP_DATA *saved = map_at_saved_point()) return saved;
  const std::string &path = document_file();
  if (path.empty()) return nullptr;
  if (path != file_record.path) {
    file_record.path = path;
    // A failed read is remembered too, so a file that cannot be read is not tried again at every
    // redraw.
    file_record.read = read_map_file(path.c_str(), *file_record.record).empty();
  }
  return file_record.read ? file_record.record.get() : nullptr;
}

}  // namespace

void switch_change_frames() { shown = !shown; }
bool change_frames_shown() { return shown; }

void reset_change_frames() {
  draw_changes_over_view = draw_change_frames;
  shown = false;
  // With the path cleared, the next lookup that needs the file reads it afresh.
  file_record.path.clear();
  file_record.read = false;
}

void draw_change_frames() {
  if (!shown) return;
  const MAP_DATA *saved = saved_record();
  if (!saved) {
    frame_whole_map(back_buffer, -view_x, -view_y, TILE_SIZE, map_data.columns, map_data.rows);
    return;
  }
  frame_changed_cells(back_buffer, diff_records(*saved, map_data, is_picture_object), -view_x, -view_y, TILE_SIZE);
}
