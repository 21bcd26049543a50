# Steps shared by the tests of an editor stopped from outside, sourced after lib.sh: a tile
# picked and painted, the recovery file read, and the earlier work opened again and saved.

rest_x=300 rest_y=300
# Toolbar button k at the top right: its centre is (606, 12 + 16 k).
button_y() { echo $((12 + 16 * $1)); }

# paint_tile_37 [X Y]: picks tile 37 (palette column 5, row 2) and paints it into the map
# cell under (X, Y), (6, 12) under (101, 203) unless told; returns once the stroke is on the
# screen and the button is up.
paint_tile_37() {
  pick_tile 5 2
  local before
  before=$(settled_shot)
  click_at "${1:-101}" "${2:-203}"
  move_to $rest_x $rest_y
  wait_for_shot 10 differs_from "$before" >/dev/null || fail "the paint stroke showed nothing"
}

# cell_in FILE: the background cell (6, 12) of a map file, at byte 84 + 2 (6 x 192 + 12).
cell_in() { od -An -tu2 -j $((84 + 2 * (6 * 192 + 12))) -N2 "$1" 2>/dev/null | tr -d ' '; }

recovered_cell_kept() { [ "$(cell_in "$work_folder/recovered.map")" = 37 ]; }

# expect_recovered_cell: recovered.map is a whole record holding the painted tile.
expect_recovered_cell() {
  local file=$work_folder/recovered.map
  [ -f "$file" ] || fail "no recovered.map was kept"
  expect_eq "$(stat -c %s "$file")" 351712 "recovered.map size"
  expect_eq "$(cell_in "$file")" 37 "the painted cell in recovered.map"
}

# seconds_since START_NS: prints the seconds since a `date +%s%N` reading, to 0.01.
seconds_since() { echo "scale=2; ($(date +%s%N) - $1) / 1000000000" | bc; }

# stop_with_sigterm WHILE: SIGTERM to the editor; it ends within 3 seconds with status 143,
# saying how long it took WHILE (for example "in the Quit alert"), and recovered.map holds
# the painted cell.
stop_with_sigterm() {
  local signalled_at
  signalled_at=$(date +%s%N)
  kill -TERM "$editor_pid"
  wait_until 3 editor_exited || fail "the editor still runs 3 seconds after SIGTERM"
  echo "the editor ended $(seconds_since "$signalled_at") s after SIGTERM $1"
  wait_for_exit 1
  expect_eq "$editor_status" 143 "exit status after SIGTERM"
  expect_recovered_cell
}

# open_earlier_work_and_save: starts the editor in the same folder; the alert that offers
# the earlier work is answered with Enter (Yes); the map is saved as level.map, which then
# holds the painted cell, and recovered.map is gone; Quit with Enter ends with status 0.
open_earlier_work_and_save() {
  start_editor
  local offered opened
  wait_for_shot 10 alert_open >/dev/null || fail "no alert offered the earlier work"
  offered=$(settled_shot)
  press_key Return
  opened=$(wait_for_shot 10 differs_from "$offered") || fail "Enter at the start changed nothing: no alert was shown"
  # The map behind the alert was the empty one; now the painted cell is shown.
  differs_from "$(crop "$opened" 96 192 16 16)" "$(crop "$offered" 96 192 16 16)" ||
    fail "the painted cell is not shown after Yes"

  click_at 606 "$(button_y 9)"
  select_path level.map
  wait_until 10 file_present level.map || fail "level.map was not saved"
  expect_eq "$(cell_in "$work_folder/level.map")" 37 "the painted cell in the saved map"
  wait_until 10 eval '! file_present recovered.map' || fail "recovered.map is still there after the save"

  quit_with_enter
}
