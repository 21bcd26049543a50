# Edit A, let its recovery copy be written, Load B, Quit: A's edits are in a file unless
# Discard was chosen. Saved at the Load, they are in a.map and no copy is left. Discarded,
# brought back by Ctrl+Z long enough to be copied, and left again by Ctrl+Y, they outlive the
# Quit that asks nothing in recovered.map, which the next start offers. The test waits 31
# seconds twice on purpose: the copy's period is what is tested.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/recovery_steps.sh"

title() { echo "$1 - Tundrapike level editor"; }

# load_answering KEY_OR_DISCARD: Load, its question answered, b.map chosen.
load_answering() {
  click_at 606 "$(button_y 8)"
  move_to 300 300
  wait_for_shot 10 alert_shown >/dev/null || fail "Load asked nothing"
  settled_shot >/dev/null
  if [ "$1" = Discard ]; then press_discard; else press_key "$1"; fi
  select_path b.map
  wait_for_title "$(title b.map)"
}

empty_map "$work_folder/a.map" 40 30
empty_map "$work_folder/b.map" 40 30
put_artwork
start_editor a.map
paint_tile_37
wait_for_title "$(title a.map*)"
sleep 31
expect_recovered_cell
load_answering Return
quit_with_enter
expect_eq "$(cell_in "$work_folder/a.map")" 37 "the edit in a.map after Save at the Load"
[ ! -e "$work_folder/recovered.map" ] || fail "a copy was left of edits that are in a.map"

empty_map "$work_folder/a.map" 40 30
start_editor a.map
paint_tile_37
load_answering Discard
chord Control_L z
wait_for_title "$(title a.map*)"
sleep 31
expect_recovered_cell
chord Control_L y
wait_for_title "$(title b.map)"
quit_with_enter
expect_recovered_cell
expect_eq "$(cell_in "$work_folder/a.map")" 0 "a.map after Discard"

start_editor
wait_for_shot 10 alert_shown >/dev/null || fail "the kept edits were not offered"
settled_shot >/dev/null
press_key Return
wait_for_title "$(title a.map*)"
save_and_wait "$work_folder/a.map"
expect_eq "$(cell_in "$work_folder/a.map")" 37 "the kept edit saved to a.map"
quit_with_enter
echo PASS
