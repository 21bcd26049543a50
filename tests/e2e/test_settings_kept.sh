# A setting changed on the options screen is on the disk once the screen is left: an editor
# killed outright (SIGKILL) right after keeps it in config.cfg.
source "$(dirname "$0")/lib.sh" "$@"

put_artwork
start_editor
field() { od -An -t"$1" -j"$2" -N"$3" "$work_folder/config.cfg" | tr -d ' '; }
wait_for_file config.cfg
expect_eq "$(field u1 77 1)" 0 "option_check_right_3 at the first start"

# The form is 320 x 200 stretched over 640 x 480: design (x, y) lies at (2 x, 2.4 y). The
# third check box of the right column is at design (299, 104)-(306, 111), the exit button at
# (271, 174)-(304, 190).
move_to 320 240
map_view=$(settled_shot)
press_key F1
wait_for_shot 10 differs_from "$map_view" >/dev/null || fail "F1 did not open the options screen"
move_to 604 256
options_view=$(settled_shot)
click_at 604 256
box_changed() { differs_from "$(crop "$options_view" 598 249 16 20)" "$(crop "$1" 598 249 16 20)"; }
wait_for_shot 10 box_changed >/dev/null || fail "the check box click did not mark the box"
click_at 574 436

box_kept() { [ "$(field u1 77 1)" = 255 ]; }
wait_until 10 box_kept || fail "leaving the options screen did not write config.cfg"
kill -KILL "$editor_pid"
wait_for_exit 5
expect_eq "$editor_status" 137 "exit status after SIGKILL"
expect_eq "$(stat -c %s "$work_folder/config.cfg")" 84 "config.cfg size"
expect_eq "$(field u1 77 1)" 255 "option_check_right_3 after SIGKILL"
echo PASS
