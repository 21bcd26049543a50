# The command line of the real binary: usage and version; the picture and the two TMX
# commands with no X display, checked against the real Tiled (tmxrasterizer draws the
# exported back and fore layers, and the marks where nothing lies under them, as --render
# does, and a map Tiled read and saved imports back to the same bytes); refusals; the
# artwork found beside the program or in the current folder; and a map opened at start in
# the real window, shown as --render draws it.
source "$(dirname "$0")/lib.sh" "$@"

export QT_QPA_PLATFORM=offscreen  # Tiled's tools without a display
command -v tmxrasterizer >/dev/null && command -v tiled >/dev/null || fail "Tiled is missing: run scripts/setup.sh --tests"
cd "$work_folder"

# like_tiled MAP LAYERS TMX LAYER: --render of MAP with --layers LAYERS is, pixel for pixel,
# tmxrasterizer's picture of the layer LAYER of TMX.
like_tiled() {
  local name="${1%.map}_$4"
  run_editor --render "$1" "ours_$name.png" --layers "$2"
  expect_eq "$status" 0 "status of --render $1 --layers $2"
  tmxrasterizer --show-layer "$4" "$3" "tiled_$name.png" 2>/dev/null || fail "tmxrasterizer could not draw layer $4 of $3"
  same_pixels "ours_$name.png" "tiled_$name.png" || fail "--render $1 --layers $2 differs from Tiled's picture of $4"
}

# --- usage and version ---------------------------------------------------------------------
run_editor --help
expect_eq "$status" 0 "status of --help"
grep -q "^Usage: tundraedit \[MAP\]" out.txt || fail "--help printed no usage on stdout"
[ ! -s err.txt ] || fail "--help wrote to stderr"
run_editor --version
expect_eq "$status" 0 "status of --version"
grep -q "^tundraedit [0-9]" out.txt || fail "--version printed $(cat out.txt)"
for misuse in "--bogus" "one.map two.map" "--render only.map" "--render a.map a.png --layers fore,grid" \
  "--import-tmx a.tmx"; do
  # shellcheck disable=SC2086 # the words of each misuse are its arguments
  run_editor $misuse
  expect_eq "$status" 2 "status of '$misuse'"
  grep -q "^Usage: tundraedit" err.txt || fail "'$misuse' printed no usage on stderr"
  [ ! -s out.txt ] || fail "'$misuse' wrote to stdout"
done

# --- the picture, with no display; the artwork beside the binary --------------------------
make_map level.map 73 41 2 7
run_editor --render level.map level.png
expect_eq "$status" 0 "status of --render: $(cat err.txt)"
expect_eq "$(identify -format '%wx%h' level.png)" 1168x656 "picture size"

# --- Tiled: its rasterizer draws the exported layers as the editor draws them --------------
mkdir tiled
run_editor --export-tmx level.map tiled/level.tmx
expect_eq "$status" 0 "status of --export-tmx: $(cat err.txt)"
for layer in fore back; do like_tiled level.map "$layer" tiled/level.tmx "$layer"; done

# Marks with nothing under them (no tile, no picture) are half transparent, as Tiled draws
# the exported overlays.
perl -e 'local $/; my $record = <STDIN>; substr($record, 84, 2 * 256 * 192) = "\0" x (2 * 256 * 192);
  print $record' <level.map >marks.map
run_editor --export-tmx marks.map tiled/marks.tmx
expect_eq "$status" 0 "status of --export-tmx of the marks: $(cat err.txt)"
for layer in info props; do like_tiled marks.map "back,$layer" tiled/marks.tmx "$layer"; done

# The background property names the picture the sprites choose, the first one without them.
for code in 0 163; do
  head -c 351712 /dev/zero >plain.map
  printf '\x20\x00\x20\x00' | dd of=plain.map conv=notrunc status=none
  printf "$(printf '\\x%02x' "$code")" | dd of=plain.map bs=1 seek=$((344148 + 12 * 9)) conv=notrunc status=none
  run_editor --export-tmx plain.map tiled/plain.tmx
  expected=$([ "$code" = 0 ] && echo 160 || echo "$code")
  grep -q "<property name=\"background\" type=\"int\" value=\"$expected\"/>" tiled/plain.tmx ||
    fail "a map with code $code in slot 9 names another background"
done

# --- Tiled reads and saves the map; it comes back byte for byte -----------------------------
tiled --export-map tmx tiled/level.tmx tiled/saved.tmx 2>/dev/null || fail "Tiled could not read and save the map"
! cmp -s tiled/level.tmx tiled/saved.tmx || fail "Tiled wrote the file unchanged, so the test proves nothing"
run_editor --import-tmx tiled/saved.tmx back.map
expect_eq "$status" 0 "status of --import-tmx: $(cat err.txt)"
cmp level.map back.map || fail "the map saved by Tiled does not import to the same bytes"

# --- refusals: one line, status 1, the target untouched -------------------------------------
cp back.map kept.map
echo "<map" >broken.tmx
expect_refusal broken.tmx --import-tmx broken.tmx back.map
grep -qx "tundraedit: broken.tmx: The file is not well-formed XML (line 1)." err.txt ||
  fail "the refusal of broken.tmx does not name its line: $(cat err.txt)"
mkdir folder.tmx
expect_refusal folder.tmx --import-tmx folder.tmx back.map
grep -qx "tundraedit: folder.tmx: That is a folder, not a file of a Tiled map." err.txt ||
  fail "a folder was refused for another reason: $(cat err.txt)"
sed 's/tilewidth="16" tileheight="16" infinite/tilewidth="32" tileheight="16" infinite/' tiled/saved.tmx >big_tiles.tmx
expect_refusal big_tiles.tmx --import-tmx big_tiles.tmx back.map
cmp kept.map back.map || fail "a refused import changed the target"
# Names holding a newline, the file's and a tileset's in it, print escaped on the one line.
sed 's/<tileset firstgid="1" name="tiles"/<tileset firstgid="0" name="tiles\&#10;x"/' tiled/saved.tmx >$'two\nlines.tmx'
run_editor --import-tmx $'two\nlines.tmx' back.map
expect_eq "$status" 1 "status of the import of a map whose name holds a newline"
expect_eq "$(cat err.txt)" "tundraedit: two\\x0Alines.tmx: Tileset 'tiles\\x0Ax' has no usable first gid." \
  "the refusal naming a file and a tileset with newlines"
head -c 1000 level.map >short.map
expect_refusal short.map --export-tmx short.map tiled/short.tmx
[ ! -e tiled/short.tmx ] || fail "a refused export wrote its file"
# A refused export writes nothing, not even the pictures beside the target: a folder, a
# named pipe, a full device, a missing folder, a place no one may write, a read-only file.
mkdir -p export/zone
mkfifo export/pipe.tmx
echo "kept" >export/locked.tmx
chmod 444 export/locked.tmx
for target in export/zone export/pipe.tmx /dev/full export/missing/level.tmx /sys/level.tmx export/locked.tmx; do
  expect_refusal "$target" --export-tmx level.map "$target"
done
expect_eq "$(ls export)" "$(printf 'locked.tmx\npipe.tmx\nzone')" "what the refused exports left in their folder"
expect_eq "$(ls export/zone)" "" "what the export onto a folder left in it"
expect_eq "$(cat export/locked.tmx)" "kept" "the read-only file the export was refused"
! ls /dev/tundra_*.png >/dev/null 2>&1 || fail "the export onto /dev/full left its pictures in /dev"
expect_refusal missing.map --render missing.map missing.png
expect_refusal no/folder/level.png --render level.map no/folder/level.png
# A map of no cells (0 columns, 20 rows), and a TMX of width 0: refused by every reader,
# which names the file read, not the one it would write.
head -c 351712 /dev/zero >no_cells.map
printf '\x00\x00\x14\x00' | dd of=no_cells.map conv=notrunc status=none
sed '/<map /s/ width="73"/ width="0"/' tiled/saved.tmx >no_cells.tmx
grep -q '<map .* width="0"' no_cells.tmx || fail "the TMX of width 0 was not made"
for command in "--render no_cells.map no_cells.png" "--export-tmx no_cells.map tiled/no_cells.tmx" \
  "--import-tmx no_cells.tmx no_cells_back.map"; do
  # shellcheck disable=SC2086 # the words of each command are its arguments
  set -- $command
  expect_refusal "$2" "$@"
  grep -q ": The map has no cells.$" err.txt || fail "'$command' refused for another reason: $(cat err.txt)"
  [ ! -e "$3" ] || fail "'$command' wrote $3"
done

# Named pipes with no writer: refused at once (a read would wait for a writer for ever), the
# target untouched. A reader that waits is stopped after 10 seconds (status 124).
mkfifo pipe.map pipe.tmx
for command in "--render pipe.map pipe.png" "--export-tmx pipe.map tiled/pipe.tmx" "--import-tmx pipe.tmx back.map"; do
  # shellcheck disable=SC2086 # the words of each command are its arguments
  set -- $command
  status=0
  timeout 10 env -u DISPLAY "$editor_binary" "$@" >out.txt 2>err.txt || status=$?
  [ "$status" != 124 ] || fail "'$command' still waited for the pipe after 10 seconds"
  grep -qx "tundraedit: $2: The file is not a regular file." err.txt || fail "'$command' refused for another reason: $(cat err.txt)"
  expect_eq "$status" 1 "status of $command"
done
cmp kept.map back.map || fail "a refused import changed the target"

# --- the artwork in the current folder, for a binary without one beside it -----------------
mkdir bin elsewhere
cp "$editor_binary" bin/tundraedit
(cd elsewhere && env -u DISPLAY ../bin/tundraedit --render ../level.map ../alone.png >/dev/null 2>../err.txt) &&
  fail "a render with no artwork anywhere succeeded"
grep -q "No tunddata.dat" err.txt || fail "no artwork: $(cat err.txt)"
cp "$artwork_file" elsewhere/tunddata.dat
(cd elsewhere && env -u DISPLAY ../bin/tundraedit --render ../level.map ../alone.png) || fail "the artwork in the current folder was not used"
same_pixels level.png alone.png || fail "the picture with the artwork of the current folder differs"

# --- a map opened at start, in the window: the view is the picture --render draws ----------
make_map screen.map 40 30 0 11  # the 640 x 480 window exactly; no weather, whose dots are random
# The last sprite chooses the 640 x 480 picture: one smaller than the window the view
# stretches, where the picture repeats it at its own size.
printf '\xa1\x00' | dd of=screen.map bs=1 seek=$((344148 + 12 * 254)) conv=notrunc status=none
run_editor --render screen.map screen.png
put_artwork
start_editor screen.map
move_to 620 400  # the pointer beside the map's compared part, below the toolbar
shot=$(settled_shot)
# Below the status line and left of the toolbar.
looks_like "$(crop "$shot" 0 16 580 464)" "$(crop screen.png 0 16 580 464)" ||
  fail "the map opened at start is not shown as --render draws it"
echo PASS
