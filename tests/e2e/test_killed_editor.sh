# An editor killed outright (SIGKILL, as a crash or a power cut would end it) 31 seconds
# after an edit: recovered.map already holds the edit. The test waits those 31 seconds on
# purpose: the time that passes is what is tested. It is the one test on the copy's real
# period; the others shorten it where the build lets them.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/recovery_steps.sh"

put_artwork
start_editor
paint_tile_37
sleep 31
kill -KILL "$editor_pid"
wait_for_exit 5
expect_eq "$editor_status" 137 "exit status after SIGKILL"
expect_recovered_cell
echo PASS
