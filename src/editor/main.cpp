/*
 * Passes every command but editing to run_command before start_up runs; otherwise edits until the
 * loop ends, then saves the settings, where a failure is reported but still exits 0.
 */
#include <allegro.h>

#include <cstdio>
#include <string>

#include "art/artwork.h"
#include "editor/command_line.h"
#include "editor/editor_loop.h"
#include "editor/startup.h"
#include "settings/settings.h"

int main(int argc, char *argv[]) {
  COMMAND_LINE line = parse_command_line(argc, argv);
  if (line.command != COMMAND_EDIT) return run_command(line);
  start_up();
  set_palette(art_palette());
  editor_loop(line.source);
  const std::string reason = save_settings();
  if (!reason.empty()) fprintf(stderr, "tundraedit: The settings were not saved in config.cfg: %s\n", reason.c_str());
  return 0;
}
END_OF_MAIN()
