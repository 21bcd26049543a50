// The artwork data file: object indices, typed access and the catalogue check.
#pragma once
#include <allegro.h>

#include <string>

extern DATAFILE *artwork;

enum {
  ART_STATUS_FONT = 2,
  ART_PALETTE = 3,
  ART_DONE = 4,
  ART_DONE_PRESSED = 5,
  ART_SPRITES = 6,
  ART_PROPS_MARKS = 7,
  ART_INFO_MARKS = 8,
  ART_TOOLBAR = 9,
  ART_TOOLBAR_PRESSED = 10,
  ART_VIEW_OFF = 11,
  ART_VIEW_ON = 12,
  ART_LAYERS = 13,
  ART_LAYERS_SELECTED = 14,
  ART_TOOLS = 15,
  ART_TOOLS_PRESSED = 16,
  ART_PALETTE_BUTTONS = 17,
  ART_PALETTE_BUTTONS_PRESSED = 18,
  ART_POINTER = 19,
  // The background pictures are objects 20..25. Sprite codes 160..169 choose objects
  // 20..29, so 166..169 name the objects after them: 26 is a font and chooses nothing,
  // 27..29 are bitmaps and show as they are.
  ART_FIRST_BACKGROUND = 20,
  ART_OPTIONS_FONT = 26,
  ART_TILES = 27,
  ART_OPTIONS_BACKGROUND = 28,
  ART_OPTIONS_LIST_3 = 29,
  ART_OPTIONS_TIMER_LIST = 30,
  ART_OPTIONS_MARKS = 31,
  ART_OPTIONS_RESOLUTION_LIST = 32,
  ART_OBJECT_COUNT = 33
};

BITMAP *art_bitmap(int index);
FONT *art_font(int index);
RGB *art_palette();

// Bitmap at index, or nullptr when the object there is not a bitmap (code 166 names a font).
BITMAP *art_bitmap_or_null(int index);

// The index of the artwork object that is `bitmap`, or -1 when none is.
int art_object_of_bitmap(const BITMAP *bitmap);

// Loads an artwork file with the build's password into `data`. Returns "", or why it was
// refused (anything but a regular file, at once; a file the library cannot read, one it
// would crash on, or one whose objects are not what the editor needs) with `data` null.
[[nodiscard]] std::string load_artwork_file(const char *path, DATAFILE *&data);

// Checks every index, kind and size the editor relies on. Returns "" when the file is
// usable, else a short line naming the first problem.
[[nodiscard]] std::string artwork_problem(const DATAFILE *data);
