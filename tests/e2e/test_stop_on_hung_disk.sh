# A stop never hangs on a disk that stopped answering: the recovery copy due 30 seconds
# after an edit hangs in its flush (injected), and SIGTERM still ends the editor within 3
# seconds, with status 143 and a line on stderr saying the copy did not land. Its temporary
# file stays, and the next start in the folder takes it away. The test waits those 31
# seconds on purpose: the copy's period is what is tested.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/recovery_steps.sh"

fault_injection=$(dirname "$artwork_export")/fault_injection.so
hang=$work_folder/disk-hangs
fault=
# The editor with the fault in `fault` injected ("" for none).
launch_editor() {
  local run_as=()
  [ -n "$fault" ] && run_as=(env LD_PRELOAD="$fault_injection" TUNDRA_FAULT="$fault"
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
  (cd "$work_folder" && exec "${run_as[@]}" "$editor_binary" "$@" >"$work_folder/editor.stdout" 2>"$work_folder/editor.stderr") &
  editor_pid=$!
}
temporary_files() { (cd "$work_folder" && ls -A | grep '^\.tundra-' || true); }
copy_in_flight() { [ -n "$(temporary_files)" ]; }

put_artwork
touch "$hang"
fault="fsync-hang:$hang"
start_editor
paint_tile_37
sleep 31
wait_until 5 copy_in_flight || fail "no copy was being written 31 seconds after the edit"
left=$(temporary_files)

signalled_at=$(date +%s%N)
kill -TERM "$editor_pid"
wait_until 3 editor_exited || fail "the editor still runs 3 seconds after SIGTERM, its copy hanging"
echo "the editor ended $(seconds_since "$signalled_at") s after SIGTERM, its copy hanging"
wait_for_exit 1
expect_eq "$editor_status" 143 "exit status after SIGTERM"
grep -q "did not land within 2 seconds" "$work_folder/editor.stderr" || fail "stderr did not say the copy did not land"
expect_eq "$(temporary_files)" "$left" "the temporary files after the stop"
[ ! -e "$work_folder/recovered.map" ] || fail "a copy landed though its flush never ended"

rm "$hang"
fault=
start_editor
expect_eq "$(temporary_files)" "" "the temporary files after the next start"
quit_with_enter
echo PASS
