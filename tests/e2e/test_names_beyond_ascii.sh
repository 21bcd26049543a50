# Names with letters beyond ASCII through the file selector in the real window. A name typed
# with å, ñ and € is saved under exactly that name, ".map" added; the file whose name the
# library's selector used to make of it (those letters dropped) is left as it was. A folder
# typed or double-clicked opens in the selector; a click on the list's scroll bar picks no
# file, whether it scrolls the list or, on the thumb, not. Save onto an existing file of
# such a name asks first. Load typed with those letters opens the file, and Ctrl+S writes
# it back there; picked from the list, such a file opens.
source "$(dirname "$0")/lib.sh" "$@"

export LC_ALL=C.UTF-8  # xdotool reads the typed text in the locale's encoding
add_keys aring ntilde EuroSign
put_artwork
mkdir "$work_folder/zone" "$work_folder/many"
for n in $(seq 10 40); do : >"$work_folder/many/f$n.map"; done
# small_map FILE: a 20 x 10 map, every other byte zero.
small_map() { { printf '\x14\x00\x0a\x00'; head -c 351708 /dev/zero; } >"$1"; }
small_map "$work_folder/niv  .map"
small_map "$work_folder/€ñå.map"
cp "$work_folder/niv  .map" "$work_folder/dropped.original"
cp "$work_folder/€ñå.map" "$work_folder/other.original"
# The library gives the window an 8-bit title (Latin-1): å and ñ stay, € has no place in it.
latin1_title() { printf '%s - Tundrapike level editor' "$(printf '%s' "$1" | sed 's/€/^/g' | iconv -f UTF-8 -t LATIN1)"; }

start_editor
pick_tile 5 2
click_at 101 203  # cell (6, 12)
move_to 300 300
wait_for_title "untitled* - Tundrapike level editor"

save_as "nivå ñ €"
wait_until 10 saved_whole "$work_folder/nivå ñ €.map" || fail "nothing was saved as 'nivå ñ €.map'"
wait_for_title "$(latin1_title "nivå ñ €.map")"
expect_eq "$(background_cell "$work_folder/nivå ñ €.map" 6 12)" 37 "the painted cell in 'nivå ñ €.map'"
cmp -s "$work_folder/niv  .map" "$work_folder/dropped.original" || fail "'niv  .map' was changed"
expect_eq "$(cd "$work_folder" && ls -- *.map | tr '\n' '|')" "niv  .map|nivå ñ €.map|€ñå.map|" "the maps in the folder"

# toolbar_click K: a click on toolbar button K once the editor draws its pointer there, so
# that a busy editor cannot take the press where the pointer was before.
toolbar_click() {
  point_at 606 $((12 + 16 * $1))
  click_at 606 $((12 + 16 * $1))
}

# double_click_line N: a double click on line N (from 0) of the selector's list, 8 pixels
# a line from y 193.
double_click_line() {
  local y=$((193 + 8 * $1 + 4))
  point_at 220 "$y"
  xdotool mousedown 1 sleep 0.05 mouseup 1 sleep 0.05 mousedown 1 sleep 0.05 mouseup 1
}

# A folder typed opens, and so does one double-clicked in the list (../, then zone/); the
# name typed next goes into it.
toolbar_click 9
typed=$(type_path zone)
in_zone=$(shot_changed_from "$typed" "the folder zone in the selector")
double_click_line 0
back=$(shot_changed_from "$in_zone" "the folder above zone in the selector")
double_click_line 3  # ../, .shots/, many/, zone/
shot_changed_from "$back" "zone again in the selector" >/dev/null
type_path cave >/dev/null
wait_until 10 saved_whole "$work_folder/zone/cave.map" || fail "nothing was saved as zone/cave.map"
wait_for_title "cave.map - Tundrapike level editor"
[ ! -e "$work_folder/zone.map" ] || fail "the folder's name was saved as a map"

# A click low on the scroll bar of a long list scrolls it and puts nothing into the path
# box: the name typed next goes into the folder, not after a file's name.
toolbar_click 9
typed=$(type_path many)
in_many=$(shot_changed_from "$typed" "the folder many in the selector")
click_at 451 280
move_to 300 300
wait_for_shot 10 differs_from "$in_many" >/dev/null || fail "the list did not scroll"
type_path x >/dev/null
wait_until 10 saved_whole "$work_folder/many/x.map" || fail "nothing was saved as many/x.map"
expect_eq "$(cd "$work_folder/many" && ls | grep -vc '^f[0-9][0-9].map$')" 1 "the files in many besides x.map"

# A click on the bar's thumb (from y 193 to 229 over 32 lines, the list at its top) that
# does not move it picks nothing either: the path box keeps the folder, as the list does,
# and the name typed next goes into it.
toolbar_click 9
typed=$(type_path many)
in_many=$(shot_changed_from "$typed" "the folder many in the selector")
click_at 451 210
move_to 300 300
# The list at (183, 191), 273 x 100, as it was.
list_area() { crop "$1" 183 191 273 100; }
same_image "$(list_area "$(settled_shot)")" "$(list_area "$in_many")" || fail "the click on the thumb moved the list"
type_path y >/dev/null
wait_until 10 saved_whole "$work_folder/many/y.map" || fail "nothing was saved as many/y.map"
[ ! -e "$work_folder/y.map" ] || fail "a click on the scroll bar's thumb picked ../"
expect_eq "$(cd "$work_folder/many" && ls | grep -v '^f[0-9][0-9].map$' | tr '\n' ' ')" "x.map y.map " \
  "the files in many besides the listed ones"

# Save onto €ñå.map asks; Escape keeps the file as it was.
move_to 300 300
map_view=$(settled_shot)
toolbar_click 9
type_path "€ñå" >/dev/null
move_to 300 300
wait_for_shot 10 alert_open >/dev/null || fail "no alert asked to replace €ñå.map"
press_key Escape
wait_for_shot 10 matches "$map_view" >/dev/null || fail "Escape did not bring the map back"
cmp -s "$work_folder/€ñå.map" "$work_folder/other.original" || fail "Escape changed €ñå.map"

# Load typed with the letters opens that file, and the quick save writes it there.
toolbar_click 8
select_path "€ñå.map"
wait_for_title "$(latin1_title "€ñå.map")"
click_at 101 203
move_to 300 300
wait_for_title "$(latin1_title "€ñå.map*")"
ctrl_s
wait_for_title "$(latin1_title "€ñå.map")"
expect_eq "$(od -An -tu2 -N4 "$work_folder/€ñå.map" | tr -s ' ')" " 20 10" "the size of the map in €ñå.map"
expect_eq "$(background_cell "$work_folder/€ñå.map" 6 12)" 37 "the painted cell in €ñå.map"

# A click on the list's sixth line (../, .shots/, many/, zone/, niv  .map, nivå ñ €.map;
# 8 pixels a line from y 193) puts that file into the path box; Enter opens it, even when
# the pointer has left the list before the dialog reads the key.
toolbar_click 8
pick_and_open 5
wait_for_title "$(latin1_title "nivå ñ €.map")"
echo PASS
