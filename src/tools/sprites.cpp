#include "tools/sprites.h"

#include <allegro.h>

#include "art/artwork.h"
#include "art/colours.h"
#include "art/layout.h"
#include "art/strips.h"
#include "document/editor_undo.h"
#include "map/map_data.h"
#include "map/sprite_rules.h"
#include "platform/input.h"
#include "screen/brush_choice.h"
#include "screen/hit_tests.h"
#include "screen/loop_runner.h"
#include "screen/map_phase.h"
#include "screen/panels.h"
#include "screen/pointer_hidden.h"
#include "screen/press.h"
#include "screen/toolbar.h"
#include "screen/view.h"

enum {
  PICK_SQUARE = SHEET_W,  // it reaches a quarter below the picture
  DONE_OFFSET = toolbar_button_offset(SPRITES_BUTTON)
};

int sprite_code_at(int dx, int dy) { return (dy / TILE_SIZE) * SHEET_COLUMNS + dx / TILE_SIZE; }

namespace {

enum { NO_SPRITE_CODE = -1 };

// The sheet's place on the screen, and the code picked there.
struct SHEET_PICK {
  int sheet_x, sheet_y;
  int code = NO_SPRITE_CODE;
};

// A left button down on the sheet picks the icon under it.
LOOP_STEP pick_on_sheet(SHEET_PICK &pick) {
  if (!pointer_down_in(pick.sheet_x, pick.sheet_y, pick.sheet_x + PICK_SQUARE - 1, pick.sheet_y + PICK_SQUARE - 1))
    return {};
  take_button_press(LEFT);
  pick.code = sprite_code_at(pass_input.x - pick.sheet_x, pass_input.y - pick.sheet_y);
  return {.ends = true};
}

const LOOP<SHEET_PICK> sprite_sheet = {
    .rules = {.looks_at_once = true, .opens_screen = true, .ends_on_escape = true},
    .step = pick_on_sheet,
};

// The code picked on the sheet, or NO_SPRITE_CODE when Escape left it.
int pick_sprite_code() {
  SHEET_PICK pick = {centred_sheet_left(screen_w), centred_sheet_top(screen_h)};
  {
    POINTER_HIDDEN hidden;
    clear_to_color(screen, COL_BLACK);
    blit(art_bitmap(ART_SPRITES), screen, 0, 0, pick.sheet_x, pick.sheet_y, SHEET_W, SHEET_H);
  }
  if (run_loop(sprite_sheet, pick) == LOOP_END::BY_ESCAPE) return NO_SPRITE_CODE;
  wait_for_left_release();
  return pick.code;
}

// A left click on the map with the picked code (the phase's record); the right button
// does nothing.
PHASE_ANSWER click_on_map(int &code, const MAP_PHASE_CONTEXT &, MAP_PRESS press) {
  if (press != LEFT_ON_MAP) return {};
  switch (apply_sprite_click(map_data, code, snap_to_cell(pass_input.x, view_x), snap_to_cell(pass_input.y, view_y))) {
    case CLICK_SET_BACKGROUND:
      // Object 26 is a font, not a picture: the sprite stays, the background does not change.
      if (BITMAP *background = art_bitmap_or_null(background_object_of_code(code))) current_background = background;
      return {.ends = true};
    case CLICK_FOUND_WEATHER_SET: status_text = layer_status_text(edit_layer); return {.changed = true, .ends = true};
    case CLICK_KEEPS_PLACING: break;
  }
  return {.changed = true};
}

const MAP_PHASE<int> placing = {
    .respond = click_on_map,
    .rules =
        {
            .done_offset = DONE_OFFSET,
            .cursor_follows = true,               // the readout shows the cell a click would place in
            .drags_toolbar = true,                // by its border
            .left_waits_release = true,           // one sprite per click
            .ends_on_escape = true,               // as Done does
            .end_step_at_release = end_map_step,  // each sprite, or move of the player start, is one undo step
        },
};

}  // namespace

TOOL_RESULT place_sprites() {
  if (!press_toolbar_button(SPRITES_BUTTON)) return TOOL_RESULT::NOTHING;
  int picked_code = pick_sprite_code();
  // Either way nothing is placed; the editor loop redraws the view over the sheet.
  if (picked_code == NO_SPRITE_CODE || sprite_code_refused(picked_code)) return TOOL_RESULT::REDRAW;

  status_text = "Adding Sprites. . .";
  BRUSH_KEPT kept;  // a sprite takes one cell: no brush frame follows the pointer
  draw_map_phase(placing, picked_code);
  MAP_PHASE_END end = run_map_phase(placing, picked_code);
  status_text = layer_status_text(edit_layer);
  return end == PHASE_ENDED_ON_MAP ? TOOL_RESULT::NOTHING : TOOL_RESULT::REDRAW;
}
