# An editor killed outright (SIGKILL) after 36 seconds in a state that waits for the user:
# the palette open, and the Save selector (the library's own dialog loop) open. The edit
# made before the state opened is in recovered.map, kept while the state was open. The test
# waits those 36 seconds on purpose: the time that passes is what is tested.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/recovery_steps.sh"

put_artwork

open_palette() {
  click_at 600 27
  wait_for_shot 10 palette_open >/dev/null || fail "the palette did not open"
}

open_save_selector() {
  click_at 606 "$(button_y 9)"
  move_to 300 177
  wait_for_shot 10 selector_open >/dev/null || fail "the Save selector did not open"
}

for state in palette save_selector; do
  rm -f "$work_folder/recovered.map" "$work_folder/recovered.map.name"
  start_editor
  paint_tile_37
  "open_$state"
  opened=$(settled_shot)
  # The first copy is due 30 s after the start: it must fall within the state.
  file_present recovered.map && fail "a copy was kept before the $state opened: this run cannot tell"
  sleep 36
  matches "$(settled_shot)" "$opened" || fail "the $state did not stay open"
  kill -KILL "$editor_pid"
  wait_for_exit 5
  expect_eq "$editor_status" 137 "exit status after SIGKILL in the $state"
  expect_recovered_cell
done
echo PASS
