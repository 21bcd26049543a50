// Scripted steps shared by the tool tests.
#pragma once
#include <allegro.h>

// The state in which the editor loop calls a toolbar tool: the left button down on
// button k; the next pass releases it there.
void start_on_toolbar_button(int k);

// A left click at (x, y): held for `held` passes, then released on the spot.
void click_at(int x, int y, int held = 1);

// True when the w x h area of the screen at (x, y) shows `source` from (sx, sy).
bool screen_shows(BITMAP *source, int sx, int sy, int x, int y, int w, int h);
