# Started in a folder without the artwork: the message naming the path it looked for, exit
# status 1, and the default config.cfg written before the check.
source "$(dirname "$0")/lib.sh" "$@"

launch_editor
wait_until 20 message_box_open || fail "no message box appeared"
expect_eq "$(message_text)" $'Error . . .\nUnable to locate an appropriate Data File.\n'"$work_folder/tunddata.dat"$'\nPlease re-install Tundrapike.' \
  "message text"
dismiss_message
wait_for_exit 10
expect_eq "$editor_status" 1 "exit status"

# The default record: 640 x 480, the safe driver family, in a window.
[ -f "$work_folder/config.cfg" ] || fail "config.cfg was not written"
expect_eq "$(stat -c %s "$work_folder/config.cfg")" 84 "config.cfg size"
field() { od -An -t"$1" -j"$2" -N"$3" "$work_folder/config.cfg" | tr -d ' '; }
expect_eq "$(field d4 4 4)" 640 "video_width"
expect_eq "$(field d4 8 4)" 480 "video_height"
expect_eq "$(field u1 65 1)" 0 "video_driver"
expect_eq "$(field u1 80 1)" 255 "windowed"
echo PASS
