#include "tools/copy_paste.h"

#include <algorithm>

#include <allegro.h>

#include "platform/dialogs.h"
#include "platform/input.h"
#include "editor/editor_loop.h"
#include "screen/renderer.h"
#include "screen/panels.h"
#include "screen/view.h"
#include "screen/map_phase.h"
#include "tools/tools_menu.h"

int block_extent(int corner, int pointer_cell) {
  int extent = pointer_cell > corner ? pointer_cell - corner + 1 : 1;
  return std::min(extent, static_cast<int>(COPY_BLOCK_MAX));
}

COPY_BLOCK block_reaching(COPY_BLOCK block, int pointer_col, int pointer_row) {
  block.cols = block_extent(block.col, pointer_col);
  block.rows = block_extent(block.row, pointer_row);
  return block;
}

void copy_block(const MAP_DATA &map, int layer, const COPY_BLOCK &block, COPY_BUFFER buffer) {
  for (int i = 0; i < block.cols; i++)
    for (int j = 0; j < block.rows; j++) buffer[i][j] = static_cast<int16_t>(layer_cell(map, layer, block.col + i, block.row + j));
}

namespace {

bool refuse_layer() {
  if (edit_layer == LAYER_INFO)
    show_alert("You can not perform", "a copy / paste in", "the info layer.", "OK", nullptr, 0, 0);
  else if (edit_layer == LAYER_PROPS)
    show_alert("You can not perform", "a copy / paste in", "the graphical properties layer.", "OK", nullptr, 0, 0);
  else
    return false;
  return true;
}

// The block and its cells, for one run of the tool.
COPY_BLOCK copied_block;
COPY_BUFFER copy_buffer;

bool redraw_with_block() {
  redraw_view();
  draw_selection_box(copied_block.col, copied_block.row, copied_block.cols, copied_block.rows);
  return show_done_button();
}

// While copying, the left button sets the block's corner, the right one its far corner.
void set_block_corner() {
  MAP_CELL cell = pointer_cell();
  copied_block = {cell.col, cell.row, 1, 1};
}

void reach_block_to_pointer() {
  MAP_CELL cell = pointer_cell();
  copied_block = block_reaching(copied_block, cell.col, cell.row);
}

// The block's top-left cell goes on the pointer's cell; cells past the grid's edge are
// dropped by set_cell.
void stamp_block() {
  for (int i = 0; i < copied_block.cols; i++)
    for (int j = 0; j < copied_block.rows; j++)
      set_cell(mouse_x + TILE_SIZE * i, mouse_y + TILE_SIZE * j, edit_layer, copy_buffer[i][j]);
}

}  // namespace

unsigned char copy_paste(int panel_x, int panel_y) {
  if (!press_panel_button(panel_x, panel_y + 32)) return 0;
  if (refuse_layer()) return 0;

  signed char saved_cols = brush_cols, saved_rows = brush_rows;
  brush_cols = brush_rows = 0;
  bool background = edit_layer == LAYER_BACKGROUND;
  enter_map_phase(background ? "Copying Background." : "Copying Foreground.");
  copied_block = {0, 0, 1, 1};
  run_map_phase(set_block_corner, reach_block_to_pointer, redraw_with_block, false);

  copy_block(map_data, edit_layer, copied_block, copy_buffer);
  brush_cols = static_cast<signed char>(copied_block.cols);
  brush_rows = static_cast<signed char>(copied_block.rows);
  status_text = background ? "Pasteing Background." : "Pasteing Foreground.";
  while ((mouse_b & 3) || key[KEY_SPACE]) poll_input();
  // The Done button stays: the pointer that just clicked it is still on it.
  redraw_with_done_button();
  run_map_phase(stamp_block, nullptr, redraw_with_done_button, true);

  brush_cols = saved_cols;
  brush_rows = saved_rows;
  status_text = layer_status_text(edit_layer);
  return 255;
}
