// Draws every object of the artwork file and writes it, with a manifest that lists
// each object's dat type and file in catalogue order, into the folder given.
//   draw_artwork OUTPUT_DIR            the objects and manifest.txt
//   draw_artwork OUTPUT_DIR --sheet    also contact_sheet.bmp, every object on one page
//   draw_artwork --icon FILE [SCALE]   the program's icon instead, a PNG file, SCALE times
//                                      its 48 x 48 pixels
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "art/artwork.h"
#include "icon.h"
#include "objects.h"
#include "palette.h"

namespace {

// An entry's position in the objects list is its number in the catalogue; nothing else in the
// struct records it.
struct OBJECT {
  const char *type;  // dat type
  // Full path including the output folder, written to the manifest as it stands.
  std::string file;
  BITMAP *image;  // kept for the contact sheet
};

std::string out_dir;
// Must be filled by build_palette before the first add, because each saved bitmap carries it.
PALETTE palette;
std::vector<OBJECT> objects;

// A failed write ends the program at once, before main reaches the manifest, so a manifest is not
// written for a set that broke off halfway. The image must stay alive after the call, since the
// contact sheet reads it again.
void add(const char *type, const char *name, BITMAP *image) {
  std::string file = out_dir + "/" + name + ".bmp";
  if (save_bitmap(file.c_str(), image, palette) != 0) {
    fprintf(stderr, "draw_artwork: cannot write %s\n", file.c_str());
    exit(1);
  }
  objects.push_back({type, file, image});
}

// A placeholder holds the index so that later objects keep their numbers. Without the two at the
// start, the status font would become object 0 instead of 2.
void add_unused(const char *name) {
  std::string file = out_dir + "/" + name + ".txt";
  FILE *f = fopen(file.c_str(), "w");
  if (!f) {
    fprintf(stderr, "draw_artwork: cannot write %s\n", file.c_str());
    exit(1);
  }
  fputs("Tundrapike artwork: this index is kept free.\n", f);
  fclose(f);
  objects.push_back({"DATA", file, nullptr});
}

// The palette as a 16 x 16 swatch image; dat takes the palette from it.
BITMAP *palette_swatch() {
  BITMAP *bmp = create_bitmap_ex(8, 128, 128);
  // Index i sits in column i % 16 and row i / 16, eight pixels to a square. Index 37 falls in
  // column 5, row 2, and fills x 40 to 47 and y 16 to 23, as rectfill includes both corners.
  for (int i = 0; i < 256; i++) rectfill(bmp, (i % 16) * 8, (i / 16) * 8, (i % 16) * 8 + 7, (i / 16) * 8 + 7, i);
  return bmp;
}

// Goes through objects in the order they were added, so it has to run after the last add.
void write_manifest() {
  std::string file = out_dir + "/manifest.txt";
  FILE *f = fopen(file.c_str(), "w");
  if (!f) {
    fprintf(stderr, "draw_artwork: cannot write %s\n", file.c_str());
    exit(1);
  }
  for (const OBJECT &o : objects) fprintf(f, "%s %s\n", o.type, o.file.c_str());
  fclose(f);
}

// Every image on one page, each on a grey card with its index above it.
void write_contact_sheet() {
  // Works in two passes: the first only places the objects, because the page height is not known
  // until the last row is, and the second draws them at the stored positions.
  const int page_w = 1900, gap = 12;
  int x = gap, y = gap, row_h = 0;
  std::vector<int> xs, ys;
  for (const OBJECT &o : objects) {
    // The caps of 900 and 700 match the blit below, so large images are cropped and not scaled. An
    // entry without an image still gets a 40 x 20 slot for its number.
    int w = o.image ? std::min(o.image->w, 900) : 40, h = o.image ? std::min(o.image->h, 700) : 20;
    // Starts a new row when the object and its right margin do not fit: at x = 1500 a width of 400
    // needs 1912, more than 1900. The extra 10 in the row step is the strip for the numbers.
    if (x + w + gap > page_w) {
      x = gap;
      y += row_h + gap + 10;
      row_h = 0;
    }
    xs.push_back(x);
    ys.push_back(y + 10);
    x += w + gap;
    row_h = std::max(row_h, h);
  }
  // The images of the last row end at y + 10 + row_h, which leaves one gap below them.
  BITMAP *page = create_bitmap_ex(8, page_w, y + row_h + gap + 10);
  clear_to_color(page, COL_GREY + 6);
  for (size_t i = 0; i < objects.size(); i++) {
    char label[24];
    snprintf(label, sizeof label, "%zu", i);
    textout_ex(page, font, label, xs[i], ys[i] - 9, COL_WHITE, -1);
    // blit clips to the source, so 900 x 700 is only an upper limit for smaller images.
    if (objects[i].image) blit(objects[i].image, page, 0, 0, xs[i], ys[i], 900, 700);
  }
  std::string file = out_dir + "/contact_sheet.bmp";
  save_bitmap(file.c_str(), page, palette);
  destroy_bitmap(page);
}

// draw_artwork --icon FILE [SCALE]
int write_icon(int argc, char **argv) {
  // atoi gives 0 for text that is not a number, and the range check below then rejects it.
  int scale = argc > 3 ? atoi(argv[3]) : 1;
  if (argc < 3 || argc > 4 || scale < 1 || scale > 16) {
    fprintf(stderr, "usage: draw_artwork --icon FILE [SCALE]\n");
    return 2;
  }
  // Memory bitmaps need no screen or input driver, so SYSTEM_NONE lets the tool run without a
  // display.
  install_allegro(SYSTEM_NONE, &errno, atexit);
  set_color_depth(8);
  build_palette(palette);
  BITMAP *icon = make_icon();
  std::string problem = write_icon_png(argv[2], icon, palette, scale);
  // Freed before the result is looked at, so the success and failure paths both release it. An
  // empty problem string means the file was written.
  destroy_bitmap(icon);
  if (!problem.empty()) {
    fprintf(stderr, "draw_artwork: %s: %s\n", argv[2], problem.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

// Returns 2 for wrong usage, 1 for a failure and 0 on success.
int main(int argc, char **argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: draw_artwork OUTPUT_DIR [--sheet]\n       draw_artwork --icon FILE [SCALE]\n");
    return 2;
  }
  // Tested before the argument is taken as a folder, and write_icon does its own Allegro and
  // palette setup.
  if (strcmp(argv[1], "--icon") == 0) return write_icon(argc, argv);
  out_dir = argv[1];
  bool sheet = argc > 2 && strcmp(argv[2], "--sheet") == 0;
  install_allegro(SYSTEM_NONE, &errno, atexit);
  set_color_depth(8);
  build_palette(palette);

  // The calls from here on must stay in catalogue order. The number in each name is typed by hand
  // and only labels the file; the position in the list is what counts.
  add_unused("00_unused");
  add_unused("01_unused");
  add("FONT", "02_status_font", make_status_font_grid());
  add("PAL", "03_palette", palette_swatch());
  add("BMP", "04_done", make_done_button(false));
  add("BMP", "05_done_pressed", make_done_button(true));
  add("BMP", "06_sprites", make_sprite_icons());
  add("BMP", "07_props_marks", make_props_marks());
  add("BMP", "08_info_marks", make_info_marks());
  add("BMP", "09_toolbar", make_toolbar());
  add("BMP", "10_toolbar_pressed", make_toolbar_pressed());
  add("BMP", "11_view_off", make_view_panel(false));
  add("BMP", "12_view_on", make_view_panel(true));
  add("BMP", "13_layers", make_layer_panel(false));
  add("BMP", "14_layers_selected", make_layer_panel(true));
  add("BMP", "15_tools", make_tools_panel(false));
  add("BMP", "16_tools_pressed", make_tools_panel(true));
  add("BMP", "17_palette_buttons", make_palette_buttons(false));
  add("BMP", "18_palette_buttons_pressed", make_palette_buttons(true));
  add("BMP", "19_pointer", make_pointer());
  // These numbers are computed, so ART_FIRST_BACKGROUND has to equal the count of objects added so
  // far.
  for (int i = 0; i < BACKGROUND_COUNT; i++) {
    char name[32];
    snprintf(name, sizeof name, "%d_background", ART_FIRST_BACKGROUND + i);
    add("BMP", name, make_background(i));
  }
  add("FONT", "26_options_font", make_options_font_grid());
  add("BMP", "27_tiles", make_tile_sheet());
  add("BMP", "28_options", make_options_background());
  add("BMP", "29_options_list_3", make_options_list_3());
  add("BMP", "30_options_timer_list", make_options_timer_list());
  add("BMP", "31_options_marks", make_options_marks());
  add("BMP", "32_options_resolution_list", make_options_resolution_list());

  // Catches a missing or surplus object before the manifest is written. It compares only the
  // count, so two swapped calls would pass.
  if (objects.size() != ART_OBJECT_COUNT) {
    fprintf(stderr, "draw_artwork: drew %zu objects, the catalogue has %d\n", objects.size(), ART_OBJECT_COUNT);
    return 1;
  }
  write_manifest();
  if (sheet) write_contact_sheet();
  return 0;
}
