#include <allegro.h>

#include "screen/editor_loop.h"
#include "shell/artwork.h"
#include "shell/settings.h"
#include "shell/startup.h"

int main() {
  start_up();
  set_palette(art_palette());
  editor_loop();
  save_settings();
  return 0;
}
END_OF_MAIN()
