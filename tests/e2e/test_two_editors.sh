# Two editors in one folder, each with an unsaved edit, both killed outright once their
# copies are kept: each edit is in a copy of its own, recovered.map and recovered-2.map. A
# third editor started while both still run offers neither of their copies; one started
# after the kill offers each in turn.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/recovery_steps.sh"
shorten_copy_period 2000

started=()
finish() {
  local status=$? pid
  for pid in "${started[@]}"; do
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  (exit "$status")
  cleanup
}
trap finish EXIT

# start_another ARGS...: one more editor, its window on top of those already running.
start_another() {
  [ -z "$editor_window" ] || other_windows="$other_windows $editor_window"
  editor_window=
  start_editor "$@"
  started+=("$editor_pid")
}

# kill_outright PID: SIGKILL, and the status it ended with must say so.
kill_outright() {
  local status=0
  kill -KILL "$1"
  wait "$1" || status=$?
  expect_eq "$status" 137 "exit status after SIGKILL"
}

put_artwork
empty_map "$work_folder/a.map" 32 32
empty_map "$work_folder/b.map" 32 32

start_another a.map
first=$editor_pid
paint_tile_37 101 203  # cell (6, 12)
start_another b.map
second=$editor_pid
paint_tile_37 133 203  # cell (8, 12)
# first_cells FILE: the cells (6, 12) and (8, 12) of a map file.
first_cells() { echo "$(saved_cell "$1" back 6 12) $(saved_cell "$1" back 8 12)"; }
both_kept() {
  [ "$(first_cells "$work_folder/recovered.map")" = "37 0" ] && [ "$(first_cells "$work_folder/recovered-2.map")" = "0 37" ]
}
wait_until "$(copy_wait)" both_kept || fail "the two editors did not keep a copy each"

start_another
third=$editor_pid
alert_shown "$(settled_shot)" && fail "an editor started beside two running ones offered their copies"
expect_eq "$(window_title)" "untitled - Tundrapike level editor" "the title of the third editor"
kill_outright "$third"
kill_outright "$first"
kill_outright "$second"
editor_pid=

expect_eq "$(first_cells "$work_folder/recovered.map")" "37 0" "the first editor's copy"
expect_eq "$(first_cells "$work_folder/recovered-2.map")" "0 37" "the second editor's copy"

# Started again: the first copy is offered (No sets it aside), then the second (Yes opens it).
# The X server may give the new window the id of one of the windows gone.
other_windows=
editor_window=
start_another
offer=$(wait_for_shot 10 alert_shown) || fail "no earlier work was offered"
press_key Escape
another_offer() { alert_shown "$1" && differs_from "$1" "$offer"; }
wait_for_shot 10 another_offer >/dev/null || fail "the second copy was not offered after the first"
press_key Return
wait_for_title "b.map* - Tundrapike level editor"
set_aside=$(cd "$work_folder" && ls recovered-????????-??????.map)
expect_eq "$(first_cells "$work_folder/$set_aside")" "37 0" "the copy set aside"
expect_eq "$(cat "$work_folder/$set_aside.name")" "a.map" "the name beside the copy set aside"
[ ! -e "$work_folder/recovered.map" ] || fail "recovered.map is still there after No"
expect_eq "$(first_cells "$work_folder/recovered-2.map")" "0 37" "the opened copy, kept until it is saved"
echo PASS
