#!/usr/bin/env bash
# Remakes the guide's pictures in docs/ from the real editor: builds what is missing, starts
# an Xvfb of its own, loads a sample level through the Load button and shoots each screen
# as a user reaches it. Run it again whenever the look changes.
#   bash scripts/screenshots.sh [BUILD_DIR]     (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
docs=$root/docs

cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target tundraedit tunddata artwork_export sample_level
mkdir -p "$docs"

(
  source "$root/tests/e2e/lib.sh" "$build/tundraedit" "$build/tunddata.dat" "$build/tests/artwork_export"
  put_artwork
  "$build/sample_level" "$work_folder/sample.map"
  start_editor
  [ "$(window_size)" = 640x480 ] || fail "the editor opened at $(window_size), not 640x480"

  # The toolbar stands at the top right of the 640 x 480 window: button k's centre is
  # (606, 12 + 16 k). Panels that do not fit right of it open on its left.
  button() { click_at 606 $((12 + 16 * $1)); }

  # press THEN... : runs the gesture, then waits until the screen has changed and settled.
  press() {
    local before
    before=$(settled_shot)
    "$@"
    wait_for_shot 10 differs_from "$before" >/dev/null || fail "'$*' changed nothing on the screen"
  }

  # keep NAME X Y: rests the pointer at (X, Y) and keeps the settled picture as docs/NAME.png.
  keep() {
    point_at "$2" "$3"
    install -m 644 "$(settled_shot)" "$docs/$1.png"
    echo "docs/$1.png"
  }

  # The sample level, typed into the file selector after the folder it shows.
  press button 8
  move_to 300 177
  settled_shot >/dev/null
  xdotool type --delay 60 sample.map
  press press_key Return
  keep editor 250 290

  # The tools panel, left of the toolbar at (476, 52); its close button is the lower right one.
  press button 3
  keep tools 470 120
  press click_at 554 92

  # The sprite sheet at (192, 142); picking a crossed-out cell leaves it without placing.
  press button 5
  keep sprites 470 420
  press click_at $((192 + 16 * 10 + 8)) $((142 + 8))

  # The view panel at (528, 116), with the info overlay switched on, then off again.
  press button 7
  press click_at 554 156
  keep view 500 300
  press click_at 554 156
  press click_at 554 188

  # The palette, with a 3 x 2 brush: the waves block picked (column 3, row 10), the right
  # button dragged to its lower right tile.
  press button 1
  tile_x() { echo $((192 + 16 * $1 + 8)); }
  tile_y() { echo $((16 * $1 + 8)); }
  press click_at "$(tile_x 3)" "$(tile_y 10)"
  move_to "$(tile_x 3)" "$(tile_y 10)"
  sleep 0.1
  xdotool mousedown 3
  sleep 0.1
  move_to "$(tile_x 5)" "$(tile_y 11)"
  sleep 0.1
  xdotool mouseup 3
  keep palette 150 150
  press click_at 630 240  # the close button

  # The options screen; Enter leaves it (its picture stays until the view is next drawn).
  point_at 300 300
  press press_key F1
  keep options 590 445
  press_key Return

  # The overview (Tab), 8 pixels a cell from (0, 120): a click at (300, 240) puts map pixel
  # 601 in the middle, the view from 281; opened again, it outlines the view there.
  point_at 300 300
  press press_key Tab
  press click_at 300 240
  point_at 300 300
  press press_key Tab
  keep overview 520 250
  press_key Escape
)
