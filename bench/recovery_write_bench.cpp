// What keeping the recovery copy costs. The write itself: the whole record through the safe
// save (temporary file, fsync, rename, folder fsync) into a folder on the disk the benchmark
// runs in; that time is spent on the writing thread. And the pause it adds to the editor
// pass that starts it: the compare with what the file holds and the copy handed over.
// Every run changes a cell first, so every run really writes. And finding this run's slot
// beside other running editors.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "map/map_data.h"
#include "recovery/recovery_file.h"

namespace {

MAP_DATA map;

// Runs `timed` once per iteration in a fresh folder beside the working folder, and reports
// the longest run as well as the mean.
template <typename Timed>
void time_in_folder(benchmark::State &state, Timed timed) {
  char folder[] = "recovery-bench-XXXXXX";
  if (!mkdtemp(folder) || chdir(folder) != 0) {
    state.SkipWithError("no folder to write in");
    return;
  }
  map.columns = MAP_COLUMNS;
  map.rows = MAP_ROWS;
  double longest_ms = 0;
  for (auto _ : state) {
    map.background[0][0]++;
    auto start = std::chrono::steady_clock::now();
    timed();
    std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    longest_ms = std::max(longest_ms, took.count());
    state.PauseTiming();
    wait_for_recovery_write();
    state.ResumeTiming();
  }
  state.counters["longest_ms"] = longest_ms;
  remove_recovery_after_discard(0);  // the copy and its name file
  release_recovery_at_quit();        // and its lock file
  if (chdir("..") != 0 || rmdir(folder) != 0) state.SkipWithError("the folder was not removed");
}

void BM_RecoveryWriteOnItsThread(benchmark::State &state) {
  time_in_folder(state, [&] {
    if (!update_recovery_file(map, "", 0).empty()) state.SkipWithError("the write failed");
  });
}
BENCHMARK(BM_RecoveryWriteOnItsThread)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_RecoveryPauseOfThePass(benchmark::State &state) {
  time_in_folder(state, [&] {
    if (!start_recovery_write(map, "", 0)) state.SkipWithError("no write was started");
  });
}
BENCHMARK(BM_RecoveryPauseOfThePass)->Unit(benchmark::kMicrosecond)->Iterations(200);

// Taking a slot at the start with state.range(0) other editors running in the folder, each
// holding its slot's lock (on a descriptor of its own: flock locks of two opens conflict).
void BM_RecoverySlotTakenBesideOthers(benchmark::State &state) {
  char folder[] = "recovery-bench-XXXXXX";
  if (!mkdtemp(folder) || chdir(folder) != 0) {
    state.SkipWithError("no folder to write in");
    return;
  }
  std::vector<int> others;
  for (int slot = 1; slot <= state.range(0); slot++) {
    others.push_back(open(recovery_lock_file(slot).c_str(), O_RDONLY | O_CREAT, 0644));
    if (flock(others.back(), LOCK_EX | LOCK_NB) != 0) state.SkipWithError("another lock holds the slot");
  }
  for (auto _ : state) {
    int slot = 0;
    if (!lock_free_recovery_slot(slot).empty() || slot != state.range(0) + 1) state.SkipWithError("no free slot");
    release_recovery_slot(slot);
  }
  for (int slot = 1; slot <= state.range(0); slot++) {
    close(others[slot - 1]);
    unlink(recovery_lock_file(slot).c_str());
  }
  if (chdir("..") != 0 || rmdir(folder) != 0) state.SkipWithError("the folder was not removed");
}
BENCHMARK(BM_RecoverySlotTakenBesideOthers)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
