#include "tools/sprites.h"

#include <allegro.h>

#include "art/artwork.h"
#include "art/colours.h"
#include "art/strips.h"
#include "map/brush.h"
#include "map/map_data.h"
#include "map/sprite_rules.h"
#include "platform/input.h"
#include "screen/hit_tests.h"
#include "screen/map_phase.h"
#include "screen/panels.h"
#include "screen/pointer_hidden.h"
#include "screen/press.h"
#include "screen/toolbar.h"
#include "screen/view.h"

enum {
  SHEET_W = int{SHEET_COLUMNS} * TILE_SIZE,
  SHEET_H = 192,
  PICK_SQUARE = SHEET_W,  // it reaches a quarter below the picture
  DONE_OFFSET = toolbar_button_offset(SPRITES_BUTTON)
};

int sprite_code_at(int dx, int dy) { return (dy / TILE_SIZE) * SHEET_COLUMNS + dx / TILE_SIZE; }

int snap_to_cell(int screen_pos, int view) { return (screen_pos + view) / TILE_SIZE * TILE_SIZE; }

namespace {

enum { NO_SPRITE_CODE = -1 };

// The code picked on the sheet, or NO_SPRITE_CODE when Escape left it.
int pick_sprite_code() {
  int sheet_x = centred_sheet_left(screen_w), sheet_y = centred_sheet_top(screen_h);
  {
    POINTER_HIDDEN hidden;
    clear_to_color(screen, COL_BLACK);
    blit(art_bitmap(ART_SPRITES), screen, 0, 0, sheet_x, sheet_y, SHEET_W, SHEET_H);
  }
  KEY_LATCH escape = key_latch(KEY_ESC);
  while (!pointer_down_in(sheet_x, sheet_y, sheet_x + PICK_SQUARE - 1, sheet_y + PICK_SQUARE - 1)) {
    poll_input();
    if (key_press_began(escape)) {
      wait_for_buttons_release();  // a press beside the sheet would go on to paint
      return NO_SPRITE_CODE;
    }
  }
  int code = sprite_code_at(pass_input.x - sheet_x, pass_input.y - sheet_y);
  wait_for_left_release();
  return code;
}

// A left click on the map with the picked code (the phase's record); the right button
// does nothing.
PHASE_ANSWER click_on_map(MAP_PHASE_CONTEXT &context, MAP_PRESS press) {
  if (press != LEFT_ON_MAP) return {};
  const int code = phase_state<int>(context);
  switch (apply_sprite_click(map_data, code, snap_to_cell(pass_input.x, view_x), snap_to_cell(pass_input.y, view_y))) {
    case CLICK_SET_BACKGROUND:
      // Object 26 is a font, not a picture: the sprite stays, the background does not change.
      if (BITMAP *background = art_bitmap_or_null(background_object_of_code(code))) current_background = background;
      return {.ends = true};
    case CLICK_FOUND_WEATHER_SET:
      status_text = layer_status_text(edit_layer);
      return {.changed = true, .ends = true};
    case CLICK_KEEPS_PLACING:
      break;
  }
  return {.changed = true};
}

const MAP_PHASE placing = {
    .respond = click_on_map,
    .done_offset = DONE_OFFSET,
    .cursor_follows = true,      // the readout shows the cell a click would place in
    .drags_toolbar = true,       // by its border
    .left_waits_release = true,  // one sprite per click
    .ends_on_escape = true,      // as Done does
    .step_per_press = true,      // each sprite, or move of the player start, is one undo step
};

}  // namespace

unsigned char place_sprites() {
  if (!press_toolbar_button(SPRITES_BUTTON)) return TOOL_NOTHING;
  int picked_code = pick_sprite_code();
  // Either way nothing is placed; the editor loop redraws the view over the sheet.
  if (picked_code == NO_SPRITE_CODE || sprite_code_refused(picked_code)) return TOOL_REDRAW;

  status_text = "Adding Sprites. . .";
  BRUSH_KEPT kept;  // a sprite takes one cell: no brush frame follows the pointer
  draw_map_phase(placing, &picked_code);
  MAP_PHASE_END end = run_map_phase(placing, &picked_code);
  status_text = layer_status_text(edit_layer);
  return end == PHASE_ENDED_ON_MAP ? TOOL_NOTHING : TOOL_REDRAW;
}
