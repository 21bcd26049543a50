# Escape pressed after Tools > Fill and before its click leaves Fill: the panel is gone,
# the status line shows the layer's text again, no cell changes, and the toolbar works
# again. A click on the map afterwards paints one cell, where a fill would have filled the
# whole empty map; the toolbar's Save writes that one cell.
source "$(dirname "$0")/lib.sh" "$@"

start_with_tile_37
point_at $rest_x $rest_y
plain=$(settled_shot)
status_line() { crop "$1" 0 0 400 12; }
filling() { ! same_image "$(status_line "$1")" "$(status_line "$plain")"; }

# Tools at (606, 60), the panel at (476, 52), Fill at (496, 60).
point_at 606 60
click_at 606 60
shot_changed_from "$plain" "the Tools panel" >/dev/null
point_at 496 60
click_at 496 60
move_to $rest_x $rest_y
wait_for_shot 10 filling >/dev/null || fail "Fill did not begin"
settled_shot >/dev/null
press_key Escape
wait_for_shot 10 matches "$plain" >/dev/null || fail "Escape did not leave Fill before its click"

# Cell (6, 12) alone takes tile 37.
click_at 101 203
move_to $rest_x $rest_y
settled_shot >/dev/null
saved=$work_folder/nofill.map
save_as nofill.map
wait_until 10 saved_whole "$saved" || fail "the toolbar's Save wrote nothing after Escape left Fill"
expect_eq "$(saved_cell "$saved" back 6 12)" 37 "cell (6, 12), painted after Escape"
expect_eq "$(used_cells "$saved" back)" 1 "cells of the background in use: no fill happened"
quit_with_enter
echo PASS
