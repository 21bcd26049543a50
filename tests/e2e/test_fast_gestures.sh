# Fast gestures in the real window, each drag one jump of the X pointer between two points
# with the button held, read back from the saved map: a stroke run into the toolbar paints
# up to its edge, pauses over it and resumes beyond it; BG>FG marks every cell between two
# samples, and unmarks them so with the right button.
source "$(dirname "$0")/lib.sh" "$@"

put_artwork
level=$work_folder/fast.map
empty_map "$level" 32 32
for col in $(seq 2 12); do
  put_cell "$level" back "$col" 2 $((50 + col))
  put_cell "$level" back "$col" 4 $((100 + col))
done
start_editor fast.map
expect_eq "$(window_size)" 640x480 "window size"

# Tile 37 (palette column 5, row 2) becomes the current tile.
pick_tile 5 2

# jump BUTTON X1 Y1 X2 Y2 [X3 Y3]: the button pressed at the first point, the pointer
# moved at once to each next one, the button let go at the last. Each point is waited for
# until the editor draws its pointer there, so that under load no press, move or release
# reaches it before the move that comes first.
jump() {
  local button=$1
  shift
  point_at "$1" "$2"
  xdotool mousedown "$button"
  sleep 0.1
  shift 2
  while [ $# -ge 2 ]; do
    point_at "$1" "$2"
    shift 2
  done
  xdotool mouseup "$button"
}

# click_seen X Y: a click once the editor has drawn its pointer at (X, Y).
click_seen() {
  point_at "$1" "$2"
  click_at "$1" "$2"
}

# Row 7 from x 500 into the toolbar (x 580 at 640 x 480) at x 610, then back at x 300.
jump 1 500 120 610 120 300 120

# BG>FG from the tools menu: Tools at (606, 60), the panel at (476, 52), BG>FG at (548, 60),
# the Done button at (528, 52).
done_button=$(art_image 4)
done_shown() { looks_like "$(crop "$1" 528 52 52 16)" "$done_button"; }
# The status line, where the tool's own text stands while it runs.
status_line() { crop "$1" 0 0 400 12; }
editing_status=$(status_line "$(settled_shot)")
editing_again() { same_image "$(status_line "$1")" "$editing_status"; }
click_seen 606 60
point_at 300 300
settled_shot >/dev/null
click_seen 548 60
point_at 300 300
wait_for_shot 10 done_shown >/dev/null || fail "BG>FG did not start"
jump 1 104 40 136 40         # row 2: columns 6 and 8 sampled, 7 between
jump 1 40 72 200 72          # row 4: columns 2 and 12
jump 3 88 72 152 72          # unmarked: columns 5 and 9
# Done counts where it is let go: the pointer stays on it until the tool has ended.
click_seen 554 60
wait_for_shot 10 editing_again >/dev/null || fail "Done did not end BG>FG"
point_at 300 300

save_and_wait "$level"
for col in $(seq 0 39); do
  expected=0
  if [ "$col" -ge 31 ] && [ "$col" -le 36 ] || [ "$col" = 18 ]; then expected=37; fi
  expect_eq "$(saved_cell "$level" back "$col" 7)" "$expected" "row 7, column $col of the stroke"
done
for col in $(seq 0 15); do
  expected=0
  if [ "$col" -ge 6 ] && [ "$col" -le 8 ]; then expected=$((50 + col)); fi
  expect_eq "$(saved_cell "$level" fore "$col" 2)" "$expected" "row 2, column $col of the foreground"
  expected=0
  if [ "$col" -ge 2 ] && [ "$col" -le 4 ] || [ "$col" -ge 10 ] && [ "$col" -le 12 ]; then expected=$((100 + col)); fi
  expect_eq "$(saved_cell "$level" fore "$col" 4)" "$expected" "row 4, column $col of the foreground"
done
expect_eq "$(used_cells "$level" fore)" 9 "cells of the foreground in use"
echo PASS
