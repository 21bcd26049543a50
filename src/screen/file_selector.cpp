#include "screen/file_selector.h"

#include <allegro.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "names/escaped_text.h"
#include "names/selector_paths.h"

namespace {

enum { FRAME, TITLE, OK_BUTTON, CANCEL_BUTTON, PATH_BOX, FILE_LIST, DIALOG_END };

// The library's edit box wants room for 4 bytes a character and the terminator.
enum { EDIT_BYTES_PER_CHARACTER = 4, ENTER_KEY = 13, ESCAPE_KEY = 27 };

// What the open selector shows.
struct SELECTOR_STATE {
  std::string title;
  std::string listed_folder;
  std::vector<std::string> listing;
  std::string listing_problem;  // shown in the title's place while the folder cannot be read
  std::string extension;
  std::vector<char> path_text;  // the path box's buffer
  size_t most_path_bytes = 0;   // the caller's buffer less its terminator
  bool listed = false;
};

SELECTOR_STATE selector;

int path_box_proc(int msg, DIALOG *d, int c);
int file_list_proc(int msg, DIALOG *d, int c);
char *listed_entry(int index, int *list_size);

// The library's selector at its classic size, which the end-to-end tests and the hands
// used to it know.
DIALOG selector_dialog[DIALOG_END + 1] = {
    {d_shadow_box_proc, 0, 0, 305, 189, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
    {d_ctext_proc, 152, 8, 1, 1, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
    // Enter presses OK wherever the pointer is, unless the box or the list under it uses Enter.
    {d_button_proc, 64, 160, 81, 17, 0, 0, ENTER_KEY, D_EXIT, 0, 0, const_cast<char *>("OK"), nullptr, nullptr},
    {d_button_proc, 160, 160, 81, 17, 0, 0, ESCAPE_KEY, D_EXIT, 0, 0, const_cast<char *>("Cancel"), nullptr, nullptr},
    {path_box_proc, 16, 28, 272, 8, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
    {file_list_proc, 16, 46, 273, 100, 0, 0, 0, D_EXIT, 0, 0, reinterpret_cast<void *>(listed_entry), nullptr, nullptr},
    {nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr},
};

std::string path_in_box() { return selector.path_text.data(); }

// Puts `path` into the path box, cursor at its end; false, changing nothing, when it
// would not fit the caller's buffer.
bool put_in_box(const std::string &path) {
  if (path.size() > selector.most_path_bytes) return false;
  std::memcpy(selector.path_text.data(), path.c_str(), path.size() + 1);
  selector_dialog[PATH_BOX].d2 = ustrlen(selector.path_text.data());
  return true;
}

// Lists the folder the path box names, unless it is listed already.
void list_folder_of_box() {
  const std::string folder = folder_part(path_in_box());
  if (selector.listed && folder == selector.listed_folder) return;
  selector.listed_folder = folder;
  selector.listing = selector_listing(folder, selector.extension, selector.listing_problem);
  const std::string &title = selector.listing_problem.empty() ? selector.title : selector.listing_problem;
  selector_dialog[TITLE].dp = const_cast<char *>(title.c_str());
  selector.listed = true;
  selector_dialog[FILE_LIST].d1 = 0;
  selector_dialog[FILE_LIST].d2 = 0;
}

char *listed_entry(int index, int *list_size) {
  if (index < 0) {
    *list_size = static_cast<int>(selector.listing.size());
    return nullptr;
  }
  return const_cast<char *>(selector.listing[index].c_str());
}

bool is_enter(int c) { return (c >> 8) == KEY_ENTER || (c >> 8) == KEY_ENTER_PAD; }

// The library's edit box, with Enter closing the dialog and letters refused where the
// caller's buffer ends, as a full box refuses them.
int path_box_proc(int msg, DIALOG *d, int c) {
  if (msg == MSG_CHAR && is_enter(c)) return D_CLOSE;
  if (msg == MSG_UCHAR && c >= ' ' && ustrsize(path_in_box().c_str()) + ucwidth(c) > int(selector.most_path_bytes))
    return D_USED_CHAR;
  return d_edit_proc(msg, d, c);
}

// What the library's list takes for its scroll bar: the list longer than the box, the
// pointer on the bar's 13 pixels at the right (d_list_proc's own test).
enum { SCROLL_BAR_WIDTH = 13, LIST_FRAME = 4 };
bool on_scroll_bar(const DIALOG *d, int pointer_x) {
  const size_t lines_shown = size_t((d->h - LIST_FRAME) / text_height(font));
  return selector.listing.size() > lines_shown && pointer_x >= d->x + d->w - SCROLL_BAR_WIDTH;
}

// The pointer's x as the click began, which the library reads while it handles the click,
// so that it and the list below tell the bar from the lines alike.
int click_x;
int x_as_click_began() { return click_x; }

// The library's list; a pick puts its path into the path box. A click left of the bar picks
// the line under it, again when it was picked already; a click on the bar picks nothing,
// whether or not it scrolls.
int file_list_proc(int msg, DIALOG *d, int c) {
  const int picked_before = d->d1;
  bool picked;
  int result;
  if (msg == MSG_CLICK) {
    // The library reads only y while the button is held, on the bar and on the lines alike.
    click_x = gui_mouse_x();
    int (*pointer_x)() = gui_mouse_x;
    gui_mouse_x = x_as_click_began;
    result = d_text_list_proc(msg, d, c);
    gui_mouse_x = pointer_x;
    picked = !on_scroll_bar(d, click_x);
  } else {
    result = d_text_list_proc(msg, d, c);
    picked = d->d1 != picked_before;
  }
  if (picked && d->d1 >= 0 && size_t(d->d1) < selector.listing.size() &&
      put_in_box(path_after_pick(selector.listed_folder, selector.listing[d->d1]))) {
    object_message(&selector_dialog[PATH_BOX], MSG_DRAW, 0);
  }
  return result;
}

std::string current_folder() {
  char *folder = getcwd(nullptr, 0);
  const std::string named = folder ? folder : "";
  std::free(folder);
  return named;
}

// Sets the selector up for one run.
void open_selector(const char *title, const char *path, const char *extension, int size) {
  selector = SELECTOR_STATE();
  selector.title = title;
  selector.extension = extension ? extension : "";
  selector.most_path_bytes = size > 0 ? size - 1 : 0;
  selector.path_text.assign((selector.most_path_bytes + 1) * EDIT_BYTES_PER_CHARACTER, 0);
  selector_dialog[PATH_BOX].dp = selector.path_text.data();
  selector_dialog[PATH_BOX].d1 = static_cast<int>(selector.most_path_bytes);
  put_in_box(selector_start(path, current_folder(), selector.most_path_bytes));
  set_dialog_color(selector_dialog, gui_fg_color, gui_bg_color);
  centre_dialog(selector_dialog);
}

}  // namespace

int run_file_selector(const char *title, char *path, const char *extension, int size) {
  // As the library's alert3 and file_select_ex do: a key pressed while editing (an Escape
  // that left a panel, an arrow tap, a letter typed over the map) waits in the library's
  // buffer, and would cancel the selector or land in its path box.
  clear_keybuf();
  open_selector(title, path, extension, size);
  for (;;) {
    list_folder_of_box();
    const int closed_by = popup_dialog(selector_dialog, PATH_BOX);
    if (closed_by == CANCEL_BUTTON || closed_by < 0) return 0;
    const std::string typed = path_in_box();
    if (is_folder(unescaped_text(typed))) {
      put_in_box(opened_folder(typed));
      continue;
    }
    // A name shown escaped is chosen by its own bytes.
    const std::string chosen = unescaped_text(with_extension(typed, selector.extension));
    if (folder_part(chosen) == chosen || chosen.size() > selector.most_path_bytes) continue;
    std::memcpy(path, chosen.c_str(), chosen.size() + 1);
    return 1;
  }
}
