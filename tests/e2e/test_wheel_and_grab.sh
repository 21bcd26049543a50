# The wheel scrolls the view three cells a notch (X sends it as buttons 4, up, and 5, down),
# across with Shift held; a middle-button drag moves the map with the pointer pixel for
# pixel. Where the view stands is read back from the cells clicks paint, saved with Ctrl+S
# into the map the editor opened.
source "$(dirname "$0")/lib.sh" "$@"

make_empty_map "$work_folder/big.map" 256 192
start_with_tile_37 big.map
move_to $rest_x $rest_y
settled_shot >/dev/null
saved=$work_folder/big.map

# save_shows CELLS: Ctrl+S, then the saved map's painted cells are CELLS.
save_shows() {
  chord Control_L s
  saved_cells_are() { [ "$(painted_cells "$saved")" = "$1" ]; }
  wait_until 10 saved_cells_are "$1" || fail "the saved cells are '$(painted_cells "$saved")', not '$1'"
}

# Two notches down, one right (down with Shift held), one up: the view at (48, 48), where
# (101, 203) lies on map pixel (149, 251), cell (9, 15).
xdotool click 5
xdotool click 5
xdotool keydown shift
sleep 0.1
xdotool click 5
sleep 0.1
xdotool keyup shift
xdotool click 4
click_at 101 203
move_to $rest_x $rest_y
save_shows "9 15"

# The middle button dragged 32 pixels left and 16 up: the view at (80, 64), where
# (101, 203) lies on cell (11, 16).
move_to 300 300
sleep 0.1
xdotool mousedown 2
sleep 0.1
for step in 1 2 3 4; do
  move_to $((300 - 8 * step)) $((300 - 4 * step))
  sleep 0.02
done
sleep 0.1
xdotool mouseup 2
click_at 101 203
move_to $rest_x $rest_y
save_shows "9 15
11 16"
quit_with_enter
echo PASS
