# Keys pressed while editing are never replayed into the file selector. After an Escape in
# each state the guide leaves with Escape (the editor alone, the palette, the sprite sheet,
# sprite placement, Copy, the Tools panel, the View panel and the overview), after arrow
# taps and after letters typed over the map, one click on Save opens the selector and it
# stays: its path box shows the folder and nothing else, as it does on a fresh editor, and a
# name typed there saves as exactly that name in the folder, with no other file appearing.
source "$(dirname "$0")/lib.sh" "$@"

put_artwork
start_editor
expect_eq "$(window_size)" 640x480 "window size"
rest_x=300 rest_y=300

# Toolbar button K at the top right: its centre is (606, 12 + 16 K). The click comes once
# the editor draws its pointer there, so that a busy editor cannot take the press where
# the pointer was before.
toolbar_click() {
  point_at 606 $((12 + 16 * $1))
  click_at 606 $((12 + 16 * $1))
}

# At 640 x 480 the selector (305 x 189) stands at (167, 145): its path box at (183, 173),
# 272 x 8.
path_box() { crop "$1" 183 173 272 8; }

# files_here: the names in the working folder, one a line.
files_here() { (cd "$work_folder" && ls -A); }

# save_through_selector NAME STATE: one click on Save; the selector opens and stays, its path
# box as on a fresh editor (once there is one to compare with); NAME typed and Enter save
# the map as NAME.map in the folder, the only new file there.
save_through_selector() {
  local name=$1 state=$2 before shot box
  before=$(files_here)
  toolbar_click 9
  move_to 300 177  # keys go to the object under the pointer
  wait_for_shot 10 selector_open >/dev/null || fail "after $state, one click on Save opened no selector"
  shot=$(settled_shot)
  selector_open "$shot" || fail "after $state, the selector did not stay open"
  box=$(path_box "$shot")
  if [ -z "${fresh_box:-}" ]; then
    fresh_box=$box
  else
    same_image "$box" "$fresh_box" || fail "after $state, the path box holds more than the folder"
  fi
  xdotool type --delay 60 "$name"
  settled_shot >/dev/null
  press_key Return
  move_to $rest_x $rest_y
  wait_until 10 saved_whole "$work_folder/$name.map" || fail "after $state, nothing was saved as $name.map"
  wait_for_title "$name.map - Tundrapike level editor"
  expect_eq "$(files_here)" "$(printf '%s\n%s.map' "$before" "$name" | sort)" "the files after saving, after $state"
}

# The path box of a fresh editor's selector, before any key was pressed.
save_through_selector fresh "the start"
point_at $rest_x $rest_y
plain=$(settled_shot)

# back_to_map STATE: waits until the window shows the map as it did before STATE, the
# pointer resting at (300, 300).
back_to_map() {
  move_to $rest_x $rest_y
  wait_for_shot 10 matches "$plain" >/dev/null || fail "Escape did not leave $1"
}

# shown STATE: waits until the window shows something else than the map, then for rest.
shown() { shot_changed_from "$plain" "$1" >/dev/null; }

# The editor alone.
press_key Escape
settled_shot >/dev/null
save_through_selector alone "an Escape in the editor alone"

# The palette.
toolbar_click 1
move_to $rest_x $rest_y
wait_for_shot 10 palette_open >/dev/null || fail "the palette did not open"
settled_shot >/dev/null
press_key Escape
back_to_map "the palette"
save_through_selector palette "an Escape in the palette"

# The sprite sheet.
toolbar_click 5
shown "the sprite sheet"
press_key Escape
back_to_map "the sprite sheet"
save_through_selector sheet "an Escape on the sprite sheet"

# Sprite placement: the click at (300, 300) picks the sprite of code 150 on the sheet.
toolbar_click 5
shown "the sprite sheet"
click_at 300 300
status_line() { crop "$1" 0 0 400 12; }
placing() { ! same_image "$(status_line "$1")" "$(status_line "$plain")"; }
wait_for_shot 10 placing >/dev/null || fail "sprite placement did not begin"
settled_shot >/dev/null
press_key Escape
back_to_map "sprite placement"
save_through_selector placing "an Escape in sprite placement"

# Copy, from the Tools panel (Copy at (496, 92)).
toolbar_click 3
shown "the Tools panel"
point_at 496 92
click_at 496 92
move_to $rest_x $rest_y
wait_for_shot 10 placing >/dev/null || fail "Copy did not begin"
settled_shot >/dev/null
press_key Escape
back_to_map "Copy"
save_through_selector copy "an Escape in Copy"

# The Tools panel.
toolbar_click 3
shown "the Tools panel"
press_key Escape
back_to_map "the Tools panel"
save_through_selector tools "an Escape in the Tools panel"

# The View panel.
toolbar_click 7
shown "the View panel"
press_key Escape
back_to_map "the View panel"
save_through_selector view "an Escape in the View panel"

# The overview.
press_key Tab
shown "the overview"
press_key Escape
back_to_map "the overview"
save_through_selector overview "an Escape in the overview"

# Arrow taps: the view goes one cell right and down, and back.
for arrow in Right Down Left Up; do
  press_key "$arrow"
  sleep 0.1
done
back_to_map "the arrow taps"
save_through_selector arrows "arrow taps over the map"

# Letters typed over the map, which the editor takes for nothing.
xdotool type --delay 60 abc
settled_shot >/dev/null
save_through_selector letters "letters typed over the map"

quit_with_enter
echo PASS
