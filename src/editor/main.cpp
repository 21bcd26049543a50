#include <allegro.h>

#include "art/artwork.h"
#include "editor/editor_loop.h"
#include "editor/startup.h"
#include "settings/settings.h"

int main() {
  start_up();
  set_palette(art_palette());
  editor_loop();
  save_settings();
  return 0;
}
END_OF_MAIN()
