# F2 in the real window: the panel lists a sprite just outside a map smaller than the
# window, and a click on its line closes the panel and puts the pointer on the sprite's
# cell; on a map the view cannot scroll, a sprite far beyond it gives the off-map line on
# the status line, the view itself unmoved.
source "$(dirname "$0")/lib.sh" "$@"
cd "$work_folder"

# put_sprite FILE SLOT CODE COL ROW
put_sprite() {
  perl -e 'my ($file, $slot, $code, $x, $y) = @ARGV; open(my $f, "+<", $file) or die; binmode $f;
    seek($f, 344148 + 12 * $slot, 0); print $f pack("s<x2l<l<", $code, $x, $y)' "$1" "$2" "$3" $((16 * $4)) $((16 * $5))
}
panel_colour=$(art_colour 113)
panel_open() { [ "$(pixel "$1" 9 9)" = "$panel_colour" ]; }
panel_closed() { ! panel_open "$1"; }
# The panel's first line of problems, at 640 x 480.
line_x=100 line_y=47

open_panel() {
  move_to 300 300
  settled_shot >/dev/null
  press_key F2
  wait_for_shot 10 panel_open >/dev/null || fail "F2 opened no panel"
  settled_shot >/dev/null
}

# --- a sprite just outside a map smaller than the window ----------------------------------
empty_map small.map 20 15
put_sprite small.map 1 40 21 3
put_artwork
start_editor small.map
open_panel
click_at $line_x $line_y
wait_for_shot 10 panel_closed >/dev/null || fail "the click on the line left the panel open"
wait_for_shot 10 pointer_drawn_at $((21 * 16 + 8)) $((3 * 16 + 8)) >/dev/null ||
  fail "the pointer was not put on the sprite's cell (21, 3)"
kill "$editor_pid"
wait "$editor_pid" 2>/dev/null || true
editor_pid=

# --- a sprite beyond the scroll range of a map the size of the window ----------------------
empty_map whole.map 40 30
put_sprite whole.map 1 40 200 5
start_editor whole.map
move_to $line_x $line_y
before=$(settled_shot)
open_panel
click_at $line_x $line_y
wait_for_shot 10 panel_closed >/dev/null || fail "the click on the line left the panel open"
after=$(settled_shot)
! same_image "$(crop "$after" 0 0 560 16)" "$(crop "$before" 0 0 560 16)" || fail "the status line says nothing new"
same_image "$(crop "$after" 0 16 580 464)" "$(crop "$before" 0 16 580 464)" || fail "the view moved for a place off the map"
echo PASS
