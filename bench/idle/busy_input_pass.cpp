// Links into tundraedit_busy only: the input pass shows what the library reported and
// returns at once, as a loop that never yields would.
#include <allegro.h>

#include "platform/input.h"

static void busy_input_pass() {
  if (mouse_needs_poll()) poll_mouse();
  if (keyboard_needs_poll()) poll_keyboard();
  take_reported_input();
}

// input_pass is constant-initialised, so this runs after it and before main.
static const bool busy_pass_installed = (input_pass = busy_input_pass, true);
