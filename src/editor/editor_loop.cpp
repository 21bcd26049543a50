#include "editor/editor_loop.h"

#include <allegro.h>

#include "art/colours.h"
#include "map/brush.h"
#include "map/map_data.h"
#include "map/sprite_rules.h"
#include "options/options_screen.h"
#include "platform/input.h"
#include "screen/hit_tests.h"
#include "screen/press.h"
#include "screen/renderer.h"
#include "screen/toolbar.h"
#include "screen/view.h"
#include "tools/grid_tool.h"
#include "tools/layer_tool.h"
#include "tools/map_commands.h"
#include "tools/map_size_tool.h"
#include "tools/palette.h"
#include "tools/sprites.h"
#include "tools/tools_menu.h"
#include "tools/view_options.h"

toolbar_tool toolbar_tools[TOOLBAR_BUTTONS] = {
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

unsigned char toolbar_dispatch() {
  unsigned char flag = 0;
  if (left_press_began(button_latch)) {
    int hit = toolbar_button_under_pointer();
    if (hit == QUIT_BUTTON) return run_toolbar_tool(QUIT_BUTTON);
    if (hit >= 0) {
      flag = run_toolbar_tool(hit);
    } else if (pointer_on_toolbar_border()) {
      drag_toolbar(redraw_view);
    }
  }
  if ((mouse_b & 1) && !pointer_on_toolbar()) {
    stamp_brush(mouse_x + view_x, mouse_y + view_y, edit_layer, current_tile, brush_cols, brush_rows);
    flag = 255;
  }
  if (key[KEY_DEL] && !pointer_on_toolbar()) {
    delete_sprites_at(map_data, mouse_x + view_x, mouse_y + view_y);
    flag = 255;
  }
  if (key[KEY_F1]) options_screen();
  if (scroll_view() == 255 || flag == 255) redraw_view();
  return 0;
}

void editor_loop(const char *map_at_start) {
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
  if (map_at_start) load_map(map_at_start);

  MAP_CELL last = {-1, -1};
  for (;;) {
    poll_input();
    if (toolbar_dispatch() == 1) break;
    gui_fg_color = COL_ALERT_TEXT;
    gui_bg_color = COL_ALERT_BACK;
    if (!pointer_on_toolbar() && cursor_follows_pointer(last)) redraw_view();
  }

  show_mouse(nullptr);
  blit(saved_screen, screen, 0, 0, 0, 0, saved_screen->w, saved_screen->h);
  show_mouse(screen);
  destroy_bitmap(saved_screen);
}
