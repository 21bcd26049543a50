# Maps edited by the real Tiled 1.8: its GUI, on the offscreen platform with a configuration
# of its own (no news, no update check), runs tiled_edits.js as an extension, which makes a
# user's edits to an exported map through Tiled's own scripting API and saves each. Every
# one imports as the record can hold it, is left out with one line on stderr naming it, or
# is refused with its reason and the target left alone. Tiled's JSON form both ways, and a
# map saved by Tiled without its tileset pictures.
source "$(dirname "$0")/lib.sh" "$@"

export QT_QPA_PLATFORM=offscreen
command -v tiled >/dev/null || fail "Tiled is missing: run scripts/setup.sh --tests"
cd "$work_folder"

# sprite SLOT FILE: the slot's code, x and y.
sprite() {
  perl -e 'open(my $f, "<", $ARGV[1]) or die; binmode $f; seek($f, 344148 + 12 * $ARGV[0], 0);
    read($f, my $b, 12); my ($code, $x, $y) = unpack("s< x2 l< l<", $b); print "$code $x $y\n"' "$1" "$2"
}

# set_sprite FILE SLOT CODE X Y
set_sprite() {
  perl -e 'open(my $f, "+<", $ARGV[0]) or die; binmode $f; seek($f, 344148 + 12 * $ARGV[1], 0);
    print $f pack("s<", $ARGV[2]); seek($f, 344148 + 12 * $ARGV[1] + 4, 0); print $f pack("l<l<", $ARGV[3], $ARGV[4])' "$@"
}

# first_free_slot FILE: the lowest of slots 1 to 254 whose code is 0.
first_free_slot() {
  local slot
  for slot in $(seq 1 254); do
    [ "$(sprite "$slot" "$1" | cut -d' ' -f1)" = 0 ] && { echo "$slot"; return; }
  done
}

# expect_same_but_sprites FILE SLOT...: FILE and level.map differ in no byte but those of
# the sprite slots named.
expect_same_but_sprites() {
  local file=$1 slot
  shift
  cp "$file" masked.map
  cp level.map masked_level.map
  for slot in "$@"; do
    for f in masked.map masked_level.map; do set_sprite "$f" "$slot" 0 0 0; done
  done
  cmp -s masked.map masked_level.map || fail "$file differs from level.map beyond the slots $*"
}

# import_ok TILED_FILE LINES: the import succeeds with that many lines on stderr, into TILED_FILE.map.
import_ok() {
  run_editor --import-tmx "$1" "$1.map"
  expect_eq "$status" 0 "status of importing $1: $(cat err.txt)"
  expect_eq "$(wc -l <err.txt)" "$2" "lines on stderr importing $1: $(cat err.txt)"
  cp err.txt "$1.err"
}

# A record of odd values everywhere, and known sprites in slots 1 and 2.
make_map level.map 40 30 3 17
set_sprite level.map 1 5 64 64
set_sprite level.map 2 7 80 96
# No weather sprite, so that Tiled can add one.
perl -e 'open(my $f, "+<", $ARGV[0]) or die; binmode $f; for my $slot (1 .. 255) { seek($f, 344148 + 12 * $slot, 0);
  read($f, my $b, 2); next unless unpack("s<", $b) >= 188 && unpack("s<", $b) <= 191;
  seek($f, 344148 + 12 * $slot, 0); print $f pack("s<", 7) }' level.map
free=$(first_free_slot level.map)
[ -n "$free" ] || fail "the map has no free slot"
run_editor --export-tmx level.map level.tmx
expect_eq "$status" 0 "status of --export-tmx: $(cat err.txt)"
grep -q '<property name="code"' level.tmx && fail "the export writes a code beside the tile"
grep -q '<tileset firstgid="[0-9]*" name="sprites" .*objectalignment="bottomleft"' level.tmx ||
  fail "the export leaves the sprites' alignment to Tiled's default"

# --- Tiled makes the edits ----------------------------------------------------------------
mkdir -p config/mapeditor.org config/tiled/extensions data
printf '[Install]\nCheckForUpdates=false\nDisplayNews=false\n' >config/mapeditor.org/tiled.conf
sed "s|\"FOLDER\"|\"$work_folder\"|" "$e2e_folder/tiled_edits.js" >config/tiled/extensions/edits.js
cp level.tmx duplicate.tmx
XDG_CONFIG_HOME=$work_folder/config XDG_DATA_HOME=$work_folder/data timeout 120 tiled >tiled.out 2>&1 ||
  fail "Tiled did not finish the edits: $(tail -5 tiled.out)"
grep -q '^finished$' tiled-edits.log || fail "Tiled's script did not run: $(tail -5 tiled.out)"
! grep '^error' tiled-edits.log || fail "Tiled could not make every edit"

# --- sprites -------------------------------------------------------------------------------
import_ok swap.tmx 0
expect_eq "$(sprite 2 swap.tmx.map)" "33 80 96" "the sprite whose tile was swapped"
expect_same_but_sprites swap.tmx.map 2

import_ok duplicate.tmx 0
expect_eq "$(sprite 2 duplicate.tmx.map)" "7 80 96" "the original of a copy keeps its slot"
expect_eq "$(sprite "$free" duplicate.tmx.map)" "7 80 96" "the copy, in the first free slot $free"
expect_same_but_sprites duplicate.tmx.map "$free"

import_ok insert.tmx 0
expect_eq "$(sprite "$free" insert.tmx.map)" "20 48 48" "the inserted tile, in the first free slot $free"
expect_same_but_sprites insert.tmx.map "$free"

import_ok delete.tmx 0
expect_eq "$(sprite 2 delete.tmx.map | cut -d' ' -f1)" 0 "the deleted sprite's code"
expect_same_but_sprites delete.tmx.map 2

import_ok rain.tmx 1
expect_eq "$(sprite "$free" rain.tmx.map)" "190 48 48" "the rain sprite, in the first free slot $free"
expect_eq "$(od -An -tu1 -j351708 -N1 rain.tmx.map | tr -d ' ')" 1 "the weather the rain sprite sets"
grep -q "property 'weather' says 3, the sprites 1; 1 is taken" rain.tmx.err || fail "no line names the weather taken"

import_ok agreeing_code.tmx 0
cmp agreeing_code.tmx.map level.map || fail "a typed code that agrees with the tile changed the map"

head -c 351712 /dev/zero >target.map
for refused in flip.tmx:"flipped or rotated" rotate.tmx:"flipped or rotated" no_start.tmx:"player start was removed" \
  typed_code.tmx:"shows sprite 5, but its property 'code' says 99" two_weathers.tmx:"both set the weather"; do
  file=${refused%%:*}
  expect_refusal "$file" --import-tmx "$file" target.map
  grep -q "${refused#*:}" err.txt || fail "$file was refused for another reason: $(cat err.txt)"
done
cmp -s target.map <(head -c 351712 /dev/zero) || fail "a refused import changed the target"

# --- layers and attributes the record cannot hold ------------------------------------------
import_ok layers.tmx 3
cmp layers.tmx.map level.map || fail "a map with extra layers imports to other bytes"
for layer in "tile layer 'decor'" "object layer 'notes'" "image layer 'sky'"; do
  grep -q "^tundraedit: layers.tmx: The $layer is left out" layers.tmx.err || fail "no line names the $layer"
done

import_ok tileset.tmx 1
cmp tileset.tmx.map level.map || fail "a map with a tileset of the user's imports to other bytes"
grep -q "^tundraedit: tileset.tmx: Tileset 'extra' is left out" tileset.tmx.err || fail "no line names the tileset added"

import_ok grouped.tmx 0
cmp grouped.tmx.map level.map || fail "a map with grouped layers imports to other bytes"

import_ok attributes.tmx 5
# Tiled draws the 32 x 32 sprite up to its bottom-left corner, which stayed at 64, 80.
expect_eq "$(sprite 1 attributes.tmx.map)" "5 64 48" "the enlarged sprite, at the corner Tiled draws it at"
expect_same_but_sprites attributes.tmx.map 1
for part in "is 32 x 32 pixels" "name 'boss'" "type 'enemy'" "is hidden" "Layer 'fore' is offset by 8, 0"; do
  grep -q "$part" attributes.tmx.err || fail "no line says: $part"
done

# --- object templates, found from the map's folder and their own -------------------------
mkdir -p placed/templates
printf '<?xml version="1.0" encoding="UTF-8"?>\n<template>\n <tileset firstgid="1" source="../sprites.tsx"/>\n <object gid="21" width="16" height="16"/>\n</template>\n' \
  >placed/templates/guard.tx
printf '<?xml version="1.0" encoding="UTF-8"?>\n<tileset name="sprites" tilewidth="16" tileheight="16" tilecount="1" columns="1"/>\n' \
  >placed/sprites.tsx
sed 's|</objectgroup>|<object id="900" template="templates/guard.tx" x="48" y="64"/><object id="901" template="templates/guard.tx" x="64" y="64"/></objectgroup>|' \
  level.tmx >placed/level.tmx
import_ok placed/level.tmx 0
cp level.map probe.map
set_sprite probe.map "$free" 1 0 0
second=$(first_free_slot probe.map)
expect_eq "$(sprite "$free" placed/level.tmx.map)" "20 48 48" "the first template instance, in the first free slot"
expect_eq "$(sprite "$second" placed/level.tmx.map)" "20 64 48" "the second template instance"
rm placed/templates/guard.tx
expect_refusal placed/level.tmx --import-tmx placed/level.tmx target.map
grep -q "Template file 'templates/guard.tx'" err.txt || fail "the refusal does not name the template: $(cat err.txt)"

import_ok beside_cells.tmx 4
cmp beside_cells.tmx.map level.map || fail "a map with what Tiled keeps beside the cells imports to other bytes"
for part in "background colour #102030" "Layer 'fore': its tint colour #ff0000" "Layer 'back': its parallax factor 0.5, 1" \
  "Tileset 'tiles': the properties of its tiles"; do
  grep -q "$part" beside_cells.tmx.err || fail "no line says: $part"
done

# --- Tiled's ways of saving: JSON, zstd, tilesets in files of their own --------------------
grep -q '"compression":"zstd"' zstd.tmj && grep -q 'compression="zstd"' zstd.tmx || fail "Tiled wrote no zstd data"
grep -q 'source="sprites.tsx"' external.tmx && grep -q '"source":"info.json"' external.tmj ||
  fail "Tiled kept the tilesets in the maps"
for saved in saved.tmj zstd.tmx zstd.tmj external.tmx external.tmj; do
  import_ok "$saved" 0
  cmp "$saved.map" level.map || fail "$saved imports to other bytes"
done

# --- our JSON map opens in Tiled, and what Tiled saves of it imports the same ---------------
run_editor --export-tmx level.map ours.tmj
expect_eq "$status" 0 "status of --export-tmx to JSON: $(cat err.txt)"
for form in json:resaved.tmj tmx:resaved.tmx; do
  tiled --export-map "${form%%:*}" ours.tmj "${form#*:}" 2>/dev/null || fail "Tiled could not open our JSON map"
  import_ok "${form#*:}" 0
  cmp "${form#*:}.map" level.map || fail "Tiled's ${form%%:*} of our JSON map imports to other bytes"
done

tmxrasterizer ours.tmj ours_tmj.png 2>/dev/null && tmxrasterizer level.tmx ours_tmx.png 2>/dev/null ||
  fail "tmxrasterizer could not draw our maps"
same_pixels ours_tmj.png ours_tmx.png || fail "Tiled draws our JSON map otherwise than our TMX map"

# --- saved by Tiled without the tileset pictures beside it ---------------------------------
mkdir bare
cp level.tmx bare/
tiled --export-map tmx bare/level.tmx bare/saved.tmx 2>/dev/null || fail "Tiled could not save the map without pictures"
grep -q 'tilecount="0"' bare/saved.tmx || fail "Tiled found the pictures after all"
expect_refusal bare/saved.tmx --import-tmx bare/saved.tmx target.map
for picture in tiles info props sprites; do
  grep -q "'tundra_$picture.png' (tileset '$picture')" err.txt || fail "the refusal does not name tundra_$picture.png: $(cat err.txt)"
done
echo PASS
