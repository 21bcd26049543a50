# The map named on the command line has no cells: the editor starts with the empty map and
# an alert saying so. A SIGTERM while that alert is up ends the editor with 143 and keeps no
# recovered.map: the empty map behind the alert is nobody's work. Started again in the same
# folder, the editor offers no earlier work.
source "$(dirname "$0")/lib.sh" "$@"

put_artwork
head -c 351712 /dev/zero >"$work_folder/no_cells.map"
printf '\x00\x00\x14\x00' | dd of="$work_folder/no_cells.map" conv=notrunc status=none
start_editor no_cells.map
wait_for_title "untitled - Tundrapike level editor"
# The alert's face (colour 133) at 640 x 480, where the map shows the sky without it.
alert_up() { [ "$(pixel "$1" 200 220)" = "$(art_colour 133)" ]; }
wait_for_shot 10 alert_up >/dev/null || fail "no alert says the map was refused"

kill -TERM "$editor_pid"
wait_for_exit 5
expect_eq "$editor_status" 143 "exit status after SIGTERM"
[ ! -e "$work_folder/recovered.map" ] || fail "recovered.map was kept for the empty map"

start_editor
alert_up "$(settled_shot)" && fail "the next start showed an alert"
expect_eq "$(window_title)" "untitled - Tundrapike level editor" "the title at the next start"
echo PASS
