# The overview in the real window, on a full 256 x 192 map at 640 x 480 (2 pixels a cell,
# the map's picture from (64, 48)): Tab opens it with the view outlined, Escape and Tab
# leave it with the view as it was, a click moves the view there, which a painted cell,
# saved with Ctrl+S, shows to the cell.
source "$(dirname "$0")/lib.sh" "$@"

put_artwork
level=$work_folder/overview.map
head -c 351712 /dev/zero >"$level"
printf '\x00\x01\xc0\x00' | dd of="$level" conv=notrunc status=none
start_editor overview.map
expect_eq "$(window_size)" 640x480 "window size"

# Tile 37 (palette column 5, row 2) becomes the current tile.
pick_tile 5 2
outline=$(art_colour 255)
outline_edge=$(art_colour 1)

# overview_with_view_at X Y SHOT: the overview shows the view's outline with its top-left
# corner at screen (X, Y), edged outside.
overview_with_view_at() {
  [ "$(pixel "$3" "$1" $(($2 + 20)))" = "$outline" ] && [ "$(pixel "$3" $(($1 + 20)) "$2")" = "$outline" ] &&
    [ "$(pixel "$3" $(($1 - 1)) $(($2 + 20)))" = "$outline_edge" ]
}

point_at 300 300
plain=$(settled_shot)
overview_with_view_at 64 48 "$plain" && fail "the view looks like the overview before Tab"

for leave_key in Escape Tab; do
  press_key Tab
  wait_for_shot 10 overview_with_view_at 64 48 >/dev/null || fail "Tab did not open the overview"
  press_key "$leave_key"
  wait_for_shot 10 matches "$plain" >/dev/null || fail "$leave_key did not bring the view back as it was"
done

# A click at (320, 240), the middle of the map's picture, is map pixel (2052, 1540): the view
# moves to (1732, 1300), so (300, 300) paints map cell (127, 100), not (18, 18).
press_key Tab
wait_for_shot 10 overview_with_view_at 64 48 >/dev/null || fail "Tab did not open the overview again"
click_at 320 240
point_at 300 300
wait_for_shot 10 differs_from "$plain" >/dev/null || fail "the click in the overview left the view as it was"
overview_with_view_at 64 48 "$(settled_shot)" && fail "the overview stayed open after the click"
click_at 300 300

cell_offset() { echo $((84 + 2 * ($1 * 192 + $2))); }
cell_in_file() { od -An -tu2 -j "$(cell_offset "$1" "$2")" -N2 "$level" 2>/dev/null | tr -d ' '; }
saved_with_cell() {
  [ "$(stat -c %s "$level")" = 351712 ] && [ "$(cell_in_file "$1" "$2")" = 37 ]
}
rm -f "$level"
xdotool keydown Control_L s
sleep 0.1
xdotool keyup s Control_L
wait_until 10 saved_with_cell 127 100 || fail "the cell painted after the jump is not cell (127, 100)"
expect_eq "$(cell_in_file 18 18)" 0 "cell (18, 18), where the view did not go"

# Opened again, the outline stands where the view went: (64 + 1732 / 8, 48 + 1300 / 8).
press_key Tab
wait_for_shot 10 overview_with_view_at 280 210 >/dev/null || fail "the overview does not show the view where it went"
press_key Escape
overview_gone() { ! overview_with_view_at 280 210 "$1"; }
wait_for_shot 10 overview_gone >/dev/null || fail "Escape did not leave the overview"

# Quit, confirmed with Enter.
click_at 606 $((12 + 16 * 10))
move_to 300 300
settled_shot >/dev/null
press_key Return
wait_for_exit 20
expect_eq "$editor_status" 0 "exit status"
echo PASS
