# A press on the grid button draws the grid over the whole screen and shows the button held
# down; a second press takes it away again.
source "$(dirname "$0")/lib.sh" "$@"

put_artwork
start_editor
grid=$(art_colour 255)
pressed_button=$(art_image 10 0 32 52 16)

# The pointer rests on the toolbar below the buttons that matter, so the shots compare
# equal wherever it is not.
move_to 610 150
plain=$(settled_shot)

grid_drawn() { [ "$(pixel "$1" 15 300)" = "$grid" ] && [ "$(pixel "$1" 300 16)" = "$grid" ]; }
click_at 600 44
move_to 610 150
wait_for_shot 10 grid_drawn >/dev/null || fail "the grid did not appear"
shot=$(settled_shot)

# Both pixels of every cell border, over the map and beyond its right edge (the map is 512
# pixels wide), left of the toolbar and outside the status line (drawn over the grid in the
# top left 300 x 16 pixels).
uniform() { convert "$1" -crop "$2" +repage -unique-colors -format '%w' info:; }
for m in $(seq 0 36); do
  for x in $((16 * m - 1)) $((16 * m)); do
    [ "$x" -lt 0 ] && continue
    top=0
    [ "$x" -lt 300 ] && top=16
    expect_eq "$(uniform "$shot" 1x$((480 - top))+$x+$top)" 1 "colours in grid column $x"
    expect_eq "$(pixel "$shot" "$x" 240)" "$grid" "grid column $x"
  done
done
for m in $(seq 0 30); do
  for y in $((16 * m - 1)) $((16 * m)); do
    [ "$y" -lt 0 ] || [ "$y" -gt 479 ] && continue
    left=0
    [ "$y" -lt 16 ] && left=300
    expect_eq "$(uniform "$shot" $((580 - left))x1+$left+$y)" 1 "colours in grid row $y"
    expect_eq "$(pixel "$shot" 400 "$y")" "$grid" "grid row $y"
  done
done
looks_like "$(crop "$shot" 584 36 52 16)" "$pressed_button" || fail "the grid button does not show pressed"

click_at 600 44
move_to 610 150
wait_for_shot 10 matches "$plain" >/dev/null || fail "the second press did not remove the grid"
echo PASS
