// Drawing of every artwork object. Each function returns a new 8-bit bitmap.
#pragma once
#include <allegro.h>

BITMAP *draw_done_button(bool pressed);
BITMAP *draw_toolbar();
BITMAP *draw_toolbar_pressed();
BITMAP *draw_view_panel(bool on);
BITMAP *draw_layer_panel(bool selected);
BITMAP *draw_tools_panel(bool pressed);
BITMAP *draw_palette_buttons(bool pressed);
BITMAP *draw_pointer();

BITMAP *draw_sprite_icons();
BITMAP *draw_props_marks();
BITMAP *draw_info_marks();
BITMAP *draw_tile_sheet();
const int BACKGROUND_COUNT = 6;  // objects 20..25
BITMAP *draw_background(int number);

BITMAP *draw_options_background();
BITMAP *draw_options_list_3();
BITMAP *draw_options_timer_list();
BITMAP *draw_options_marks();
BITMAP *draw_options_resolution_list();

// Font grids in the layout the dat tool cuts into glyphs (characters 32..126).
BITMAP *draw_status_font_grid();
BITMAP *draw_options_font_grid();
