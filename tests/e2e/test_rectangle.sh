# A left drag with Shift held paints the rectangle from the press's cell to the release's,
# a frame showing it while it is dragged; one Ctrl+Z takes the whole rectangle back and
# nothing before it. Read back through the saved map.
source "$(dirname "$0")/lib.sh" "$@"

# Tile 37, painted first into cell (20, 5) alone.
start_with_tile_37
click_at 325 85

# From cell (6, 12) to cell (9, 14), Shift held from before the press to after the release.
move_to 101 203
sleep 0.1
xdotool keydown shift
sleep 0.1
xdotool mousedown 1
sleep 0.1
for step in 1 2 3 4 5; do
  move_to $((101 + 10 * step)) $((203 + 7 * step))
  sleep 0.02
done
# Cells (6, 12) to (9, 14) are screen pixels 96..159 across and 192..239 down.
white=$(art_colour 255)
framed() {
  local corner
  for corner in "96 192" "159 192" "96 239" "159 239" "128 192" "96 220"; do
    # shellcheck disable=SC2086
    [ "$(pixel "$1" $corner)" = "$white" ] || return 1
  done
}
wait_for_shot 10 framed >/dev/null || fail "no frame showed the rectangle while it was dragged"
xdotool mouseup 1
sleep 0.1
xdotool keyup shift
move_to $rest_x $rest_y

saved=$work_folder/rectangle.map
save_as rectangle.map
wait_for_file rectangle.map
# expect_cells VALUE INSIDE_RECTANGLE: the rectangle's cells and the cells round it.
expect_cells() {
  local col row want
  for col in 5 6 7 8 9 10; do
    for row in 11 12 13 14 15; do
      want=0
      [ "$col" -ge 6 ] && [ "$col" -le 9 ] && [ "$row" -ge 12 ] && [ "$row" -le 14 ] && want=$1
      expect_eq "$(background_cell "$saved" "$col" "$row")" "$want" "$2: the saved cell ($col, $row)"
    done
  done
  expect_eq "$(background_cell "$saved" 20 5)" 37 "$2: the cell painted before"
}
expect_cells 37 "after the drag"

# One Ctrl+Z, then Ctrl+S writes the same file again.
move_to $rest_x $rest_y
chord Control_L z
rm -f "$saved"
chord Control_L s
wait_for_file rectangle.map
expect_cells 0 "after one Ctrl+Z"
quit_with_enter
echo PASS
