# Links planted among the recovery files are never followed. A link as recovered.map, to a
# map of the user's, is set aside at the start with an alert saying so, and the copy a stop
# then writes is a file of its own: the linked map stays byte for byte as it was. A dangling
# link as recovered.map.lock is passed by: the copy goes to recovered-2.map, and nothing is
# made where the link points; with a link as recovered.map too, that one is set aside as well.
# A folder as the lock hides no copy: it is offered, and Yes opens it.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/recovery_steps.sh"

put_artwork
empty_map "$work_folder/victim.map" 40 30
put_cell "$work_folder/victim.map" back 3 3 9
cp "$work_folder/victim.map" "$work_folder/victim.original"

# start_answering_with_enter WHAT: starts the editor, waits for the alert about WHAT at the
# start and answers it with Enter.
start_answering_with_enter() {
  start_editor
  wait_for_shot 10 alert_shown >/dev/null || fail "no alert at the start about $1"
  settled_shot >/dev/null
  press_key Return
}

# stop_into_slot_2: a painted cell, SIGTERM; the copy lands in recovered-2.map, and nothing
# was made where the dangling lock link points.
stop_into_slot_2() {
  paint_tile_37
  kill -TERM "$editor_pid"
  wait_for_exit 5
  expect_eq "$editor_status" 143 "exit status after SIGTERM"
  expect_eq "$(cell_in "$work_folder/recovered-2.map")" 37 "the painted cell in recovered-2.map"
  [ ! -e "$work_folder/made-by-the-lock" ] || fail "the dangling lock link made its file"
}

ln -s victim.map "$work_folder/recovered.map"
start_answering_with_enter "the link"
wait_for_shot 10 alert_gone >/dev/null || fail "the alert did not close"
kept=$(cd "$work_folder" && ls recovered-*.map)
[ -L "$work_folder/$kept" ] || fail "the link was not set aside as it was: $kept"
paint_tile_37
stop_with_sigterm "after the link was set aside"
[ ! -L "$work_folder/recovered.map" ] || fail "recovered.map is still a link"
cmp -s "$work_folder/victim.map" "$work_folder/victim.original" || fail "the linked map was written"
echo "a link as recovered.map: set aside, never written through"

rm -f "$work_folder"/recovered*
ln -s "$work_folder/made-by-the-lock" "$work_folder/recovered.map.lock"
start_editor
stop_into_slot_2
[ -L "$work_folder/recovered.map.lock" ] || fail "the lock link was replaced"
[ ! -e "$work_folder/recovered.map" ] || fail "a copy was written in the slot of the linked lock"
echo "a dangling link as the lock: passed by, nothing made"

rm -f "$work_folder"/recovered-2.map*
ln -s victim.map "$work_folder/recovered.map"
start_answering_with_enter "the linked copy"
wait_for_shot 10 alert_gone >/dev/null || fail "the alert did not close"
stop_into_slot_2
[ ! -e "$work_folder/recovered.map" ] || fail "the linked copy was not set aside"
cmp -s "$work_folder/victim.map" "$work_folder/victim.original" || fail "the linked map was written"
echo "a link as recovered.map beside a dangling link as its lock: set aside, nothing made"

rm -f "$work_folder"/recovered*
mkdir "$work_folder/recovered.map.lock"
cp "$work_folder/victim.map" "$work_folder/recovered.map"
start_answering_with_enter "the copy beside a folder as its lock"
wait_for_title "untitled* - Tundrapike level editor"
kept=$(cd "$work_folder" && ls recovered-*.map)
cmp -s "$work_folder/$kept" "$work_folder/victim.map" || fail "the opened copy was not kept aside: $kept"
click_at 606 "$(button_y 10)"
move_to 300 300
wait_for_shot 10 alert_shown >/dev/null || fail "Quit asked nothing about the opened copy"
settled_shot >/dev/null
press_discard
wait_for_exit 20
expect_eq "$editor_status" 0 "exit status after Discard"
echo "a folder as the lock: its copy offered and opened"
echo PASS
