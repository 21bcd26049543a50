# A name file beside a kept copy naming a text file: Yes opens the copy as the map of that
# file, and Ctrl+S replaces it only after the question a save onto another file asks.
# Escape keeps the text; Enter (Replace) writes the map there.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/recovery_steps.sh"

put_artwork
empty_map "$work_folder/recovered.map" 40 30
put_cell "$work_folder/recovered.map" back 6 12 37
printf 'notes.txt' >"$work_folder/recovered.map.name"
printf 'my notes\n' >"$work_folder/notes.txt"
cp "$work_folder/notes.txt" "$work_folder/notes.original"

start_editor
wait_for_shot 10 alert_shown >/dev/null || fail "the kept copy was not offered"
settled_shot >/dev/null
press_key Return
wait_for_title "notes.txt* - Tundrapike level editor"

# ctrl_s_asks: Ctrl+S, and the question it must ask first.
ctrl_s_asks() {
  settled_shot >/dev/null
  ctrl_s
  wait_for_shot 10 alert_shown >/dev/null || fail "Ctrl+S asked nothing before writing over notes.txt"
  settled_shot >/dev/null
}
ctrl_s_asks
press_key Escape
wait_for_shot 10 alert_gone >/dev/null || fail "Escape left the question open"
cmp -s "$work_folder/notes.txt" "$work_folder/notes.original" || fail "notes.txt was written without asking"
expect_eq "$(window_title)" "notes.txt* - Tundrapike level editor" "the title after Cancel"

ctrl_s_asks
press_key Return
wait_for_title "notes.txt - Tundrapike level editor"
expect_eq "$(stat -c %s "$work_folder/notes.txt")" 351712 "notes.txt after Replace"
expect_eq "$(cell_in "$work_folder/notes.txt")" 37 "the kept cell in notes.txt"
quit_with_enter
echo PASS
