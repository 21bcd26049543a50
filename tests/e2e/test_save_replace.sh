# Save onto another existing file in the real window asks first: Escape keeps the file and
# the map as they were (the title still untitled and starred); Enter replaces the file,
# which then holds the edit and names the title.
source "$(dirname "$0")/lib.sh" "$@"

put_artwork
# other.map: a 20 x 10 map, every other byte zero.
{ printf '\x14\x00\x0a\x00'; head -c 351708 /dev/zero; } >"$work_folder/other.map"
cp "$work_folder/other.map" "$work_folder/other.original"
start_editor
pick_tile 5 2
click_at 101 203
move_to 300 300
wait_for_title "untitled* - Tundrapike level editor"

# save_onto_other: Save, other.map typed into the selector; prints a shot of the alert that
# asks, once it is up in place of the selector.
save_onto_other() {
  click_at 606 $((12 + 16 * 9))
  type_path other.map >/dev/null
  move_to 300 300
  wait_for_shot 10 alert_open >/dev/null || fail "no alert in place of the selector"
  settled_shot
}

map_view=$(settled_shot)
save_onto_other >/dev/null
press_key Escape
wait_for_shot 10 matches "$map_view" >/dev/null || fail "Escape did not bring the map back"
cmp -s "$work_folder/other.map" "$work_folder/other.original" || fail "Escape changed other.map"
expect_eq "$(window_title)" "untitled* - Tundrapike level editor" "the title after Escape"

save_onto_other >/dev/null
press_key Return
wait_for_title "other.map - Tundrapike level editor"
expect_eq "$(stat -c %s "$work_folder/other.map")" 351712 "other.map size"
expect_eq "$(od -An -tu2 -N4 "$work_folder/other.map" | tr -s ' ')" " 32 32" "the size of the map in other.map"
expect_eq "$(od -An -tu2 -j $((84 + 2 * (6 * 192 + 12))) -N2 "$work_folder/other.map" | tr -d ' ')" 37 \
  "the painted cell in other.map"
echo PASS
