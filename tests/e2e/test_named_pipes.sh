# Named pipes with no writer where the editor reads files: reading one would wait for a
# writer for ever, so each is refused at once and the editor goes on answering. A pipe named
# on the command line gives the refusal alert and the empty map; one chosen through Load
# (its question about the unsaved edit answered Discard) gives the alert and leaves the open
# map, its edit and its title as they were. Pipes as config.cfg and recovered.map start the
# editor with the defaults and an alert about each, and the end says on stderr that the
# settings were not saved; one as tunddata.dat ends it with the message box saying why.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/recovery_steps.sh"

put_artwork
mkfifo "$work_folder/pipe.map"
dismiss_alert() {
  move_to $rest_x $rest_y
  press_key Return
  wait_for_shot 10 alert_gone >/dev/null || fail "the alert did not close"
}

# 1. On the command line.
start_editor pipe.map
wait_for_shot 10 alert_open >/dev/null || fail "no alert says the pipe on the command line was refused"
expect_eq "$(window_title)" "untitled - Tundrapike level editor" "the title behind the refusal"
dismiss_alert
# Still answering: a tile is picked and painted.
paint_tile_37
wait_for_title "untitled* - Tundrapike level editor"
echo "a pipe on the command line: refused, the editor answers"

# 2. Through Load: the painted map stays.
before=$(settled_shot)
click_at 606 "$(button_y 8)"
move_to $rest_x $rest_y
wait_for_shot 10 alert_open >/dev/null || fail "Load did not ask about the unsaved edit"
settled_shot >/dev/null
press_discard
select_path pipe.map
wait_for_shot 10 alert_open >/dev/null || fail "no alert says the pipe chosen through Load was refused"
dismiss_alert
after=$(settled_shot)
same_image "$(crop "$after" 0 32 560 448)" "$(crop "$before" 0 32 560 448)" || fail "the refused Load changed the map shown"
expect_eq "$(window_title)" "untitled* - Tundrapike level editor" "the title after the refused Load"
# Still answering: a second cell is painted beside the first.
click_at 117 203
wait_for_shot 10 differs_from "$after" >/dev/null || fail "the editor did not paint after the refused Load"
kill -KILL "$editor_pid"
wait "$editor_pid" 2>/dev/null || true
editor_pid=
echo "a pipe through Load: refused, the open map kept, the editor answers"

# 3. config.cfg and recovered.map pipes: the editor starts, says what it makes of the
# settings and then of the copy, and answers; at the end it says on stderr that the settings
# were not saved. tunddata.dat a pipe: it says why it cannot start.
rm -f "$work_folder/config.cfg" "$work_folder/recovered.map" "$work_folder/recovered.map.name"
mkfifo "$work_folder/config.cfg" "$work_folder/recovered.map"
start_editor
settings_alert=$(wait_for_shot 10 alert_shown) || fail "no alert about the pipe as config.cfg"
press_key Return
copy_alert() { alert_shown "$1" && differs_from "$1" "$settings_alert"; }
wait_for_shot 10 copy_alert >/dev/null || fail "no alert about the pipe as recovered.map after the one about config.cfg"
dismiss_alert
paint_tile_37
wait_for_title "untitled* - Tundrapike level editor"
# Undone, the stroke leaves nothing unsaved: Quit asks only whether to quit.
chord Control_L z
wait_for_title "untitled - Tundrapike level editor"
quit_with_enter
grep -qx "tundraedit: The settings were not saved in config.cfg: The file is not a regular file." \
  "$work_folder/editor.stderr" || fail "stderr does not say the settings were not saved: $(cat "$work_folder/editor.stderr")"
[ -p "$work_folder/config.cfg" ] || fail "the pipe config.cfg was replaced"
echo "config.cfg and recovered.map pipes: the editor started, answers and said what it could not do"

rm "$work_folder/tunddata.dat"
mkfifo "$work_folder/tunddata.dat"
launch_editor
wait_until 20 message_box_open || fail "no message box for a pipe as tunddata.dat"
expect_eq "$(message_text | sed -n 2p)" "Unusable Data File: The file is not a regular file." "the message's reason"
dismiss_message
wait_for_exit 10
expect_eq "$editor_status" 1 "exit status"
echo "tunddata.dat a pipe: refused at once"
echo PASS
