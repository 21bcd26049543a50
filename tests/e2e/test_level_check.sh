# The level check of the real binary, with no X display: the sample level passes; a map with
# each problem gets its line and the exit status of its kind (warnings fail only --strict);
# several maps at once, an unreadable one among them; the artwork missing.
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

# --- misused, and no artwork ------------------------------------------------------------------
run_editor --check
expect_eq "$status" 2 "status of --check with no map"
grep -q "^Usage: tundraedit" err.txt || fail "--check with no map printed no usage"
mkdir bin
cp "$editor_binary" bin/tundraedit
(env -u DISPLAY bin/tundraedit --check clean.map >out.txt 2>err.txt) && status=0 || status=$?
expect_eq "$status" 2 "status of a check with no artwork"
grep -q "No tunddata.dat" err.txt || fail "no artwork: $(cat err.txt)"
echo PASS
