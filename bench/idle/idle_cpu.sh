#!/usr/bin/env bash
# Idle CPU under Xvfb, side by side, of the editor, of the library's own idle floor
# (idle_floor: a window with the mouse, the keyboard and the timer installed, resting 50 ms
# a pass) and of tundraedit_busy (the same editor with an input pass that never sleeps),
# each resting with the pointer over its window for 10 seconds, in rounds that take the
# three in turn; then the median delay from a real press of the grid button to the
# redrawn grid, for the editor and the busy build. CPU is every thread's run time from
# /proc/PID/task/*/schedstat.
#
#   bash bench/idle/idle_cpu.sh [BUILD_DIR] [ROUNDS]     (default: build, 3)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$root/build}")
rounds=${2:-3}
interval=10

# measure BINARY: prints "CPU LATENCY" (the latency "-" for the floor).
measure() {
  local binary=$1
  (
    source "$root/tests/e2e/lib.sh" "$binary" "$build/tunddata.dat" "$build/tests/artwork_export"
    put_artwork
    if [ "$(basename "$binary")" = idle_floor ]; then
      launch_editor
      wait_until 20 find_editor_window || fail "the floor's window did not appear"
      move_to 300 300
      sleep 1  # the floor draws nothing to wait for
    else
      start_editor
      point_at 300 300
      settled_shot >/dev/null
    fi
    run_ns() { cat /proc/"$editor_pid"/task/*/schedstat | awk '{ns += $1} END {printf "%.0f", ns}'; }
    local before after cpu latency=-
    before=$(run_ns)
    sleep "$interval"  # the measuring interval itself
    after=$(run_ns)
    cpu=$(awk -v ns=$((after - before)) -v s="$interval" 'BEGIN {printf "%.2f", 100 * ns / 1e9 / s}')
    # The grid button at (600, 44); the pixel (15, 300) lies on a grid line.
    [ "$(basename "$binary")" = idle_floor ] || latency=$("$build/bench/press_latency" 600 44 15 300 21 2>/dev/null)
    echo "$cpu $latency"
  )
}

median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

programs=("$build/tundraedit" "$build/bench/idle_floor" "$build/bench/tundraedit_busy")
declare -A cpus latencies
for round in $(seq 1 "$rounds"); do
  for binary in "${programs[@]}"; do
    name=$(basename "$binary")
    read -r cpu latency <<<"$(measure "$binary")"
    cpus[$name]+="$cpu "
    latencies[$name]+="$latency "
    printf 'round %d  %-16s CPU %6s %% of a core   press to redrawn screen %s ms (median of 21)\n' \
      "$round" "$name" "$cpu" "$latency"
  done
done

echo "medians of $rounds rounds:"
for binary in "${programs[@]}"; do
  name=$(basename "$binary")
  cpu=$(tr ' ' '\n' <<<"${cpus[$name]}" | grep . | median)
  latency=$(tr ' ' '\n' <<<"${latencies[$name]}" | grep -v '^-\?$' | median || true)
  printf '  %-16s CPU %6s %%   press to redrawn screen %s ms\n' "$name" "$cpu" "${latency:--}"
done
editor_cpu=$(tr ' ' '\n' <<<"${cpus[tundraedit]}" | grep . | median)
floor_cpu=$(tr ' ' '\n' <<<"${cpus[idle_floor]}" | grep . | median)
awk -v e="$editor_cpu" -v f="$floor_cpu" 'BEGIN {printf "  the editor idles at %.2f times the floor\n", e / f}'
