// The fill's worst case: a full 256 x 192 map whose region is a one-cell-wide serpentine,
// against one plain pass over the layer and against the sweeping fill it replaced.
#include <benchmark/benchmark.h>

#include <cstring>

#include "../tests/sweep_reference.h"
#include "map/flood_fill.h"
#include "map/map_data.h"

namespace {

MAP_DATA serpentine;

// Free columns (0) at even columns, walls (1) between them, each wall open at the bottom
// and the top in turn: from (0, 0) the path runs down, up, down, ... across the map.
void build_serpentine() {
  std::memset(&serpentine, 0, sizeof serpentine);
  serpentine.columns = MAP_COLUMNS;
  serpentine.rows = MAP_ROWS;
  for (int c = 1; c < MAP_COLUMNS; c += 2) {
    int gap = (c / 2) % 2 == 0 ? MAP_ROWS - 1 : 0;
    for (int r = 0; r < MAP_ROWS; r++)
      if (r != gap) serpentine.background[c][r] = 1;
  }
}

// Each run fills the region with the value it does not hold, so every run does the same work.
void BM_FillSerpentine(benchmark::State &state) {
  build_serpentine();
  int value = 2;
  for (auto _ : state) {
    flood_fill_map(serpentine, LAYER_BACKGROUND, 0, 0, value);
    value = value == 2 ? 0 : 2;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillSerpentine);

void BM_PlainPassOverLayer(benchmark::State &state) {
  build_serpentine();
  for (auto _ : state) {
    benchmark::ClobberMemory();
    long sum = 0;
    for (int c = 0; c < MAP_COLUMNS; c++)
      for (int r = 0; r < MAP_ROWS; r++) sum += serpentine.background[c][r];
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlainPassOverLayer);

void BM_SweepingFillSerpentine(benchmark::State &state) {
  build_serpentine();
  int16_t value = 2;
  for (auto _ : state) {
    reference_flood_fill(serpentine.background, MAP_COLUMNS, MAP_ROWS, 0, 0, value);
    value = value == 2 ? 0 : 2;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SweepingFillSerpentine)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

BENCHMARK_MAIN();
