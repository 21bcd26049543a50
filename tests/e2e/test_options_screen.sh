# F1 opens the options screen in the real window; a check box clicked there and the exit
# button change config.cfg when the editor quits.
source "$(dirname "$0")/lib.sh" "$@"

put_artwork
start_editor
expect_eq "$(window_size)" 640x480 "window size"

# The form is 320 x 200 stretched over 640 x 480: design (x, y) lies at (2 x, 2.4 y).
# The third check box of the right column is at design (299, 104)-(306, 111).
box_x=604 box_y=256
box_area="598 249 16 20"

move_to 320 240
editor_view=$(settled_shot)
press_key F1
wait_for_shot 10 differs_from "$editor_view" >/dev/null || fail "F1 did not open the options screen"
options_view=$(settled_shot)

# The click changes the box and nothing else, once the pointer is back where it was.
click_at $box_x $box_y
move_to 320 240
box_rectangle=$(awk '{print $1, $2, $1 + $3 - 1, $2 + $4 - 1}' <<<"$box_area")
without_box() { convert "$1" -fill black -draw "rectangle $box_rectangle" "$2"; }
without_box "$options_view" "$shots_folder/options_outside.png"
only_the_box_changed() {
  without_box "$1" "$shots_folder/outside.png"
  # shellcheck disable=SC2086
  differs_from "$(crop "$options_view" $box_area)" "$(crop "$1" $box_area)" &&
    matches "$shots_folder/options_outside.png" "$shots_folder/outside.png"
}
ticked_view=$(wait_for_shot 10 only_the_box_changed) || fail "the check box click did not mark the box alone"

# The exit button, design (271, 174)-(304, 190). The form's picture stays until the editor
# redraws, which the pointer on another cell brings.
click_at 574 436
move_to 200 200
wait_for_shot 10 differs_from "$ticked_view" >/dev/null || fail "the editor view did not come back"

# Quit (toolbar button 10), confirmed with Enter once the alert is up.
before_quit=$(screenshot)
click_at 606 172
move_to 320 100
wait_for_shot 10 differs_from "$before_quit" >/dev/null || fail "the quit alert did not appear"
press_key Return
wait_for_exit 20
expect_eq "$editor_status" 0 "exit status"

field() { od -An -t"$1" -j"$2" -N"$3" "$work_folder/config.cfg" | tr -d ' '; }
expect_eq "$(stat -c %s "$work_folder/config.cfg")" 84 "config.cfg size"
expect_eq "$(field u1 77 1)" 255 "option_check_right_3"
expect_eq "$(field u1 80 1)" 255 "windowed"
expect_eq "$(field d4 4 4)" 640 "video_width"
echo PASS
