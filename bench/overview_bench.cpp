// Opening the overview on a full 256 x 192 map (both tile layers full, 254 sprites): from the
// Tab that opens it until its first input pass, which answers Escape. With the reduced looks
// kept from an earlier opening, and made anew first (the first opening after the strips were
// built), at 640 x 480 and 1600 x 1200.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "art/artwork.h"
#include "art/strips.h"
#include "map/map_data.h"
#include "platform/display.h"
#include "platform/input.h"
#include "screen/video_mode.h"
#include "screen/view.h"
#include "tools/overview.h"

namespace {

int memory_screen(int, int width, int height) {
  if (screen) destroy_bitmap(screen);
  screen = create_bitmap(width, height);
  return 0;
}

void escape_pressed() { key[KEY_ESC] = 1; }

void open_headless(int width, int height) {
  static bool ready = false;
  if (!ready) {
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(8);
    open_graphics_mode = memory_screen;
    input_pass = escape_pressed;
    const char *problem = nullptr;
    artwork = load_artwork_file(TUNDDATA_PATH, &problem);
    if (!artwork) {
      fprintf(stderr, "%s: %s\n", TUNDDATA_PATH, problem);
      exit(1);
    }
    prepare_artwork_derivatives();
    ready = true;
  }
  set_video_mode(width, height);
}

void fill_full_map() {
  map_data.columns = MAP_COLUMNS;
  map_data.rows = MAP_ROWS;
  for (int col = 0; col < MAP_COLUMNS; col++)
    for (int row = 0; row < MAP_ROWS; row++) {
      map_data.background[col][row] = static_cast<int16_t>(1 + (col + 3 * row) % 255);
      map_data.foreground[col][row] = static_cast<int16_t>(1 + (5 * col + row) % 255);
      map_data.props[col][row] = static_cast<uint8_t>((col * row) % 4);
    }
  for (int slot = 1; slot <= 254; slot++)
    map_data.sprites[slot] = {static_cast<int16_t>(1 + slot % 150), {}, 16 * (slot % 250), 12 * slot};
  view_x = 1000;
  view_y = 600;
}

void open_full_map(benchmark::State &state) {
  open_headless(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  fill_full_map();
}

void BM_open_overview_looks_kept(benchmark::State &state) {
  open_full_map(state);
  key[KEY_ESC] = 0;
  overview_tool();  // makes the looks for this size
  for (auto _ : state) {
    key[KEY_ESC] = 0;
    benchmark::DoNotOptimize(overview_tool());
  }
}

void BM_open_overview_looks_made(benchmark::State &state) {
  open_full_map(state);
  for (auto _ : state) {
    state.PauseTiming();
    build_strips();  // the reduced looks are made again at the next opening
    key[KEY_ESC] = 0;
    state.ResumeTiming();
    benchmark::DoNotOptimize(overview_tool());
  }
}

BENCHMARK(BM_open_overview_looks_kept)->Args({640, 480})->Args({1600, 1200})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_open_overview_looks_made)->Args({640, 480})->Args({1600, 1200})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
