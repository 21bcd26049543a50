# The recovery offer's Show in the real window: an earlier run's copy of cave.map is offered
# with Yes, Show and No; Show draws the copy whole with its changed cell framed, a key goes
# back to the question, and Yes (Enter) then opens the copy as the unsaved cave.map.
source "$(dirname "$0")/lib.sh" "$@"
cd "$work_folder"

empty_map cave.map 40 30  # the 640 x 480 window exactly: the copy is drawn 16 pixels a cell
cp cave.map recovered.map
put_cell recovered.map back 6 12 37
printf 'cave.map' >recovered.map.name
put_artwork
start_editor
wait_for_shot 10 alert_shown >/dev/null || fail "no alert offered the earlier work"
offered=$(settled_shot)

# The middle of three buttons stands at the window's middle, below the alert's text: its
# frame is the first pixel of the text's colour down from there.
button_top() {
  local y
  for y in $(seq 250 400); do
    [ "$(pixel "$offered" 320 "$y")" = "$(art_colour 122)" ] && { echo "$y"; return 0; }
  done
  return 1
}
show_y=$(button_top) || fail "no middle button in the offer"
frame_colour=$(art_colour 240)
cell_framed() { [ "$(pixel "$1" 96 197)" = "$frame_colour" ] && [ "$(pixel "$1" 111 197)" = "$frame_colour" ]; }
click_at 320 $((show_y + 6))
move_to 300 300
wait_for_shot 10 cell_framed >/dev/null || fail "Show did not draw the copy with its changed cell framed"
shown=$(settled_shot)
[ "$(pixel "$shown" 112 197)" != "$frame_colour" ] || fail "the cell beside the changed one is framed too"

press_key space
wait_for_shot 10 alert_shown >/dev/null || fail "a key after Show did not ask again"
settled_shot >/dev/null
press_key Return
wait_for_title "cave.map* - Tundrapike level editor"
opened=$(settled_shot)
differs_from "$(crop "$opened" 96 192 16 16)" "$(crop "$offered" 96 192 16 16)" || fail "Yes did not open the copy"
cell_framed "$opened" && fail "the copy opened still shows Show's frames"
echo PASS
