# A map saved under a name of 250 bytes, typed into the real file selector: the file holds
# the painted cell and no temporary file is left. A second edit saved with Ctrl+S writes
# over the same long name.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/recovery_steps.sh"

put_artwork
long_name=$(printf 'level%.0s' $(seq 1 49))-.map  # 5 x 49 + 5 = 250 bytes
expect_eq "${#long_name}" 250 "the name's length"
long_file=$work_folder/$long_name
no_temporary_file() { ! compgen -G "$work_folder/.tundra-*" >/dev/null; }

start_editor
paint_tile_37
click_at 606 "$(button_y 9)"
typed=$(type_path "$long_name")
move_to $rest_x $rest_y
wait_for_shot 10 differs_from "$typed" >/dev/null || fail "the file selector did not close"
wait_until 10 saved_whole "$long_file" || fail "the 250-byte name was not saved: $(ls "$work_folder")"
expect_eq "$(cell_in "$long_file")" 37 "the painted cell in the saved map"
no_temporary_file || fail "a temporary file was left: $(ls -A "$work_folder")"
[[ "$(window_title)" == *" - Tundrapike level editor" && "$(window_title)" != *"*"* ]] ||
  fail "the title after the save: $(window_title)"
echo "saved under a 250-byte name"

# The second cell (7, 12), then Ctrl+S over the long name.
before=$(settled_shot)
click_at 117 203
move_to $rest_x $rest_y
wait_for_shot 10 differs_from "$before" >/dev/null || fail "the second cell was not painted"
ctrl_s
second_cell_saved() { [ "$(od -An -tu2 -j $((84 + 2 * (7 * 192 + 12))) -N2 "$long_file" | tr -d ' ')" = 37 ]; }
wait_until 10 second_cell_saved || fail "Ctrl+S did not write the long name again"
expect_eq "$(cell_in "$long_file")" 37 "the first cell after the second save"
no_temporary_file || fail "a temporary file was left: $(ls -A "$work_folder")"
echo "saved again over the 250-byte name"
echo PASS
