// The pointer kept off the screen while something is drawn there, as the library's own
// drawing needs: a picture drawn under a shown pointer is spoilt when the pointer moves
// on. `POINTER_HIDDEN hidden;` hides it for the rest of the scope.
#pragma once
#include <allegro.h>

struct POINTER_HIDDEN {
  POINTER_HIDDEN() { show_mouse(nullptr); }
  ~POINTER_HIDDEN() { show_mouse(screen); }
  POINTER_HIDDEN(const POINTER_HIDDEN &) = delete;
  POINTER_HIDDEN &operator=(const POINTER_HIDDEN &) = delete;
};
