# Saving under faults, in the real window with the library's file selector, each time over
# an existing file that Save asks to replace: into a folder the user may not write, onto a
# full disk, with the disk's faults injected (a write or a flush failing with EIO, a rename
# with EXDEV), over a read-only file, and killed with SIGKILL at random moments of the
# save. The file that was there before is always intact: after a failed save it is
# unchanged, no temporary file is left and the alert says so; after a kill it is, byte for
# byte, either the old map or the complete new one, and the next start removes the
# temporary file the kill left. Last, the display is lost in the middle of a save: the
# editor ends and takes its temporary file with it.
source "$(dirname "$0")/lib.sh" "$@"
put_artwork

# The map written over and the moments of the kills come from one seed: TUNDRA_E2E_SEED=N
# replays the draws of a run that printed N.
seed=${TUNDRA_E2E_SEED:-$((RANDOM * 32768 + RANDOM))}
RANDOM=$seed
echo "random seed $seed"

# 640 x 480, the toolbar at the top right: Save is button 9.
save_x=606 save_y=156
rest_x=560 rest_y=420
# The selector's path box: keys go to the object under the pointer.
path_box_x=300 path_box_y=177

# Where the editor runs, and as whom (a command prefix).
run_folder=$work_folder
run_as=()
launch_editor() {
  (cd "$run_folder" && exec "${run_as[@]}" "$editor_binary" >"$work_folder/editor.stdout" 2>"$work_folder/editor.stderr") &
  editor_pid=$!
}

# A mounted small disk is taken down before the folder goes.
full_mount=
finish() {
  local status=$?
  if editor_running; then kill -KILL "$editor_pid" 2>/dev/null || true; fi
  [ -n "$full_mount" ] && umount "$full_mount" 2>/dev/null
  (exit "$status")
  cleanup
}
trap finish EXIT

kill_editor() {
  kill -KILL "$editor_pid" 2>/dev/null || true
  { wait "$editor_pid"; } 2>/dev/null || true
  editor_pid=
}

# The map there before: 100 x 50 with random cells. The editor's own map after a start is
# the zeroed 32 x 32 record.
old_map=$work_folder/.old.map
new_map=$work_folder/.new.map
make_map "$old_map" 100 50 0 "$seed"
{ printf '\x20\x00\x20\x00'; head -c 351708 /dev/zero; } >"$new_map"

# open_save_selector: clicks Save and waits for the selector, the pointer on its path box.
open_save_selector() {
  click_at $save_x $save_y
  move_to $path_box_x $path_box_y
  wait_for_shot 10 selector_open >/dev/null || fail "the Save button opened no file selector"
  settled_shot >/dev/null
}

# type_path TEXT: types TEXT after the folder the selector shows, and waits until it shows.
type_path() {
  xdotool type --delay 30 "$1"
  settled_shot >/dev/null
}

# save_onto_existing PATH: Save, PATH typed into the selector, and Enter; waits for the alert
# that asks whether to replace the file there and prints a shot of it.
save_onto_existing() {
  open_save_selector
  type_path "$1"
  press_key Return
  move_to $rest_x $rest_y
  wait_for_shot 10 alert_shown >/dev/null || fail "Save did not ask before replacing $1"
  settled_shot
}

# save_fails PATH: saves over the file at PATH (Enter replaces it), expects the alert of the
# failed save, answers it with Enter.
save_fails() {
  local question
  question=$(save_onto_existing "$1")
  press_key Return
  another_alert() { alert_shown "$1" && differs_from "$1" "$question"; }
  wait_for_shot 10 another_alert >/dev/null || fail "no alert after the failed save to $1"
  press_key Return
  wait_for_shot 10 alert_gone >/dev/null || fail "the alert of the failed save did not close"
}

# only_file FOLDER NAME: NAME is the folder's only entry (no temporary file left behind).
only_file() {
  expect_eq "$(ls -A "$1")" "$2" "what $1 holds"
}

# 1. A folder the user may not write. Root ignores permissions, so the editor runs as nobody.
run_folder=$work_folder/user
mkdir -p "$run_folder/locked"
chmod 755 "$work_folder"
cp "$artwork_file" "$run_folder/tunddata.dat"
chown nobody:nogroup "$run_folder" "$run_folder/tunddata.dat"
cp "$old_map" "$run_folder/locked/level.map"
chmod 755 "$run_folder/locked"
run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
if "${run_as[@]}" touch "$run_folder/locked/probe" 2>/dev/null; then
  fail "the unprivileged user can write into the locked folder"
fi
start_editor
save_fails locked/level.map
cmp -s "$run_folder/locked/level.map" "$old_map" || fail "the map in the read-only folder changed"
only_file "$run_folder/locked" level.map
kill_editor
echo "read-only folder: the save failed with its alert, the old map intact"

# 2. A full disk: a small disk of its own if this machine lets us mount one, else a file
# size limit (with SIGXFSZ ignored, so the write fails instead of killing the editor).
run_folder=$work_folder
run_as=()
mkdir -p "$work_folder/full"
# 600 KiB: the old map fits, a second copy does not.
if mount -t tmpfs -o size=600k tundra-full "$work_folder/full" 2>/dev/null; then
  full_mount=$work_folder/full
  disk="a full 600 KiB disk"
else
  run_as=(bash -c 'trap "" XFSZ; ulimit -f 300; exec "$0"')
  disk="a 300 KiB file size limit"
fi
cp "$old_map" "$work_folder/full/level.map"
start_editor
save_fails full/level.map
cmp -s "$work_folder/full/level.map" "$old_map" || fail "the map on the full disk changed"
only_file "$work_folder/full" level.map
kill_editor
if [ -n "$full_mount" ]; then
  umount "$full_mount"
  full_mount=
fi
run_as=()
echo "$disk: the save failed with its alert, the old map intact"

# 3. The disk's faults, injected into the temporary file's calls; and a read-only file.
fault_injection=$(dirname "$artwork_export")/fault_injection.so
# run_with_fault FAULT: the editor from now on starts with FAULT injected ("" for none).
run_with_fault() {
  run_as=()
  [ -n "$1" ] && run_as=(env LD_PRELOAD="$fault_injection" TUNDRA_FAULT="$1"
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
  return 0
}
mkdir -p "$work_folder/faults"
for fault in write-eio fsync-eio rename-exdev read-only; do
  cp "$old_map" "$work_folder/faults/level.map"
  if [ "$fault" = read-only ]; then
    chmod 444 "$work_folder/faults/level.map"
    run_with_fault ""
  else
    run_with_fault "$fault"
  fi
  start_editor
  save_fails faults/level.map
  cmp -s "$work_folder/faults/level.map" "$old_map" || fail "the map changed under $fault"
  only_file "$work_folder/faults" level.map
  kill_editor
  rm -f "$work_folder/faults/level.map"
  echo "$fault: the save failed with its alert, the old map intact, no temporary file left"
done
run_with_fault ""

# 4. SIGKILL while saving, at random moments: sometimes a random delay after the Enter that
# replaces the file, sometimes the moment the temporary file appears. Each time the old map
# is the target again.
target=$work_folder/target.map
kills=0 kept_old=0 became_new=0 interrupted=0 bytes_lost=0 leftovers= removed_at_start=0
temporary_files() { compgen -G "$work_folder/.tundra-*" || true; }
temp_appeared() { [ -n "$(temporary_files)" ] || ! cmp -s "$target" "$old_map"; }
# gone FILE...: none of the files is there any more.
gone() {
  local file
  for file in "$@"; do [ ! -e "$file" ] || return 1; done
}
deadline=$((SECONDS + 80))
while [ "$kills" -lt 30 ] && [ "$SECONDS" -lt "$deadline" ]; do
  cp "$old_map" "$target"
  start_editor
  if [ -n "$leftovers" ]; then
    # shellcheck disable=SC2086 # one name a word
    wait_until 10 gone $leftovers || fail "the start left what the killed save left: $leftovers"
    removed_at_start=$((removed_at_start + 1))
  fi
  save_onto_existing target.map >/dev/null
  # Enter replaces it: the save starts on the key's press.
  xdotool keydown Return
  if [ $((RANDOM % 2)) -eq 0 ]; then
    # The save itself takes a few milliseconds once Enter is down.
    sleep "0.00$((RANDOM % 10))"
  else
    until temp_appeared; do :; done
  fi
  # Quietly: the shell would report the killed job.
  {
    kill -KILL "$editor_pid"
    xdotool keyup Return
    wait "$editor_pid"
  } 2>/dev/null || true
  editor_pid=
  kills=$((kills + 1))
  leftovers=$(temporary_files)
  [ -n "$leftovers" ] && interrupted=$((interrupted + 1))
  if cmp -s "$target" "$old_map"; then
    kept_old=$((kept_old + 1))
  elif cmp -s "$target" "$new_map"; then
    became_new=$((became_new + 1))
  else
    # Bytes of the old map neither kept nor replaced by the new one.
    lost=$(cmp -l "$target" "$old_map" 2>/dev/null | wc -l)
    size=$(stat -c %s "$target" 2>/dev/null || echo 0)
    bytes_lost=$((bytes_lost + lost + 351712 - size))
  fi
done
echo "SIGKILL while saving: $kills kills, $interrupted before the rename (temporary file left," \
  "$removed_at_start of them removed by the next start), $kept_old left the old map," \
  "$became_new the new one, $bytes_lost bytes lost"
[ "$kills" -ge 10 ] || fail "only $kills kills in the time allowed"
expect_eq "$bytes_lost" 0 "bytes lost to a killed save"
expect_eq $((kept_old + became_new)) "$kills" "kills that left a whole map"
kill_editor

# 5. Saves held while they flush their temporary file: the flush on the editor's own thread
# waits while the hold file is there. A second editor started in the folder meanwhile
# leaves the held file alone, and the save ends whole when let go; one killed while held
# leaves its file to the next start, which removes it; a display lost while held ends the
# editor and takes the file with it.
hold=$work_folder/hold
held_whole() { local file; file=$(temporary_files); [ -n "$file" ] && [ "$(stat -c %s "$file")" = 351712 ]; }
# save_held NAME: saves the open map as NAME and waits until the save is held.
save_held() {
  touch "$hold"
  open_save_selector
  type_path "$1"
  press_key Return
  wait_until 10 held_whole || fail "the save of $1 did not reach its flush: $(ls -A "$work_folder")"
}
editor_windows() { xdotool search --onlyvisible --name "^($(basename "$editor_binary")|.* - Tundrapike level editor)\$" 2>/dev/null | wc -l; }
two_windows() { [ "$(editor_windows)" -ge 2 ]; }

run_with_fault "fsync-hold:$hold"
start_editor
save_held held.map
held=$(temporary_files)
first_editor=$editor_pid
run_with_fault ""
launch_editor
wait_until 20 two_windows || fail "the second editor's window did not appear"
expect_eq "$(temporary_files)" "$held" "the temporary files once a second editor started"
kill_editor
editor_pid=$first_editor
rm "$hold"
wait_until 10 saved_whole "$work_folder/held.map" || fail "the held save did not end once let go"
wait_until 10 eval '[ -z "$(temporary_files)" ]' || fail "the held save left $(temporary_files)"
echo "a second editor in the folder kept the file of a save going on, which then ended whole"

save_held killed.map
held=$(temporary_files)
kill_editor
start_editor
wait_until 10 gone "$held" || fail "the start did not remove what the killed save left: $held"
[ ! -e "$work_folder/killed.map" ] || fail "the killed save made killed.map"
kill_editor
echo "a save killed while held left its temporary file; the next start removed it"

run_with_fault "fsync-hold:$hold"
start_editor
save_held lost.map
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=
wait_until 10 editor_exited || fail "the editor still runs 10 seconds after its display went away"
wait_for_exit 1
expect_eq "$editor_status" 1 "exit status after the display was lost"
expect_eq "$(temporary_files)" "" "temporary files after the display was lost in a save"
[ ! -e "$work_folder/lost.map" ] || fail "the save cut off by the lost display made lost.map"
echo "display lost during a save: the editor ended, no temporary file left"
echo PASS
