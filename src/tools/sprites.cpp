#include "tools/sprites.h"

#include <allegro.h>

#include "platform/input.h"
#include "editor/editor_loop.h"
#include "screen/hit_tests.h"
#include "screen/renderer.h"
#include "screen/panels.h"
#include "art/artwork.h"
#include "screen/view.h"

enum { SPRITES_BUTTON = 5, SHEET_W = 256, SHEET_H = 192, PICK_SQUARE = 256 };

int sprite_code_at(int dx, int dy) { return (dy / TILE_SIZE) * 16 + dx / TILE_SIZE; }

bool sprite_code_refused(int code) { return (code >= 8 && code <= 13) || code == 22 || code == 23; }

bool is_background_code(int code) { return code >= 160 && code <= 169; }

int background_object_of_code(int code) { return code - 140; }

int weather_of_code(int code) {
  static const int weather_kinds[4] = {3, 4, 1, 2};
  return code >= 188 && code <= 191 ? weather_kinds[code - 188] : 0;
}

int snap_to_cell(int screen_pos, int view) { return (screen_pos + view) / TILE_SIZE * TILE_SIZE; }

int free_sprite_slot(const MAP_DATA &map) {
  for (int slot = 1; slot <= 254; slot++)
    if (map.sprites[slot].code == 0) return slot;
  return -1;
}

bool add_sprite(MAP_DATA &map, int code, int x, int y) {
  int slot = free_sprite_slot(map);
  if (slot < 0) return false;
  SPRITE_SLOT &sprite = map.sprites[slot];
  sprite.code = static_cast<int16_t>(code);
  sprite.x = x;
  sprite.y = y;
  return true;
}

SPRITE_CLICK apply_sprite_click(MAP_DATA &map, int code, int x, int y) {
  if (is_background_code(code)) {
    add_sprite(map, code, x, y);
    return CLICK_SET_BACKGROUND;
  }
  if (int weather = weather_of_code(code)) {
    if (map.weather != 0) return CLICK_FOUND_WEATHER_SET;
    map.weather = static_cast<uint8_t>(weather);
  }
  if (code == 0) {
    map.sprites[0].x = x;
    map.sprites[0].y = y;
  } else {
    add_sprite(map, code, x, y);
  }
  return CLICK_KEEPS_PLACING;
}

namespace {

int done_y() { return toolbar_y + 84; }

// Draws the Done button without testing it: a press on it is left to the one test of
// the pass, so no redraw can swallow a click on Done.
void redraw_with_done_button() {
  redraw_view();
  blit_to_screen(art_bitmap(ART_DONE), 0, 0, done_button_x(), done_y(), 52, 16);
}

int pick_sprite_code() {
  int sheet_x = screen_w / 2 - 128, sheet_y = screen_h / 2 - 98;
  show_mouse(nullptr);
  clear_to_color(screen, 0);
  blit(art_bitmap(ART_SPRITES), screen, 0, 0, sheet_x, sheet_y, SHEET_W, SHEET_H);
  show_mouse(screen);
  while (!pointer_down_in(sheet_x, sheet_y, sheet_x + PICK_SQUARE - 1, sheet_y + PICK_SQUARE - 1)) poll_input();
  int code = sprite_code_at(mouse_x - sheet_x, mouse_y - sheet_y);
  wait_for_left_release();
  return code;
}

// The click on the map; true when it ends the tool.
bool click_on_map(int code) {
  int x = snap_to_cell(mouse_x, view_x), y = snap_to_cell(mouse_y, view_y);
  switch (apply_sprite_click(map_data, code, x, y)) {
    case CLICK_SET_BACKGROUND:
      // Object 26 is a font, not a picture: the sprite stays, the background does not change.
      if (BITMAP *background = art_bitmap_or_null(background_object_of_code(code))) current_background = background;
      wait_for_left_release();
      return true;
    case CLICK_FOUND_WEATHER_SET:
      status_text = layer_status_text(edit_layer);
      redraw_with_done_button();
      wait_for_left_release();
      return true;
    case CLICK_KEEPS_PLACING:
      break;
  }
  redraw_with_done_button();
  wait_for_left_release();
  return false;
}

}  // namespace

unsigned char place_sprites() {
  if (!press_toolbar_button(SPRITES_BUTTON)) return 0;
  int code = pick_sprite_code();
  if (sprite_code_refused(code)) return 255;

  status_text = "Adding Sprites. . .";
  redraw_with_done_button();
  for (;;) {
    poll_input();
    if (scroll_view() == 255) redraw_with_done_button();
    if ((mouse_b & 1) && !pointer_on_toolbar() && !pointer_on_done_button(done_y())) {
      if (click_on_map(code)) {
        status_text = layer_status_text(edit_layer);
        return 0;
      }
    } else if ((mouse_b & 1) && pointer_on_toolbar_border()) {
      drag_toolbar(redraw_with_done_button);
    }
    if (done_button(1, done_y()) == 255 || key[KEY_ESC]) {
      status_text = layer_status_text(edit_layer);
      return 255;
    }
  }
}
