# Undo and redo in the real window, read back through the saved file: a cell painted,
# Ctrl+Z, saved (the selector asks for a name the first time): the cell is empty again;
# Ctrl+Y, Ctrl+S (no selector now): painted again; Ctrl+Z and Ctrl+Shift+Z the same way.
source "$(dirname "$0")/lib.sh" "$@"

start_with_tile_37

# Map cell (6, 12) under (101, 203); its background cell lies at byte 84 + 2 (6 x 192 + 12).
cell_offset=$((84 + 2 * (6 * 192 + 12)))
saved=$work_folder/undo.map
cell_in_file() { od -An -tu2 -j "$cell_offset" -N2 "$saved" 2>/dev/null | tr -d ' '; }
cell_saved_as() { [ -f "$saved" ] && [ "$(stat -c %s "$saved")" = 351712 ] && [ "$(cell_in_file)" = "$1" ]; }

before_paint=$(settled_shot)
click_at 101 203
move_to $rest_x $rest_y
wait_for_shot 10 differs_from "$before_paint" >/dev/null || fail "the paint stroke showed nothing"

chord Control_L z
wait_for_shot 10 matches "$before_paint" >/dev/null || fail "Ctrl+Z did not take the stroke back"

# The first save asks for a name.
save_as undo.map
wait_until 10 cell_saved_as 0 || fail "after Ctrl+Z the saved cell is not empty (it holds '$(cell_in_file)')"

# quick_save_shows CELL: Ctrl+S writes the file again, without the selector.
quick_save_shows() {
  rm -f "$saved"
  chord Control_L s
  wait_until 10 cell_saved_as "$1" || fail "Ctrl+S did not save the cell as $1 (it holds '$(cell_in_file)')"
}

chord Control_L y
quick_save_shows 37
chord Control_L z
quick_save_shows 0
chord Control_L Shift_L z
quick_save_shows 37

# Quit, confirmed with Enter: no alert was left open by any of the keys.
quit_with_enter
echo PASS
