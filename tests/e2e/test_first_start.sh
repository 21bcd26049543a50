# A first start without config.cfg: a 640 x 480 window with the toolbar at its top right,
# and the default config.cfg written.
source "$(dirname "$0")/lib.sh" "$@"

put_artwork
start_editor
expect_eq "$(window_size)" 640x480 "window size"
[ -f "$work_folder/config.cfg" ] || fail "config.cfg was not written"

# The panel image down to the readout, which shows the cell under the pointer. The pointer
# rests over the map, away from the toolbar.
move_to 100 300
panel=$(art_image 9 0 0 60 176)
toolbar_at_top_right() { looks_like "$(crop "$1" 580 0 60 176)" "$panel"; }
shot=$(wait_for_shot 10 toolbar_at_top_right) || fail "no toolbar at the top right"
echo PASS
