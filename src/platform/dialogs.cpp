/*
 * Each dialog is called through a function pointer that can be swapped at run time; the refusal
 * and the fatal exit go through the same calls, so a swapped-in dialog receives those too.
 */
#include "platform/dialogs.h"

#include <allegro.h>

#include <cstdlib>
#include <string>

// The text goes in as an argument, not as the format, so a percent sign in a file name prints as
// it is.
static void library_message(const char *text) { allegro_message("%s", text); }

int (*alert_dialog)(const char *, const char *, const char *, const char *, const char *, int, int) = alert;
int (*alert3_dialog)(const char *, const char *, const char *, const char *, const char *, const char *, int, int,
                     int) = alert3;
// Null until installed: select_file calls through it untested, so it must be set first.
int (*file_dialog)(const char *, char *, const char *, int) = nullptr;
void (*message_dialog)(const char *) = library_message;

int show_alert(const char *line1, const char *line2, const char *line3, const char *button1, const char *button2,
               int key1, int key2) {
  return alert_dialog(line1, line2, line3, button1, button2, key1, key2);
}

int show_alert3(const char *line1, const char *line2, const char *line3, const char *button1, const char *button2,
                const char *button3, int key1, int key2, int key3) {
  return alert3_dialog(line1, line2, line3, button1, button2, button3, key1, key2, key3);
}

int select_file(const char *title, char *path, const char *extension, int size) {
  return file_dialog(title, path, extension, size);
}

void show_message(const char *text) { message_dialog(text); }

void show_refusal(const char *line1, const char *line2, const char *line3, int shortcut) {
  // With no second button there is one possible answer, so the result is dropped.
  show_alert(line1, line2, line3, "OK", nullptr, shortcut, 0);
}

void stop_with_error(const char *line2, const char *line3, const char *line4) {
  // Only `line4` may be null; the other two are appended unconditionally.
  std::string text = std::string("Error . . .\n") + line2 + "\n" + line3;
  if (line4) text = text + "\n" + line4;
  show_message(text.c_str());
  exit(1);
}
