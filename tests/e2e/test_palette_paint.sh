# Picks a tile in the palette, closes it, paints the tile on the map and finds that very
# tile on the screen under the point where the pointer pressed; then does the same with a
# 2 x 2 brush dragged out with the right button.
source "$(dirname "$0")/lib.sh" "$@"

put_artwork
start_editor
expect_eq "$(window_size)" 640x480 "window size"

# 640 x 480 with the toolbar at x 580: toolbar button 1 at (584, 20), the palette column
# from x 192, the close button at (624, 208) 16 x 64.
palette_x=192
open_palette() {
  move_to 300 300
  click_at 600 27
  wait_for_shot 10 palette_open >/dev/null || fail "the palette did not open"
  # It is drawn in one copy; two equal shots in a row are the settled picture.
  wait_until 10 palette_settled || fail "the palette picture did not settle"
}
palette_settled() {
  palette_shot=$(screenshot)
  local again
  again=$(screenshot)
  palette_open "$palette_shot" && same_image "$palette_shot" "$again"
}
close_palette() {
  click_at 630 240
  move_to 300 300
  wait_for_shot 10 palette_closed >/dev/null || fail "the palette did not close"
}
# palette_cell COL ROW: the palette's picture of that cell.
palette_cell() { crop "$palette_shot" $((palette_x + 16 * $1)) $((16 * $2)) 16 16; }

# Tile 37 (column 5, row 2), taken from the palette before it is picked, so no selection
# box is drawn over it.
open_palette
tile_37=$(palette_cell 5 2)
click_at $((palette_x + 16 * 5 + 7)) $((16 * 2 + 7))
close_palette

# Paint at (101, 203): map cell (6, 12), shown at (96, 192).
before=$(wait_for_shot 10 palette_closed)
same_image "$(crop "$before" 96 192 16 16)" "$tile_37" && fail "the cell showed tile 37 before painting"
click_at 101 203
move_to 300 300
painted() { same_image "$(crop "$1" 96 192 16 16)" "$tile_37"; }
wait_for_shot 10 painted >/dev/null || fail "tile 37 did not appear where the pointer pressed"

# A 2 x 2 brush from tile 70 (column 6, row 4): picked, then the right button dragged to
# tile 87 (column 7, row 5).
open_palette
tiles=("$(palette_cell 6 4)" "$(palette_cell 7 4)" "$(palette_cell 6 5)" "$(palette_cell 7 5)")
click_at $((palette_x + 16 * 6 + 4)) $((16 * 4 + 4))
move_to $((palette_x + 16 * 6 + 8)) $((16 * 4 + 8))
xdotool mousedown 3
sleep 0.1
move_to $((palette_x + 16 * 7 + 8)) $((16 * 5 + 8))
sleep 0.1
xdotool mouseup 3
close_palette

# Painted with its top-left cell at map cell (10, 6), shown at (160, 96).
click_at 165 100
move_to 300 300
brush_painted() {
  same_image "$(crop "$1" 160 96 16 16)" "${tiles[0]}" && same_image "$(crop "$1" 176 96 16 16)" "${tiles[1]}" &&
    same_image "$(crop "$1" 160 112 16 16)" "${tiles[2]}" && same_image "$(crop "$1" 176 112 16 16)" "${tiles[3]}"
}
wait_for_shot 10 brush_painted >/dev/null || fail "the 2 x 2 brush did not paint tiles 70, 71, 86 and 87"
echo PASS
