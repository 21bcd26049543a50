# Names that are no UTF-8 through the file selector in the real window. A map whose name is
# Latin-1 is listed as lat\xE9n.map; picked from the list it opens, and Ctrl+S writes it
# back under its own bytes. A name typed with an escape is saved under the byte it stands
# for.
source "$(dirname "$0")/lib.sh" "$@"

latin1=$work_folder/lat$'\xe9'n.map
empty_map "$latin1" 20 10
start_with_tile_37

# Load: the list holds ../, .shots/ and the map.
click_at 606 $((12 + 16 * 8))
pick_and_open 2
opened() { [ "$(window_title)" != "untitled - Tundrapike level editor" ]; }
wait_until 10 opened || fail "the map picked from the list did not open"
click_at 101 203  # cell (6, 12)
move_to 300 300
unsaved() { [[ "$(window_title)" == *"* - Tundrapike level editor" ]]; }
wait_until 10 unsaved || fail "the painted cell left the map saved: $(window_title)"
save_and_wait "$latin1"
expect_eq "$(background_cell "$latin1" 6 12)" 37 "the painted cell in the Latin-1 map"

# Save as a name typed with an escape: the byte it stands for.
save_as 'caf\xE9'
wait_until 10 saved_whole "$work_folder/caf"$'\xe9'.map || fail "nothing was saved as caf\\xe9.map: $(ls "$work_folder")"
expect_eq "$(background_cell "$work_folder/caf"$'\xe9'.map 6 12)" 37 "the painted cell in the map saved by its escape"
echo PASS
