# Hostile Tiled maps through --import-tmx: values nested far past any map's depth, a left-out
# layer of millions of objects, more layers than a map may have, XML dense with elements,
# layer data that unpacks to gigabytes (zlib, gzip, zstd) and one tileset file named a
# hundred times. Each ends in the import or in a one-line refusal naming the file (status
# 1), never in a crash, and its peak memory (getrusage, through peak_memory) stays under 16
# times the size of the files it reads and 64 MB.
source "$(dirname "$0")/lib.sh" "$@"

peak_memory=$(dirname "$artwork_export")/peak_memory
cd "$work_folder"

{ printf '\x28\x00\x1e\x00'; head -c 351708 /dev/zero; } >base.map  # 40 x 30, all empty
for form in tmj tmx; do
  run_editor --export-tmx base.map "base.$form"
  expect_eq "$status" 0 "status of --export-tmx base.$form: $(cat err.txt)"
done

# bounded_import TMX STATUS FILES...: --import-tmx TMX ends with STATUS, within 16 times the
# size of FILES (the map and the tileset files it reads) and 64 MB.
bounded_import() {
  local tmx=$1 expected=$2
  shift 2
  local bytes
  bytes=$(cat "$@" | wc -c)
  status=0
  env -u DISPLAY "$peak_memory" peak.txt "$editor_binary" --import-tmx "$tmx" "${tmx%.*}.map" >out.txt 2>err.txt ||
    status=$?
  expect_eq "$status" "$expected" "status of --import-tmx $tmx: $(head -c 300 err.txt)"
  local peak=$(($(cat peak.txt) * 1024)) most=$((16 * bytes + (64 << 20)))
  [ "$peak" -lt "$most" ] || fail "--import-tmx $tmx took $peak bytes at its peak, more than $most"
}

# refused_import TMX REASON: --import-tmx TMX, bounded, is refused with one line naming TMX
# and giving REASON; no map is written.
refused_import() {
  bounded_import "$1" 1 "$1"
  expect_eq "$(cat err.txt)" "tundraedit: $1: $2" "the refusal of $1"
  [ ! -e "${1%.*}.map" ] || fail "the refused $1 wrote a map"
}

# with_first LIST PERL OUT: base.tmj with the text the Perl expression PERL makes first in
# the map's own LIST (its members are indented by one space).
with_first() {
  perl -0777 -pe "BEGIN { \$inner = $2 } s/^ \"$1\": \\[/ \"$1\": [\$inner,/m or die" base.tmj >"$3"
}
# before_layers PERL OUT: base.tmx with the text PERL makes before its first layer.
before_layers() { perl -0777 -pe "BEGIN { \$inner = $1 } s/<layer /\$inner<layer / or die" base.tmx >"$2"; }

# --- nested past the limit, in both forms: refused before anything is built ----------------
with_first layers '"{\"type\":\"group\",\"name\":\"g\",\"layers\":[" x 100000 . "]}" x 100000' deep_groups.tmj
with_first properties '"{\"name\":\"deep\",\"type\":\"class\",\"value\":" . "[" x 100000 . "]" x 100000 . "}"' deep_value.tmj
before_layers '"<group>" x 1000 . "</group>" x 1000' deep_groups.tmx
for deep in deep_groups.tmj deep_value.tmj; do
  refused_import "$deep" "The file is nested too deeply."
done
refused_import deep_groups.tmx "The layers are nested too deeply for the XML reader."

# --- a layer left out, of 8 MB of empty objects: skipped, the import done -------------------
with_first layers '"{\"type\":\"objectgroup\",\"name\":\"junk\",\"objects\":[" . "{}," x 2800000 . "{}]}"' left_out.tmj
bounded_import left_out.tmj 0 left_out.tmj
expect_eq "$(cat err.txt)" \
  "tundraedit: left_out.tmj: The object layer 'junk' is left out: the record holds only back, fore, info, props and sprites." \
  "the note on the layer left out"
cmp -s base.map left_out.map || fail "the map with a layer left out did not import as it was exported"

# --- more parts than a map may have, and XML whose elements would take 30 times its size ----
with_first layers '"{\"type\":\"imagelayer\"}," x 400000 . "{\"type\":\"imagelayer\"}"' many_layers.tmj
refused_import many_layers.tmj "The map has more than 16384 layers, tilesets, objects and properties."
before_layers '"<a/>" x 2000000' dense.tmx
refused_import dense.tmx "The file has too many XML elements for its size."

# --- layer data unpacking to 256 MB, where the map holds 4,800 bytes -------------------------
zlib_data() {
  perl -MCompress::Zlib -MMIME::Base64 -e 'my $d = deflateInit(-Level => 9) or die; my $zeros = "\0" x (1 << 20);
    my $packed = ""; $packed .= ($d->deflate($zeros))[0] for 1 .. 256; $packed .= ($d->flush())[0];
    print encode_base64($packed, "")'
}
gzip_data() { head -c 256M /dev/zero | gzip -9 | base64 -w0; }
# A zstd frame of 2,048 blocks, each 128 KB of one byte repeated (RLE).
zstd_data() {
  perl -MMIME::Base64 -e 'print encode_base64(pack("V", 0xFD2FB528) . "\x00\x38" . "\x02\x00\x10\x00" x 2047 .
    "\x03\x00\x10\x00", "")'
}
for kind in zlib gzip zstd; do
  "${kind}_data" >packed.txt
  PACKED=packed.txt perl -0777 -pe 'BEGIN { local $/; open my $f, "<", $ENV{PACKED} or die; $packed = <$f> }
    s{(name="fore".*?compression=")zlib(">)[^<]*}{$1'"$kind"'$2$packed}s or die' base.tmx >"bomb_$kind.tmx"
  refused_import "bomb_$kind.tmx" "Layer 'fore' has damaged $kind data, or not 1200 cells."
done

# --- one tileset file of 8 MB named by a hundred tilesets: read once ------------------------
{
  echo '<tileset name="other" tilewidth="16" tileheight="16" tilecount="1" columns="1">'
  echo ' <image source="other.png" width="16" height="16"/>'
  perl -e 'print " <tile id=\"0\"/>\n" x 480000'
  echo '</tileset>'
} >big.tsx
before_layers 'join "", map { "<tileset firstgid=\"" . (100000 + $_) . "\" source=\"big.tsx\"/>\n" } 1 .. 100' \
  many_tilesets.tmx
bounded_import many_tilesets.tmx 0 many_tilesets.tmx big.tsx
expect_eq "$(grep -c "Tileset 'other' is left out" err.txt)" 100 "notes on the tilesets named a hundred times"
cmp -s base.map many_tilesets.map || fail "the map naming the tileset did not import as it was exported"
echo PASS
