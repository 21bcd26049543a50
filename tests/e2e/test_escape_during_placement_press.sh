# Escape tapped while sprite placement's click is still held ends placement once the button
# is let go: the held press placed its sprite, the next click on the map paints the tile
# instead of placing another sprite, and the toolbar's Save works again.
source "$(dirname "$0")/lib.sh" "$@"

start_with_tile_37
point_at $rest_x $rest_y
plain=$(settled_shot)
# The status line, where placement's "Adding Sprites. . ." stands while it runs.
status_line() { crop "$1" 0 0 400 12; }
plain_status=$(status_line "$plain")
placing() { ! same_image "$(status_line "$1")" "$plain_status"; }
editing() { same_image "$(status_line "$1")" "$plain_status"; }

# Sprites at (606, 92); on the sheet a click at (300, 300) picks the sprite of code 150.
point_at 606 92
click_at 606 92
shot_changed_from "$plain" "the sprite sheet" >/dev/null
click_at 300 300
move_to $rest_x $rest_y
wait_for_shot 10 placing >/dev/null || fail "sprite placement did not begin"
settled_shot >/dev/null

# The press on map cell (6, 12) places the sprite and is held; Escape is tapped meanwhile,
# and only then is the button let go.
point_at 101 203
xdotool mousedown 1
sleep 0.3
press_key Escape
sleep 0.3
xdotool mouseup 1
move_to $rest_x $rest_y
wait_for_shot 10 editing >/dev/null ||
  fail "Escape tapped while placement's click was held did not end placement once the button was let go"
settled_shot >/dev/null

# The next click on the map, in cell (10, 12), paints tile 37 and places nothing.
click_at 165 203
move_to $rest_x $rest_y
settled_shot >/dev/null
saved=$work_folder/placed.map
save_as placed.map
wait_until 10 saved_whole "$saved" || fail "the toolbar's Save wrote nothing after placement"
expect_eq "$(used_sprite_slots "$saved")" 1 "sprites placed: the held press's alone"
expect_eq "$(saved_cell "$saved" back 10 12)" 37 "cell (10, 12), clicked after placement ended"
expect_eq "$(saved_cell "$saved" back 6 12)" 0 "cell (6, 12), where the held press placed the sprite"
expect_eq "$(used_cells "$saved" back)" 1 "cells of the background in use"
quit_with_enter
echo PASS
