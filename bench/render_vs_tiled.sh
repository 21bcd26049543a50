#!/usr/bin/env bash
# --render against Tiled's tmxrasterizer, side by side on the same full 256 x 192 busy map
# (render_bench's): the map exported with --export-tmx, each program run ROUNDS times as a
# whole process, the fastest run of each kept. Tiled draws every layer of the export (back,
# sprites, fore, info, props); --render is timed with the layers a fresh start shows and
# with Tiled's layers.
#   bash bench/render_vs_tiled.sh [BUILD_FOLDER] [ROUNDS]
set -euo pipefail
build=$(realpath "${1:-build}")
rounds=${2:-5}
export QT_QPA_PLATFORM=offscreen  # Tiled's tools without a display
command -v tmxrasterizer >/dev/null || { echo "tmxrasterizer is missing: run scripts/setup.sh --tests" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$build/bench/render_bench" --write-busy-map busy.map
env -u DISPLAY "$build/tundraedit" --export-tmx busy.map busy.tmx

# fastest COMMAND...: the shortest wall time of the command over the rounds, in seconds.
fastest() {
  local best="" start end
  for _ in $(seq "$rounds"); do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    if [ -z "$best" ] || [ $((end - start)) -lt "$best" ]; then best=$((end - start)); fi
  done
  awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e9 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

tiled=$(fastest tmxrasterizer busy.tmx tiled.png)
fresh=$(fastest env -u DISPLAY "$build/tundraedit" --render busy.map fresh.png)
same=$(fastest env -u DISPLAY "$build/tundraedit" --render busy.map same.png --layers back,sprites,fore,info,props)
printf '%-52s %6s s\n' "tmxrasterizer, every layer:" "$tiled"
printf '%-52s %6s s  ratio %s\n' "--render, a fresh start's layers:" "$fresh" "$(ratio "$fresh" "$tiled")"
printf '%-52s %6s s  ratio %s\n' "--render --layers back,sprites,fore,info,props:" "$same" "$(ratio "$same" "$tiled")"
