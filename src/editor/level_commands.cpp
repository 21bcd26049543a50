/*
 * Checks a list of maps, or compares two, and turns the outcome into an exit status. Findings and
 * summaries go to stdout and troubles to stderr, so the report can be piped alone. The check reads
 * the maps in turn into one buffer and shares a cache of legends between them. The comparison
 * keeps the earlier map in its own buffer, because loading the later one fills the global
 * map_data.
 */
#include "editor/level_commands.h"

#include <cstdio>
#include <memory>
#include <string>

#include "art/strips.h"
#include "document/map_files.h"
#include "map/level_check.h"
#include "map/map_file.h"
#include "map/record_diff.h"
#include "picture/diff_picture.h"
#include "picture/png_pictures.h"

namespace {

const int TROUBLE = 2;  // the exit status when a file could not be read or written

// Names such a file with why; returns TROUBLE.
int trouble(const char *path, const std::string &reason) {
  fprintf(stderr, "tundraedit: %s: %s\n", path, reason.c_str());
  return TROUBLE;
}

}  // namespace

const MARK_NAMES *names_for_map(LEGENDS_READ &legends, const char *map_path) {
  const std::string path = legend_path_for(map_path);
  if (path.empty()) return nullptr;
  auto [kept, is_new] = legends.try_emplace(path);
  if (is_new) {
    kept->second = read_legend_file(path);
    for (const std::string &line : legend_lines(kept->second)) fprintf(stderr, "tundraedit: %s\n", line.c_str());
  }
  // A legend with a problem stays cached too, so a second map sharing it gets nullptr without the
  // message being repeated. The pointer survives later insertions, since std::map never moves its
  // entries.
  return kept->second.problem.empty() ? &kept->second.legend.names : nullptr;
}

int check_maps(const std::vector<const char *> &maps, bool strict) {
  CHECK_CONTEXT context = {artwork_sheets().tiles, is_picture_object, nullptr};
  LEGENDS_READ legends;
  auto map = std::make_unique<MAP_DATA>();
  bool unreadable = false, failed = false;
  for (const char *path : maps) {
    std::string reason = read_map_file(path, *map);
    if (!reason.empty()) {
      trouble(path, reason);
      unreadable = true;
      continue;
    }
    context.names = names_for_map(legends, path);
    const LEVEL_FINDINGS findings = check_level(*map, context);
    for (const LEVEL_FINDING &finding : findings) {
      puts(finding_line(path, finding).c_str());
      failed = failed || finding.kind == FINDING_ERROR || strict;
    }
    puts(check_summary(path, findings, sprite_slots_used(*map)).c_str());
  }
  // Unreadable outranks failed: one unreadable map and one with errors give 2.
  return unreadable ? TROUBLE : failed ? 1 : 0;
}

int diff_maps(const char *before, const char *after, const char *png, unsigned layers) {
  auto old_map = std::make_unique<MAP_DATA>();
  std::string reason = read_map_file(before, *old_map);
  if (!reason.empty()) return trouble(before, reason);
  // Into map_data with the background its sprites choose, for the render.
  reason = load_map_quietly(after);
  if (!reason.empty()) return trouble(after, reason);
  const RECORD_DIFF diff = diff_records(*old_map, map_data, is_picture_object);
  PALETTE_PICTURE render = whole_map_picture(layers);
  PALETTE_PICTURE picture = diff_picture(render, diff);
  reason = write_png_file(png, picture);
  // Freed before the write's result is looked at, so the failure return leaks neither picture.
  destroy_palette_picture(picture);
  destroy_palette_picture(render);
  if (!reason.empty()) return trouble(png, reason);
  for (const std::string &line : diff_summary(diff)) puts(line.c_str());
  return diff.identical ? 0 : 1;
}
