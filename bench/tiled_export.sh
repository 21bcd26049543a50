#!/usr/bin/env bash
# --export-tmx side by side with Tiled's own export of what it writes (tiled --export-map
# tmx, which reads the TMX and its pictures and writes a TMX), on a full dense 256 x 192 map
# and on the smallest map: the median wall time of each over ROUNDS runs taken in turn, and
# the ratio of ours to Tiled's. Builds what is missing first.
#   bash bench/tiled_export.sh [ROUNDS]     # default 15
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-15}
command -v tiled >/dev/null || { echo "Tiled is missing: run scripts/setup.sh --tests" >&2; exit 1; }
cmake -S . -B build >/dev/null
cmake --build build -j2 --target tundraedit tunddata >/dev/null
editor=$PWD/build/tundraedit
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
source tests/e2e/random_map.sh
export QT_QPA_PLATFORM=offscreen

# seconds COMMAND...: prints the wall time of one run of COMMAND, its output dropped.
seconds() {
  perl -MTime::HiRes=time -e '
    my $start = time;
    my $pid = fork // die "no fork\n";
    if ($pid == 0) {
      open(STDOUT, ">", "/dev/null");
      open(STDERR, ">", "/dev/null");
      exec(@ARGV) or exit 127;
    }
    waitpid($pid, 0);
    die "failed: @ARGV\n" if $?;
    printf "%.4f\n", time - $start;' "$@"
}

for size in "256 192" "16 12"; do
  set -- $size
  make_map "$folder/level.map" "$1" "$2" 2 5
  "$editor" --export-tmx "$folder/level.map" "$folder/level.tmx"  # Tiled's input, and a warm start
  # In turn, one run of each at a time, so that a load on the machine falls on both alike.
  for _ in $(seq "$rounds"); do
    seconds "$editor" --export-tmx "$folder/level.map" "$folder/ours.tmx" >>"$folder/ours.times"
    seconds tiled --export-map tmx "$folder/level.tmx" "$folder/tiled.tmx" >>"$folder/tiled.times"
  done
  perl -e '
    sub median { my @t = sort { $a <=> $b } @_; $t[$#t / 2] }
    sub times_of { open(my $f, "<", shift) or die; my @t = map { $_ + 0 } <$f>; @t }
    my ($ours, $theirs) = (median(times_of($ARGV[0])), median(times_of($ARGV[1])));
    printf "%s x %s: --export-tmx %.3f s, tiled --export-map %.3f s, ratio %.2f (median of %d)\n",
      $ARGV[2], $ARGV[3], $ours, $theirs, $ours / $theirs, $ARGV[4];' \
    "$folder/ours.times" "$folder/tiled.times" "$1" "$2" "$rounds"
  rm -f "$folder/ours.times" "$folder/tiled.times"
done
