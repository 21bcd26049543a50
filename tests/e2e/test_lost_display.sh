# The X display goes away under an editor with an unsaved cell: the editor ends within 3
# seconds with status 1 and recovered.map holds the cell; started again in that folder it
# offers the work, Yes opens it, and a save keeps the cell.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/recovery_steps.sh"

put_artwork
start_editor
paint_tile_37

killed_at=$(date +%s%N)
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=
wait_until 3 editor_exited || fail "the editor still runs 3 seconds after its display went away"
echo "the editor ended $(seconds_since "$killed_at") s after the display was killed"
wait_for_exit 1
expect_eq "$editor_status" 1 "exit status after the display was lost"
expect_recovered_cell

start_display
open_earlier_work_and_save
echo PASS
