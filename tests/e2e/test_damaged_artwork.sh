# An artwork file that cannot be read (here: not a datafile at all) is reported the same
# way as a missing one, naming its path, with exit status 1, instead of crashing later.
source "$(dirname "$0")/lib.sh" "$@"

head -c 4096 /dev/urandom >"$work_folder/tunddata.dat"
launch_editor
wait_until 20 message_box_open || fail "no message box appeared"
text=$(message_text)
expect_eq "$(sed -n 1p <<<"$text")" "Error . . ." "first line"
[[ "$(sed -n 2p <<<"$text")" == "Unusable Data File: "* ]] || fail "second line: $(sed -n 2p <<<"$text")"
expect_eq "$(sed -n 3p <<<"$text")" "$work_folder/tunddata.dat" "third line"
expect_eq "$(sed -n 4p <<<"$text")" "Please re-install Tundrapike." "fourth line"
dismiss_message
wait_for_exit 10
expect_eq "$editor_status" 1 "exit status"
echo PASS
