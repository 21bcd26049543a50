/*
 * Hands any command but editing to run_command and exits with its result; otherwise starts up,
 * runs the editor loop, then saves the settings.
 */
#include <allegro.h>

#include "editor/command_line.h"
#include "screen/editor_loop.h"
#include "shell/artwork.h"
#include "shell/settings.h"
#include "shell/startup.h"

int main(int argc, char *argv[]) {
  COMMAND_LINE line = parse_command_line(argc, argv);
  if (line.command != COMMAND_EDIT) return run_command(line);
  start_up();
  set_palette(art_palette());
  editor_loop(line.source);
  save_settings();
  return 0;
}
END_OF_MAIN()
