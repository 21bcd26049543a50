#include "fuzz_checks.h"

#include <allegro.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "art/artwork.h"
#include "art/strips.h"
#include "build_settings.h"
#include "document/editor_undo.h"
#include "editor/startup.h"
#include "map/map_data.h"
#include "map/map_file.h"
#include "map/undo_history.h"
#include "picture/png_pictures.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "recovery/recovery_file.h"
#include "recovery/recovery_slots.h"
#include "recovery/unsaved_work.h"
#include "screen/brush_choice.h"
#include "screen/renderer.h"
#include "screen/video_mode.h"
#include "screen/view.h"
#include "settings/settings.h"
#include "tiled/tmx_map.h"

namespace {

// Empty until the first write_scratch call makes the folder. The checks that use it directly call
// write_scratch before they do.
std::string scratch_folder;

int first_button(const char *, const char *, const char *, const char *, const char *, int, int) { return 1; }

// The old bitmap is destroyed first, or every mode change would leak one. Zero is the library's
// value for success.
int memory_screen(int, int width, int height) {
  if (screen) destroy_bitmap(screen);
  screen = create_bitmap(width, height);
  return 0;
}

// The same name is overwritten on each call, so a long run keeps one file per name. A failed or
// short write aborts, since the check would otherwise judge bytes other than the input.
std::string write_scratch(const char *name, const uint8_t *data, size_t size) {
  if (scratch_folder.empty()) {
    char pattern[] = "/tmp/tundra-fuzz-XXXXXX";
    scratch_folder = mkdtemp(pattern);
  }
  std::string path = scratch_folder + "/" + name;
  FILE *file = fopen(path.c_str(), "wb");
  if (!file) abort();
  if (size && fwrite(data, 1, size, file) != size) abort();
  fclose(file);
  return path;
}

}  // namespace

void prepare_fuzzing(const char *artwork_file) {
  install_allegro(SYSTEM_NONE, &errno, atexit);
  set_color_depth(8);
  alert_dialog = first_button;
  open_graphics_mode = memory_screen;
  packfile_password(DATAFILE_PASSWORD);
  artwork = load_datafile(artwork_file);
  // The password is global to the library's packfile routines, so it is cleared before other files
  // are opened through them.
  packfile_password(nullptr);
  if (!artwork || !artwork_problem(artwork).empty()) {
    fprintf(stderr, "fuzzing needs the built artwork file, not %s\n", artwork_file);
    abort();
  }
  prepare_artwork_derivatives();
  settings.video_driver = 0;
  settings.windowed = 255;
  if (!set_video_mode(320, 200).empty()) abort();
  reset_editor_state();
}

void check_map_file_bytes(const uint8_t *data, size_t size) {
  // Bytes 0 to 6 also choose the view below, so this test keeps those reads inside the input.
  if (size < 8) return;
  std::string path = write_scratch("fuzz.map", data, size);
  if (!read_map_file(path.c_str(), map_data).empty()) return;
  if (map_data.columns > MAP_COLUMNS || map_data.rows > MAP_ROWS) abort();
  // Scroll to a corner chosen by the input, then draw every layer, overlay and sprite.
  view_x = data[0] * 64;
  // Each coordinate can reach 255 * 64 = 16320, so scroll_view has to run before anything is
  // drawn.
  view_y = data[1] * 64;
  show_info_layer = data[2] & 1;
  show_props_layer = !show_info_layer;
  show_grid = 1;
  // The signed casts let zero and negative values through: a byte of 0xFF becomes -1, and the
  // range is -128 to 127.
  cursor_col = static_cast<int8_t>(data[3]);
  cursor_row = static_cast<int8_t>(data[4]);
  brush_cols = static_cast<int8_t>(data[5]);
  brush_rows = static_cast<int8_t>(data[6]);
  scroll_view();
  redraw_view();
  show_background = 0;
  redraw_view();
  // Put back because the flag is global and the next input's first drawing expects the background.
  show_background = 1;
}

void check_settings_bytes(const uint8_t *data, size_t size) {
  write_scratch("config.cfg", data, size);
  char previous[4096];
  if (!getcwd(previous, sizeof previous)) abort();
  // The settings file is written under a bare name in the scratch folder, so the check works from
  // inside that folder and returns to the previous one at the end.
  if (chdir(scratch_folder.c_str()) != 0) abort();
  // Zeroed so that nothing of the previous input remains where this one is too short to fill the
  // record.
  memset(&settings, 0, sizeof settings);
  if (load_settings().failure != SETTINGS_FAILURE::NONE) abort();
  // An input at least as long as the record must arrive byte for byte; bytes beyond the record are
  // not compared.
  if (size >= sizeof settings && memcmp(&settings, data, sizeof settings) != 0) abort();
  gfx_driver_for(settings.video_driver, settings.windowed);
  if (!save_settings().empty()) abort();
  if (chdir(previous) != 0) abort();
}

void check_artwork_bytes(const uint8_t *data, size_t size) {
  std::string path = write_scratch("tunddata.dat", data, size);
  DATAFILE *loaded = nullptr;
  // Loaded into a local, so the global artwork that other checks draw with stays in place.
  std::string problem = load_artwork_file(path.c_str(), loaded);
  // A null pointer with no message gives true == true and aborts; a datafile with a message gives
  // false == false and aborts too.
  if ((loaded == nullptr) == problem.empty()) abort();  // exactly one of the two
  if (loaded) unload_datafile(loaded);
}

namespace {

// What a map's tileset file holds for the fuzzed maps: the editor's "info", in the form its
// name says.
std::string tileset_file(const std::string &name, std::string &text) {
  // The length test keeps the subtraction from wrapping below zero. Both texts describe the same
  // sheet: 256 / 16 = 16 columns by 192 / 16 = 12 rows, which is the 192 tiles they state.
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tsx") == 0)
    text =
        "<tileset name=\"info\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"192\" columns=\"16\">"
        "<image source=\"tundra_info.png\" width=\"256\" height=\"192\"/></tileset>";
  else
    text =
        "{\"name\":\"info\",\"tilewidth\":16,\"tileheight\":16,\"tilecount\":192,\"columns\":16,"
        "\"image\":\"tundra_info.png\",\"type\":\"tileset\"}";
  return "";
}

std::string read_tiled(const char *text, size_t size, TILED_FORMAT format, MAP_DATA &map) {
  TILED_READING reading;
  reading.format = format;
  // The first callback hands the name back unchanged and the second answers from memory, so
  // neither opens a file named by the fuzzed map.
  reading.files = {[](const std::string &name) { return name; }, tileset_file};
  return tmx_to_map(text, size, map, reading);
}

void check_tiled_bytes(const uint8_t *data, size_t size, TILED_FORMAT format) {
  // Static records keep the previous input's contents, so a byte the reader fails to set can show
  // up as a difference in memcmp.
  static MAP_DATA read, again;
  if (!read_tiled(reinterpret_cast<const char *>(data), size, format, read).empty()) return;
  if (read.columns > MAP_COLUMNS || read.rows > MAP_ROWS) abort();
  // Both formats are written whichever one came in, so a map read from XML must also survive JSON,
  // and the other way round.
  for (TILED_FORMAT written_as : {TILED_XML, TILED_JSON}) {
    std::string written = map_to_tmx(read, artwork_sheets(), 160, written_as);
    if (!read_tiled(written.data(), written.size(), written_as, again).empty()) abort();
    if (memcmp(&read, &again, sizeof read) != 0) abort();
  }
}

}  // namespace

void check_tmx_bytes(const uint8_t *data, size_t size) { check_tiled_bytes(data, size, TILED_XML); }

void check_tmj_bytes(const uint8_t *data, size_t size) { check_tiled_bytes(data, size, TILED_JSON); }

namespace {

int second_button(const char *, const char *, const char *, const char *, const char *, int, int) { return 2; }

// The offer's answers, Yes and No: the first button and the third (its second is Show).
int yes_to_the_offer(const char *, const char *, const char *, const char *, const char *, const char *, int, int,
                     int) {
  return 1;
}
int no_to_the_offer(const char *, const char *, const char *, const char *, const char *, const char *, int, int, int) {
  return 3;
}

// Empties the folder `path` of files, links, pipes and folders.
void empty_folder(const std::string &path) {
  DIR *folder = opendir(path.c_str());
  if (!folder) abort();
  while (const dirent *entry = readdir(folder)) {
    const std::string name = path + "/" + entry->d_name;
    if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
    // unlink removes a link itself and not its target. It fails on a folder, which rmdir then
    // takes, but only if that folder is empty.
    if (unlink(name.c_str()) != 0 && rmdir(name.c_str()) != 0) abort();
  }
  closedir(folder);
}

// What `name` is made as: 0 nothing, 1 a regular file of `bytes`, 2 a link to `target`, 3 a
// folder, 4 a pipe.
enum { NOTHING, REGULAR, LINK, FOLDER, PIPE };
// NOTHING passes every test and makes no entry. The name must be free, since symlink, mkdir and
// mkfifo fail on an existing one; that is why the slot's folder is emptied first.
void make_entry(const char *name, int kind, const std::string &bytes, const char *target) {
  if (kind == REGULAR) {
    FILE *file = fopen(name, "wb");
    if (!file || (!bytes.empty() && fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())) abort();
    fclose(file);
  }
  if ((kind == LINK && symlink(target, name) != 0) || (kind == FOLDER && mkdir(name, 0755) != 0) ||
      (kind == PIPE && mkfifo(name, 0644) != 0))
    abort();
}

// lstat looks at the entry itself, so a dangling link counts as present.
bool present(const std::string &path) {
  struct stat entry;
  return lstat(path.c_str(), &entry) == 0;
}

}  // namespace

// Byte 0 is read in bit pairs from the bottom: copy, name file, lock, then one bit for padding and
// one for the answers. With 0x54 the copy is a regular file (0), the name file a link (1), the
// lock a regular file (1), the copy is padded and the offer is answered Yes.
void check_recovery_slot_bytes(const uint8_t *data, size_t size) {
  if (size < 3) return;
  // Beside the slot's folder: the file the links name, and where the lock's link points.
  static const char VICTIM_BYTES[] = "a file of the user's";
  const std::string victim =
      write_scratch("victim", reinterpret_cast<const uint8_t *>(VICTIM_BYTES), sizeof VICTIM_BYTES - 1);
  // Nothing here creates `made`, so finding it at the end means something was written through the
  // lock's link.
  const std::string made = scratch_folder + "/made", folder = scratch_folder + "/slot";
  // The result is ignored because the folder is usually there from an earlier input; empty_folder
  // aborts if it cannot be opened.
  mkdir(folder.c_str(), 0755);
  empty_folder(folder);
  char previous[4096];
  if (!getcwd(previous, sizeof previous) || chdir(folder.c_str()) != 0) abort();
  reset_editor_state();

  const int copy_kinds[] = {REGULAR, LINK, FOLDER, PIPE}, name_kinds[] = {REGULAR, LINK, NOTHING, FOLDER},
            lock_kinds[] = {NOTHING, REGULAR, LINK, FOLDER};
  // The length is little-endian and capped at what is left: bytes 5 and 1 give 5 + 256 = 261, but
  // an input of 103 bytes yields a name of 100 and an empty copy.
  const size_t name_size = std::min<size_t>(size - 3, data[1] | data[2] << 8);
  const std::string name(reinterpret_cast<const char *>(data + 3), name_size);
  std::string copy(reinterpret_cast<const char *>(data + 3 + name_size), size - 3 - name_size);
  if (data[0] & 0x40) copy.resize(std::max(copy.size(), sizeof(MAP_DATA)), '\0');
  make_entry(RECOVERY_FILE, copy_kinds[data[0] & 3], copy, victim.c_str());
  make_entry(RECOVERY_NAME_FILE, name_kinds[(data[0] >> 2) & 3], name, victim.c_str());
  make_entry(recovery_lock_file(1).c_str(), lock_kinds[(data[0] >> 4) & 3], "", made.c_str());
  // The hooks are saved and put back right after start_recovery, because a caller such as a unit
  // test may have installed its own.
  const auto answering = alert_dialog;
  const auto offering = alert3_dialog;
  alert_dialog = data[0] & 0x80 ? second_button : first_button;
  alert3_dialog = data[0] & 0x80 ? no_to_the_offer : yes_to_the_offer;
  start_recovery();
  alert_dialog = answering;
  alert3_dialog = offering;
  if (map_data.columns == 0 || map_data.rows == 0 || map_data.columns > MAP_COLUMNS || map_data.rows > MAP_ROWS)
    abort();
  const std::string file = document_file();
  // Passing the open file's path through the name file's parser must change nothing.
  if (map_path_from_name_file(file) != file) abort();
  // A copy of whatever is open now goes where this run may write, never through a link.
  map_data.props[0][0] ^= 1;
  // Flipping one bit makes the record differ from the one just opened, whatever it held.
  end_map_step();
  // Where the copy lands, or that it could not, is what the checks below look at.
  (void)update_recovery_file(map_data, file, document_number());
  stop_recovery();

  FILE *left = fopen(victim.c_str(), "rb");
  char bytes[sizeof VICTIM_BYTES] = {};
  // The text has 20 characters and the read asks for 21, so a file that grew is caught as well as
  // one cut short. The zeroed last byte matches the terminator in the comparison.
  if (!left || fread(bytes, 1, sizeof bytes, left) != sizeof VICTIM_BYTES - 1 ||
      memcmp(bytes, VICTIM_BYTES, sizeof bytes) != 0)
    abort();
  fclose(left);
  if (present(made)) abort();
  reset_recovery_file();
  if (chdir(previous) != 0) abort();
}
