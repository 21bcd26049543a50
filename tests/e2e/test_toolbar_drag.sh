# The toolbar dragged by its border moves with the pointer and stops at the screen edges.
source "$(dirname "$0")/lib.sh" "$@"

put_artwork
start_editor
panel=$(art_image 9 0 0 60 176)
toolbar_at() { looks_like "$(crop "$3" "$1" "$2" 60 176)" "$panel"; }

# Grabbed 2 pixels right of its left edge, 100 below its top (the border beside the buttons).
drag 582 100 300 300
move_to 150 400
wait_for_shot 10 toolbar_at 298 200 >/dev/null || fail "the toolbar did not follow the drag to (298, 200)"

# Past the bottom right corner (the pointer leaves the window): it stops at 580, 280.
drag 300 300 900 700
move_to 150 150
wait_for_shot 10 toolbar_at 580 280 >/dev/null || fail "the toolbar did not stop at the bottom right edge"

# Past the top left corner: it stops at 0, 0.
drag 582 380 0 0
move_to 300 300
wait_for_shot 10 toolbar_at 0 0 >/dev/null || fail "the toolbar did not stop at the top left edge"
echo PASS
