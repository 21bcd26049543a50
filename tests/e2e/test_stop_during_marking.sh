# SIGTERM while BG>FG marks cells, which it does in the info layer: recovered.map holds
# the level's own 66 info marks byte for byte, the edit made before the tool began, and
# no conversion.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/recovery_steps.sh"

put_artwork
level=$work_folder/marked.map
empty_map "$level" 32 32
for col in $(seq 2 12); do
  for row in $(seq 10 15); do put_cell "$level" info "$col" "$row" $((1 + (7 * col + row) % 190)); done
done
expect_eq "$(used_cells "$level" info)" 66 "marks in the level"
start_editor marked.map
paint_tile_37  # cell (6, 12), under a mark

# BG>FG from the tools menu: Tools at (606, 60), BG>FG at (548, 60) in the panel, the Done
# button at (528, 52).
done_button=$(art_image 4)
done_shown() { looks_like "$(crop "$1" 528 52 52 16)" "$done_button"; }
click_at 606 60
point_at 300 300
settled_shot >/dev/null
click_at 548 60
point_at 300 300
wait_for_shot 10 done_shown >/dev/null || fail "BG>FG did not start"
before=$(settled_shot)
drag 40 200 200 200  # row 12, columns 2 to 12
point_at 300 300
wait_for_shot 10 differs_from "$before" >/dev/null || fail "the marks did not show"

stop_with_sigterm "while marking"
info_at=$(cell_offset info 0 0)
cmp -s -i "$info_at:$info_at" -n $((2 * 256 * 192)) "$work_folder/recovered.map" "$level" ||
  fail "recovered.map's info layer differs from the level's: $(used_cells "$work_folder/recovered.map" info) marks"
expect_eq "$(used_cells "$work_folder/recovered.map" fore)" 0 "foreground cells in recovered.map"
echo PASS
