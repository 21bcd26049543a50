# The arrow keys as keyboards repeat: a 40 ms and an 80 ms tap each move the view exactly
# one cell (16 pixels), and so does a key held 120 ms, well short of the 250 ms repeat
# delay. Where the view stands is read back from the cell a click paints, saved with Ctrl+S
# into the map the editor opened.
source "$(dirname "$0")/lib.sh" "$@"

make_empty_map "$work_folder/big.map" 256 192
start_with_tile_37 big.map
move_to $rest_x $rest_y
settled_shot >/dev/null

# hold_key NAME SECONDS: the key down for that long, press and release sent by one xdotool,
# so that starting a second one under load cannot stretch the hold towards the repeat.
hold_key() { xdotool keydown "$1" sleep "$2" keyup "$1"; }
hold_key Right 0.04
hold_key Right 0.08
hold_key Down 0.04
hold_key Left 0.12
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
