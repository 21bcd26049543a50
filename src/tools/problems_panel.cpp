/*
 * Checks the open map and shows the findings as a scrollable list in a panel over the view.
 * problems_panel fills one PROBLEMS_RUN with the findings, the summary and the wrapped lines,
 * draws it and hands it to run_loop, which is given problems_step and draw_problems. Each list
 * line carries the index of its finding, so a click leads back to the finding's cell once the loop
 * has ended. During a run only first and chosen change.
 */
#include "tools/problems_panel.h"

#include <allegro.h>

#include <algorithm>
#include <string>

#include "art/colours.h"
#include "art/strips.h"
#include "document/editor_undo.h"
#include "document/mark_legend.h"
#include "document/window_title.h"
#include "map/map_data.h"
#include "picture/png_pictures.h"
#include "platform/input.h"
#include "screen/brush_choice.h"
#include "screen/loop_runner.h"
#include "screen/press.h"
#include "screen/view.h"

namespace {

// The panel leaves a margin of the view around it; its lines are the library's 8-pixel font.
enum { MARGIN = 8, INSET = 4, CHAR_W = 8, LINE_H = 10, HEAD_LINES = 3, WHEEL_LINES = 3 };
const char HELP[] = "Click a line to go there. F2 or Escape: back to the map.";

// Lives outside go_to_cell so that the text handed to status_text outlasts that call, and so that
// end_off_map_notice can recognise it.
std::string off_map_notice;  // the status line's text while it says so

struct PROBLEMS_RUN {
  LEVEL_FINDINGS findings;
  std::string summary;
  std::vector<PROBLEM_LINE> lines;
  int first = 0;    // the first list line shown
  int chosen = -1;  // the finding clicked
};

int box_w() { return screen_w - 2 * MARGIN; }
int box_h() { return screen_h - 2 * MARGIN; }
int list_top() { return MARGIN + INSET + LINE_H * HEAD_LINES; }
// On a screen 480 pixels high the list starts at 8 + 4 + 30 = 42 and has 8 + 464 - 4 - 42 = 426
// pixels, which is 42 whole lines.
int lines_shown() { return std::max(1, (MARGIN + box_h() - INSET - list_top()) / LINE_H); }
size_t chars_per_line() { return static_cast<size_t>(std::max(1, (box_w() - 2 * INSET) / CHAR_W)); }

// With 50 lines and room for 42 this is 8; a list that fits gives 0, which keeps the clamp in
// problems_step valid.
int last_first(const PROBLEMS_RUN &run) { return std::max(0, static_cast<int>(run.lines.size()) - lines_shown()); }

void draw_problems(PROBLEMS_RUN &run) {
  const int x = MARGIN + INSET, right = MARGIN + box_w() - 1, bottom = MARGIN + box_h() - 1;
  rectfill(back_buffer, MARGIN, MARGIN, right, bottom, COL_PROBLEMS_BACK);
  // The summary is not wrapped, so the clip stops a long one at the panel's inset. It is undone
  // below because back_buffer is shared with other drawing.
  set_clip_rect(back_buffer, MARGIN, MARGIN, right - INSET, bottom);
  textout_ex(back_buffer, font, run.summary.c_str(), x, MARGIN + INSET, COL_PROBLEMS_TEXT, -1);
  textout_ex(back_buffer, font, HELP, x, MARGIN + INSET + LINE_H, COL_PROBLEMS_HELP, -1);
  for (int i = 0; i < lines_shown() && run.first + i < static_cast<int>(run.lines.size()); i++) {
    const PROBLEM_LINE &line = run.lines[run.first + i];
    const int colour = run.findings[line.finding].kind == FINDING_ERROR ? COL_PROBLEM_ERROR : COL_PROBLEM_WARNING;
    textout_ex(back_buffer, font, line.text.c_str(), x, list_top() + LINE_H * i, colour, -1);
  }
  set_clip_rect(back_buffer, 0, 0, back_buffer->w - 1, back_buffer->h - 1);
  blit_to_screen(back_buffer, 0, 0, 0, 0, screen_w, screen_h);
}

// The finding of the list line under the pointer, or -1.
int finding_under_pointer(const PROBLEMS_RUN &run) {
  const int x = pass_input.x, y = pass_input.y;
  // Points above the list must go before the division: 5 pixels above it, -5 / 10 would round to
  // row 0 and pick the first line.
  if (x < MARGIN || x >= MARGIN + box_w() || y < list_top()) return -1;
  const int row = (y - list_top()) / LINE_H, line = run.first + row;
  if (row >= lines_shown() || line >= static_cast<int>(run.lines.size())) return -1;
  return run.lines[line].finding;
}

// Lines the keys and the wheel scroll the list by in this pass.
int scroll_asked() {
  int lines = -WHEEL_LINES * take_wheel_notches();
  if (take_key_press(KEY_UP)) lines--;
  if (take_key_press(KEY_DOWN)) lines++;
  if (take_key_press(KEY_PGUP)) lines -= lines_shown();
  if (take_key_press(KEY_PGDN)) lines += lines_shown();
  return lines;
}

LOOP_STEP problems_step(PROBLEMS_RUN &run) {
  if (take_key_press(KEY_F2)) return {.ends = true};
  if (take_button_press(LEFT)) {
    run.chosen = finding_under_pointer(run);
    if (run.chosen >= 0) {
      // Waits so that the editor loop does not get the same press and paint with it.
      wait_for_left_release();
      return {.ends = true};
    }
  }
  const int first = std::clamp(run.first + scroll_asked(), 0, last_first(run));
  // At either end of the list the clamp gives the old position, and nothing is redrawn.
  if (first == run.first) return {};
  run.first = first;
  return {.changed = true};
}

const LOOP<PROBLEMS_RUN> problems = {
    .rules = {.opens_screen = true, .ends_on_escape = true},
    .step = problems_step,
    .draw = draw_problems,
};

// The view as near the cell's middle as the map's edges allow, and the pointer on the cell
// when it is then on the screen; else the status line says where it lies.
void go_to_cell(int col, int row) {
  // Worked in long long because a finding's cell can lie far off the map; the values are narrowed
  // to int only after clamping.
  const long long middle_x = 1LL * TILE_SIZE * col + TILE_SIZE / 2, middle_y = 1LL * TILE_SIZE * row + TILE_SIZE / 2;
  const long long far = 1LL * TILE_SIZE * MAP_COLUMNS;
  view_x = static_cast<int>(std::clamp(middle_x - screen_w / 2, 0LL, far));
  view_y = static_cast<int>(std::clamp(middle_y - screen_h / 2, 0LL, far));
  clamp_view();
  const long long x = 1LL * TILE_SIZE * col - view_x, y = 1LL * TILE_SIZE * row - view_y;
  if (x >= 0 && y >= 0 && x + TILE_SIZE <= screen_w && y + TILE_SIZE <= screen_h) {
    position_mouse(static_cast<int>(x) + TILE_SIZE / 2, static_cast<int>(y) + TILE_SIZE / 2);
    return;
  }
  off_map_notice = std::to_string(col) + ":" + std::to_string(row) + " lies off the map. . .";
  status_text = off_map_notice.c_str();
}

}  // namespace

bool problems_key_pressed() { return take_key_press(KEY_F2); }

std::vector<PROBLEM_LINE> problem_lines(const LEVEL_FINDINGS &findings, size_t width) {
  const std::string indent = "  ";
  // Leaves room for at least one character after the indent; otherwise the cutting loop below
  // would never shorten the word.
  width = std::max(width, indent.size() + 1);
  std::vector<PROBLEM_LINE> lines;
  for (size_t f = 0; f < findings.size(); f++) {
    const std::string text = finding_text(findings[f]);
    std::string line;
    auto next_line = [&] {
      lines.push_back({line, static_cast<int>(f)});
      line = indent;
    };
    // At width 10, "tile missing here" becomes "tile", "  missing" and "  here", since 4 + 1 + 7
    // and 9 + 1 + 4 both exceed 10. At width 5, "abcdefgh" is cut into "abcde" and "  fgh".
    for (size_t at = 0; at < text.size();) {
      const size_t end = std::min(text.find(' ', at), text.size());
      std::string word = text.substr(at, end - at);
      at = end + 1;
      const bool started = !line.empty() && line != indent;
      if (started && line.size() + 1 + word.size() > width)
        next_line();
      else if (started)
        line += ' ';
      while (line.size() + word.size() > width) {
        const size_t room = width - line.size();
        line += word.substr(0, room);
        word.erase(0, room);
        next_line();
      }
      line += word;
    }
    lines.push_back({line, static_cast<int>(f)});
  }
  return lines;
}

TOOL_RESULT problems_panel() {
  PROBLEMS_RUN run;
  run.findings = check_level(map_data, {artwork_sheets().tiles, is_picture_object, legend_in_use()});
  const std::string name = document_file().empty() ? "untitled" : file_name_of(document_file());
  run.summary = check_summary(name, run.findings, sprite_slots_used(map_data));
  run.lines = problem_lines(run.findings, chars_per_line());
  // Drawn once before the loop, as problems_step reports a change only when the list scrolls.
  draw_problems(run);
  run_loop(problems, run);
  // chosen stays -1 after F2 or Escape. A finding without a cell just closes the panel.
  if (run.chosen >= 0 && run.findings[run.chosen].at_cell)
    go_to_cell(run.findings[run.chosen].col, run.findings[run.chosen].row);
  return TOOL_RESULT::REDRAW;
}

void end_off_map_notice() {
  // A status text set by something else since the notice is left alone.
  if (status_text == off_map_notice.c_str()) status_text = layer_status_text(edit_layer);
}
