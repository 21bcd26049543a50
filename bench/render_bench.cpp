// The picture of a whole 256 x 192 map (--render): the scene drawn twice and turned into
// 32 bits with alpha, the PNG file written from it, and both together, on a busy map (every
// cell of both tile layers a different neighbour, 254 sprites, weather).
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/command_line.h"
#include "editor/startup.h"
#include "map/map_data.h"
#include "screen/png_pictures.h"
#include "screen/renderer.h"

namespace {

const unsigned FRESH_START_LAYERS = SCENE_PICTURE | SCENE_WEATHER | SCENE_BACK | SCENE_SPRITES | SCENE_FORE;

std::string picture_path() {
  const char *folder = getenv("TMPDIR");
  return std::string(folder ? folder : "/tmp") + "/tundra_render_bench.png";
}

void open_busy_map() {
  static bool ready = false;
  if (ready) return;
  std::string problem = start_headless(TUNDDATA_PATH);
  if (!problem.empty()) {
    fprintf(stderr, "%s: %s\n", TUNDDATA_PATH, problem.c_str());
    exit(1);
  }
  map_data.columns = MAP_COLUMNS;
  map_data.rows = MAP_ROWS;
  for (int col = 0; col < MAP_COLUMNS; col++)
    for (int row = 0; row < MAP_ROWS; row++) {
      map_data.background[col][row] = static_cast<int16_t>(1 + (col + 3 * row) % 255);
      map_data.foreground[col][row] = static_cast<int16_t>((5 * col + row) % 3 ? 0 : 1 + (5 * col + row) % 255);
    }
  for (int slot = 1; slot <= 254; slot++)
    map_data.sprites[slot] = {static_cast<int16_t>(1 + slot % 150), {}, 1000 + 37 * (slot % 40), 600 + 29 * (slot / 40)};
  map_data.weather = 2;
  // The first render sizes the screen to the map.
  std::string reason = render_map_png(picture_path().c_str(), FRESH_START_LAYERS);
  if (!reason.empty()) {
    fprintf(stderr, "%s\n", reason.c_str());
    exit(1);
  }
  ready = true;
}

void BM_scene_picture(benchmark::State &state) {
  open_busy_map();
  for (auto _ : state) destroy_bitmap(scene_picture(FRESH_START_LAYERS));
}

void BM_write_png_file(benchmark::State &state) {
  open_busy_map();
  BITMAP *picture = scene_picture(FRESH_START_LAYERS);
  for (auto _ : state) write_png_file(picture_path().c_str(), picture);
  destroy_bitmap(picture);
}

void BM_render_map_png(benchmark::State &state) {
  open_busy_map();
  for (auto _ : state) render_map_png(picture_path().c_str(), FRESH_START_LAYERS);
}

BENCHMARK(BM_scene_picture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_write_png_file)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_render_map_png)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
