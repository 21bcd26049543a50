#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given seconds (default 60),
# all at once. A crash fails the run and leaves its input in tests/fuzz/fixtures/TARGET/,
# where the unit tests replay it: commit it with the fix. (The artwork check loads each
# file in a child process first; inputs that only crash that child are handled, not kept.)
#   bash scripts/fuzz.sh          # the short run the test command makes
#   bash scripts/fuzz.sh 3600     # a longer hunt
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
root=$PWD
build=$root/build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -DTUNDRA_FUZZ=ON >/dev/null
targets="map_reader settings_reader artwork_loader tmx_reader tmj_reader recovery_slot"
cmake --build "$build" -j"$(nproc)" --target tundraedit $(printf 'fuzz_%s ' $targets)

# Seeds: an empty 32 x 32 map, a full-size one, the default settings, the real artwork, the
# 32 x 32 map and a small part of the full one as TMX and as Tiled's JSON, and recovery slots
# (a sound copy named levels/cave.map with every kind of lock, a linked copy, a linked name).
corpus=$build/corpus
mkdir -p "$corpus"/{map_reader,settings_reader,artwork_loader,tmx_reader,tmj_reader,recovery_slot}
for shape in 40 50 60 70 41 44 c0; do
  printf "\\x$shape\\x0f\\x00levels/cave.map\\x28\\x00\\x1e\\x00" >"$corpus/recovery_slot/shape-$shape"
done
seed_map() {  # file columns rows
  head -c 351712 /dev/zero >"$1"
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($2 & 255)) $(($2 >> 8)) $(($3 & 255)) $(($3 >> 8)))" |
    dd of="$1" conv=notrunc status=none
}
seed_map "$corpus/map_reader/small.map" 32 32
seed_map "$corpus/map_reader/full.map" 256 192
head -c 200000 /dev/urandom | dd of="$corpus/map_reader/full.map" bs=1 seek=84 conv=notrunc status=none
printf '\x00\x00\x00\x00\x80\x02\x00\x00\xe0\x01\x00\x00' >"$corpus/settings_reader/default.cfg"
head -c 40 /dev/zero >>"$corpus/settings_reader/default.cfg"
printf '\xa0\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\xff\x00\x00\x00\x00\x00\xa0\xaf\x00\x00\x00\xff\xff\xff\x00\x00\x00' \
  >>"$corpus/settings_reader/default.cfg"
cp "$build/tunddata.dat" "$corpus/artwork_loader/"

export ASAN_OPTIONS=detect_leaks=0  # the library may leak inside a failed load; these runs hunt crashes
mkdir -p "$build/tmx"
seed_map "$build/tmx/part.map" 20 12
head -c 7680 /dev/urandom | dd of="$build/tmx/part.map" bs=1 seek=84 conv=notrunc status=none
for map in "$corpus/map_reader/small.map" "$build/tmx/part.map"; do
  "$build/tundraedit" --export-tmx "$map" "$corpus/tmx_reader/$(basename "$map" .map).tmx"
  "$build/tundraedit" --export-tmx "$map" "$corpus/tmj_reader/$(basename "$map" .map).tmj"
done

status=0
pids=()
for target in $targets; do
  rm -rf "$build/artifacts/$target" && mkdir -p "$build/artifacts/$target"
  dictionary=$root/tests/fuzz/$target.dict
  [ -f "$dictionary" ] && dictionary_option=-dict=$dictionary || dictionary_option=
  (cd "$build" && ./tests/fuzz/fuzz_$target -max_total_time="$seconds" -max_len=400000 -rss_limit_mb=4096 $dictionary_option \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$target/" "$corpus/$target" \
      >"$build/fuzz_$target.log" 2>&1) &
  pids+=($!)
done
for i in "${!pids[@]}"; do
  target=$(echo $targets | cut -d' ' -f$((i + 1)))
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz_$target.log" | tail -1 | grep -o '[0-9]*$')
    echo "fuzz $target: $runs executions, no crash"
  else
    # Only the input that ended the run: children of the artwork check that crash inside the
    # library write artifacts of their own, which are handled inputs.
    kept=$(grep -o 'Test unit written to .*' "$build/fuzz_$target.log" | tail -1 | sed 's/^Test unit written to //')
    mkdir -p "$root/tests/fuzz/fixtures/$target"
    [ -n "$kept" ] && cp "$kept" "$root/tests/fuzz/fixtures/$target/"
    echo "fuzz $target: FAILED, input kept in tests/fuzz/fixtures/$target/, log $build/fuzz_$target.log"
    tail -40 "$build/fuzz_$target.log"
    status=1
  fi
done
exit $status
