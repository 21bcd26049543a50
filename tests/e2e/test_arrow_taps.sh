# The arrow keys as keyboards repeat: a 50 ms and a 100 ms tap each move the view exactly
# one cell (16 pixels), and so does a key held 200 ms, short of the repeat. Where the view
# stands is read back from the cell a click paints, saved with Ctrl+S into the map the
# editor opened.
source "$(dirname "$0")/lib.sh" "$@"

make_empty_map "$work_folder/big.map" 256 192
start_with_tile_37 big.map
move_to $rest_x $rest_y
settled_shot >/dev/null

# hold_key NAME SECONDS: the key down for that long.
hold_key() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
}
hold_key Right 0.05
hold_key Right 0.1
hold_key Down 0.05
hold_key Left 0.2
# The view at (16, 16): (101, 203) lies on map pixel (117, 219), cell (7, 13).
click_at 101 203
move_to $rest_x $rest_y
chord Control_L s
saved=$work_folder/big.map
cell_painted() { [ -n "$(painted_cells "$saved")" ]; }
wait_until 10 cell_painted || fail "Ctrl+S did not save the painted cell"
expect_eq "$(painted_cells "$saved")" "7 13" "the cell painted after the taps"
quit_with_enter
echo PASS
