// Drawing of every artwork object. Each function returns a new 8-bit bitmap.
#pragma once
#include <allegro.h>

BITMAP *make_done_button(bool pressed);
BITMAP *make_toolbar();
BITMAP *make_toolbar_pressed();
BITMAP *make_view_panel(bool on);
BITMAP *make_layer_panel(bool selected);
BITMAP *make_tools_panel(bool pressed);
BITMAP *make_palette_buttons(bool pressed);
BITMAP *make_pointer();

BITMAP *make_sprite_icons();
BITMAP *make_props_marks();
BITMAP *make_info_marks();
BITMAP *make_tile_sheet();
const int BACKGROUND_COUNT = 6;  // objects 20..25
BITMAP *make_background(int number);

BITMAP *make_options_background();
BITMAP *make_options_list_3();
BITMAP *make_options_timer_list();
BITMAP *make_options_marks();
BITMAP *make_options_resolution_list();

// Font grids in the layout the dat tool cuts into glyphs (characters 32..126).
BITMAP *make_status_font_grid();
BITMAP *make_options_font_grid();
