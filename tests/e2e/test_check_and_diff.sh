# The level check and the difference of two maps in the real binary, with no X display. The
# check: the sample level passes; a map with each problem gets its line and the exit status
# of its kind (warnings fail only --strict); several maps at once, an unreadable one among
# them; the artwork missing. The difference: a map against itself, against a copy with one
# change on each layer and in the sprites (the summary, the frames and marks in the
# picture), against one that differs only in bytes the summary does not name; files that
# cannot be read or written. The marks' legend: found beside the map, else in the current
# folder, its bad lines named; its names as the marks' type in Tiled.
source "$(dirname "$0")/lib.sh" "$@"
cd "$work_folder"

# patch FILE OFFSET FORMAT VALUE...: writes perl's pack(FORMAT, VALUE...) into a record.
patch() {
  perl -e 'my ($file, $offset, $format, @values) = @ARGV; open(my $f, "+<", $file) or die;
    binmode $f; seek($f, $offset, 0); print $f pack($format, @values)' "$@"
}
# put_sprite FILE SLOT CODE COL ROW: a sprite at the corner of a cell.
put_sprite() { patch "$1" $((344148 + 12 * $2)) "s<x2l<l<" "$3" $((16 * $4)) $((16 * $5)); }
set_weather() { patch "$1" 351708 C "$2"; }
# summary BACK FORE INFO PROPS SPRITES: the first lines of --diff's summary, the cells
# changed on each layer and the sprites' line.
summary() {
  local layer
  for layer in back fore info props; do
    echo "$layer: $1 cell$([ "$1" = 1 ] || echo s) changed"
    shift
  done
  echo "sprites: $1"
}

# --- the sample level has nothing to say -----------------------------------------------------
"$(dirname "$artwork_file")/sample_level" sample.map
run_editor --check sample.map
expect_eq "$status" 0 "status of --check of the sample level: $(cat err.txt)"
expect_eq "$(cat out.txt)" "sample.map: 0 errors, 0 warnings, 12 of 254 sprite slots used" "check of the sample level"
[ ! -s err.txt ] || fail "the check of the sample level wrote to stderr: $(cat err.txt)"

# --- one problem a map ----------------------------------------------------------------------
# A clean 32 x 24 map: a weather sprite with its weather, one background sprite, two
# different sprites on one cell.
empty_map clean.map 32 24
put_sprite clean.map 1 190 4 4
set_weather clean.map 1
put_sprite clean.map 2 163 10 2
put_sprite clean.map 3 42 7 7
put_sprite clean.map 4 43 7 7
run_editor --check --strict clean.map
expect_eq "$status" 0 "status of the strict check of the clean map"
expect_eq "$(cat out.txt)" "clean.map: 0 errors, 0 warnings, 4 of 254 sprite slots used" "check of the clean map"

# A tile sheet H pixels high holds H tiles, 16 a row of 16 pixels.
# NAME|WHAT MAKES THE PROBLEM|THE LINE|STATUS|STATUS WITH --strict
problems=(
  "weather7|set_weather weather7.map 7|weather7.map: error: the weather is 7, none of the kinds 0 to 4|1|1"
  "unexplained|put_sprite unexplained.map 1 0 4 4|unexplained.map: error: the weather is 1, but no weather sprite sets it|1|1"
  "mismatch|set_weather mismatch.map 2|mismatch.map:4:4: error: weather sprite 190 (slot 1) sets the weather to 1, but the map's weather is 2|1|1"
  "second|put_sprite second.map 9 190 20 1|second.map:20:1: error: a second weather sprite 190 (slot 9): the first, weather sprite 190 (slot 1), is at 4:4|1|1"
  "refused|put_sprite refused.map 9 10 3 3|refused.map:3:3: error: sprite code 10 (slot 9) is one the sprite sheet refuses|1|1"
  "negative|put_sprite negative.map 9 -2 3 3|negative.map:3:3: error: sprite code -2 (slot 9) is negative|1|1"
  "outside|put_sprite outside.map 9 50 32 5|outside.map:32:5: warning: sprite 50 (slot 9) lies outside the 32 x 24 map|0|1"
  "backgrounds|put_sprite backgrounds.map 9 165 12 3|backgrounds.map:10:2: warning: background sprite 163 (slot 2) chooses nothing: a load shows the picture of sprite 165 (slot 9) at 12:3|0|1"
  "twice|put_sprite twice.map 9 42 7 7|twice.map:7:7: warning: sprite 42 (slot 9) repeats slot 3: the same code at the same place|0|1"
  "slot255|put_sprite slot255.map 255 60 9 9|slot255.map:9:9: warning: sprite 60 (slot 255), a slot the editor never fills: Delete leaves it and a load does not look at it|0|1"
  "tile|put_cell tile.map back 3 4 60000|tile.map:3:4: warning: back tile -5536 is not in the tile sheet's 0 to $(($(identify -format %h "$(art_image 27)") - 1))|0|1"
  "beyond|put_cell beyond.map info 40 3 5|beyond.map:40:3: warning: the info layer holds data in 1 cell beyond the 32 x 24 map, the first here; the map shows them when it grows|0|1"
)
for problem in "${problems[@]}"; do
  IFS='|' read -r name make line plain strict <<<"$problem"
  cp clean.map "$name.map"
  $make
  run_editor --check "$name.map"
  expect_eq "$status" "$plain" "status of the check of $name.map"
  expect_eq "$(head -1 out.txt)" "$line" "the finding in $name.map"
  expect_eq "$(wc -l <out.txt)" 2 "lines of the check of $name.map (the finding and the summary)"
  kind=$(sed -n 's/^[^ ]*: \(error\|warning\): .*/\1/p' out.txt)
  grep -qx "$name.map: $([ "$kind" = error ] && echo "1 error, 0 warnings" || echo "0 errors, 1 warning"), [0-9]* of 254 sprite slots used" out.txt ||
    fail "the summary of $name.map: $(tail -1 out.txt)"
  run_editor --check --strict "$name.map"
  expect_eq "$status" "$strict" "status of the strict check of $name.map"
done

# --- several maps, an unreadable one among them -----------------------------------------------
head -c 1000 clean.map >short.map
run_editor --check clean.map outside.map
expect_eq "$status" 0 "status of a clean map and one with a warning"
run_editor --check clean.map short.map weather7.map
expect_eq "$status" 2 "status with a map that cannot be read"
expect_eq "$(cat err.txt)" "tundraedit: short.map: The file is too short for a map." "the unreadable map's reason"
expect_eq "$(grep -c 'sprite slots used$' out.txt)" 2 "summaries of the maps that were read"
grep -q "^weather7.map: error: " out.txt || fail "the map after the unreadable one was not checked"
run_editor --check clean.map weather7.map
expect_eq "$status" 1 "status of a clean map and one with an error"

# --- the difference: a map against itself -----------------------------------------------------
run_editor --render sample.map render.png
run_editor --diff sample.map sample.map same.png
expect_eq "$status" 0 "status of --diff of a map against itself: $(cat err.txt)"
expect_eq "$(cat out.txt)" "$(summary 0 0 0 0 "0 added, 0 removed, 0 moved")" "summary of a map against itself"
size=$(identify -format '%wx%h' render.png)
convert same.png -crop "$size+0+0" +repage same_map.png
same_pixels same_map.png render.png || fail "--diff of a map against itself does not draw it as --render does"
[ "$(identify -format %h same.png)" -gt "$(identify -format %h render.png)" ] || fail "the picture has no band for the legend"

# --- against a copy with one change on each layer and in the sprites ------------------------
cp sample.map changed.map
put_cell changed.map back 5 5 7
put_cell changed.map fore 7 5 9
put_cell changed.map info 9 5 3
patch changed.map $((294996 + 11 * 192 + 5)) C 2  # props
put_sprite changed.map 200 42 13 5                 # added
put_sprite changed.map 201 43 15 5
cp changed.map moved.map
put_sprite moved.map 201 43 17 5                   # moved
run_editor --diff changed.map moved.map moved.png
expect_eq "$status" 1 "status of --diff with a sprite moved"
grep -qx "sprites: 0 added, 0 removed, 1 moved" out.txt || fail "the moved sprite: $(cat out.txt)"
run_editor --diff sample.map changed.map changed.png
expect_eq "$status" 1 "status of --diff with a change on each layer"
expect_eq "$(cat out.txt)" "$(summary 1 1 1 1 "2 added, 0 removed, 0 moved")" "summary of one change on each layer"
# Each layer's frame one pixel further in, in its own colour; the added sprite's plus.
# FRAME X Y COLOUR
for frame in "back $((16 * 5)) $((16 * 5 + 8)) 240" "fore $((16 * 7 + 1)) $((16 * 5 + 8)) 242"   "info $((16 * 9 + 2)) $((16 * 5 + 8)) 244" "props $((16 * 11 + 3)) $((16 * 5 + 8)) 246"   "added $((16 * 13 + 7)) $((16 * 5 + 5)) 243"; do
  read -r what x y colour <<<"$frame"
  expect_eq "$(pixel changed.png "$x" "$y")" "$(art_colour "$colour")" "the $what mark at ($x, $y)"
  [ "$(pixel changed.png "$x" "$y")" != "$(pixel render.png "$x" "$y")" ] || fail "the $what mark is the map's own colour"
done
# Nothing else of the map's picture changed but around those cells.
convert changed.png -crop "$size+0+0" +repage changed_map.png
convert changed_map.png -fill black -draw "rectangle 80,80 271,95" changed_masked.png
convert render.png -fill black -draw "rectangle 80,80 271,95" render_masked.png
same_image changed_masked.png render_masked.png || fail "the picture changed outside the changed cells"

# The weather, the background, the size and the player start; then bytes nothing names.
cp sample.map values.map
set_weather values.map 2
patch values.map 0 v 90
patch values.map $((344148 + 4)) "l<l<" 32 48
run_editor --diff sample.map values.map values.png
expect_eq "$status" 1 "status of --diff with other values"
for line in "weather: $(od -An -tu1 -j 351708 -N1 sample.map | tr -d ' ') -> 2" "size: 80 x 30 -> 90 x 30" "player start: $(perl -e '
  open(F, "<", "sample.map"); binmode F; seek(F, 344148 + 4, 0); read(F, $b, 8);
  my ($x, $y) = unpack("l<l<", $b); print int($x / 16), ":", int($y / 16)') -> 2:3"; do
  grep -qxF "$line" out.txt || fail "the summary lacks '$line': $(cat out.txt)"
done
cp sample.map reserved.map
patch reserved.map 10 C 99
run_editor --diff sample.map reserved.map reserved.png
expect_eq "$status" 1 "status of --diff of records differing in a reserved byte"
expect_eq "$(tail -1 out.txt)" "other bytes of the record" "the summary of a reserved byte"

# --- the difference's trouble: status 2, the file named ---------------------------------------
for command in "short.map|--diff short.map sample.map x.png" "missing.map|--diff sample.map missing.map x.png"   "no/folder/x.png|--diff sample.map sample.map no/folder/x.png"; do
  IFS='|' read -r file arguments <<<"$command"
  # shellcheck disable=SC2086 # the words are the arguments
  run_editor $arguments
  expect_eq "$status" 2 "status of $arguments"
  grep -q "^tundraedit: $file: " err.txt || fail "'$arguments' does not name $file: $(cat err.txt)"
  [ ! -s out.txt ] || fail "'$arguments' printed a summary"
done

# --- the marks' legend: beside the map, else in the current folder; bad lines named ----------
mkdir levels
cp clean.map levels/marked.map
put_cell levels/marked.map info 2 2 5
put_cell levels/marked.map info 3 2 6
printf 'info 5 Ladder\ninfo 6\ninfo 6 Rope\ninfo 6 Vine\n' >marks.txt
run_editor --check levels/marked.map
expect_eq "$status" 0 "status of a check with the current folder's legend: $(cat err.txt)"
expect_eq "$(cat err.txt)" "tundraedit: marks.txt:2: not \"info N NAME\" or \"props N NAME\"; the line is left out
tundraedit: marks.txt:4: info 6 was named on line 3 too; this name counts" "the legend's bad line and repeat"
expect_eq "$(cat out.txt)" "levels/marked.map: 0 errors, 0 warnings, 4 of 254 sprite slots used" "check with every mark named"
printf 'info 5 Ladder\n' >levels/marks.txt
printf 'info 6 Rope\n' >marks.txt
run_editor --check --strict levels/marked.map clean.map
expect_eq "$status" 1 "status of the strict check with a mark the map's legend does not name"
[ ! -s err.txt ] || fail "the legends are sound, yet: $(cat err.txt)"
expect_eq "$(head -1 out.txt)" "levels/marked.map:3:2: warning: info mark 6 has no name in the legend (1 cell, the first here)" \
  "the unnamed mark, by the legend beside the map"
grep -qx "clean.map: 0 errors, 0 warnings, 4 of 254 sprite slots used" out.txt || fail "clean.map: $(cat out.txt)"

# The names as the mark tiles' type in Tiled; Tiled keeps them (as type or class) and the
# import takes the map back without a word.
mkdir tiled
printf 'info 5 Ladder\ninfo 6 Rope\nprops 3 Thin ice\n' >levels/marks.txt
run_editor --export-tmx levels/marked.map tiled/marked.tmx
expect_eq "$status" 0 "status of the export with a legend: $(cat err.txt)"
for tile in '<tile id="5" type="Ladder"/>' '<tile id="6" type="Rope"/>' '<tile id="3" type="Thin ice"/>'; do
  grep -qF "$tile" tiled/marked.tmx || fail "the export lacks $tile"
done
QT_QPA_PLATFORM=offscreen tiled --export-map tmx tiled/marked.tmx tiled/saved.tmx 2>/dev/null ||
  fail "Tiled could not read and save the map"
grep -qE '<tile id="5" (type|class)="Ladder"' tiled/saved.tmx || fail "Tiled did not keep the mark's name"
sed 's/<tile id="6" type=/<tile id="6" class=/' tiled/saved.tmx >tiled/class.tmx
for saved in saved class; do
  run_editor --import-tmx "tiled/$saved.tmx" back.map
  expect_eq "$status" 0 "status of the import of $saved.tmx: $(cat err.txt)"
  [ ! -s err.txt ] || fail "the import of $saved.tmx said: $(cat err.txt)"
  cmp -s back.map levels/marked.map || fail "$saved.tmx imports to other bytes"
done

# --- misused, and no artwork ------------------------------------------------------------------
for misuse in "--check" "--diff a.map b.map"; do
  # shellcheck disable=SC2086 # the words are the arguments
  run_editor $misuse
  expect_eq "$status" 2 "status of '$misuse'"
  grep -q "^Usage: tundraedit" err.txt || fail "'$misuse' printed no usage"
done
mkdir bin
cp "$editor_binary" bin/tundraedit
for command in "--check clean.map" "--diff clean.map clean.map x.png"; do
  # shellcheck disable=SC2086 # the words are the arguments
  (env -u DISPLAY bin/tundraedit $command >out.txt 2>err.txt) && status=0 || status=$?
  expect_eq "$status" 2 "status of '$command' with no artwork"
  grep -q "No tunddata.dat" err.txt || fail "no artwork: $(cat err.txt)"
done
echo PASS
