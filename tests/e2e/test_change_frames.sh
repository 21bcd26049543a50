# F3 in the real window: a painted cell is framed in the back layer's colour once F3 is
# pressed; Ctrl+Z takes the frame away with the stroke, and the window is then as it was
# before the paint; Ctrl+Y brings it back; F3 again ends the frames.
source "$(dirname "$0")/lib.sh" "$@"

start_with_tile_37
frame_colour=$(art_colour 240)  # the back layer's frame
# Map cell (6, 12) under (101, 203): its left edge at x 96.
framed() { [ "$(pixel "$1" 96 197)" = "$frame_colour" ]; }
unframed() { ! framed "$1"; }

before_paint=$(settled_shot)
press_key F3
move_to $rest_x $rest_y
shot=$(settled_shot)
same_image "$shot" "$before_paint" || fail "F3 on a map with nothing changed changed the window"
click_at 101 203
move_to $rest_x $rest_y
wait_for_shot 10 framed >/dev/null || fail "F3 did not frame the painted cell"
shot=$(settled_shot)
[ "$(pixel "$shot" 112 197)" != "$frame_colour" ] || fail "the cell right of it is framed too"

chord Control_L z
wait_for_shot 10 unframed >/dev/null || fail "Ctrl+Z left the frame"
wait_for_shot 10 matches "$before_paint" >/dev/null || fail "after Ctrl+Z the window is not as before the paint"
chord Control_L y
wait_for_shot 10 framed >/dev/null || fail "Ctrl+Y did not bring the frame back"
press_key F3
move_to $rest_x $rest_y
wait_for_shot 10 unframed >/dev/null || fail "F3 again did not end the frames"
echo PASS
