/*
 * Runs an editing session: it keeps a copy of the screen, sets up a 32 by 32 map, loops until
 * toolbar_dispatch returns 1, then puts the copy back. Within a pass, painting, deleting and
 * scrolling report a change as 255, and the dispatch answers with one redraw at its end. The view
 * origin, toolbar position and button latch carry over from pass to pass. A loop that holds up the
 * main one, as drag_toolbar does, has to poll the input itself.
 */
#include "screen/editor_loop.h"

#include <allegro.h>

#include "editor/recovery.h"
#include "map/map_commands.h"
#include "map/map_data.h"
#include "map/map_size_tool.h"
#include "options/options_screen.h"
#include "platform/input.h"
#include "screen/hit_tests.h"
#include "screen/renderer.h"
#include "shell/artwork.h"
#include "shell/state.h"
#include "tools/layer_tool.h"
#include "tools/palette.h"
#include "tools/sprites.h"
#include "tools/tools_menu.h"
#include "tools/view_options.h"

enum { QUIT_BUTTON = 10 };

// The index is the button's row on the toolbar, so QUIT_BUTTON must stay the index of quit_tool.
toolbar_tool toolbar_tools[11] = {
    layer_tool,     // 0 layer chooser
    palette_tool,   // 1 tile palette
    grid_tool,      // 2 grid switch
    tools_menu,     // 3 tools menu
    map_size_tool,  // 4 map size
    place_sprites,  // 5 sprites
    new_map_tool,   // 6 new map
    view_options,   // 7 view options
    load_tool,      // 8 load
    save_tool,      // 9 save
    quit_tool,      // 10 quit
};

static unsigned char run_toolbar_tool(int k) { return toolbar_tools[k] ? toolbar_tools[k]() : 0; }

void drag_toolbar(void (*redraw)()) {
  // The grip offset is taken once, so the toolbar keeps its place under the pointer even after
  // clamp_toolbar has held it back.
  int dx = mouse_x - toolbar_x, dy = mouse_y - toolbar_y;
  while (mouse_b & 1) {
    toolbar_x = mouse_x - dx;
    toolbar_y = mouse_y - dy;
    clamp_toolbar();
    redraw();
    poll_input();
  }
}

static unsigned char paint() {
  set_cell(mouse_x, mouse_y, edit_layer, current_tile);
  // Tile numbers run 16 to a row: in a brush 2 wide and 3 high, the last cell (i = 1, j = 2) lies
  // 16 pixels right and 32 down and gets current_tile + 33.
  if (brush_cols > 0 || brush_rows > 0)
    for (int i = 0; i < brush_cols; i++)
      for (int j = 0; j < brush_rows; j++)
        set_cell(mouse_x + 16 * i, mouse_y + 16 * j, edit_layer, current_tile + i + 16 * j);
  return 255;
}

static unsigned char delete_sprites_under_pointer() {
  int mx = mouse_x + view_x, my = mouse_y + view_y;
  for (int slot = 1; slot <= 254; slot++) {
    SPRITE_SLOT &sprite = map_data.sprites[slot];
    // Both ends count, so a sprite at x = 32 is hit from 32 to 48, and one click point can delete
    // several sprites.
    if (sprite.x <= mx && mx <= sprite.x + 16 && sprite.y <= my && my <= sprite.y + 16) {
      // The weather is looked up from the code, so this comes before the code is cleared.
      if (weather_of_code(sprite.code)) map_data.weather = 0;
      sprite.code = 0;
    }
  }
  return 255;
}

unsigned char toolbar_dispatch() {
  unsigned char flag = 0;
  if (!(mouse_b & 1)) {
    button_latch = 0;
  } else if (button_latch == 1) {
    // Latch 1 is the pass that saw the press and 2 a button still held; only the step from 0 to 1
    // runs a tool, so holding the button does not repeat it.
    button_latch = 2;
  } else if (button_latch == 0) {
    button_latch = 1;
    int hit = -1;
    for (int k = 0; k <= QUIT_BUTTON && hit < 0; k++)
      if (pointer_in(toolbar_x + 4, toolbar_y + 4 + 16 * k, toolbar_x + 55, toolbar_y + 19 + 16 * k)) hit = k;
    // Only this return can hand editor_loop the 1 that ends it.
    if (hit == QUIT_BUTTON) return run_toolbar_tool(QUIT_BUTTON);
    if (hit >= 0) {
      flag = run_toolbar_tool(hit);
    } else if (pointer_on_toolbar_border()) {
      drag_toolbar(redraw_view);
    }
  }
  // The latch plays no part here: a held button paints on every pass.
  if ((mouse_b & 1) && !pointer_on_toolbar()) flag = paint();
  if (key[KEY_DEL] && !pointer_on_toolbar()) flag = delete_sprites_under_pointer();
  if (key[KEY_F1]) options_screen();
  // scroll_view stands first because || would skip it, and the scrolling with it, whenever the
  // flag is already 255.
  if (scroll_view() == 255 || flag == 255) redraw_view();
  return 0;
}

unsigned char scroll_view() {
  unsigned char moved = 0;
  int edge_step = (mouse_b & 2) ? 16 : 2;
  if (mouse_x == 0) view_x -= edge_step, moved = 255;
  if (key[KEY_LEFT]) view_x -= 16, moved = 255;
  if (mouse_y == 0) view_y -= edge_step, moved = 255;
  if (key[KEY_UP]) view_y -= 16, moved = 255;
  if (mouse_x == screen_w - 1) view_x += edge_step, moved = 255;
  if (key[KEY_RIGHT]) view_x += 16, moved = 255;
  if (mouse_y == screen_h - 1) view_y += edge_step, moved = 255;
  if (key[KEY_DOWN]) view_y += 16, moved = 255;
  // The far limit goes before the zero limit: 32 columns on a 640 pixel screen give 512 - 640 =
  // -128, which then becomes 0, so a small map sits at the left.
  if (view_x > 16 * map_data.columns - screen_w) view_x = 16 * map_data.columns - screen_w;
  if (view_y > 16 * map_data.rows - screen_h) view_y = 16 * map_data.rows - screen_h;
  if (view_x < 0) view_x = 0;
  if (view_y < 0) view_y = 0;
  return moved;
}

unsigned char grid_tool() {
  show_grid = show_grid ? 0 : 1;
  redraw_view();
  return 255;
}

int done_button_x() { return toolbar_x <= screen_w - 112 ? toolbar_x + TOOLBAR_W : toolbar_x - 52; }

unsigned char pointer_on_done_button(int y) {
  int x = done_button_x();
  return pointer_in(x, y, x + 52, y + 16);
}

static void draw_done_button(int x, int y, bool pressed) {
  show_mouse(nullptr);
  blit(art_bitmap(pressed ? ART_DONE_PRESSED : ART_DONE), screen, 0, 0, x, y, 52, 16);
  show_mouse(screen);
}

// Mode 0 also draws the button before testing it. The press counts only if the pointer is still on
// the button after the wait, so sliding off cancels it.
unsigned char done_button(unsigned char mode, int y) {
  int x = done_button_x();
  if (mode == 0) draw_done_button(x, y, false);
  if (!pointer_down_in(x, y, x + 52, y + 16)) return 0;
  draw_done_button(x, y, true);
  wait_for_left_release();
  draw_done_button(x, y, false);
  if (!pointer_in(x, y, x + 52, y + 16)) return 0;
  redraw_view();
  return 255;
}

void editor_loop() {
  BITMAP *saved_screen = create_bitmap(screen_w, screen_h);
  show_mouse(nullptr);
  blit(screen, saved_screen, 0, 0, 0, 0, screen_w, screen_h);
  show_mouse(screen);

  view_x = view_y = 0;
  toolbar_x = screen_w - TOOLBAR_W;
  toolbar_y = 0;
  map_data.columns = 32;
  map_data.rows = 32;
  status_text = "Editing Background Layer. . .";
  redraw_view();
  start_recovery();

  MAP_CELL last = {-1, -1};
  for (;;) {
    poll_input();
    if (toolbar_dispatch() == 1) break;
    // Held back while the left button is down, so it never runs in the middle of a paint stroke.
    if (!(mouse_b & 1)) keep_recovery_current();
    gui_fg_color = 122;
    gui_bg_color = 133;
    if (!pointer_on_toolbar() && cursor_follows_pointer(last)) redraw_view();
  }

  show_mouse(nullptr);
  blit(saved_screen, screen, 0, 0, 0, 0, saved_screen->w, saved_screen->h);
  show_mouse(screen);
  destroy_bitmap(saved_screen);
}
