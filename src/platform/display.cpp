/*
 * Picks graphics drivers and keeps the state behind the window's title, its close button and a
 * lost X display. Mode setting and titling go through replaceable pointers. The close-button flag
 * is atomic because the library's thread sets it while another collects it.
 */
#include "platform/display.h"

#include <allegro.h>
#include <unistd.h>

#include <atomic>

#ifdef ALLEGRO_WITH_XWINDOWS
#include <X11/Xlib.h>
#endif

int gfx_driver_for(unsigned char video_driver, unsigned char windowed) {
#ifdef ALLEGRO_WINDOWS
  const int accelerated_full = GFX_DIRECTX_ACCEL, accelerated_window = GFX_DIRECTX_WIN;
  const int safe_full = GFX_SAFE, safe_window = GFX_GDI;
#else
  const int accelerated_full = GFX_AUTODETECT_FULLSCREEN, accelerated_window = GFX_AUTODETECT_WINDOWED;
  const int safe_full = GFX_SAFE, safe_window = GFX_XWINDOWS;
#endif
  // Just 0 and 255 match for `windowed`: the pair 1, 255 gives accelerated_window, while 1, 1
  // falls through to NO_GFX_DRIVER.
  if (video_driver == 1 && windowed == 0) return accelerated_full;
  if (video_driver == 1 && windowed == 255) return accelerated_window;
  if (video_driver == 0 && windowed == 0) return safe_full;
  if (video_driver == 0 && windowed == 255) return safe_window;
  return NO_GFX_DRIVER;
}

static int library_graphics_mode(int driver, int width, int height) {
  return set_gfx_mode(driver, width, height, 0, 0);
}

int (*open_graphics_mode)(int, int, int) = library_graphics_mode;

static void library_window_title(const char *title) { set_window_title(title); }

void (*title_window)(const char *) = library_window_title;

static std::string title_shown;
// Kept apart from the text so that an empty first title still reaches the window.
static bool title_known = false;

void show_window_title(const std::string &title) {
  if (title_known && title == title_shown) return;
  title_window(title.c_str());
  title_shown = title;
  title_known = true;
}

static std::atomic<bool> close_button_pressed{false};

void note_close_button() { close_button_pressed = true; }

void watch_close_button() { set_close_button_callback(note_close_button); }

// Reads and clears in one step, so a press arriving in between is not lost; several presses before
// a call count as one.
bool take_close_button_press() { return close_button_pressed.exchange(false); }

void reset_window() {
  title_known = false;
  title_shown.clear();
  close_button_pressed = false;
}

static void (*display_last_words)() = nullptr;

#ifdef ALLEGRO_WITH_XWINDOWS
// Both of the library's threads can find the loss at once: the first one speaks and ends
// the process, any other waits for that.
static int display_lost(Display *) {
  static std::atomic<bool> claimed{false};
  if (claimed.exchange(true))
    for (;;) pause();
  static const char note[] = "The X display was lost.\n";
  ssize_t written = write(STDERR_FILENO, note, sizeof note - 1);
  (void)written;
  if (display_last_words) display_last_words();
  _exit(1);
}
#endif

void catch_display_loss(void (*last_words)()) {
  // Stored before the handler is installed, so a loss noticed at once already finds it; null runs
  // nothing extra.
  display_last_words = last_words;
#ifdef ALLEGRO_WITH_XWINDOWS
  XSetIOErrorHandler(display_lost);
#endif
}
