# An editor killed outright (SIGKILL) in a state that waits for the user: the palette open,
# and the Save selector (the library's own dialog loop) open. The edit made before the state
# opened is in recovered.map, kept while the state was open. The copy's period is cut to 10
# seconds where the build allows, enough for the state to open before the first copy.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/recovery_steps.sh"

put_artwork
shorten_copy_period 10000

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
  started_at=$(date +%s%N)
  start_editor
  paint_tile_37
  "open_$state"
  opened=$(settled_shot)
  # The first copy is due one period after the start: it must fall within the state.
  file_present recovered.map && fail "a copy was kept before the $state opened: this run cannot tell"
  echo "the $state was open $(seconds_since "$started_at") s after the start, before the first copy"
  wait_until "$(copy_wait)" recovered_cell_kept || fail "no copy was kept while the $state was open"
  matches "$(settled_shot)" "$opened" || fail "the $state did not stay open"
  kill -KILL "$editor_pid"
  wait_for_exit 5
  expect_eq "$editor_status" 137 "exit status after SIGKILL in the $state"
  expect_recovered_cell
done
echo PASS
