#include "editor/level_commands.h"

#include <cstdio>
#include <memory>
#include <string>

#include "art/strips.h"
#include "map/level_check.h"
#include "map/map_file.h"
#include "screen/png_pictures.h"

namespace {

CHECK_CONTEXT check_context() { return {artwork_sheets().tiles, is_picture_object}; }

}  // namespace

int check_maps(const std::vector<const char *> &maps, bool strict) {
  const CHECK_CONTEXT context = check_context();
  auto map = std::make_unique<MAP_DATA>();
  bool unreadable = false, failed = false;
  for (const char *path : maps) {
    std::string reason = read_map_file(path, *map);
    if (!reason.empty()) {
      fprintf(stderr, "tundraedit: %s: %s\n", path, reason.c_str());
      unreadable = true;
      continue;
    }
    const LEVEL_FINDINGS findings = check_level(*map, context);
    for (const LEVEL_FINDING &finding : findings) {
      puts(finding_line(path, finding).c_str());
      failed = failed || finding.kind == FINDING_ERROR || strict;
    }
    puts(check_summary(path, findings, sprite_slots_used(*map)).c_str());
  }
  return unreadable ? 2 : failed ? 1 : 0;
}
