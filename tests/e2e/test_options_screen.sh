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

# The form's background stretched over the window: the options screen differs from it only
# by its labels, marks and numbers, the map view almost everywhere.
background=$shots_folder/options_background.png
convert "$(art_image 28)" -sample '640x480!' "$background"
differing_from_background() { compare -metric AE -fuzz 2% "$1" "$background" null: 2>&1 || true; }
options_shown() { [ "$(differing_from_background "$1")" -lt 30720 ]; }
map_view_shown() { [ "$(differing_from_background "$1")" -gt 153600 ]; }

move_to 320 240
map_view_shown "$(settled_shot)" || fail "the editor does not start in the map view"
press_key F1
wait_for_shot 10 options_shown >/dev/null || fail "F1 did not open the options screen"
move_to $box_x $box_y
options_view=$(settled_shot)

# A press counts where the button goes up, so the pointer stays on each control until its
# effect shows. The box changes and nothing else does.
click_at $box_x $box_y
rectangle=$(awk '{print $1, $2, $1 + $3 - 1, $2 + $4 - 1}' <<<"$box_area")
without_box() { convert "$1" -fill black -draw "rectangle $rectangle" "$2"; }
without_box "$options_view" "$shots_folder/options_outside.png"
only_the_box_changed() {
  without_box "$1" "$shots_folder/outside.png"
  # shellcheck disable=SC2086
  differs_from "$(crop "$options_view" $box_area)" "$(crop "$1" $box_area)" &&
    matches "$shots_folder/options_outside.png" "$shots_folder/outside.png"
}
wait_for_shot 10 only_the_box_changed >/dev/null || fail "the check box click did not mark the box alone"

# The exit button, design (271, 174)-(304, 190). Back in the editor, the pointer on another
# cell than before F1 brings the map view back.
click_at 574 436
wait_for_shot 10 map_view_shown >/dev/null || fail "the exit button did not leave the options screen"

# Quit (toolbar button 10), confirmed with Enter once the alert is up; the pointer stays
# beside the alert, on no button of it.
click_at 606 172
wait_for_shot 10 alert_open >/dev/null || fail "the quit alert did not appear"
press_key Return
wait_for_exit 20
expect_eq "$editor_status" 0 "exit status"

field() { od -An -t"$1" -j"$2" -N"$3" "$work_folder/config.cfg" | tr -d ' '; }
expect_eq "$(stat -c %s "$work_folder/config.cfg")" 84 "config.cfg size"
expect_eq "$(field u1 77 1)" 255 "option_check_right_3"
expect_eq "$(field u1 80 1)" 255 "windowed"
expect_eq "$(field d4 4 4)" 640 "video_width"
echo PASS
