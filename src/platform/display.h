// Choosing and opening graphics modes, the window's title and its close button: the one
// place that knows about real displays.
#pragma once
#include <string>

enum { NO_GFX_DRIVER = -100 };  // not a driver id: -1 is GFX_TEXT

// The library driver for the two settings bytes, or NO_GFX_DRIVER when the pair names none.
int gfx_driver_for(unsigned char video_driver, unsigned char windowed);

// Opens a graphics mode as set_gfx_mode does; returns 0 when the mode was set. Tests swap
// in one that points `screen` at a memory bitmap.
extern int (*open_graphics_mode)(int driver, int width, int height);

// From now on a lost X display (a session that ends, a dropped remote display) runs
// `last_words` on whichever thread noticed, then ends the process with status 1. Xlib's own
// handler calls exit(), whose library exit path then deadlocks on locks the X thread
// holds; `last_words` must not call into the library either.
void catch_display_loss(void (*last_words)());

// Gives the window `title` (at most 127 characters: the library cuts a longer one) unless it
// shows that already, so a caller may ask at every pass.
void show_window_title(const std::string &title);

// The library's set_window_title; tests swap in one that records the titles.
extern void (*title_window)(const char *title);

// From now on a press on the window's close button is noted, and only noted: the library
// calls the note on its own thread, in the middle of its event handling; `then` runs right
// after it there (the editor wakes its input pass, which may be asleep waiting for input).
void watch_close_button(void (*then)());

// The note itself, which tests call to press the button.
void note_close_button();

// Whether the close button was pressed since the last call.
bool take_close_button_press();

// As the editor starts: no title shown yet, no press of the close button noted.
void reset_window();
