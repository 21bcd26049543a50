# The window's close button asks what Quit asks. With nothing unsaved: the plain question,
# Escape goes back, Enter ends the editor. With an unsaved stroke: Save, Discard or Cancel,
# Escape goes back, Enter saves through the selector and ends the editor.
source "$(dirname "$0")/lib.sh" "$@"

put_artwork

# close_asks: presses the close button and waits for the alert.
close_asks() {
  local before
  move_to 300 300
  before=$(settled_shot)
  press_close_button
  shot_changed_from "$before" "the close button's question" >/dev/null
}

# escape_goes_back: the close button's question, answered with Escape, brings the map back
# and the editor goes on.
escape_goes_back() {
  local map_view
  move_to 300 300
  map_view=$(settled_shot)
  close_asks
  press_key Escape
  wait_for_shot 10 matches "$map_view" >/dev/null || fail "Escape did not bring the map back"
  editor_running || fail "Escape ended the editor"
}

start_editor
escape_goes_back
close_asks
press_key Return
wait_for_exit 20
expect_eq "$editor_status" 0 "exit status after the plain question"

start_editor
pick_tile 5 2
click_at 101 203
wait_for_title "untitled* - Tundrapike level editor"
escape_goes_back
close_asks
press_key Return
type_path level.map >/dev/null
wait_for_exit 20
expect_eq "$editor_status" 0 "exit status after Save"
expect_eq "$(od -An -tu2 -j $((84 + 2 * (6 * 192 + 12))) -N2 "$work_folder/level.map" | tr -d ' ')" 37 \
  "the painted cell in the saved map"
echo PASS
