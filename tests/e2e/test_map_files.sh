# The map file commands in the real window with the library's own file selector: the map
# resized with the size tool, saved under a typed path in a deep folder, cleared with New,
# loaded back and saved again as an equal file; Quit with Enter; config.cfg still holds the
# defaults a first start wrote.
source "$(dirname "$0")/lib.sh" "$@"

put_artwork
start_editor
expect_eq "$(window_size)" 640x480 "window size"

# Toolbar button k at the top right: its centre is (606, 12 + 16 k).
button_y() { echo $((12 + 16 * $1)); }
# Over the map, away from the toolbar and from the buttons of an alert or the selector.
rest_x=560 rest_y=420
# The selector's path box: keys go to the object under the pointer.
path_box_x=300 path_box_y=177

black=$(art_colour 0)
white=$(art_colour 255)

# press_button K: clicks toolbar button K and prints a shot once the screen changed.
press_button() {
  local before
  move_to $rest_x $rest_y
  before=$(settled_shot)
  click_at 606 "$(button_y "$1")"
  move_to $rest_x $rest_y
  wait_for_shot 10 differs_from "$before" || fail "toolbar button $1 changed nothing"
}

# choose_path TEXT: types TEXT after the folder the selector shows and confirms with Enter;
# waits until the selector is gone.
choose_path() {
  local typed
  move_to $path_box_x $path_box_y
  wait_for_shot 10 selector_open >/dev/null || fail "the file selector did not open"
  settled_shot >/dev/null
  xdotool type --delay 60 "$1"
  typed=$(settled_shot)
  press_key Return
  move_to $rest_x $rest_y
  wait_for_shot 10 differs_from "$typed" >/dev/null || fail "the file selector did not close"
}

# confirm_alert: Enter chooses "OK" once the alert is up (the pointer away from its buttons).
confirm_alert() {
  wait_for_shot 10 alert_open >/dev/null || fail "no alert came"
  settled_shot >/dev/null
  press_key Return
}

# Map size: the band from the origin (192, 142) of a 640 x 480 screen to 100 x 50.
press_button 4 >/dev/null
ox=192 oy=142
# The library warps the pointer when the tool places it and confines it, and a move that
# races the warp is lost: until the band follows, the pointer is moved there again.
band_is_100_wide() {
  [ "$(pixel "$1" $((ox + 100)) $oy)" = "$white" ] && [ "$(pixel "$1" $((ox + 101)) $oy)" = "$black" ] && return 0
  move_to $((ox + 101)) $((oy + 51))
  move_to $((ox + 100)) $((oy + 50))
  return 1
}
band=$(wait_for_shot 10 band_is_100_wide) || fail "the size band did not follow the pointer"
expect_eq "$(pixel "$band" 10 10)" "$black" "the blanked screen"
click_at $((ox + 100)) $((oy + 50))
move_to $rest_x $rest_y
wait_for_shot 10 differs_from "$band" >/dev/null || fail "the size tool did not end"

# Save into a folder deeper than the 63 characters a 256-byte selector buffer allows.
deep=levels_of_the_northern_tundra/winter_campaign_maps
mkdir -p "$work_folder/$deep"
press_button 9 >/dev/null
choose_path "$deep/level.map"
wait_for_file "$deep/level.map"
saved=$work_folder/$deep/level.map
expect_eq "$(stat -c %s "$saved")" 351712 "saved map size"
# The record: 100 x 50, every other byte still zero.
{ printf '\x64\x00\x32\x00'; head -c 351708 /dev/zero; } >"$work_folder/expected.map"
cmp -s "$saved" "$work_folder/expected.map" || fail "the saved file is not the record"
[ ! -e "$saved.map" ] || fail "an extension was added"

# New, confirmed with Enter: the record is 32 x 32 again.
press_button 6 >/dev/null
confirm_alert
press_button 9 >/dev/null
choose_path cleared.map
wait_for_file cleared.map
expect_eq "$(od -An -tu2 -N4 "$work_folder/cleared.map" | tr -s ' ')" " 32 32" "size after New"

# Load the saved map, then save it again: the same bytes come back.
press_button 8 >/dev/null
choose_path "$deep/level.map"
press_button 9 >/dev/null
choose_path again.map
wait_for_file again.map
cmp -s "$saved" "$work_folder/again.map" || fail "the loaded map saved again differs from the file"

# Quit, confirmed with Enter.
press_button 10 >/dev/null
confirm_alert
wait_for_exit 20
expect_eq "$editor_status" 0 "exit status"

defaults="00 00 00 00 80 02 00 00 e0 01 00 00 00 00 00 00
00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
00 00 00 00 a0 00 00 00 02 00 00 00 00 00 00 00
00 00 01 ff 00 00 00 00 00 a0 af 00 00 00 ff ff
ff 00 00 00"
expect_eq "$(od -An -v -tx1 "$work_folder/config.cfg" | sed 's/^ //')" "$defaults" "config.cfg after the quit"
echo PASS
