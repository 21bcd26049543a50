#!/usr/bin/env bash
# CPU use of the idle editor under Xvfb over 5 seconds, and the median delay from a real
# press of the grid button to the redrawn grid, for the editor and for tundraedit_busy
# (the same editor with an input pass that never yields).
#
#   bash bench/idle/idle_cpu.sh [BUILD_DIR]     (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$root/build}")

measure() {
  local binary=$1
  (
    source "$root/tests/e2e/lib.sh" "$binary" "$build/tunddata.dat" "$build/tests/artwork_export"
    put_artwork
    start_editor
    point_at 300 300
    settled_shot >/dev/null
    ticks() { awk '{print $14 + $15}' "/proc/$editor_pid/stat"; }
    local before after hertz
    hertz=$(getconf CLK_TCK)
    before=$(ticks)
    sleep 5  # the measuring interval itself
    after=$(ticks)
    local cpu latency
    cpu=$(awk -v t=$((after - before)) -v hz="$hertz" 'BEGIN {printf "%.1f", 100 * t / hz / 5}')
    # The grid button at (600, 44); the pixel (15, 300) lies on a grid line.
    latency=$("$build/bench/press_latency" 600 44 15 300 21 2>/dev/null)
    printf '%-16s idle CPU %5s %% of a core, press to redrawn screen %s ms (median of 21)\n' \
      "$(basename "$binary")" "$cpu" "$latency"
  )
}

measure "$build/tundraedit"
measure "$build/bench/tundraedit_busy"
