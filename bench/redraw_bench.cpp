// redraw_view on a busy map (both tile layers full, the info overlay, the grid, 254 sprites)
// against the floor of one clear and one copy of back_buffer of the same size: with the map
// scene unchanged since the last redraw (it is reused), and with a cell or the scroll changed
// before every call (only what changed is composed).
#include <allegro.h>
#include <benchmark/benchmark.h>

#include "busy_map.h"
#include "headless_screen.h"
#include "map/map_data.h"
#include "screen/renderer.h"
#include "screen/toolbar.h"
#include "screen/view.h"

namespace {

void fill_busy_map() {
  fill_busy_map_layers();
  map_data.weather = 2;
  show_background = show_foreground = 1;
  show_info_layer = 1;
  show_grid = 1;
  view_x = 1000;
  view_y = 600;
  toolbar_x = screen_w - 60;
  toolbar_y = 0;
}

void open_busy_map(benchmark::State &state) {
  open_headless(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  fill_busy_map();
  redraw_view();
}

// The common case: the pointer moved, a tool redrew, the readout changed; the map scene did not.
void BM_redraw_view_scene_unchanged(benchmark::State &state) {
  open_busy_map(state);
  for (auto _ : state) redraw_view();
}

// A painted cell before every redraw: the scene is composed again.
void BM_redraw_view_cell_changed(benchmark::State &state) {
  open_busy_map(state);
  int16_t &cell = map_data.background[view_x / 16 + 3][view_y / 16 + 3];
  for (auto _ : state) {
    cell = static_cast<int16_t>(cell == 7 ? 8 : 7);
    redraw_view();
  }
}

// A scroll step before every redraw.
void BM_redraw_view_scrolled(benchmark::State &state) {
  open_busy_map(state);
  for (auto _ : state) {
    view_x = view_x == 1000 ? 1002 : 1000;
    redraw_view();
  }
}

// A scroll of (range(2), range(3)) pixels before every redraw, back and forth.
void BM_redraw_view_scrolled_by(benchmark::State &state) {
  open_busy_map(state);
  int step_x = static_cast<int>(state.range(2)), step_y = static_cast<int>(state.range(3));
  for (auto _ : state) {
    bool back = view_x != 1000 || view_y != 600;
    view_x = back ? 1000 : 1000 + step_x;
    view_y = back ? 600 : 600 + step_y;
    redraw_view();
  }
}

void BM_clear_and_copy_floor(benchmark::State &state) {
  open_headless(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    clear_bitmap(back_buffer);
    blit(back_buffer, screen, 0, 0, 0, 0, screen_w, screen_h);
  }
}

BENCHMARK(BM_clear_and_copy_floor)->Args({640, 480})->Args({1600, 1200})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_redraw_view_scene_unchanged)->Args({640, 480})->Args({1600, 1200})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_redraw_view_cell_changed)->Args({640, 480})->Args({1600, 1200})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_redraw_view_scrolled)->Args({640, 480})->Args({1600, 1200})->Unit(benchmark::kMicrosecond);
// The editor's two scroll steps (2 pixels at the screen's edge, 16 with the right button held
// or an arrow key), along one axis and in a corner.
void scroll_steps(benchmark::internal::Benchmark *bench) {
  const int sizes[][2] = {{640, 480}, {1600, 1200}};
  const int steps[][2] = {{2, 0}, {0, 2}, {2, 2}, {16, 0}, {0, 16}, {16, 16}};
  for (auto &size : sizes)
    for (auto &step : steps) bench->Args({size[0], size[1], step[0], step[1]});
}

BENCHMARK(BM_redraw_view_scrolled_by)->Apply(scroll_steps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
