# The X/Y readout in the real window while the fill waits for its cell: it shows the cell
# under the pointer there as the editor loop shows it, shot for shot.
source "$(dirname "$0")/lib.sh" "$@"

put_artwork
start_editor
expect_eq "$(window_size)" 640x480 "window size"
# Tile 37 (palette column 5, row 2): a fill of the empty map is no fill of a tile with itself.
pick_tile 5 2

# At 640 x 480 the readout stands at (584, 180), under the toolbar's buttons.
readout() { crop "$1" 584 180 48 16; }
readout_at() {
  point_at "$1" "$2"
  readout "$(settled_shot)"
}
cell_6_12=$(readout_at 100 200)
cell_18_18=$(readout_at 300 300)
same_image "$cell_6_12" "$cell_18_18" && fail "the readout shows the same for cells (6, 12) and (18, 18)"

# Fill from the tools menu: Tools at (606, 60), the panel at (476, 52), Fill at (496, 60).
click_at 606 60
point_at 300 300
settled_shot >/dev/null
click_at 496 60
readout_shows() { same_image "$(readout "$2")" "$1"; }
for round in 1 2; do
  point_at 100 200
  wait_for_shot 10 readout_shows "$cell_6_12" >/dev/null || fail "the fill's readout does not show cell (6, 12)"
  point_at 300 300
  wait_for_shot 10 readout_shows "$cell_18_18" >/dev/null || fail "the fill's readout does not show cell (18, 18)"
done

# The fill's click still ends it: the map under the pointer takes tile 37.
shot_before=$(settled_shot)
click_at 300 300
point_at 300 300
wait_for_shot 10 differs_from "$shot_before" >/dev/null || fail "the fill's click did not fill"
echo PASS
