/*
 * Draws the copy, its frames and a caption into back_buffer once, shows them in one blit, then
 * runs a loop whose step draws nothing and only watches for a press. The same fit places the map
 * and the frames, so they line up.
 */
#include "recovery/copy_preview.h"

#include <allegro.h>

#include <memory>

#include "art/artwork.h"
#include "art/strips.h"
#include "map/map_file.h"
#include "map/record_diff.h"
#include "picture/diff_picture.h"
#include "platform/input.h"
#include "screen/loop_runner.h"
#include "screen/overview_picture.h"
#include "screen/press.h"
#include "screen/renderer.h"
#include "screen/view.h"

namespace {

const char FRAMED[] = "Framed: what differs from its file. A key or a click goes back. . .";
const char ALL_NEW[] = "No file to compare it with: all of it is framed. A key or a click goes back. . .";

// Any key or button pressed ends the look, once the buttons are up: the question that
// follows must not take a held button for a click.
LOOP_STEP look_step(const OVERVIEW_FIT &) {
  if (!pass_edges.pressed_keys.any() && !pass_edges.pressed_buttons) return {};
  wait_for_buttons_release();
  return {.ends = true};
}

const LOOP<const OVERVIEW_FIT> look = {.rules = {.opens_screen = true}, .step = look_step};

}  // namespace

void show_unsaved_copy(const MAP_DATA &copy, const std::string &file) {
  const OVERVIEW_FIT fit = overview_fit(copy.columns, copy.rows, screen_w, screen_h);
  draw_map_overview(back_buffer, fit, copy, background_of_map(copy, current_background));
  auto in_file = std::make_unique<MAP_DATA>();
  // The file is read only when there is a name, and an empty result counts as success; in any
  // other case in_file goes unused, so a failed read is never compared.
  const bool compared = !file.empty() && read_map_file(file.c_str(), *in_file).empty();
  if (compared)
    frame_changed_cells(back_buffer, diff_records(*in_file, copy, is_picture_object), fit.x, fit.y, fit.cell);
  else
    frame_whole_map(back_buffer, fit.x, fit.y, fit.cell, copy.columns, copy.rows);
  // Drawn after the frames, so the caption lies over them at the top left.
  textout_ex(back_buffer, art_font(ART_STATUS_FONT), compared ? FRAMED : ALL_NEW, 0, 0, -1, -1);
  blit_to_screen(back_buffer, 0, 0, 0, 0, screen_w, screen_h);
  run_loop(look, fit);
  redraw_view();
}
