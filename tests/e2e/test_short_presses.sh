# Presses with no time at all between press and release (xdotool click, xdotool key) act
# once, where and with the keys they were made: each zero-length click paints one stamp in
# the cell under it; a zero-length Ctrl+Z takes the last one back; Ctrl+Shift+Z, whose
# Shift and Ctrl xdotool lets go before the Z, brings it back, and so does Ctrl+Y; Ctrl+S
# saves. The saved map holds exactly the stamps made. Three zero-length clicks on Grid
# switch it three times.
source "$(dirname "$0")/lib.sh" "$@"

start_with_tile_37

# Map cells (column row) and a point on each: (101, 203) lies in cell (6, 12).
cells=("6 12" "10 12" "14 20" "7 25")
point_in() { echo $((16 * $1 + 5)) $((16 * $2 + 11)); }

# cell_area SHOT COL ROW: the 16 x 16 picture of a map cell in a shot (the view is at 0, 0).
cell_area() { crop "$1" $((16 * $2)) $((16 * $3)) 16 16; }
# cell_unlike PICTURE COL ROW SHOT: true when the cell no longer shows PICTURE.
cell_unlike() { ! same_image "$(cell_area "$4" "$2" "$3")" "$1"; }
cell_like() { same_image "$(cell_area "$4" "$2" "$3")" "$1"; }

# zero_length_click COL ROW: rests the pointer on the cell, clicks with no time between
# press and release, and waits until the cell shows a stamp with the pointer back at rest.
# Prints the picture of the cell before the stamp.
zero_length_click() {
  local before x y
  before=$(cell_area "$(settled_shot)" "$1" "$2")
  read -r x y <<<"$(point_in "$1" "$2")"
  move_to "$x" "$y"
  sleep 0.1
  xdotool click 1
  move_to $rest_x $rest_y
  wait_for_shot 10 cell_unlike "$before" "$1" "$2" >/dev/null ||
    fail "the zero-length click on cell ($1, $2) painted nothing"
  echo "$before"
}

move_to $rest_x $rest_y
for cell in "${cells[@]:0:2}"; do
  # shellcheck disable=SC2086
  zero_length_click $cell >/dev/null
done
# The third stamp's cell, before and after it.
read -r last_col last_row <<<"${cells[2]}"
unstamped=$(zero_length_click "$last_col" "$last_row")
stamped=$(cell_area "$(settled_shot)" "$last_col" "$last_row")

# key_shows KEYS PICTURE FAULT: a zero-length chord, after which the third stamp's cell shows
# PICTURE.
key_shows() {
  xdotool key "$1"
  wait_for_shot 10 cell_like "$2" "$last_col" "$last_row" >/dev/null || fail "a zero-length $3"
}
key_shows ctrl+z "$unstamped" "Ctrl+Z did not take the last stamp back"
key_shows ctrl+shift+z "$stamped" "Ctrl+Shift+Z did not bring the stamp back"
key_shows ctrl+z "$unstamped" "Ctrl+Z did not take the stamp back a second time"
key_shows ctrl+y "$stamped" "Ctrl+Y did not bring the stamp back"

# The first save names the file through the selector.
saved=$work_folder/short.map
save_as short.map
wait_for_file short.map

# cell_saved COL ROW: the background cell at byte 84 + 2 (192 COL + ROW) of the saved map.
cell_saved() { od -An -tu2 -j $((84 + 2 * (192 * $1 + $2))) -N2 "$saved" | tr -d ' '; }
# stamps_saved: how many background cells of the saved map are not empty.
stamps_saved() {
  od -An -v -tu2 -j 84 -N $((2 * 256 * 192)) "$saved" | awk '{for (i = 1; i <= NF; i++) if ($i != 0) n++} END {print n + 0}'
}
saved_whole() { [ -f "$saved" ] && [ "$(stat -c %s "$saved")" = 351712 ]; }
expect_saved_stamps() {
  local cell
  for cell in "$@"; do
    # shellcheck disable=SC2086
    expect_eq "$(cell_saved $cell)" 37 "the saved cell ($cell)"
  done
  expect_eq "$(stamps_saved)" $# "cells painted in the saved map"
}
expect_saved_stamps "${cells[@]:0:3}"

# A fourth stamp, then a zero-length Ctrl+S writes the file again without asking.
# shellcheck disable=SC2086
zero_length_click ${cells[3]} >/dev/null
rm -f "$saved"
xdotool key ctrl+s
wait_until 10 saved_whole || fail "a zero-length Ctrl+S did not save the map"
expect_saved_stamps "${cells[@]}"

# Three zero-length clicks on Grid, faster than any pass: three presses, so the grid is on.
# The pixel (15, 300) lies on a grid line.
grid_off=$(pixel "$(settled_shot)" 15 300)
move_to 600 44
sleep 0.1
xdotool click --repeat 3 --delay 0 1
move_to $rest_x $rest_y
grid_shown() { [ "$(pixel "$1" 15 300)" != "$grid_off" ]; }
wait_for_shot 10 grid_shown >/dev/null || fail "three zero-length clicks on Grid left the grid off"
settled_shot >/dev/null
grid_shown "$(screenshot)" || fail "three zero-length clicks on Grid switched it an even number of times"

quit_with_enter
echo PASS
