// The undo history: the memory one step holds (a one-cell paint, a flood fill over a whole
// 256 x 192 layer, New on a full map), the time to undo and redo that fill, the compare
// that ends every action, and what the gap-free line adds to a paint pass (set these
// against bench/redraw_bench, the redraw every paint pass makes).
#include <benchmark/benchmark.h>

#include <cstring>

#include "map/brush.h"
#include "map/flood_fill.h"
#include "map/map_data.h"
#include "map/undo_history.h"

namespace {

const MAP_CONTEXT context = {20, 1};

// Every layer full on the whole grid, some sprites: the most New can clear.
void fill_busy_map(MAP_DATA &map) {
  std::memset(&map, 0, sizeof map);
  map.columns = MAP_COLUMNS;
  map.rows = MAP_ROWS;
  for (int col = 0; col < MAP_COLUMNS; col++)
    for (int row = 0; row < MAP_ROWS; row++) {
      map.background[col][row] = static_cast<int16_t>(1 + (col + 3 * row) % 255);
      map.foreground[col][row] = static_cast<int16_t>(1 + (5 * col + row) % 255);
      map.info[col][row] = static_cast<int16_t>(1 + (col * row) % 191);
      map.props[col][row] = static_cast<uint8_t>(1 + (col ^ row) % 191);
    }
  for (int slot = 1; slot <= 254; slot++) map.sprites[slot] = {static_cast<int16_t>(slot), {}, 16 * slot, 32};
}

// The memory of the step an edit of a busy map leaves; the time is the edit's and its compare's.
template <typename Edit>
void measure_step(benchmark::State &state, void (*prepare)(MAP_DATA &), Edit edit) {
  size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fill_busy_map(map_data);
    prepare(map_data);
    start_history(map_data, context);
    state.ResumeTiming();
    edit(map_data);
    end_action(map_data, context);
    bytes = newest_step_bytes();
  }
  state.counters["step_bytes"] = static_cast<double>(bytes);
}

void as_it_is(MAP_DATA &) {}
void empty_background(MAP_DATA &map) { std::memset(map.background, 0, sizeof map.background); }

void BM_StepOfOneCellPaint(benchmark::State &state) {
  measure_step(state, as_it_is, [](MAP_DATA &map) { put_layer_cell(map, LAYER_BACKGROUND, 100, 50, 7); });
}
BENCHMARK(BM_StepOfOneCellPaint)->Unit(benchmark::kMicrosecond);

void BM_StepOfWholeLayerFill(benchmark::State &state) {
  measure_step(state, empty_background, [](MAP_DATA &map) { flood_fill_map(map, LAYER_BACKGROUND, 0, 0, 9); });
}
BENCHMARK(BM_StepOfWholeLayerFill)->Unit(benchmark::kMicrosecond);

void BM_StepOfNewOnAFullMap(benchmark::State &state) {
  measure_step(state, as_it_is, [](MAP_DATA &map) { clear_map(map); });
}
BENCHMARK(BM_StepOfNewOnAFullMap)->Unit(benchmark::kMicrosecond);

// Undo then redo of a whole-layer fill, each timed on its own.
void time_fill_step(benchmark::State &state, bool undo) {
  fill_busy_map(map_data);
  empty_background(map_data);
  start_history(map_data, context);
  flood_fill_map(map_data, LAYER_BACKGROUND, 0, 0, 9);
  end_action(map_data, context);
  MAP_CONTEXT shown = context;
  for (auto _ : state) {
    if (!undo) {
      state.PauseTiming();
      undo_edit(map_data, shown);
      state.ResumeTiming();
    }
    (undo ? undo_edit : redo_edit)(map_data, shown);
    if (undo) {
      state.PauseTiming();
      redo_edit(map_data, shown);
      state.ResumeTiming();
    }
  }
}

void BM_UndoWholeLayerFill(benchmark::State &state) { time_fill_step(state, true); }
BENCHMARK(BM_UndoWholeLayerFill)->Unit(benchmark::kMicrosecond);

void BM_RedoWholeLayerFill(benchmark::State &state) { time_fill_step(state, false); }
BENCHMARK(BM_RedoWholeLayerFill)->Unit(benchmark::kMicrosecond);

// The compare at the end of every action (a stroke's release, a tool's return), nothing changed.
void BM_EndActionUnchanged(benchmark::State &state) {
  fill_busy_map(map_data);
  start_history(map_data, context);
  for (auto _ : state) benchmark::DoNotOptimize(end_action(map_data, context));
}
BENCHMARK(BM_EndActionUnchanged)->Unit(benchmark::kMicrosecond);

// A paint pass's stamps: the cell under a resting pointer as before the line was drawn, the
// same through the line, and a fast stroke's 39 cells from (2, 2) to (40, 2), with a single
// tile and with a 3 x 3 brush.
void BM_PaintPassStampUnderPointer(benchmark::State &state) {
  for (auto _ : state) {
    stamp_brush(40, 40, LAYER_BACKGROUND, 7, 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintPassStampUnderPointer);

void BM_PaintPassLineOfOneCell(benchmark::State &state) {
  for (auto _ : state) {
    stamp_brush_line(40, 40, 40, 40, LAYER_BACKGROUND, 7, 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintPassLineOfOneCell);

void BM_PaintPassFastStroke(benchmark::State &state) {
  const int brush = static_cast<int>(state.range(0));
  for (auto _ : state) {
    stamp_brush_line(40, 40, 648, 40, LAYER_BACKGROUND, 7, brush, brush);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintPassFastStroke)->Arg(0)->Arg(3);

}  // namespace

BENCHMARK_MAIN();
