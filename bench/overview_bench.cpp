// Opening the overview on a full 256 x 192 map (every layer full, 254 sprites): from the
// Tab that opens it until its first input pass, which answers Escape. With the reduced looks
// kept from an earlier opening, and made anew first (the first opening after the strips were
// built), at 640 x 480 and 1600 x 1200.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include "busy_map.h"
#include "headless_screen.h"
#include "map/map_data.h"
#include "platform/input.h"
#include "screen/view.h"
#include "tools/overview.h"

namespace {

// The overview's one input pass: Escape, which ends it.
void escape_pressed() { pass_input.keys[KEY_ESC] = 1; }

void open_full_map(benchmark::State &state) {
  open_headless(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  input_pass = escape_pressed;
  fill_busy_map_layers();
  view_x = 1000;
  view_y = 600;
}

void BM_open_overview_looks_kept(benchmark::State &state) {
  open_full_map(state);
  pass_input.keys[KEY_ESC] = 0;
  overview_tool();  // makes the looks for this size
  for (auto _ : state) {
    pass_input.keys[KEY_ESC] = 0;
    benchmark::DoNotOptimize(overview_tool());
  }
}

void BM_open_overview_looks_made(benchmark::State &state) {
  open_full_map(state);
  for (auto _ : state) {
    state.PauseTiming();
    build_strips();  // the reduced looks are made again at the next opening
    pass_input.keys[KEY_ESC] = 0;
    state.ResumeTiming();
    benchmark::DoNotOptimize(overview_tool());
  }
}

BENCHMARK(BM_open_overview_looks_kept)->Args({640, 480})->Args({1600, 1200})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_open_overview_looks_made)->Args({640, 480})->Args({1600, 1200})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
