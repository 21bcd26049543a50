/*
 * Queues scripted mouse and key steps, drives the editor loop through them, and checks the result
 * by comparing screen pixels with artwork. The start helpers set the press at once and queue just
 * the release, while clicks and keys are queued whole. Recording swaps the input_pass hook for a
 * wrapper that notes the state, then calls the hook it replaced.
 */
#include "tool_scripts.h"

#include "art/artwork.h"
#include "art/colours.h"
#include "editor/editor_loop.h"
#include "harness.h"
#include "platform/input.h"
#include "screen/brush_choice.h"
#include "screen/panels.h"
#include "screen/toolbar.h"
#include "screen/view.h"

void start_on_toolbar_button(int k) {
  // Buttons are 16 pixels apart: k = 3 gives toolbar_y + 60, inside the 16-pixel row that starts
  // at toolbar_y + 52.
  int x = toolbar_x + 20, y = toolbar_y + 12 + 16 * k;
  set_input(x, y, LEFT);
  script(x, y, 0);
}

int dialogs_of_kind(const char *kind) {
  int n = 0;
  for (const ASKED_DIALOG &asked : dialogs_asked) n += asked.kind == kind;
  return n;
}

void click_at(int x, int y, int held) {
  script(x, y, LEFT, {}, held);
  script(x, y, 0);
}

void press_escape() { script(300, 300, 0, {KEY_ESC}); }

void run_editor_passes() {
  while (passes_left() > 0) {
    poll_input();
    toolbar_dispatch();
  }
}

void press_keys(std::initializer_list<int> keys, int passes) {
  script(300, 300, 0, keys, passes);
  script(300, 300, 0);
  run_editor_passes();
}

bool screen_shows(BITMAP *source, int sx, int sy, int x, int y, int w, int h) {
  for (int j = 0; j < h; j++)
    for (int i = 0; i < w; i++)
      if (getpixel(screen, x + i, y + j) != getpixel(source, sx + i, sy + j)) return false;
  return true;
}

bool readout_shows(int col, int row) {
  enum { READOUT_X = 4, READOUT_Y = 180, READOUT_W = 48, READOUT_H = 16 };
  BITMAP *expected = create_bitmap(READOUT_W, READOUT_H);
  blit(art_bitmap(ART_TOOLBAR), expected, READOUT_X, READOUT_Y, 0, 0, READOUT_W, READOUT_H);
  // Background -1 leaves the toolbar art visible behind the text, so the comparison covers both.
  textprintf_ex(expected, font, 0, 0, COL_READOUT, -1, "X: %d", col);
  textprintf_ex(expected, font, 0, 8, COL_READOUT, -1, "Y: %d", row);
  const bool shown = screen_shows(expected, 0, 0, toolbar_x + READOUT_X, toolbar_y + READOUT_Y, READOUT_W, READOUT_H);
  destroy_bitmap(expected);
  return shown;
}

int tools_panel_x() { return panel_left_edge(art_bitmap(ART_TOOLS)); }
int tools_panel_y() { return toolbar_y + 52; }

void start_on_panel_button(int bx, int by) {
  int x = tools_panel_x() + bx + 20, y = tools_panel_y() + by + 8;
  set_input(x, y, LEFT);
  script(x, y, 0);
}

std::vector<SEEN_PASS> passes_seen;

namespace {

void (*unwatched_pass)() = nullptr;

void watched_pass() {
  bool done_shown = screen_shows(art_bitmap(ART_DONE), 0, 0, done_button_x(), toolbar_y + 52, 52, 16);
  // The status is kept as a pointer, not a copy of its text.
  passes_seen.push_back({status_text, brush_cols, brush_rows, show_info_layer, cursor_col, cursor_row,
                         readout_shows(cursor_col, cursor_row), done_shown});
  unwatched_pass();
}

}  // namespace

void watch_passes() {
  passes_seen.clear();
  // A second call must not save the wrapper as its own target, or watched_pass would call itself
  // endlessly.
  if (input_pass != watched_pass) {
    unwatched_pass = input_pass;
    input_pass = watched_pass;
  }
}

void stop_watching_passes() {
  // A hook installed since then is left in place.
  if (input_pass == watched_pass) input_pass = unwatched_pass;
}
