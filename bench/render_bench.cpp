// The picture of a whole 256 x 192 map (--render): the scene composed into a palette picture
// with alpha, the PNG file written from it (indexed, as chosen, and the same picture as RGBA
// for comparison), and both together, on the busy map with weather.
// `render_bench --write-busy-map FILE` writes that map as a .map file instead, for
// bench/render_vs_tiled.sh.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "busy_map.h"
#include "editor/command_line.h"
#include "editor/headless_commands.h"
#include "editor/startup.h"
#include "map/map_data.h"
#include "map/map_file.h"
#include "picture/png_pictures.h"
#include "screen/renderer.h"

namespace {

const unsigned FRESH_START_LAYERS = SCENE_PICTURE | SCENE_WEATHER | SCENE_BACK | SCENE_SPRITES | SCENE_FORE;
const unsigned EVERY_LAYER = FRESH_START_LAYERS | SCENE_INFO | SCENE_PROPS;

std::string picture_path() {
  const char *folder = getenv("TMPDIR");
  return std::string(folder ? folder : "/tmp") + "/tundra_render_bench.png";
}

void fill_busy_map() {
  fill_busy_map_layers();
  map_data.weather = 2;
}

void open_busy_map() {
  static bool ready = false;
  if (ready) return;
  std::string problem = start_headless(TUNDDATA_PATH);
  if (!problem.empty()) {
    fprintf(stderr, "%s: %s\n", TUNDDATA_PATH, problem.c_str());
    exit(1);
  }
  fill_busy_map();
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
  for (auto _ : state) destroy_palette_picture(scene_picture(FRESH_START_LAYERS));
}

void BM_scene_picture_every_layer(benchmark::State &state) {
  open_busy_map();
  for (auto _ : state) destroy_palette_picture(scene_picture(EVERY_LAYER));
}

// The fresh start's picture; with `as_rgba`, its first row's alphas run through 300 values,
// which no palette holds: written as RGBA.
void write_png(benchmark::State &state, bool as_rgba) {
  open_busy_map();
  PALETTE_PICTURE picture = scene_picture(FRESH_START_LAYERS);
  if (as_rgba)
    for (int x = 0; x < 300; x++) picture.alphas->line[0][x] = static_cast<uint8_t>(1 + x % 254);
  for (auto _ : state)
    if (!write_png_file(picture_path().c_str(), picture).empty()) state.SkipWithError("the picture was not written");
  destroy_palette_picture(picture);
}
void BM_write_png_file(benchmark::State &state) { write_png(state, false); }
void BM_write_png_file_rgba(benchmark::State &state) { write_png(state, true); }

void BM_render_map_png(benchmark::State &state) {
  open_busy_map();
  for (auto _ : state)
    if (!render_map_png(picture_path().c_str(), FRESH_START_LAYERS).empty())
      state.SkipWithError("the picture was not written");
}

BENCHMARK(BM_scene_picture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_scene_picture_every_layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_write_png_file)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_write_png_file_rgba)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_render_map_png)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  if (argc == 3 && strcmp(argv[1], "--write-busy-map") == 0) {
    fill_busy_map();
    std::string reason = write_map_file(argv[2], map_data);
    if (!reason.empty()) fprintf(stderr, "%s: %s\n", argv[2], reason.c_str());
    return reason.empty() ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
