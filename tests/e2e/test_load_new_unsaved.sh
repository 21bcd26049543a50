# Load and New with unsaved edits ask as Quit does, in the real window: Escape keeps the map
# and its edits, Discard leaves them (the file as it was), Enter saves them first. Undoing
# the Load or the New brings the edited map back, starred, and the question with it.
source "$(dirname "$0")/lib.sh" "$@"

empty_map "$work_folder/a.map" 40 30
empty_map "$work_folder/b.map" 40 30
put_cell "$work_folder/b.map" back 2 2 5
start_with_tile_37 a.map
title() { echo "$1 - Tundrapike level editor"; }
wait_for_title "$(title a.map)"

# ask BUTTON: clicks toolbar button BUTTON (6 New, 8 Load) and waits for its alert, not
# the file selector.
question_shown() { alert_shown "$1" && ! selector_open "$1"; }
ask() {
  click_at 606 $((12 + 16 * $1))
  move_to 300 300
  wait_for_shot 10 question_shown >/dev/null || fail "button $1 asked nothing"
  question_shown "$(settled_shot)" || fail "button $1 did not ask first"
}

# paint X Y: one click of tile 37, then the pointer at rest.
paint() {
  click_at "$1" "$2"
  move_to 300 300
}

paint 101 203
wait_for_title "$(title a.map*)"

# Load: Cancel, then Discard, then Save.
ask 8
press_key Escape
wait_for_shot 10 alert_gone >/dev/null || fail "Escape left Load's question open"
selector_open "$(settled_shot)" && fail "Cancel went on to the file selector"
expect_eq "$(window_title)" "$(title a.map*)" "the title after Load's Cancel"

ask 8
press_discard
select_path b.map
wait_for_title "$(title b.map)"
expect_eq "$(background_cell "$work_folder/a.map" 6 12)" 0 "a.map after Discard"

chord Control_L z
wait_for_title "$(title a.map*)"
ask 8
press_key Return
select_path b.map
wait_for_title "$(title b.map)"
expect_eq "$(background_cell "$work_folder/a.map" 6 12)" 37 "a.map after Save"
expect_eq "$(background_cell "$work_folder/b.map" 2 2)" 5 "b.map as it was loaded"

# New: Cancel, then Discard, then Save; with nothing unsaved, the plain question.
paint 117 203
wait_for_title "$(title b.map*)"
ask 6
press_key Escape
wait_for_shot 10 alert_gone >/dev/null || fail "Escape left New's question open"
expect_eq "$(window_title)" "$(title b.map*)" "the title after New's Cancel"

ask 6
press_discard
wait_for_title "$(title untitled)"
expect_eq "$(background_cell "$work_folder/b.map" 7 12)" 0 "b.map after Discard"

chord Control_L z
wait_for_title "$(title b.map*)"
ask 6
press_key Return
wait_for_title "$(title untitled)"
expect_eq "$(background_cell "$work_folder/b.map" 7 12)" 37 "b.map after Save"

ask 6
press_key Return
wait_for_title "$(title untitled)"
quit_with_enter
[ ! -e "$work_folder/recovered.map" ] || fail "recovered.map was left behind"
echo PASS
