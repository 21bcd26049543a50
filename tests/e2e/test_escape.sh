# Escape in the real window: it leaves the sprite sheet without placing a sprite, ends the
# copy tool before it pastes, and ends pasting; each time the next click paints in the
# editor, as the saved map shows.
source "$(dirname "$0")/lib.sh" "$@"

put_artwork
level=$work_folder/escape.map
empty_map "$level" 32 32
put_cell "$level" back 5 5 99
start_editor escape.map
expect_eq "$(window_size)" 640x480 "window size"

# Tile 37 (palette column 5, row 2) becomes the current tile.
pick_tile 5 2

# At 640 x 480 the toolbar stands at x 580: Tools at (606, 60), Sprites at (606, 92). The
# tools panel opens at (476, 52), Copy at (496, 92); the area tools' Done button at (528, 52).
toolbar=$(art_image 9 0 0 60 176)
done_button=$(art_image 4)
sheet=$(art_image 6)
editing() { looks_like "$(crop "$1" 580 0 60 176)" "$toolbar" && ! done_shown "$1"; }
done_shown() { looks_like "$(crop "$1" 528 52 52 16)" "$done_button"; }
sheet_shown() { looks_like "$(crop "$1" 192 142 256 192)" "$sheet"; }

# The sheet, left with Escape: a click at (300, 300) would pick the sprite of code 150
# there, and the map would take no Ctrl+S while placing.
click_at 606 92
point_at 100 400  # beside the sheet
wait_for_shot 10 sheet_shown >/dev/null || fail "the sprite sheet did not show"
press_key Escape
wait_for_shot 10 editing >/dev/null || fail "Escape did not leave the sprite sheet"
click_at 300 300  # map cell (18, 18)

# start_copy: Copy from the tools menu, its block's corner on cell (5, 5).
start_copy() {
  click_at 606 60
  point_at 300 300
  settled_shot >/dev/null
  click_at 496 92
  point_at 300 300
  copying_status=$(status_line "$(wait_for_shot 10 done_shown)") || fail "Copy did not start"
  click_at 88 88
  # The corner is taken once its click has been seen whole; Escape comes after, as a hand's would.
  settled_shot >/dev/null
}
# The status line, where the tool's own text stands while it runs.
status_line() { crop "$1" 0 0 400 12; }
not_copying() { ! same_image "$(status_line "$1")" "$copying_status"; }

# Escape while copying ends the tool: with Done the next click would paste.
start_copy
press_key Escape
wait_for_shot 10 editing >/dev/null || fail "Escape did not end the copy tool"
click_at 328 296  # cell (20, 18)

# Escape while pasting ends the tool, the stamp at cell (10, 10) kept.
start_copy
# Done counts where it is let go: the pointer stays on it until pasting has begun.
click_at 554 60
wait_for_shot 10 not_copying >/dev/null || fail "Done did not end copying"
click_at 168 168
press_key Escape
wait_for_shot 10 editing >/dev/null || fail "Escape did not end pasting"
click_at 360 296  # cell (22, 18)

point_at 300 300
save_and_wait "$level"
for cell in "18 18" "20 18" "22 18"; do
  expect_eq "$(saved_cell "$level" back $cell)" 37 "cell ($cell), painted after Escape"
done
expect_eq "$(saved_cell "$level" back 10 10)" 99 "the stamp made before Escape"
expect_eq "$(used_cells "$level" back)" 5 "cells of the background in use"
expect_eq "$(used_sprite_slots "$level")" 0 "sprites placed"
echo PASS
