// The library's dialogs, behind one door each so tests can answer them.
#pragma once

// An alert box with three lines; returns 1 for the first button, 2 for the second.
int show_alert(const char *line1, const char *line2, const char *line3, const char *button1, const char *button2,
               int key1, int key2);

// An alert box with three lines and three buttons; returns 1, 2 or 3 for the button chosen.
// Escape chooses the third.
int show_alert3(const char *line1, const char *line2, const char *line3, const char *button1, const char *button2,
                const char *button3, int key1, int key2, int key3);

// The file selector, which start-up installs (the editor's own, above this room); `size`
// is the path buffer's size in bytes. Returns non-zero when the user confirmed a path.
int select_file(const char *title, char *path, const char *extension, int size);

// A message box shown without a graphics mode (start-up failures).
void show_message(const char *text);

enum { NO_SHORTCUT = 0, ENTER_KEY = 13 };

// A refusal: three lines and one "OK" button, which `shortcut` also presses (0 for none).
void show_refusal(const char *line1, const char *line2, const char *line3, int shortcut);

// Ends the program with the start-up failure message and status 1: "Error . . ." and the
// given lines (`line4` left out when nullptr).
[[noreturn]] void stop_with_error(const char *line2, const char *line3, const char *line4 = nullptr);

extern int (*alert_dialog)(const char *, const char *, const char *, const char *, const char *, int, int);
extern int (*alert3_dialog)(const char *, const char *, const char *, const char *, const char *, const char *, int,
                            int, int);
extern int (*file_dialog)(const char *, char *, const char *, int);
extern void (*message_dialog)(const char *);
