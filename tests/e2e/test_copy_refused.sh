# An editor in a folder its user may not write: a period after an edit the copy cannot be
# kept, and an alert says so. Copies go on being tried: once the folder takes files, the
# next one lands. Refused again, a SIGTERM ends the editor with 143 and says on stderr that
# the work was not kept. Root ignores permissions, so the editor runs as nobody. The
# settings cannot be written there either, which an alert says at the start.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/recovery_steps.sh"
shorten_copy_period 2000

run_folder=$work_folder/user
mkdir -p "$run_folder"
chmod 755 "$work_folder" "$run_folder"
cp "$artwork_file" "$run_folder/tunddata.dat"
run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
launch_editor() {
  (cd "$run_folder" && exec "${run_as[@]}" "$editor_binary" >"$work_folder/editor.stdout" 2>"$work_folder/editor.stderr") &
  editor_pid=$!
}
if "${run_as[@]}" touch "$run_folder/probe" 2>/dev/null; then
  fail "the unprivileged user can write into the folder"
fi

start_editor
# Nor can config.cfg be made there: start-up says so first.
wait_for_shot 10 alert_shown >/dev/null || fail "no alert said that the settings were not saved"
press_key Return
wait_for_shot 10 alert_gone >/dev/null || fail "the alert about the settings did not close"
paint_tile_37
wait_for_shot "$(copy_wait)" alert_shown >/dev/null || fail "no alert said that the copy could not be kept"
press_key Return
wait_for_shot 10 alert_gone >/dev/null || fail "the alert did not close"

chown nobody:nogroup "$run_folder"
wait_until "$(copy_wait)" test -s "$run_folder/recovered.map" || fail "no copy was written once the folder took files"
expect_eq "$(cell_in "$run_folder/recovered.map")" 37 "the painted cell in recovered.map"

chown root:root "$run_folder"
paint_tile_37 101 219  # cell (6, 13)
kill -TERM "$editor_pid"
wait_for_exit 5
expect_eq "$editor_status" 143 "exit status after SIGTERM"
grep -qxF "tundraedit: Unsaved work cannot be kept in this folder: $run_folder: The folder is not writable." \
  "$work_folder/editor.stderr" || fail "stderr does not say the work was not kept: $(cat "$work_folder/editor.stderr")"
expect_eq "$(saved_cell "$run_folder/recovered.map" back 6 13)" 0 "the second cell in the copy"
echo PASS
