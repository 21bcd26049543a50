# A right click on the map takes the tile painting writes from the cell under the pointer,
# with the single-tile brush; on the screen's edge (where the right button scrolls fast) and
# beyond the map's columns it takes nothing. Read back through the saved map.
source "$(dirname "$0")/lib.sh" "$@"

# Tile 37 painted into cells (6, 12) and (0, 12).
start_with_tile_37
click_at 101 203
click_at 5 203
# A 2 x 2 brush from tile 1: picked in the palette, then the right button dragged a cell
# right and down.
move_to 300 300
click_at 600 27
wait_for_shot 10 palette_open >/dev/null || fail "the palette did not open"
settled_shot >/dev/null
click_at $((192 + 16 + 4)) 4
move_to $((192 + 16 + 8)) 8
xdotool mousedown 3
sleep 0.1
move_to $((192 + 32 + 8)) 24
sleep 0.1
xdotool mouseup 3
click_at 630 240
move_to 300 300
wait_for_shot 10 palette_closed >/dev/null || fail "the palette did not close"

# On the left edge, on cell (0, 12): no pick; the brush paints cells (10, 2) to (11, 3).
click_at 0 203 3
click_at 165 37
# Beyond the map's 32 columns (cell 35, 6): no pick; the brush paints (14, 2) to (15, 3).
click_at 565 100 3
click_at 229 37
# On cell (6, 12): tile 37 with the single-tile brush, painted into cell (20, 2) alone.
click_at 101 203 3
click_at 325 37
move_to $rest_x $rest_y

save_as pick.map
wait_for_file pick.map
saved=$work_folder/pick.map
expect_cell() { expect_eq "$(background_cell "$saved" "$1" "$2")" "$3" "the saved cell ($1, $2)"; }
expect_cell 10 2 1
expect_cell 11 3 18
expect_cell 14 2 1
expect_cell 15 3 18
expect_cell 20 2 37
expect_cell 21 2 0
expect_cell 20 3 0
expect_cell 35 6 0
quit_with_enter
echo PASS
