# Shared by the end-to-end tests. A test script sources this file with its arguments: the
# tundraedit binary, the artwork file and the artwork_export tool:
#
#   source "$(dirname "$0")/lib.sh" "$@"
#
# It then has its own X display (an Xvfb of its own, 24-bit root) and a fresh working folder,
# both removed again when the script exits, however it exits. The editor is driven with real
# X input events; every wait is a condition polled against a deadline.
set -euo pipefail

editor_binary=$(realpath "$1")
artwork_file=$(realpath "$2")
artwork_export=$(realpath "$3")
close_request=$(dirname "$artwork_export")/close_request
e2e_folder=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
work_folder=$(mktemp -d "${TMPDIR:-/tmp}/tundra-e2e.XXXXXX")
shots_folder=$work_folder/.shots
mkdir -p "$shots_folder"
xvfb_pid=
editor_pid=
editor_window=
window_area=  # WIDTHxHEIGHT+X+Y on the root window
editor_status=

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$work_folder/editor.stderr" ]; then
    echo "--- editor stderr:" >&2
    cat "$work_folder/editor.stderr" >&2
  fi
  exit 1
}

# wait_until SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds; fails after
# SECONDS. Returns 0 when it succeeded.
wait_until() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.05
  done
  return 0
}

cleanup() {
  local status=$?
  if [ -n "$editor_pid" ] && kill -0 "$editor_pid" 2>/dev/null; then
    # The message box of a start-up failure is a child of the editor.
    local child
    for child in $(pgrep -P "$editor_pid" 2>/dev/null || true); do kill "$child" 2>/dev/null || true; done
    kill "$editor_pid" 2>/dev/null || true
    wait "$editor_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  if [ "$status" -ne 0 ] && [ -n "${E2E_KEEP:-}" ]; then
    echo "kept $work_folder" >&2
  else
    rm -rf "$work_folder"
  fi
  exit "$status"
}
trap cleanup EXIT
# A command that fails outside a condition ends the test: say which one.
set -E
trap 'echo "FAIL: \"$BASH_COMMAND\" failed (line $LINENO of ${BASH_SOURCE[0]})" >&2' ERR
trap 'exit 130' INT TERM

display_ready() { kill -0 "$xvfb_pid" 2>/dev/null && xdpyinfo -display "$1" >/dev/null 2>&1; }
xvfb_gone() { ! kill -0 "$xvfb_pid" 2>/dev/null; }

# Starts an Xvfb that picks a free display number itself (-displayfd), so test runs started
# side by side can never end up sharing one display.
start_display() {
  local number_file=$work_folder/display_number
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$number_file" >"$work_folder/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local deadline=$((SECONDS + 10)) n
  while [ "$SECONDS" -lt "$deadline" ]; do
    n=$(cat "$number_file" 2>/dev/null || true)
    if [ -n "$n" ] && display_ready ":$n"; then
      export DISPLAY=":$n"
      return 0
    fi
    xvfb_gone && break
    sleep 0.05
  done
  fail "no X display could be started"
}

# The recovery copy's period. A build with the test seams (CMake then sets TUNDRA_TEST_SEAMS
# for the tests) lets a test shorten it; in any other the tests wait the real half minute.
unset TUNDRA_TEST_COPY_PERIOD_MS
copy_period_ms=30000

# shorten_copy_period MS: the editors started from now on keep a copy every MS milliseconds.
shorten_copy_period() {
  [ "${TUNDRA_TEST_SEAMS:-}" = 1 ] || return 0
  export TUNDRA_TEST_COPY_PERIOD_MS=$1
  copy_period_ms=$1
}

# copy_wait: the seconds a test gives a copy to land: the period and 10 seconds more.
copy_wait() { echo $((copy_period_ms / 1000 + 10)); }

# Copies the artwork into the working folder (the editor looks for it there).
put_artwork() { cp "$artwork_file" "$work_folder/tunddata.dat"; }

editor_running() { [ -n "$editor_pid" ] && kill -0 "$editor_pid" 2>/dev/null; }

# Windows of other editors the test runs at the same time, which find_editor_window passes by.
other_windows=

find_editor_window() {
  editor_running || return 1
  local id
  # The library names the window after the program; the editor then gives it its title.
  local names="^($(basename "$editor_binary")|.* - Tundrapike level editor)\$"
  for id in $(xdotool search --onlyvisible --name "$names" 2>/dev/null || true); do
    [[ " $other_windows " == *" $id "* ]] && continue
    editor_window=$id
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$id")"
    window_area=${WIDTH}x${HEIGHT}+$X+$Y
    return 0
  done
  return 1
}

# press_close_button: sends the editor window what a window manager's close button sends.
press_close_button() { "$close_request" "$editor_window" || fail "no close request reached the window"; }

# window_title: prints the editor window's title.
window_title() { xdotool getwindowname "$editor_window" 2>/dev/null; }
title_is() { [ "$(window_title)" = "$1" ]; }

# wait_for_title TEXT: waits until the editor window's title is TEXT.
wait_for_title() { wait_until 10 title_is "$1" || fail "the window's title is '$(window_title)', not '$1'"; }

# Starts the editor in the working folder with the given arguments, without waiting for anything.
launch_editor() {
  (cd "$work_folder" && exec "$editor_binary" "$@" >"$work_folder/editor.stdout" 2>"$work_folder/editor.stderr") &
  editor_pid=$!
}

# Starts the editor with the given arguments and waits until its window is mapped, its first
# picture drawn and its pointer follows the X pointer; the pointer is then at (300, 300), over
# the map.
start_editor() {
  # Where a fresh display has it, off the window: a pointer left over the window by an
  # editor before moves relative to the window's centre while the library takes it over,
  # and can land on an edge that scrolls the view.
  xdotool mousemove 800 600
  launch_editor "$@"
  wait_until 20 find_editor_window || fail "the editor window did not appear"
  # The first redraw follows the mapping at once; wait until the window is not blank.
  wait_until 10 window_drawn || fail "the editor window stayed blank"
  # While the library takes over the pointer it reads motion as relative to the window's
  # centre, so early moves land elsewhere: move until its pointer is drawn where ours is.
  local attempt
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    move_to 100 100
    move_to 300 300
    wait_for_shot 2 pointer_drawn_at 300 300 >/dev/null && return 0
  done
  fail "the editor's pointer does not follow the X pointer"
}

# pointer_drawn_at X Y SHOT: true when the editor's pointer image (artwork object 19, its
# colour 0 transparent) is drawn pointing at (X, Y) of the shot: the library keeps its
# default focus, one pixel right of and below the image's corner.
pointer_drawn_at() {
  if [ -z "${pointer_image:-}" ]; then
    pointer_image=$shots_folder/pointer.png
    convert "$(art_image 19)" -transparent "#$(art_colour 0)" "$pointer_image"
    pointer_size=$(identify -format '%wx%h' "$pointer_image")
  fi
  local area over
  area=$(new_image_name area png)
  over=$(new_image_name over png)
  convert "$3" -crop "$pointer_size+$(($1 - 1))+$(($2 - 1))" +repage "$area"
  convert "$area" "$pointer_image" -composite "$over"
  same_image "$area" "$over"
}

# point_at X Y: moves the pointer and waits until the editor draws its pointer there.
point_at() {
  move_to "$1" "$2"
  wait_for_shot 5 pointer_drawn_at "$1" "$2" >/dev/null || fail "the editor's pointer did not reach ($1, $2)"
}

window_drawn() {
  local shot
  shot=$(screenshot) || return 1
  [ "$(convert "$shot" -format '%k' info:)" -gt 1 ]
}

# window_size: prints "WIDTHxHEIGHT" of the editor window.
window_size() { echo "${window_area%%+*}"; }

# Pointer moves and button holds, in window coordinates. Every button and key is held for
# 100 ms, as a hand holds it (test_short_presses gives them no time at all). The library
# takes a press that follows a move at once as a press where the pointer was, so the
# pointer rests 100 ms first.
move_to() { xdotool mousemove --window "$editor_window" "$1" "$2"; }

click_at() {
  local button=${3:-1}
  move_to "$1" "$2"
  sleep 0.1
  xdotool mousedown "$button"
  sleep 0.1
  xdotool mouseup "$button"
}

# drag X1 Y1 X2 Y2: presses the left button at (X1, Y1), moves in ten steps to (X2, Y2)
# and releases there.
drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 step
  move_to "$x1" "$y1"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.1
  for step in $(seq 1 10); do
    move_to $((x1 + (x2 - x1) * step / 10)) $((y1 + (y2 - y1) * step / 10))
    sleep 0.02
  done
  sleep 0.1
  xdotool mouseup 1
}

# press_key NAME: holds an X key name (Delete, F1, Left, Return...) for 100 ms. Without a
# window manager keys go to the window under the pointer, so the caller puts it there.
press_key() {
  xdotool keydown "$1"
  sleep 0.1
  xdotool keyup "$1"
}

# chord KEY...: holds the X keys down in order for 100 ms, then lets them go.
chord() {
  local k
  for k in "$@"; do xdotool keydown "$k"; done
  sleep 0.1
  for k in "$@"; do xdotool keyup "$k"; done
}

# new_image_name PREFIX EXTENSION: a fresh file name in the shots folder (the helpers run in
# command substitutions, so no counter would survive them).
new_image_name() { mktemp -p "$shots_folder" --suffix=".$2" "$1.XXXXXX"; }

# screenshot [FILE]: takes a shot of the editor window and prints the file's name. The
# library draws into a child window that a shot of the window itself does not show, so the
# shot is taken from the root window.
screenshot() {
  local file=${1:-}
  [ -n "$file" ] || file=$(new_image_name shot png)
  import -window root -crop "$window_area" +repage "$file" 2>/dev/null || return 1
  echo "$file"
}

# pixel FILE X Y: prints the colour at (X, Y) of a shot as RRGGBB.
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }

# crop FILE X Y W H: prints the name of a new image holding that area of FILE.
crop() {
  local out
  out=$(new_image_name crop png)
  convert "$1" -crop "$4x$5+$2+$3" +repage "$out"
  echo "$out"
}

# art_image OBJECT [X Y W H]: prints the name of an image of an artwork bitmap (or of an
# area of it) in the artwork palette.
art_image() {
  local out
  out=$(new_image_name art bmp)
  "$artwork_export" "$artwork_file" "$1" "$out" "${@:2}" || fail "artwork object $1 could not be exported"
  echo "$out"
}

# art_colour N: prints palette colour N as RRGGBB.
art_colour() {
  local out=$shots_folder/colour$1.bmp
  [ -s "$out" ] || "$artwork_export" "$artwork_file" colour "$1" "$out" || fail "palette colour $1 could not be exported"
  pixel "$out" 0 0
}

# same_image A B: true when the two images have the same size and every pixel equal.
same_image() {
  local differing
  differing=$(compare -metric AE "$1" "$2" null: 2>&1) || true
  [ "$differing" = "0" ]
}

# looks_like SHOT_AREA ART_IMAGE: true when every pixel matches up to the rounding of the
# palette's 6-bit components to the display's 8 bits.
looks_like() {
  local differing
  differing=$(compare -metric AE -fuzz 2% "$1" "$2" null: 2>&1) || true
  [ "$differing" = "0" ]
}

# differing_pixels A B: prints how many pixels differ.
differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# wait_for_shot SECONDS COMMAND...: takes shots until COMMAND SHOT succeeds; prints the
# shot that passed.
wait_for_shot() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds)) shot
  while :; do
    shot=$(screenshot) && "$@" "$shot" && { echo "$shot"; return 0; }
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.05
  done
}

# settled_shot: prints a shot once two shots 100 ms apart are equal (the pointer and the
# last redraw have reached the window).
settled_shot() {
  local deadline=$((SECONDS + 10)) previous shot
  previous=$(screenshot) || fail "no shot could be taken"
  while :; do
    sleep 0.1
    shot=$(screenshot) || fail "no shot could be taken"
    same_image "$previous" "$shot" && { echo "$shot"; return 0; }
    [ "$SECONDS" -ge "$deadline" ] && fail "the window never came to rest"
    previous=$shot
  done
}

# shot_changed_from SHOT WHAT: with the pointer at rest at (300, 300), waits until the window
# differs from SHOT (else fails saying WHAT did not show) and prints a settled shot.
shot_changed_from() {
  move_to 300 300
  wait_for_shot 10 differs_from "$1" >/dev/null || fail "$2 did not show"
  settled_shot
}

# A shot that differs from, or matches, a reference shot.
differs_from() { ! same_image "$1" "$2"; }
matches() { same_image "$1" "$2"; }

# The tile palette at 640 x 480: toolbar button 1 at (600, 27), its column from x 192, its
# close button at (630, 240). It leaves everything left of its column black.
palette_open() { [ "$(convert "$1" -crop 192x480+0+0 +repage -format '%[fx:maxima]' info:)" = 0 ]; }
palette_closed() { ! palette_open "$1"; }

# pick_tile COL ROW: opens the palette, picks its tile at column COL, row ROW, and closes it;
# the pointer then rests at (300, 300).
pick_tile() {
  move_to 300 300
  settled_shot >/dev/null  # the editor has drawn what it opened with before the click
  click_at 600 27
  wait_for_shot 10 palette_open >/dev/null || fail "the palette did not open"
  settled_shot >/dev/null
  click_at $((192 + 16 * $1 + 7)) $((16 * $2 + 7))
  click_at 630 240
  move_to 300 300
  wait_for_shot 10 palette_closed >/dev/null || fail "the palette did not close"
}

# add_keys KEYSYM...: binds each X keysym (aring, EuroSign...) to a keycode the keymap
# leaves free, so that xdotool types its letter with one key of its own. Call it before
# start_editor: the library reads the keymap once, as it starts.
add_keys() {
  local free keysym k=0
  free=($(xmodmap -pke | awk '$4 == "" && $2 > 8 { print $2 }'))
  [ "${#free[@]}" -ge "$#" ] || fail "the keymap has no free keycode for each of $*"
  for keysym in "$@"; do
    xmodmap -e "keycode ${free[k]} = $keysym" || fail "$keysym could not be put on the keymap"
    k=$((k + 1))
  done
}

# start_with_tile_37 [ARGS...]: the artwork put beside the editor, the editor started with
# ARGS in its 640 x 480 window, and tile 37 (palette column 5, row 2) picked as the tile to
# paint; the pointer then rests at (rest_x, rest_y), (300, 300).
start_with_tile_37() {
  put_artwork
  start_editor "$@"
  expect_eq "$(window_size)" 640x480 "window size"
  rest_x=300 rest_y=300
  pick_tile 5 2
}

# save_as NAME: the Save button, NAME typed into the selector's path box (under (300, 177))
# and Return; the pointer then rests at (rest_x, rest_y), 300 300 unless the test says.
save_as() {
  click_at 606 $((12 + 16 * 9))
  type_path "$1" >/dev/null
  move_to "${rest_x:-300}" "${rest_y:-300}"
}

# quit_with_enter: the Quit button, its alert answered with Enter; waits for the editor to
# end with status 0.
quit_with_enter() {
  click_at 606 $((12 + 16 * 10))
  move_to "${rest_x:-300}" "${rest_y:-300}"
  wait_for_shot 10 alert_open >/dev/null || fail "Quit asked nothing"
  settled_shot >/dev/null
  press_key Return
  wait_for_exit 20
  expect_eq "$editor_status" 0 "exit status after Quit"
}

# press_discard: the middle button of a three-button alert (Save, Discard, Cancel), which at
# 640 x 480 stands on the screen's centre column; the pointer then rests at (rest_x, rest_y).
press_discard() {
  click_at 320 255
  move_to "${rest_x:-300}" "${rest_y:-300}"
}

# background_cell FILE COL ROW: prints the background cell (COL, ROW) of a saved map.
background_cell() { od -An -tu2 -j $((84 + 2 * ($2 * 192 + $3))) -N2 "$1" | tr -d ' '; }

# Map files, written and read back byte for byte.

# empty_map FILE COLUMNS ROWS: a record of zeros but its size (up to 256 x 192).
empty_map() {
  head -c 351712 /dev/zero >"$1"
  printf "$(printf '\\x%02x' $(($2 % 256)) $(($2 / 256)) $(($3 % 256)) $(($3 / 256)))" |
    dd of="$1" conv=notrunc status=none
}

# cell_offset LAYER COL ROW: where a cell of the back, fore or info layer lies in the record.
cell_offset() {
  local first
  case $1 in
    back) first=84 ;;
    fore) first=98388 ;;
    info) first=196692 ;;
  esac
  echo $((first + 2 * ($2 * 192 + $3)))
}

# put_cell FILE LAYER COL ROW VALUE: writes a cell (0 to 65535) into a record.
put_cell() {
  printf "$(printf '\\x%02x' $(($5 % 256)) $(($5 / 256)))" |
    dd of="$1" bs=1 seek="$(cell_offset "$2" "$3" "$4")" conv=notrunc status=none
}

# saved_cell FILE LAYER COL ROW: prints a cell of a record as an unsigned number.
saved_cell() { od -An -tu2 -j "$(cell_offset "$2" "$3" "$4")" -N2 "$1" 2>/dev/null | tr -d ' '; }

# used_cells FILE LAYER: prints how many cells of the layer's whole grid are not 0.
used_cells() {
  od -An -v -tu2 -j "$(cell_offset "$2" 0 0)" -N $((2 * 256 * 192)) "$1" | tr -s ' ' '\n' | grep -c '^[1-9]' || true
}

# used_sprite_slots FILE: prints how many of slots 1 to 254 hold a sprite.
used_sprite_slots() {
  od -An -v -td2 -w12 -j 344148 -N $((12 * 256)) "$1" | awk 'NR > 1 && NR < 256 && $1 != 0' | wc -l
}

# ctrl_s: the quick save, with the pointer over the window.
ctrl_s() {
  xdotool keydown Control_L s
  sleep 0.1
  xdotool keyup s Control_L
}

# saved_whole FILE: the file is there with a whole record in it.
saved_whole() { [ -f "$1" ] && [ "$(stat -c %s "$1")" = 351712 ]; }

# save_and_wait FILE: removes FILE, saves with Ctrl+S (the map was opened from FILE) and
# waits until the whole record is back.
save_and_wait() {
  rm -f "$1"
  ctrl_s
  wait_until 10 saved_whole "$1" || fail "Ctrl+S did not write $1"
}

file_present() { [ -e "$work_folder/$1" ]; }
wait_for_file() { wait_until "${2:-10}" file_present "$1" || fail "$1 was not written"; }

# dialog_colour_at SHOT X Y [X Y...]: whether SHOT has the dialogs' colour at each point.
dialog_colour_at() {
  [ -n "${dialog_colour:-}" ] || dialog_colour=$(art_colour 133)
  local shot=$1
  shift
  while [ $# -ge 2 ]; do
    [ "$(pixel "$shot" "$1" "$2")" = "$dialog_colour" ] || return 1
    shift 2
  done
}

# At 640 x 480 the file selector covers (172, 300) and (465, 160); an alert has the colour at
# the screen's centre, between its text and its buttons.
selector_open() { dialog_colour_at "$1" 172 300 465 160; }
alert_open() { dialog_colour_at "$1" 320 244; }
# An alert with its text (colour 122) drawn on it, and none.
alert_shown() {
  alert_open "$1" && convert "$(crop "$1" 200 205 240 70)" -format %c histogram:info: | grep -qi "#$(art_colour 122)"
}
alert_gone() { ! alert_open "$1"; }

# type_path TEXT: once the file selector opening at 640 x 480 is up, types TEXT into its
# path box (under (300, 177): keys go to the object under the pointer) and confirms with
# Enter. Prints a shot of the selector with the text typed.
type_path() {
  local typed
  move_to 300 177
  wait_for_shot 10 selector_open >/dev/null || fail "the file selector did not open"
  settled_shot >/dev/null
  xdotool type --delay 60 "$1"
  typed=$(settled_shot)
  press_key Return
  echo "$typed"
}

# pick_and_open LINE: once the file selector is up, a click on LINE (from 0) of its list,
# 8 pixels a line from y 193, and Enter; the pointer then rests at (300, 300).
pick_and_open() {
  move_to 300 300
  wait_for_shot 10 selector_open >/dev/null || fail "the file selector did not open"
  point_at 220 $((193 + 8 * $1 + 4))  # the dialog takes a press where it last saw the pointer
  click_at 220 $((193 + 8 * $1 + 4))
  press_key Return
  move_to 300 300
}

# select_path TEXT: type_path, then returns once the selector is gone, the pointer resting
# at (300, 300).
select_path() {
  local typed
  typed=$(type_path "$1")
  move_to 300 300
  wait_for_shot 10 differs_from "$typed" >/dev/null || fail "the file selector did not close"
}

editor_exited() { ! editor_running; }

# wait_for_exit [SECONDS]: waits for the editor to end and sets editor_status.
wait_for_exit() {
  wait_until "${1:-10}" editor_exited || fail "the editor did not exit"
  editor_status=0
  wait "$editor_pid" || editor_status=$?
  editor_pid=
}

# The message box a start-up failure shows (the library runs xmessage with the text).
message_box_pid() { pgrep -P "$editor_pid" -x xmessage 2>/dev/null | head -1; }
message_box_open() { editor_running && [ -n "$(message_box_pid)" ]; }

# message_text: prints the message box's text.
message_text() { tr '\0' '\n' <"/proc/$(message_box_pid)/cmdline" | sed -n '7,$p'; }

# dismiss_message: presses Return over the message box.
dismiss_message() {
  local id WIDTH HEIGHT X Y SCREEN WINDOW
  id=$(xdotool search --onlyvisible --name '^xmessage$' | head -1)
  [ -n "$id" ] || fail "the message box has no window"
  eval "$(xdotool getwindowgeometry --shell "$id")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + 10))
  press_key Return
}

expect_eq() {
  [ "$1" = "$2" ] || fail "${3:-values differ}: expected '$2', got '$1'"
}

# The command-line forms of the editor, with no X display, and the maps they work on.

# run_editor ARGS...: runs the binary with no X display, its output in out.txt and err.txt;
# sets status.
run_editor() {
  status=0
  env -u DISPLAY "$editor_binary" "$@" >out.txt 2>err.txt || status=$?
}

# expect_refusal FILE ARGS...: the command fails with status 1 and one line on stderr
# naming FILE.
expect_refusal() {
  local file=$1
  shift
  run_editor "$@"
  expect_eq "$status" 1 "status of $*"
  expect_eq "$(wc -l <err.txt)" 1 "lines on stderr from $*"
  grep -q "^tundraedit: $file: " err.txt || fail "the reason for $* does not name $file: $(cat err.txt)"
}

# same_pixels A B: every pixel the same colour with the same alpha (compare alone takes a
# transparent pixel for an opaque black one).
same_pixels() {
  convert "$1" -alpha extract "$1.alpha.png" && convert "$2" -alpha extract "$2.alpha.png" &&
    same_image "$1.alpha.png" "$2.alpha.png" && same_image "$1" "$2"
}

source "$e2e_folder/random_map.sh"

start_display
