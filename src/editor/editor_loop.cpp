#include "editor/editor_loop.h"

#include <allegro.h>

#include "art/colours.h"
#include "document/change_frames.h"
#include "document/editor_undo.h"
#include "document/map_files.h"
#include "document/window_title.h"
#include "editor/map_gestures.h"
#include "map/brush.h"
#include "map/map_data.h"
#include "map/sprite_rules.h"
#include "map/stroke_line.h"
#include "options/options_screen.h"
#include "platform/display.h"
#include "platform/input.h"
#include "recovery/unsaved_work.h"
#include "screen/brush_choice.h"
#include "screen/hit_tests.h"
#include "screen/loop_runner.h"
#include "screen/pointer_hidden.h"
#include "screen/press.h"
#include "screen/renderer.h"
#include "screen/toolbar.h"
#include "screen/view.h"
#include "tools/grid_tool.h"
#include "tools/layer_tool.h"
#include "tools/map_commands.h"
#include "tools/map_size_tool.h"
#include "tools/overview.h"
#include "tools/palette.h"
#include "tools/problems_panel.h"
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

// A paint stroke or a Delete press is one step, ended when its button or key is let go.
static bool edit_going;

// The map pixel the stroke painted last, while it goes on off the toolbar; over the
// toolbar it pauses, and it resumes from wherever the pointer comes back.
static bool stroke_going;
static int stroke_x, stroke_y;

void reset_editor_loop() {
  edit_going = stroke_going = false;
  stroke_x = stroke_y = 0;
}

static bool map_pixel_under_toolbar(int x, int y) { return on_toolbar(x - view_x, y - view_y); }

// The pointer's path since the last pass, taken as straight, is painted where it lies off
// the toolbar: a fast stroke into the toolbar paints up to its edge.
static void paint_stroke_pass() {
  const int x = pass_input.x + view_x, y = pass_input.y + view_y;
  if (!stroke_going) stroke_x = x, stroke_y = y;
  for_each_open_stretch(
      stroke_x, stroke_y, x, y, map_pixel_under_toolbar, [](int from_x, int from_y, int to_x, int to_y) {
        stamp_brush_line(from_x, from_y, to_x, to_y, edit_layer, current_tile, brush_cols, brush_rows);
      });
  stroke_x = x;
  stroke_y = y;
  stroke_going = !pointer_on_toolbar();
}

// Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, Ctrl+S saves, once per press of the letter: a
// modifier let go or pressed while the letter is held starts no other chord (Shift let go
// before the Z of Ctrl+Shift+Z is no Ctrl+Z). A chord acts as its letter goes down, with the
// modifiers held then. TOOL_RESULT::REDRAW when the view is to be redrawn.
static TOOL_RESULT history_and_save_keys() {
  const bool ctrl = ctrl_held(), shift = shift_held();
  const bool z = take_key_press(KEY_Z), y = take_key_press(KEY_Y), s = take_key_press(KEY_S);
  const bool undo = ctrl && !shift && z;
  const bool redo = ctrl && (y || (shift && z));
  const bool save = ctrl && s;
  if (undo || redo) {
    // The step taken back includes the stroke going on; what the button paints next is a new one.
    edit_going = stroke_going = false;
    return (undo ? undo_map_step() : redo_map_step()) ? TOOL_RESULT::REDRAW : TOOL_RESULT::NOTHING;
  }
  if (save) return quick_save();
  return TOOL_RESULT::NOTHING;
}

TOOL_RESULT toolbar_dispatch() {
  if (take_close_button_press()) {
    // What went on before is a step of its own, as for the Quit button.
    edit_going = stroke_going = false;
    if (ask_to_quit() == TOOL_RESULT::QUIT) return TOOL_RESULT::QUIT;
  }
  if (pass_edges.pressed_buttons || pass_edges.pressed_keys.any()) end_off_map_notice();
  TOOL_RESULT flag = TOOL_RESULT::NOTHING;
  if (take_button_press(LEFT)) {
    int hit = toolbar_button_under_pointer();
    if (hit >= 0) {
      // What went on before is a step of its own, and so is what the tool does.
      end_map_step();
      edit_going = stroke_going = false;
      if (hit == QUIT_BUTTON) return toolbar_tools[QUIT_BUTTON]();
      flag = toolbar_tools[hit]();
      end_map_step();
    } else if (pointer_on_toolbar_border()) {
      drag_toolbar(redraw_view);
    } else if (rectangle_on_shift_press()) {
      flag = TOOL_RESULT::REDRAW;
    }
  }
  if (button_held(LEFT) && (stroke_going || !pointer_on_toolbar())) {
    paint_stroke_pass();
    edit_going = true;
    flag = TOOL_RESULT::REDRAW;
  } else {
    stroke_going = false;
  }
  if (pick_on_right_press()) flag = TOOL_RESULT::REDRAW;
  if (pass_input.keys[KEY_DEL] && !pointer_on_toolbar()) {
    delete_sprites_at(map_data, pass_input.x + view_x, pass_input.y + view_y);
    edit_going = true;
    flag = TOOL_RESULT::REDRAW;
  }
  if (edit_going && !button_held(LEFT) && !pass_input.keys[KEY_DEL]) {
    end_map_step();
    edit_going = false;
  }
  if (history_and_save_keys() == TOOL_RESULT::REDRAW) flag = TOOL_RESULT::REDRAW;
  if (overview_key_pressed() && overview_tool() == TOOL_RESULT::REDRAW) flag = TOOL_RESULT::REDRAW;
  if (problems_key_pressed() && problems_panel() == TOOL_RESULT::REDRAW) flag = TOOL_RESULT::REDRAW;
  if (take_key_press(KEY_F1)) options_screen();
  if (take_key_press(KEY_F3)) {
    switch_change_frames();
    flag = TOOL_RESULT::REDRAW;
  }
  if (scroll_view() || flag == TOOL_RESULT::REDRAW) redraw_view();
  show_document_title(edit_going);
  return TOOL_RESULT::NOTHING;
}

void editor_loop(const char *map_at_start) {
  BITMAP *saved_screen = create_bitmap(screen_w, screen_h);
  {
    POINTER_HIDDEN hidden;
    blit(screen, saved_screen, 0, 0, 0, 0, screen_w, screen_h);
  }

  reset_view();
  reset_toolbar();
  reset_editor_loop();
  // The cells stay: at the real start they are empty already.
  map_data.columns = NEW_MAP_COLUMNS;
  map_data.rows = NEW_MAP_ROWS;
  redraw_view();
  // The empty map is nobody's work: while a refusal of the map named at start is on the
  // screen, nothing is unsaved.
  start_map_history();
  show_document_title(false);
  if (map_at_start) (void)load_map_at_start(map_at_start);  // a refusal says why in its alert
  // Undo goes back as far as the map the editor opened with, not past it.
  start_map_history();
  // After the map the command line named: Yes puts the earlier work in its place, as a step.
  start_recovery();
  show_document_title(false);

  MAP_CELL last = {-1, -1};
  run_loop_parts({}, [&] {
    if (toolbar_dispatch() == TOOL_RESULT::QUIT) return LOOP_STEP{.ends = true};
    keep_map_for_display_loss();
    gui_fg_color = COL_ALERT_TEXT;
    gui_bg_color = COL_ALERT_BACK;
    // Never nested in a tool's dialog, and never taking a press meant for the map.
    if (!pass_input.buttons && say_recovery_failure()) redraw_view();
    if (!pointer_on_toolbar() && cursor_follows_pointer(last)) redraw_view();
    return LOOP_STEP{};
  });
  stop_recovery();

  {
    POINTER_HIDDEN hidden;
    blit(saved_screen, screen, 0, 0, 0, 0, saved_screen->w, saved_screen->h);
  }
  destroy_bitmap(saved_screen);
}
