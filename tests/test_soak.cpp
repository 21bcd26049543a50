// A long run of random input through the editor loop and every tool, on a random map, with
// dialogs answered at random. Each round enters one tool the way the editor does, feeds it
// a random prefix, then a suffix that ends it from any state; a tool that is still waiting
// when the script runs out has hung. After every round the record's and the screen's
// invariants are checked, and every step the round made is undone and redone through the
// keys, against snapshots of the record from before and after the round.
//
// Each of the four seeds runs 400 rounds; a longer soak sets another count:
// TUNDRA_SOAK_ROUNDS=4000 ./unit_tests --gtest_filter='Seeds/Soak.*'
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "art/artwork.h"
#include "document/editor_undo.h"
#include "editor/editor_loop.h"
#include "harness.h"
#include "map/conversion.h"
#include "map/map_data.h"
#include "map/undo_history.h"
#include "map_snapshot.h"
#include "options/options_screen.h"
#include "platform/input.h"
#include "screen/brush_choice.h"
#include "screen/panels.h"
#include "screen/renderer.h"
#include "screen/toolbar.h"
#include "screen/view.h"
#include "settings/settings.h"
#include "temp_folder.h"
#include "tool_scripts.h"
#include "tools/copy_paste.h"
#include "tools/fill_tools.h"
#include "tools/layer_conversion.h"
#include "tools/tools_menu.h"
#include "tools/view_options.h"

namespace {

// Every key the editor reads.
const int editor_keys[] = {KEY_LEFT, KEY_RIGHT, KEY_UP,  KEY_DOWN,  KEY_DEL,  KEY_F1,
                           KEY_PGUP, KEY_PGDN,  KEY_ESC, KEY_ENTER, KEY_SPACE};

enum {
  TOOLS_PANEL_Y = toolbar_button_offset(TOOLS_BUTTON),
  LAYER_PANEL_Y = toolbar_button_offset(LAYER_BUTTON),
  VIEW_PANEL_Y = toolbar_button_offset(VIEW_BUTTON)
};
enum { QUIT_BUTTON = 10 };

// The five area tools, in the panel's order, with their buttons' offsets in the panel.
struct AREA_TOOL {
  panel_tool tool;
  int button_x, button_y;
  bool ends_with_done;  // copy and paste and the conversions run until Done
};
const AREA_TOOL area_tools[5] = {
    {flood_fill, 0, 0, false},
    {patterned_fill, 0, 16, false},
    {copy_paste, 0, 32, true},
    {convert_background_to_foreground, 52, 0, true},
    {convert_foreground_to_background, 52, 16, true},
};

struct RECT {
  int x1, y1, x2, y2;
  bool holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
const RECT nowhere = {1, 1, 0, 0};

// Bytes of the record that lie beyond the layers: no tool may write them.
struct GUARD_BYTES {
  uint8_t reserved_4[80];
  uint8_t slot_padding[SPRITE_SLOTS][2];
  SPRITE_SLOT slot_255;
  uint8_t reserved_347220[4488];
  uint8_t padding[3];
};

GUARD_BYTES guard_bytes(const MAP_DATA &map) {
  GUARD_BYTES guard;
  memcpy(guard.reserved_4, map.reserved_4, sizeof guard.reserved_4);
  for (int slot = 0; slot < SPRITE_SLOTS; slot++) memcpy(guard.slot_padding[slot], map.sprites[slot].padding, 2);
  guard.slot_255 = map.sprites[255];
  memcpy(guard.reserved_347220, map.reserved_347220, sizeof guard.reserved_347220);
  memcpy(guard.padding, map.padding, sizeof guard.padding);
  return guard;
}

// Up to the last field only: the struct's trailing padding is never written.
bool same_guard_bytes(const GUARD_BYTES &a, const GUARD_BYTES &b) {
  return memcmp(&a, &b, offsetof(GUARD_BYTES, padding) + sizeof a.padding) == 0;
}

// The kinds of round.
enum ROUND_KIND { DISPATCH, EDITOR_LOOP, OPTIONS, TOOLBAR_TOOL, AREA_TOOL_ROUND };

struct SOAK {
  std::mt19937 random;
  TEMP_FOLDER *folder;
  int alerts_given = 0, files_given = 0;
  long passes = 0;
  long steps_undone = 0;
  GUARD_BYTES guard;
};

int below(SOAK &soak, int n) { return std::uniform_int_distribution<int>(0, n - 1)(soak.random); }
bool chance(SOAK &soak, int percent) { return below(soak, 100) < percent; }

std::string folder_file(SOAK &soak, const char *name) { return soak.folder->path + "/" + name; }

// Alerts answered 1 or 2 and file selectors answered with a path or Cancel, kept a few
// ahead of what the tools ask, so no dialog goes unanswered.
void top_up_answers(SOAK &soak) {
  while (soak.alerts_given - dialogs_of_kind("alert") < 3) {
    answer_alert(1 + below(soak, 2));
    soak.alerts_given++;
  }
  static const char *const names[] = {"a.map", "b.map", "short.map", "wide.map", "missing/c.map", ""};
  while (soak.files_given - dialogs_of_kind("file") < 2) {
    int pick = below(soak, 7);
    if (pick == 6)
      answer_file(nullptr);
    else
      answer_file(folder_file(soak, names[pick]).c_str());
    soak.files_given++;
  }
}

// A map with every layer, sprite slot and spare byte random; the record's window in range.
void random_map(SOAK &soak) {
  uint8_t *bytes = reinterpret_cast<uint8_t *>(&map_data);
  for (size_t i = 0; i < sizeof map_data; i++) bytes[i] = static_cast<uint8_t>(below(soak, 256));
  map_data.columns = static_cast<uint16_t>(16 + below(soak, 241));
  map_data.rows = static_cast<uint16_t>(12 + below(soak, 181));
  for (int c = 0; c < MAP_COLUMNS; c++)
    for (int r = 0; r < MAP_ROWS; r++) {
      // Few values, so fills find regions; many conversion marks in the info layer.
      map_data.background[c][r] = static_cast<int16_t>(below(soak, 3));
      map_data.foreground[c][r] = static_cast<int16_t>(below(soak, 3));
      map_data.info[c][r] = static_cast<int16_t>(chance(soak, 30) ? CONVERT_MARK : below(soak, 4));
      map_data.props[c][r] = static_cast<uint8_t>(below(soak, 3));
    }
  // Some maps have every slot taken, so a new sprite finds no room.
  const int empty_percent = chance(soak, 30) ? 0 : 60;
  for (int slot = 0; slot < SPRITE_SLOTS; slot++) {
    SPRITE_SLOT &sprite = map_data.sprites[slot];
    sprite.code = static_cast<int16_t>(chance(soak, empty_percent) ? 0 : 1 + below(soak, 255));
    sprite.x = below(soak, 16 * MAP_COLUMNS);
    sprite.y = below(soak, 16 * MAP_ROWS);
  }
  // An empty-looking slot 255 tempts a search that runs one slot too far.
  if (chance(soak, 50)) map_data.sprites[255].code = 0;
  map_data.weather = static_cast<uint8_t>(below(soak, 5));
  edit_layer = static_cast<unsigned char>(below(soak, 4));
  current_tile = below(soak, 192);
  brush_cols = static_cast<signed char>(below(soak, 4));
  brush_rows = static_cast<signed char>(below(soak, 4));
  soak.guard = guard_bytes(map_data);
  // Not a user's edit: the history starts on it, as on a map the editor opened with.
  start_map_history();
}

// Drops the dialog answers not used yet; top_up_answers gives new ones.
void forget_answers_ahead(SOAK &soak) {
  drop_unused_answers();
  soak.alerts_given = dialogs_of_kind("alert");
  soak.files_given = dialogs_of_kind("file");
}

// Files the load tool finds: one too short, one too wide for the grid.
void write_refused_maps(SOAK &soak) {
  write_bytes(folder_file(soak, "short.map"), std::vector<unsigned char>(100, 7));
  std::vector<unsigned char> wide(sizeof(MAP_DATA), 0);
  wide[0] = 1;  // 257 columns
  wide[1] = 1;
  wide[2] = 32;
  write_bytes(folder_file(soak, "wide.map"), wide);
}

// One random input state; a held left button never starts inside `no_left`.
void random_state(SOAK &soak, const RECT &no_left, bool f1_allowed) {
  auto coordinate = [&](int size) {
    int pick = below(soak, 10);
    return pick == 0 ? 0 : pick == 1 ? size - 1 : below(soak, size);
  };
  int x = coordinate(screen_w), y = coordinate(screen_h);
  int buttons = below(soak, 2) ? 0 : 1 + below(soak, 3);
  if (no_left.holds(x, y)) buttons &= ~LEFT;
  int passes = 1 + below(soak, 4);
  int key_count = below(soak, 10) < 7 ? 0 : below(soak, 5) ? 1 : 2;
  auto any_key = [&]() {
    for (;;) {
      int k = editor_keys[below(soak, sizeof editor_keys / sizeof editor_keys[0])];
      if (k != KEY_F1 || f1_allowed) return k;
    }
  };
  if (key_count == 0) script(x, y, buttons, {}, passes);
  if (key_count == 1) script(x, y, buttons, {any_key()}, passes);
  if (key_count == 2) script(x, y, buttons, {any_key(), any_key()}, passes);
}

void random_prefix(SOAK &soak, const RECT &no_left, bool f1_allowed) {
  int states = 4 + below(soak, 40);
  for (int i = 0; i < states; i++) random_state(soak, no_left, f1_allowed);
}

void release_at(int x, int y) { script(x, y, 0); }

// A click whose release lasts two passes: a tool's own wait loop may read the first one
// and return, and the caller still sees the button up before the next press.
void click(int x, int y) {
  script(x, y, LEFT);
  script(x, y, 0, {}, 2);
}

// Where a 52-pixel panel stands beside the toolbar.
int side_panel_x() {
  return toolbar_x > screen_w - BUTTON_W - TOOLBAR_W ? toolbar_x - BUTTON_W : toolbar_x + TOOLBAR_W;
}

RECT toolbar_rect() { return {toolbar_x, toolbar_y, toolbar_x + TOOLBAR_W, toolbar_y + TOOLBAR_H}; }

// A point on the map, off the toolbar.
void map_point(SOAK &soak, int &x, int &y) {
  do {
    x = below(soak, screen_w);
    y = below(soak, screen_h);
  } while (toolbar_rect().holds(x, y));
}

// The press on button (x, y) that starts a tool: mostly released there at once, sometimes
// left to the random prefix (which may release it elsewhere).
void start_press(SOAK &soak, int x, int y) {
  set_input(x, y, LEFT);
  if (chance(soak, 80)) release_at(x, y);
}

void click_done_twice() {
  int x = done_button_x() + BUTTON_W / 2, y = toolbar_y + TOOLS_PANEL_Y + BUTTON_H / 2;
  release_at(x, y);
  click(x, y);
  click(x, y);
}

// Scripts the entry, the prefix and the ending of toolbar button k's tool.
void script_toolbar_tool(SOAK &soak, int k) {
  int bx = toolbar_x + 20, by = toolbar_y + 12 + 16 * k;
  start_press(soak, bx, by);
  RECT no_left = nowhere;
  const int tools_panel_x = panel_left_edge(art_bitmap(ART_TOOLS)), tools_panel_y = toolbar_y + TOOLS_PANEL_Y;
  // The menu's own tools get rounds of their own.
  if (k == 3) no_left = {tools_panel_x, tools_panel_y, tools_panel_x + 2 * BUTTON_W, tools_panel_y + 3 * BUTTON_H};
  random_prefix(soak, no_left, true);
  int x, y;
  map_point(soak, x, y);
  release_at(x, y);
  switch (k) {
    case 0: {  // a layer button
      int layer = below(soak, 4);
      click(side_panel_x() + 26, toolbar_y + LAYER_PANEL_Y + 16 * layer + 8);
      break;
    }
    case 1: click(screen_w - 8, screen_h / 2); break;  // the palette's close button
    case 3: click(tools_panel_x + BUTTON_W + 26, tools_panel_y + 2 * BUTTON_H + 8); break;
    case 4: click(x, y); break;  // any click sets the size
    case 5:                      // a pick on the sheet, then Escape
      click(screen_w / 2, screen_h / 2);
      script(x, y, 0, {KEY_ESC});
      release_at(x, y);
      break;
    case 7: click(side_panel_x() + 26, toolbar_y + VIEW_PANEL_Y + 16 * VIEW_CLOSE_ROW + 8); break;
    default: break;  // New, Load, Save and Quit end with their dialogs
  }
}

void script_area_tool(SOAK &soak, const AREA_TOOL &area, int panel_x, int panel_y) {
  start_press(soak, panel_x + area.button_x + 20, panel_y + area.button_y + 8);
  random_prefix(soak, nowhere, true);
  if (area.ends_with_done) {
    click_done_twice();
    return;
  }
  int x, y;
  map_point(soak, x, y);
  release_at(x, y);
  click(x, y);  // the fill's target
}

// Drags the toolbar by its border to a random place.
void script_toolbar_drag(SOAK &soak) {
  int x = toolbar_x + 1, y = toolbar_y + 190;
  release_at(x, y);
  script(x, y, LEFT);
  for (int i = 0, steps = 1 + below(soak, 6); i < steps; i++)
    script(below(soak, screen_w), below(soak, screen_h), LEFT);
  release_at(below(soak, screen_w), below(soak, screen_h));
}

// Passes of the editor loop's dispatch, with the left button kept off the toolbar (a
// click there would start a tool with nothing scripted to end it).
void run_dispatch(SOAK &soak) {
  random_prefix(soak, toolbar_rect(), false);
  if (chance(soak, 20)) script_toolbar_drag(soak);
  int x, y;
  map_point(soak, x, y);
  release_at(x, y);
  while (passes_left() > 0) {
    poll_input();
    toolbar_dispatch();
  }
}

// The whole editor loop, left with Quit: clicked until an alert is answered OK.
void run_editor_loop(SOAK &soak) {
  // The loop puts the toolbar back in its corner.
  const RECT corner_toolbar = {screen_w - TOOLBAR_W, 0, screen_w, TOOLBAR_H};
  // The prefix asks no dialog: the answers kept ahead give way to an ending that quits from
  // any state. The first Quit is answered 2, which discards unsaved edits or cancels the
  // plain question, the second 1, which confirms it; what the loop leaves is dropped.
  random_prefix(soak, corner_toolbar, false);
  forget_answers_ahead(soak);
  int qx = screen_w - TOOLBAR_W + 20, qy = 12 + 16 * QUIT_BUTTON;
  release_at(qx, qy);
  for (int answer : {2, 1}) {
    answer_alert(answer);
    click(qx, qy);
  }
  editor_loop();
  drop_unused_script();
  forget_answers_ahead(soak);
}

// The options screen, opened with F1 from the loop; some modes refused by the display.
void run_options(SOAK &soak) {
  static const int modes[][2] = {{320, 200}, {320, 240}, {400, 300}, {512, 384}, {800, 600}, {1024, 768}};
  refused_modes.clear();
  if (chance(soak, 40)) {
    const int *mode = modes[below(soak, 6)];
    refused_modes.push_back({mode[0], mode[1]});
  }
  int x, y;
  map_point(soak, x, y);
  set_input(x, y, 0, {KEY_F1});
  // Presses land on the form's controls half the time.
  int states = 4 + below(soak, 40);
  for (int i = 0; i < states; i++) {
    if (chance(soak, 50)) {
      int dx = 99 + below(soak, 213), dy = 27 + below(soak, 164);
      script(dx * screen_w / 320, dy * screen_h / 200, below(soak, 2) ? LEFT : 0, {}, 1 + below(soak, 3));
    } else {
      random_state(soak, nowhere, true);
    }
  }
  // A press off every list closes an open one; Enter leaves.
  int ox = 10 * screen_w / 320, oy = 10 * screen_h / 200;
  release_at(ox, oy);
  click(ox, oy);
  script(ox, oy, 0, {KEY_ENTER});
  release_at(ox, oy);
  toolbar_dispatch();
  // The loop redraws the view once the pointer moves; that keeps the toolbar on a smaller screen.
  redraw_view();
}

// Failures say where to start again: the seed and the round.
struct ROUND_FAILURE {
  unsigned seed;
  int round;
  std::string what;
  std::string describe(const std::string &problem) const {
    std::ostringstream text;
    text << "seed " << seed << ", round " << round << " (" << what << "): " << problem;
    return text.str();
  }
};

void check_invariants(SOAK &soak, const ROUND_FAILURE &where) {
  ASSERT_TRUE(map_data.columns >= 16 && map_data.columns <= MAP_COLUMNS)
      << where.describe("columns " + std::to_string(map_data.columns));
  ASSERT_TRUE(map_data.rows >= 12 && map_data.rows <= MAP_ROWS)
      << where.describe("rows " + std::to_string(map_data.rows));
  ASSERT_TRUE(same_guard_bytes(guard_bytes(map_data), soak.guard))
      << where.describe("bytes of the record beyond the layers were written");
  ASSERT_NE(screen, nullptr) << where.describe("no screen");
  ASSERT_NE(back_buffer, nullptr) << where.describe("no back buffer");
  ASSERT_TRUE(screen->w == screen_w && screen->h == screen_h && back_buffer->w == screen_w &&
              back_buffer->h == screen_h)
      << where.describe("screen " + std::to_string(screen->w) + "x" + std::to_string(screen->h) + ", back buffer " +
                        std::to_string(back_buffer->w) + "x" + std::to_string(back_buffer->h) +
                        ", screen_w x screen_h " + std::to_string(screen_w) + "x" + std::to_string(screen_h));
  ASSERT_TRUE(edit_layer <= LAYER_PROPS) << where.describe("edit_layer " + std::to_string(edit_layer));
  ASSERT_TRUE(brush_cols >= 0 && brush_rows >= 0) << where.describe("negative brush");
}

// A save leaves whole maps and no temporary files behind.
void check_folder(SOAK &soak, const ROUND_FAILURE &where) {
  for (const std::string &name : folder_entries(soak.folder->path)) {
    // The options screen writes the settings where the editor runs.
    ASSERT_TRUE(name == "a.map" || name == "b.map" || name == "short.map" || name == "wide.map" || name == "config.cfg")
        << where.describe("the save left " + name + " behind");
    if (name == "a.map" || name == "b.map") {
      ASSERT_EQ(read_bytes(folder_file(soak, name.c_str())).size(), sizeof(MAP_DATA)) << where.describe(name);
    }
    if (name == "config.cfg") {
      ASSERT_EQ(read_bytes(folder_file(soak, name.c_str())).size(), sizeof(SETTINGS)) << where.describe(name);
    }
  }
}

// While a conversion marks cells, the map a copy of unsaved work keeps is, at every pass,
// the map as the round found it: the marks are no part of it.
MAP_DATA map_at_round_start;
long kept_maps_checked, kept_maps_differing;
void check_kept_map() {
  kept_maps_checked++;
  if (memcmp(&map_to_keep(), &map_at_round_start, sizeof map_at_round_start) != 0) kept_maps_differing++;
}

ROUND_KIND pick_round(SOAK &soak) {
  int pick = below(soak, 100);
  if (pick < 30) return DISPATCH;
  if (pick < 32) return EDITOR_LOOP;
  if (pick < 40) return OPTIONS;
  if (pick < 70) return TOOLBAR_TOOL;
  return AREA_TOOL_ROUND;
}

void run_round(SOAK &soak, ROUND_FAILURE &where, ROUND_KIND &kind) {
  top_up_answers(soak);
  kind = pick_round(soak);
  int start_passes = passes_taken();
  switch (kind) {
    case DISPATCH:
      where.what = "toolbar_dispatch";
      run_dispatch(soak);
      break;
    case EDITOR_LOOP:
      where.what = "editor_loop";
      run_editor_loop(soak);
      break;
    case OPTIONS:
      where.what = "options screen";
      run_options(soak);
      break;
    case TOOLBAR_TOOL: {
      int k = below(soak, 11);
      where.what = "toolbar tool " + std::to_string(k);
      script_toolbar_tool(soak, k);
      toolbar_tools[k]();
      // New and Load give the record new spare bytes.
      if (k == 6 || k == 8) soak.guard = guard_bytes(map_data);
      break;
    }
    case AREA_TOOL_ROUND: {
      int b = below(soak, 5);
      where.what = "area tool " + std::to_string(b);
      const AREA_TOOL &area = area_tools[b];
      static int16_t info_before[MAP_COLUMNS][MAP_ROWS];
      memcpy(info_before, map_data.info, sizeof info_before);
      signed char cols_before = brush_cols, rows_before = brush_rows;
      const int panel_x = panel_left_edge(art_bitmap(ART_TOOLS)), panel_y = toolbar_y + TOOLS_PANEL_Y;
      script_area_tool(soak, area, panel_x, panel_y);
      const bool converts = b >= 3;
      kept_maps_differing = 0;
      if (converts) {
        map_at_round_start = map_data;
        look_at_every_pass(check_kept_map);
      }
      area.tool(panel_x, panel_y);
      look_at_every_pass(nullptr);
      ASSERT_EQ(kept_maps_differing, 0) << where.describe("passes kept a map with the marks in it");
      if (area.ends_with_done) {
        ASSERT_TRUE(brush_cols == cols_before && brush_rows == rows_before)
            << where.describe("the brush was not restored");
        if (converts) {
          ASSERT_EQ(memcmp(info_before, map_data.info, sizeof info_before), 0)
              << where.describe("the info layer was not restored");
        }
      }
      break;
    }
  }
  // What the tool left unread is dropped, as the next pass of the editor loop would read over it.
  while (passes_left() > 0) poll_input();
  soak.passes += passes_taken() - start_passes;
}

// Ctrl+Z, or one of the two redo chords, pressed `times` times in the editor loop's passes.
void press_history_keys(SOAK &soak, bool redo, int times) {
  int x, y;
  map_point(soak, x, y);
  for (int n = 0; n < times; n++) {
    if (!redo)
      script(x, y, 0, {KEY_LCONTROL, KEY_Z});
    else if (chance(soak, 50))
      script(x, y, 0, {KEY_RCONTROL, KEY_Y});
    else
      script(x, y, 0, {KEY_LCONTROL, KEY_LSHIFT, KEY_Z});
    script(x, y, 0);
  }
  while (passes_left() > 0) {
    poll_input();
    toolbar_dispatch();
  }
}

// Where the history stood when a round began.
struct HISTORY_AT {
  MAP_SNAPSHOT snapshot;
  int undo_steps, redo_steps;
};

HISTORY_AT history_now() { return {map_snapshot(), undo_steps_held(), redo_steps_held()}; }

// The round's steps undone give back the record and background from before it, redone
// what it left; a round that made a step dropped what was left to redo. Sometimes a few
// stay undone, so the next round's edits drop them.
void check_undo_and_redo(SOAK &soak, const ROUND_FAILURE &where, const HISTORY_AT &start) {
  const MAP_SNAPSHOT after = map_snapshot();
  const int added = undo_steps_held() - start.undo_steps;
  // Near a bound the oldest steps may have gone, and the count says nothing.
  if (undo_steps_held() >= HISTORY_STEPS || history_bytes() > HISTORY_BYTES - 4 * sizeof(MAP_DATA)) return;
  ASSERT_GE(added, 0) << where.describe("steps were lost");
  const int redo_left = added > 0 ? 0 : start.redo_steps;
  ASSERT_EQ(redo_steps_held(), redo_left) << where.describe("the steps left to redo");
  const MAP_SNAPSHOT &before = start.snapshot;
  press_history_keys(soak, false, added);
  soak.steps_undone += added;
  ASSERT_TRUE(same_snapshot(map_snapshot(), before))
      << where.describe("undoing the round's " + std::to_string(added) + " steps did not give back the map before it");
  press_history_keys(soak, true, added);
  ASSERT_TRUE(same_snapshot(map_snapshot(), after))
      << where.describe("redoing the round's " + std::to_string(added) + " steps did not give back the map after it");
  ASSERT_EQ(redo_steps_held(), redo_left) << where.describe("the steps left to redo after redoing");
  if (chance(soak, 20)) {
    press_history_keys(soak, false, below(soak, added + 1));
    soak.guard = guard_bytes(map_data);
  }
}

class Soak : public ::testing::TestWithParam<unsigned> {};

TEST_P(Soak, EveryToolEndsAndKeepsTheRecordSound) {
  static const int sizes[][2] = {{320, 200}, {640, 480}, {800, 600}};
  const unsigned seed = GetParam();
  int rounds = 400;
  if (const char *wanted = getenv("TUNDRA_SOAK_ROUNDS")) rounds = atoi(wanted);

  TEMP_FOLDER folder;
  SOAK soak;
  kept_maps_checked = 0;
  soak.random.seed(seed);
  soak.folder = &folder;
  const int *size = sizes[seed % 3];
  reset_editor(size[0], size[1]);
  write_refused_maps(soak);
  random_map(soak);
  redraw_view();

  ROUND_FAILURE where = {seed, 0, ""};
  for (int round = 1; round <= rounds; round++) {
    where.round = round;
    // A fresh random map now and then: New and Load would otherwise leave plain maps.
    if (round % 25 == 0) random_map(soak);
    const HISTORY_AT start = history_now();
    ROUND_KIND kind = DISPATCH;
    // A key tapped during a tool's wait (F1 in the Grid button's press) stays pending for the
    // editor loop, which no round's script answers: the rounds and their checks stand apart.
    drop_untaken_presses();
    try {
      run_round(soak, where, kind);
      // As the editor loop does once a tool returns.
      end_map_step();
      drop_untaken_presses();
    } catch (const SCRIPT_EXHAUSTED &hung) {
      FAIL() << where.describe(std::string("the tool hung: ") + hung.what());
    }
    if (::testing::Test::HasFatalFailure()) return;
    check_invariants(soak, where);
    check_folder(soak, where);
    // The editor loop starts a history of its own.
    if (kind != EDITOR_LOOP) check_undo_and_redo(soak, where, start);
    if (::testing::Test::HasFatalFailure()) return;
  }
  std::cout << "soak seed " << seed << ": " << rounds << " rounds, " << soak.passes << " input passes, "
            << dialogs_asked.size() << " dialogs answered, " << soak.steps_undone << " steps undone and redone, "
            << kept_maps_checked << " kept maps checked while marking\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
