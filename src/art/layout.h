// Where everything stands on the interface's artwork, stated once: the artwork program draws
// its objects to these sizes and places, and the editor places, draws and hit-tests those
// objects by them.
#pragma once

#include <iterator>

#include "map/map_data.h"

// --- The toolbar, the panels beside it and the Done button ---

// Every button beside the map is one size: the toolbar's eleven, the rows of the panels that
// slide out beside it and the Done button (objects 4 and 5).
constexpr int BUTTON_W = 52, BUTTON_H = 16;

// The toolbar (object 9): a border round a column of its buttons, the X/Y readout under them.
// Object 10 holds the column of buttons pressed, button k at (0, BUTTON_H k).
constexpr int TOOLBAR_W = 60, TOOLBAR_H = 200, TOOLBAR_BUTTONS = 11;
constexpr int TOOLBAR_BUTTON_INSET = 4;  // the column of buttons starts this far in from the panel's corner

// How far below the toolbar's top edge button k's top edge lies (k = 0 to 10; 11 is just
// below the last button, where the readout stands): where the panels beside the toolbar and
// the Done button line up.
constexpr int toolbar_button_offset(int k) { return TOOLBAR_BUTTON_INSET + BUTTON_H * k; }

// The readout: two lines of the library's 8-pixel font, from the column's left edge.
constexpr int READOUT_TOP = toolbar_button_offset(TOOLBAR_BUTTONS), READOUT_LINE_H = 8, READOUT_LINES = 2;

// The layer panel (objects 13 and 14): a row for each layer, in layer order.
constexpr int LAYER_PANEL_W = BUTTON_W, LAYER_PANEL_H = LAYER_COUNT * BUTTON_H;

// The view panel (objects 11 and 12): a switch for each layer, in layer order, then Close.
constexpr int VIEW_CLOSE_ROW = LAYER_COUNT;
constexpr int VIEW_PANEL_W = BUTTON_W, VIEW_PANEL_H = (VIEW_CLOSE_ROW + 1) * BUTTON_H;

// The tools panel (objects 15 and 16): two columns of three buttons, button b (0..5) at
// (tools_panel_button_x(b), tools_panel_button_y(b)).
constexpr int TOOLS_PANEL_COLUMNS = 2, TOOLS_PANEL_ROWS = 3;
constexpr int TOOLS_PANEL_BUTTONS = TOOLS_PANEL_COLUMNS * TOOLS_PANEL_ROWS;
constexpr int TOOLS_PANEL_W = TOOLS_PANEL_COLUMNS * BUTTON_W, TOOLS_PANEL_H = TOOLS_PANEL_ROWS * BUTTON_H;
constexpr int tools_panel_button_x(int b) { return BUTTON_W * (b / TOOLS_PANEL_ROWS); }
constexpr int tools_panel_button_y(int b) { return BUTTON_H * (b % TOOLS_PANEL_ROWS); }

// --- The palette and the sheets ---

// The palette's three buttons on the screen's right edge (objects 17 and 18), one column
// wide: in the objects the up and down buttons stand one over the other in the first
// column, the close button fills the second.
constexpr int SIDE_BUTTON_W = 16, SCROLL_BUTTON_H = 32, CLOSE_BUTTON_H = 64;
constexpr int SIDE_BUTTONS_W = 2 * SIDE_BUTTON_W, SIDE_BUTTONS_H = CLOSE_BUTTON_H;
static_assert(2 * SCROLL_BUTTON_H == CLOSE_BUTTON_H, "the scroll buttons fill the first column");

// The sheets of pictures, 16 x 16 pixels each, SHEET_COLUMNS a row: the sprite sheet
// (object 6) and the two mark sheets (7 and 8) are SHEET_W x SHEET_H, the tile sheet
// (object 27) is SHEET_W wide and as tall as its rows. The sheets shown in the middle of the
// screen (the palette, the sprite sheet) take SHEET_W x SHEET_H at the most.
constexpr int SHEET_ROWS = int{MARK_COUNT} / SHEET_COLUMNS;
constexpr int SHEET_W = int{SHEET_COLUMNS} * TILE_SIZE, SHEET_H = SHEET_ROWS * TILE_SIZE;

// --- The options screen ---

// The form (object 28) is OPTIONS_W x OPTIONS_H, stretched over the whole screen; every
// place on it is in these design coordinates.
constexpr int OPTIONS_W = 320, OPTIONS_H = 200;

// A rectangle of the form, both corners included.
struct DESIGN_RECT {
  int x1, y1, x2, y2;
};
constexpr int rect_w(const DESIGN_RECT &r) { return r.x2 - r.x1 + 1; }
constexpr int rect_h(const DESIGN_RECT &r) { return r.y2 - r.y1 + 1; }

// The radio and check marks (object 31): the radio's at (0, 0), the check's at
// (OPTIONS_MARK_SIZE, 0), each drawn over the top-left corner of its button.
constexpr int OPTIONS_MARK_SIZE = 8;

// One entry of a drop-down list: its label, where the label lies in the list's image (the
// open list is hit on it), where the label goes on the form while the entry is chosen, and
// the value it stands for (for a resolution the height, with the width beside it).
struct OPTIONS_LIST_ENTRY {
  const char *text;
  int label_x, label_y, label_w, label_h;
  int shown_x, shown_y;
  int value, mode_width;
};

// A drop-down field: its caption, its box on the form, the button that opens its list, and
// where the list's image shows while it is open (exactly this rectangle).
struct OPTIONS_DROP_DOWN {
  const char *caption;
  DESIGN_RECT field, button, list;
  const OPTIONS_LIST_ENTRY *entries;
  int entry_count;
};

constexpr OPTIONS_LIST_ENTRY RESOLUTION_ENTRIES[] = {
    {"320 x 200", 12, 3, 69, 7, 106, 38, 200, 320},     {"320 x 240", 12, 12, 69, 7, 106, 38, 240, 320},
    {"400 x 300", 12, 21, 69, 7, 106, 38, 300, 400},    {"512 x 384", 12, 30, 69, 7, 106, 38, 384, 512},
    {"640 x 480", 12, 39, 69, 7, 106, 38, 480, 640},    {"800 x 600", 12, 48, 69, 7, 106, 38, 600, 800},
    {"1024 x 768", 9, 57, 74, 7, 103, 38, 768, 1024},   {"1152 x 864", 9, 66, 74, 7, 103, 38, 864, 1152},
    {"1280 x 960", 9, 75, 74, 7, 103, 38, 960, 1280},   {"1280 x 1024", 9, 84, 74, 7, 103, 38, 1024, 1280},
    {"1600 x 1200", 9, 93, 74, 7, 103, 38, 1200, 1600},
};
constexpr OPTIONS_LIST_ENTRY TIMER_RATE_ENTRIES[] = {
    {"96", 27, 3, 42, 9, 119, 52, 96, 0},    {"128", 40, 14, 17, 7, 132, 53, 128, 0},
    {"160", 34, 24, 29, 7, 126, 53, 160, 0}, {"212", 40, 34, 18, 7, 132, 53, 212, 0},
    {"256", 28, 44, 43, 9, 119, 52, 256, 0},
};
constexpr OPTIONS_LIST_ENTRY LIST_3_ENTRIES[] = {
    {"0", 35, 2, 24, 9, 128, 68, 0, 0},  {"1", 37, 12, 21, 9, 130, 68, 1, 0}, {"2", 32, 24, 29, 7, 126, 69, 2, 0},
    {"3", 37, 35, 19, 7, 131, 69, 3, 0}, {"4", 26, 45, 41, 9, 120, 68, 4, 0},
};

constexpr OPTIONS_DROP_DOWN RESOLUTION_FIELD = {"Resolution",       {101, 34, 191, 46},
                                                {183, 37, 189, 43}, {99, 44, 190, 146},
                                                RESOLUTION_ENTRIES, int{std::size(RESOLUTION_ENTRIES)}};
constexpr OPTIONS_DROP_DOWN TIMER_RATE_FIELD = {"Timer rate (Hz)",  {101, 50, 191, 62},
                                                {183, 53, 189, 59}, {99, 60, 190, 115},
                                                TIMER_RATE_ENTRIES, int{std::size(TIMER_RATE_ENTRIES)}};
constexpr OPTIONS_DROP_DOWN LIST_3_FIELD = {"List 3",           {101, 66, 191, 78}, {183, 69, 189, 75},
                                            {99, 76, 190, 131}, LIST_3_ENTRIES,     int{std::size(LIST_3_ENTRIES)}};

// Where an entry of an open list is hit: its label, where the list shows it.
constexpr DESIGN_RECT list_entry_hit(const OPTIONS_DROP_DOWN &list, const OPTIONS_LIST_ENTRY &entry) {
  const int x = list.list.x1 + entry.label_x, y = list.list.y1 + entry.label_y;
  return {x, y, x + entry.label_w - 1, y + entry.label_h - 1};
}

// A row of two radio buttons, for the values 0 and 1, each labelled below.
struct OPTIONS_RADIO_ROW {
  const char *caption;
  const char *value_labels[2];
  DESIGN_RECT buttons[2];
};
constexpr OPTIONS_RADIO_ROW RADIO_ROWS[] = {
    {"Choice 1", {"0", "1"}, {{162, 89, 169, 96}, {180, 89, 187, 96}}},
    {"Driver", {"Std", "Acc"}, {{162, 105, 169, 112}, {180, 105, 187, 112}}},
    {"Choice 3", {"0", "1"}, {{162, 120, 169, 127}, {180, 120, 187, 127}}},
};

struct OPTIONS_CHECK_BOX {
  const char *caption;
  DESIGN_RECT box;
};
// The column of four on the left and the column of seven on the right.
constexpr OPTIONS_CHECK_BOX LEFT_CHECK_BOXES[] = {
    {"Left 1", {144, 141, 151, 148}},
    {"Left 2", {144, 155, 151, 162}},
    {"Left 3", {144, 169, 151, 176}},
    {"Left 4", {144, 183, 151, 190}},
};
constexpr OPTIONS_CHECK_BOX RIGHT_CHECK_BOXES[] = {
    {"Right 1", {299, 67, 306, 75}},   {"Right 2", {299, 81, 306, 88}},   {"Right 3", {299, 104, 306, 111}},
    {"Right 4", {299, 117, 306, 124}}, {"Right 5", {299, 131, 306, 138}}, {"Windowed", {299, 145, 306, 152}},
    {"Right 7", {299, 159, 306, 166}},
};

// A number: where the options font writes it, and its buttons that add and subtract.
struct OPTIONS_NUMBER {
  const char *caption;
  int text_x, text_y;
  DESIGN_RECT add, subtract;
};
constexpr OPTIONS_NUMBER NUMBERS[] = {
    {"Number 1", 280, 30, {305, 27, 311, 33}, {305, 35, 311, 41}},
    {"Number 2", 280, 46, {305, 43, 311, 49}, {305, 51, 311, 57}},
};

// The Done button that leaves the screen.
constexpr DESIGN_RECT OPTIONS_DONE = {271, 174, 304, 190};
