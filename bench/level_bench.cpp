// The level check of a full 256 x 192 map and the difference of two, before any picture:
// each is to take under 10 ms. The busy map of the other benchmarks, and the worst cases:
// every cell a finding, every cell and sprite changed.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "busy_map.h"
#include "map/level_check.h"
#include "map/mark_names.h"
#include "map/record_diff.h"

namespace {

bool every_object_a_picture(int) { return true; }

// The busy map, with a legend that names every other mark: one finding for each other one.
void BM_CheckBusyMap(benchmark::State &state) {
  fill_busy_map_layers();
  auto names = std::make_unique<MARK_NAMES>();
  for (int mark = 1; mark < MARK_COUNT; mark += 2) names->info[mark] = names->props[mark] = "named";
  const CHECK_CONTEXT context = {512, every_object_a_picture, names.get()};
  for (auto _ : state) benchmark::DoNotOptimize(check_level(map_data, context));
  state.counters["findings"] = static_cast<double>(check_level(map_data, context).size());
}
BENCHMARK(BM_CheckBusyMap)->Unit(benchmark::kMillisecond);

// Every cell of the four layers beyond its sheet: a line for each of the 196,608 cells.
void BM_CheckEveryCellAFinding(benchmark::State &state) {
  fill_busy_map_layers();
  for (int col = 0; col < MAP_COLUMNS; col++)
    for (int row = 0; row < MAP_ROWS; row++) {
      map_data.background[col][row] = map_data.foreground[col][row] = map_data.info[col][row] = -1;
      map_data.props[col][row] = 255;
    }
  const CHECK_CONTEXT context = {512, every_object_a_picture, nullptr};
  for (auto _ : state) benchmark::DoNotOptimize(check_level(map_data, context));
  state.counters["findings"] = static_cast<double>(check_level(map_data, context).size());
}
BENCHMARK(BM_CheckEveryCellAFinding)->Unit(benchmark::kMillisecond);

// The busy map against itself with one cell changed.
void BM_DiffOneChange(benchmark::State &state) {
  fill_busy_map_layers();
  auto after = std::make_unique<MAP_DATA>();
  memcpy(after.get(), &map_data, sizeof(MAP_DATA));
  after->background[100][100]++;
  for (auto _ : state) benchmark::DoNotOptimize(diff_records(map_data, *after, every_object_a_picture));
}
BENCHMARK(BM_DiffOneChange)->Unit(benchmark::kMillisecond);

// Every cell of every layer changed and every sprite moved.
void BM_DiffEverythingChanged(benchmark::State &state) {
  fill_busy_map_layers();
  auto after = std::make_unique<MAP_DATA>();
  memcpy(after.get(), &map_data, sizeof(MAP_DATA));
  for (int col = 0; col < MAP_COLUMNS; col++)
    for (int row = 0; row < MAP_ROWS; row++) {
      after->background[col][row]++;
      after->foreground[col][row]++;
      after->info[col][row]++;
      after->props[col][row]++;
    }
  for (int slot = 1; slot <= 254; slot++) after->sprites[slot].x += 16;
  for (auto _ : state) {
    RECORD_DIFF diff = diff_records(map_data, *after, every_object_a_picture);
    benchmark::DoNotOptimize(diff_summary(diff));
  }
}
BENCHMARK(BM_DiffEverythingChanged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
