# Quit with unsaved edits in the real window asks Save, Discard or Cancel: Escape goes back
# to the map, edit and all; Enter saves, through the selector for a map with no file yet,
# and quits. Started again on that file, a second edit and Quit with Enter write the file
# without the selector.
source "$(dirname "$0")/lib.sh" "$@"

put_artwork
start_editor
pick_tile 5 2
click_at 101 203
move_to 300 300
wait_for_title "untitled* - Tundrapike level editor"

# cell_in COL ROW: the background cell of level.map at byte 84 + 2 (COL x 192 + ROW).
cell_in() { od -An -tu2 -j $((84 + 2 * ($1 * 192 + $2))) -N2 "$work_folder/level.map" | tr -d ' '; }

# open_quit_alert: clicks Quit and prints a shot of the alert.
open_quit_alert() {
  local before
  before=$(settled_shot)
  click_at 606 $((12 + 16 * 10))
  shot_changed_from "$before" "Quit's alert"
}

map_view=$(settled_shot)
open_quit_alert >/dev/null
press_key Escape
wait_for_shot 10 matches "$map_view" >/dev/null || fail "Escape did not bring the map back"
editor_running || fail "Escape ended the editor"
expect_eq "$(window_title)" "untitled* - Tundrapike level editor" "the title after Escape"

open_quit_alert >/dev/null
press_key Return
type_path level.map >/dev/null
wait_for_exit 20
expect_eq "$editor_status" 0 "exit status after Save"
expect_eq "$(cell_in 6 12)" 37 "the painted cell in the saved map"
[ ! -e "$work_folder/recovered.map" ] || fail "recovered.map was left behind"

start_editor level.map
wait_for_title "level.map - Tundrapike level editor"
pick_tile 5 2
click_at 117 203
move_to 300 300
wait_for_title "level.map* - Tundrapike level editor"
open_quit_alert >/dev/null
press_key Return
wait_for_exit 20
expect_eq "$editor_status" 0 "exit status after Save to the map's file"
expect_eq "$(cell_in 7 12)" 37 "the second cell in the map's file"
echo PASS
