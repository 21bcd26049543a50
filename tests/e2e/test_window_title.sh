# The window's title names the open file and stars unsaved edits: "untitled" at the start,
# starred after a paint stroke, the file's name once Ctrl+S saved it through the selector,
# starred after another stroke, plain again after Ctrl+S wrote the file without asking.
source "$(dirname "$0")/lib.sh" "$@"

put_artwork
start_editor
wait_for_title "untitled - Tundrapike level editor"

pick_tile 5 2
click_at 101 203
move_to 300 300
wait_for_title "untitled* - Tundrapike level editor"

chord Control_L s
select_path cave.map
wait_for_title "cave.map - Tundrapike level editor"
wait_for_file cave.map

# Map cell (7, 12) under (117, 203): its background cell lies at byte 84 + 2 (7 x 192 + 12).
cell_saved() { [ "$(od -An -tu2 -j $((84 + 2 * (7 * 192 + 12))) -N2 "$work_folder/cave.map" | tr -d ' ')" = 37 ]; }
click_at 117 203
move_to 300 300
wait_for_title "cave.map* - Tundrapike level editor"
chord Control_L s
wait_for_title "cave.map - Tundrapike level editor"
wait_until 10 cell_saved || fail "Ctrl+S did not write the second stroke into cave.map"
echo PASS
