# `cmake --install` of a build under a prefix, and into a DESTDIR tree: every file in its
# place, and the installed editor's commands, run from an empty folder, find the installed
# artwork (../share/tundraedit/ from the program's folder) and draw what the build draws.
#   bash tests/package/test_install_prefix.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tundra-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
source "$(dirname "$0")/../e2e/random_map.sh"
cd "$scratch"
make_map level.map 21 13 3 8
# The build's own picture: its artwork lies beside it.
env -u DISPLAY "$build/tundraedit" --render level.map build.png || fail "the build's --render failed"

cmake --install "$build" --prefix "$scratch/opt/tundra" >install.log || fail "cmake --install --prefix failed"
DESTDIR="$scratch/stage" cmake --install "$build" --prefix /usr >>install.log || fail "cmake --install with DESTDIR failed"
for prefix in opt/tundra stage/usr; do
  for file in bin/tundraedit share/tundraedit/tunddata.dat share/man/man1/tundraedit.1.gz \
    share/applications/tundraedit.desktop share/mime/packages/tundraedit.xml \
    share/icons/hicolor/48x48/apps/tundraedit.png share/icons/hicolor/96x96/apps/tundraedit.png \
    share/icons/hicolor/192x192/apps/tundraedit.png share/doc/tundraedit/copyright share/doc/tundraedit/changelog.gz; do
    [ -f "$prefix/$file" ] || fail "cmake --install put no $file under $prefix"
  done
  [ ! -e "$prefix/bin/tunddata.dat" ] || fail "the artwork is beside the installed program under $prefix"
  empty=$scratch/empty_${prefix//\//_}
  mkdir "$empty"
  (cd "$empty" && env -u DISPLAY "$scratch/$prefix/bin/tundraedit" --render ../level.map ../installed.png) ||
    fail "--render of the editor installed under $prefix failed from an empty folder"
  cmp -s build.png installed.png || fail "--render of the editor installed under $prefix differs from the build's"
  (cd "$empty" && env -u DISPLAY "$scratch/$prefix/bin/tundraedit" --export-tmx ../level.map ../level.tmx) ||
    fail "--export-tmx of the editor installed under $prefix failed from an empty folder"
  [ -z "$(ls -A "$empty")" ] || fail "the commands left files in the empty folder under $prefix"
  rm -f installed.png level.tmx tundra_*.png
done
echo PASS
