#include "platform/dialogs.h"

#include <allegro.h>

#include "platform/stop_requests.h"

// The library's dialog loop reads the buttons through this hook at every update, so a stop
// signal is answered while an alert or the file selector is open.
static int buttons_checking_stop() {
  check_stop_request();
  return mouse_b;
}

static void library_message(const char *text) { allegro_message("%s", text); }

// Width and height -1 give the selector the classic size of the library's file_select.
static int library_file_select(const char *title, char *path, const char *extension, int size) {
  gui_mouse_b = buttons_checking_stop;
  return file_select_ex(title, path, extension, size, -1, -1);
}

static int library_alert(const char *line1, const char *line2, const char *line3, const char *button1,
                         const char *button2, int key1, int key2) {
  gui_mouse_b = buttons_checking_stop;
  return alert(line1, line2, line3, button1, button2, key1, key2);
}

int (*alert_dialog)(const char *, const char *, const char *, const char *, const char *, int, int) = library_alert;
int (*file_dialog)(const char *, char *, const char *, int) = library_file_select;
void (*message_dialog)(const char *) = library_message;

int show_alert(const char *line1, const char *line2, const char *line3, const char *button1,
               const char *button2, int key1, int key2) {
  return alert_dialog(line1, line2, line3, button1, button2, key1, key2);
}

int select_file(const char *title, char *path, const char *extension, int size) {
  return file_dialog(title, path, extension, size);
}

void show_message(const char *text) { message_dialog(text); }
