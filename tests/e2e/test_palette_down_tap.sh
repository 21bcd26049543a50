# In the palette one tap of the Down arrow key (held 100 ms, short of the 250 ms repeat)
# scrolls it exactly one row, 16 pixels: the tile column's picture moves up by one row, and
# the tile picked at screen row 2, column 5 after the tap is tile 53 (row 3), which a cell
# painted with it and saved shows.
source "$(dirname "$0")/lib.sh" "$@"

start_with_tile_37

# The palette's tile column at 640 x 480: 16 tiles of 16 pixels from x 192.
palette_column() { crop "$1" 192 "$2" 256 "$3"; }

# The pointer rests at (520, 300): right of the tile column (the palette check looks left
# of it), off the top and bottom rows, which scroll the palette too.
point_at $rest_x $rest_y
settled_shot >/dev/null
click_at 600 27
point_at 520 300
wait_for_shot 10 palette_open >/dev/null || fail "the palette did not open"
before=$(settled_shot)
press_key Down
wait_for_shot 10 differs_from "$before" >/dev/null || fail "a Down tap did not scroll the palette"
after=$(settled_shot)

# rows_moved: the fewest rows k for which the picture after the tap is the one before moved
# up by 16 k pixels, over what both show; "none" when no k up to 20 fits.
rows_moved() {
  local k
  for k in $(seq 0 20); do
    if same_image "$(palette_column "$before" $((16 * k)) $((480 - 16 * k)))" \
      "$(palette_column "$after" 0 $((480 - 16 * k)))"; then
      echo "$k"
      return
    fi
  done
  echo none
}
moved=$(rows_moved)

# The tile at column 5, row 2 of the screen, picked and painted into cell (6, 12).
click_at $((192 + 16 * 5 + 7)) $((16 * 2 + 7))
click_at 630 240
move_to $rest_x $rest_y
wait_for_shot 10 palette_closed >/dev/null || fail "the palette did not close"
click_at 101 203
move_to $rest_x $rest_y
settled_shot >/dev/null
saved=$work_folder/tap.map
save_as tap.map
wait_until 10 saved_whole "$saved" || fail "nothing was saved as tap.map"
picked=$(saved_cell "$saved" back 6 12)
expect_eq "$moved" 1 "rows the palette's picture moved for one Down tap (the tile picked after it: $picked)"
expect_eq "$picked" 53 "the tile picked at screen row 2 after one Down tap"
quit_with_enter
echo PASS
