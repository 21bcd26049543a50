# SIGTERM reaches an editor with an unsaved cell while its Quit alert is open (the library's
# own dialog loop, not the editor's): the editor ends within 3 seconds with status 143 and
# recovered.map holds the cell; started again it offers the work, Yes opens it, a save
# keeps the cell.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/recovery_steps.sh"

put_artwork
start_editor
paint_tile_37

before=$(settled_shot)
click_at 606 "$(button_y 10)"
move_to $rest_x $rest_y
wait_for_shot 10 differs_from "$before" >/dev/null || fail "the Quit alert did not open"

stop_with_sigterm "in the Quit alert"

open_earlier_work_and_save
echo PASS
