// Writes artwork objects as image files in the artwork palette, so the end-to-end tests can
// compare shots of the editor window against what the editor was meant to draw.
//
//   artwork_export DATAFILE OBJECT OUT.bmp          a bitmap object
//   artwork_export DATAFILE OBJECT OUT.bmp X Y W H  an area of one
//   artwork_export DATAFILE colour N OUT.bmp        a 1 x 1 image of palette colour N
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "art/artwork.h"
#include "build_settings.h"

int main(int argc, char **argv) {
  if (argc != 4 && argc != 5 && argc != 8) {
    fprintf(stderr, "usage: %s DATAFILE OBJECT|colour N OUT.bmp [X Y W H]\n", argv[0]);
    return 2;
  }
  install_allegro(SYSTEM_NONE, &errno, atexit);
  set_color_depth(8);
  packfile_password(DATAFILE_PASSWORD);
  artwork = load_datafile(argv[1]);
  packfile_password(nullptr);  // the images are written plain
  std::string problem = artwork_problem(artwork);
  if (!problem.empty()) {
    fprintf(stderr, "%s: %s\n", argv[1], problem.c_str());
    return 1;
  }
  BITMAP *image;
  const char *out;
  if (strcmp(argv[2], "colour") == 0) {
    image = create_bitmap(1, 1);
    putpixel(image, 0, 0, atoi(argv[3]));
    out = argv[4];
  } else {
    BITMAP *object = art_bitmap_or_null(atoi(argv[2]));
    if (!object) {
      fprintf(stderr, "object %s is not a bitmap\n", argv[2]);
      return 1;
    }
    image = object;
    if (argc == 8) {
      image = create_bitmap(atoi(argv[6]), atoi(argv[7]));
      blit(object, image, atoi(argv[4]), atoi(argv[5]), 0, 0, image->w, image->h);
    }
    out = argv[3];
  }
  int status = save_bitmap(out, image, art_palette()) == 0 ? 0 : 1;
  if (image != art_bitmap_or_null(atoi(argv[2]))) destroy_bitmap(image);  // made here, not the artwork's
  return status;
}
END_OF_MAIN()
