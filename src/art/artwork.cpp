#include "art/artwork.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "art/layout.h"
#include "build_settings.h"
#include "map/map_data.h"
#include "platform/file_io.h"

DATAFILE *artwork = nullptr;

BITMAP *art_bitmap(int index) { return static_cast<BITMAP *>(artwork[index].dat); }
FONT *art_font(int index) { return static_cast<FONT *>(artwork[index].dat); }
RGB *art_palette() { return static_cast<RGB *>(artwork[ART_PALETTE].dat); }

BITMAP *art_bitmap_or_null(int index) { return artwork[index].type == DAT_BITMAP ? art_bitmap(index) : nullptr; }

int art_object_of_bitmap(const BITMAP *bitmap) {
  for (int object = 0; object < ART_OBJECT_COUNT; object++)
    if (art_bitmap_or_null(object) == bitmap) return object;
  return -1;
}

namespace {

struct CATALOGUE_ENTRY {
  int index;
  int type;
  int width;   // 0: any
  int height;  // 0: any
};

// Sizes the editor's drawing and hit tests rely on.
const CATALOGUE_ENTRY catalogue[] = {
    {ART_STATUS_FONT, DAT_FONT, 0, 0},
    {ART_PALETTE, DAT_PALETTE, 0, 0},
    {ART_DONE, DAT_BITMAP, BUTTON_W, BUTTON_H},
    {ART_DONE_PRESSED, DAT_BITMAP, BUTTON_W, BUTTON_H},
    {ART_SPRITES, DAT_BITMAP, SHEET_W, SHEET_H},
    {ART_PROPS_MARKS, DAT_BITMAP, SHEET_W, SHEET_H},
    {ART_INFO_MARKS, DAT_BITMAP, SHEET_W, SHEET_H},
    {ART_TOOLBAR, DAT_BITMAP, TOOLBAR_W, TOOLBAR_H},
    {ART_TOOLBAR_PRESSED, DAT_BITMAP, BUTTON_W, TOOLBAR_BUTTONS *BUTTON_H},
    {ART_VIEW_OFF, DAT_BITMAP, VIEW_PANEL_W, VIEW_PANEL_H},
    {ART_VIEW_ON, DAT_BITMAP, VIEW_PANEL_W, VIEW_PANEL_H},
    {ART_LAYERS, DAT_BITMAP, LAYER_PANEL_W, LAYER_PANEL_H},
    {ART_LAYERS_SELECTED, DAT_BITMAP, LAYER_PANEL_W, LAYER_PANEL_H},
    {ART_TOOLS, DAT_BITMAP, TOOLS_PANEL_W, TOOLS_PANEL_H},
    {ART_TOOLS_PRESSED, DAT_BITMAP, TOOLS_PANEL_W, TOOLS_PANEL_H},
    {ART_PALETTE_BUTTONS, DAT_BITMAP, SIDE_BUTTONS_W, SIDE_BUTTONS_H},
    {ART_PALETTE_BUTTONS_PRESSED, DAT_BITMAP, SIDE_BUTTONS_W, SIDE_BUTTONS_H},
    {ART_POINTER, DAT_BITMAP, 0, 0},
    {20, DAT_BITMAP, 0, 0},
    {21, DAT_BITMAP, 0, 0},
    {22, DAT_BITMAP, 0, 0},
    {23, DAT_BITMAP, 0, 0},
    {24, DAT_BITMAP, 0, 0},
    {25, DAT_BITMAP, 0, 0},
    {ART_OPTIONS_FONT, DAT_FONT, 0, 0},
    {ART_TILES, DAT_BITMAP, SHEET_W, 0},
    {ART_OPTIONS_BACKGROUND, DAT_BITMAP, OPTIONS_W, OPTIONS_H},
    {ART_OPTIONS_LIST_3, DAT_BITMAP, rect_w(LIST_3_FIELD.list), rect_h(LIST_3_FIELD.list)},
    {ART_OPTIONS_TIMER_LIST, DAT_BITMAP, rect_w(TIMER_RATE_FIELD.list), rect_h(TIMER_RATE_FIELD.list)},
    {ART_OPTIONS_MARKS, DAT_BITMAP, 2 * OPTIONS_MARK_SIZE, OPTIONS_MARK_SIZE},
    {ART_OPTIONS_RESOLUTION_LIST, DAT_BITMAP, rect_w(RESOLUTION_FIELD.list), rect_h(RESOLUTION_FIELD.list)},
};

}  // namespace

std::string artwork_problem(const DATAFILE *data) {
  if (!data) return "The file could not be read.";
  int count = 0;
  while (data[count].type != DAT_END) count++;
  if (count < ART_OBJECT_COUNT)
    return "It holds " + std::to_string(count) + " objects, not " + std::to_string(ART_OBJECT_COUNT) + ".";
  for (const CATALOGUE_ENTRY &entry : catalogue) {
    const DATAFILE &object = data[entry.index];
    if (object.type != entry.type) return "Object " + std::to_string(entry.index) + " is of the wrong kind.";
    if (entry.type != DAT_BITMAP) continue;
    const BITMAP *bitmap = static_cast<const BITMAP *>(object.dat);
    bool width_wrong = entry.width && bitmap->w != entry.width;
    bool height_wrong = entry.height && bitmap->h != entry.height;
    bool tiles_wrong = entry.index == ART_TILES && (bitmap->h < SHEET_H || bitmap->h % TILE_SIZE != 0);
    if (width_wrong || height_wrong || tiles_wrong || bitmap_color_depth(const_cast<BITMAP *>(bitmap)) != 8)
      return "Object " + std::to_string(entry.index) + " has the wrong size.";
  }
  return "";
}

// The library trusts a datafile's contents and can crash or spin inside a damaged one, or
// hand back objects that are not what they claim, so the first load and the check of its
// objects happen in a child process; only a file that gets through both is loaded here.
static bool loads_in_child(const char *path) {
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    packfile_password(DATAFILE_PASSWORD);
    (void)artwork_problem(load_datafile(path));  // surviving the check is what counts here
    _exit(0);                                    // no exit handlers: they belong to the parent's library state
  }
  int status = 0;
  for (int waited_ms = 0; waitpid(child, &status, WNOHANG) == 0; waited_ms++) {
    if (waited_ms == 10000) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return false;
    }
    usleep(1000);
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The library opens the file by name. Handing it the name of the descriptor already open
// and checked makes it read that very file: one swapped for a named pipe since cannot
// make it wait. Without /proc it gets the path, and the swap can slip in.
static std::string name_of_open_file(int fd, const char *path) {
  std::string name = "/proc/self/fd/" + std::to_string(fd);
  return access(name.c_str(), R_OK) == 0 ? name : path;
}

// The loads once the file is known to be a regular one, read through `name`.
[[nodiscard]] static std::string load_checked_artwork(const char *name, DATAFILE *&data) {
  if (!loads_in_child(name)) return "The file is damaged.";
  packfile_password(DATAFILE_PASSWORD);
  DATAFILE *loaded = load_datafile(name);
  packfile_password(nullptr);
  if (!loaded) return "The file is damaged or has another password.";
  std::string problem = artwork_problem(loaded);
  if (!problem.empty()) {
    unload_datafile(loaded);
    return problem;
  }
  data = loaded;
  return "";
}

std::string load_artwork_file(const char *path, DATAFILE *&data) {
  data = nullptr;
  int fd;
  const FILE_READ opened = open_regular_file(path, fd);
  if (opened.failure == READ_FAILURE::FOLDER) return NOT_A_REGULAR_FILE;
  if (opened.failed()) return opened.reason();
  std::string reason = load_checked_artwork(name_of_open_file(fd, path).c_str(), data);
  close(fd);
  return reason;
}
