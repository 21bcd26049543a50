# The Debian package, unpacked with dpkg-deb -x into a scratch folder (nothing is installed
# on the machine) and run from there: its fields (the version --version prints, the
# Section, the dependencies dpkg-shlibdeps finds), its files, lintian without an error;
# --version and --render from an empty folder; the window from an empty folder with no
# tunddata.dat beside it, config.cfg then written there; and a tunddata.dat in the folder
# the editor or a command runs in taken before the installed one.
#
#   bash tests/package/test_package.sh DEB BUILD_EDITOR BUILD_ARTWORK ARTWORK_EXPORT
#
# BUILD_EDITOR and BUILD_ARTWORK are the tested build's (build/tundraedit, build/tunddata.dat),
# whose picture the package's must match; ARTWORK_EXPORT is build/tests/artwork_export.
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: bash tests/package/test_package.sh DEB BUILD_EDITOR BUILD_ARTWORK ARTWORK_EXPORT" >&2; exit 2; }
deb=$(realpath "$1")
build_editor=$(realpath "$2")
build_artwork=$(realpath "$3")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tundra-package.XXXXXX")
dpkg-deb -x "$deb" "$scratch"
source "$(dirname "$0")/../e2e/lib.sh" "$scratch/usr/bin/tundraedit" "$scratch/usr/share/tundraedit/tunddata.dat" "$4"
# Into the working folder, which the test removes however it ends.
tree=$work_folder/unpacked
mv "$scratch" "$tree"
editor_binary=$tree/usr/bin/tundraedit
artwork_file=$tree/usr/share/tundraedit/tunddata.dat

# --- the package's fields and files ---------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
version=$(env -u DISPLAY "$editor_binary" --version | sed -n 's/^tundraedit //p')
[ -n "$version" ] || fail "--version printed no version"
expect_eq "$(field Package)" tundraedit "Package"
expect_eq "$(field Version)" "$version" "the package's version beside --version's"
expect_eq "$(basename "$deb")" "tundraedit_${version}_amd64.deb" "the package's file name"
expect_eq "$(field Architecture)" amd64 "Architecture"
expect_eq "$(field Section)" graphics "Section"
[ "$(field Description | wc -l)" -gt 2 ] || fail "the description has no extended part"
# The dependencies are exactly what dpkg-shlibdeps finds the binary links.
mkdir -p "$work_folder/shlibs/debian"
touch "$work_folder/shlibs/debian/control"
shlibs=$(cd "$work_folder/shlibs" && dpkg-shlibdeps -O "$editor_binary" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$shlibs" ] || fail "dpkg-shlibdeps found no dependencies"
expect_eq "$(field Depends)" "$shlibs" "Depends"
for file in usr/bin/tundraedit usr/share/tundraedit/tunddata.dat usr/share/man/man1/tundraedit.1.gz \
  usr/share/applications/tundraedit.desktop usr/share/mime/packages/tundraedit.xml \
  usr/share/doc/tundraedit/copyright usr/share/doc/tundraedit/changelog.gz; do
  [ -f "$tree/$file" ] || fail "the package has no $file"
done
for size in 48 96 192; do
  icon=$tree/usr/share/icons/hicolor/${size}x${size}/apps/tundraedit.png
  [ -f "$icon" ] || fail "the package has no ${size}x$size icon"
  expect_eq "$(identify -format '%wx%h' "$icon")" "${size}x$size" "the ${size}x$size icon's size"
done
grep -qx 'MimeType=application/x-tundrapike-map;' "$tree/usr/share/applications/tundraedit.desktop" ||
  fail "the desktop entry opens no .map files"
grep -q '<glob pattern="\*.map" weight="10"/>' "$tree/usr/share/mime/packages/tundraedit.xml" ||
  fail "the MIME type does not match *.map at a low weight"
# The manual page: gzip -9n keeps no name and no time (bytes 4 to 7 are the time), and man
# reads it without a warning.
expect_eq "$(od -An -tu4 -j4 -N4 "$tree/usr/share/man/man1/tundraedit.1.gz" | tr -d ' ')" 0 "the manual page's gzip time"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$tree/usr/share/man/man1/tundraedit.1.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns about the manual page: $warnings"
# No error (lintian ends with a status other than 0 on one), and none of the five tags a
# plain CPack package gets.
lintian_status=0
lintian "$deb" >"$work_folder/lintian.txt" 2>&1 || lintian_status=$?
cat "$work_folder/lintian.txt"
expect_eq "$lintian_status" 0 "lintian's status"
! grep -q '^E: ' "$work_folder/lintian.txt" || fail "lintian reports an error"

# --- the commands from an empty folder, with no display ---------------------------------------
mkdir "$work_folder/maps" "$work_folder/empty"
make_map "$work_folder/maps/level.map" 47 29 2 5
(cd "$work_folder/empty" && env -u DISPLAY "$editor_binary" --version >../version.txt)
expect_eq "$(cat "$work_folder/version.txt")" "tundraedit $version" "--version from an empty folder"
(cd "$work_folder/empty" && env -u DISPLAY "$editor_binary" --render ../maps/level.map ../maps/package.png) ||
  fail "--render from an empty folder failed"
expect_eq "$(ls -A "$work_folder/empty")" "" "what --render left in the empty folder"
cp "$build_artwork" "$work_folder/maps/tunddata.dat"
(cd "$work_folder/maps" && env -u DISPLAY "$build_editor" --render level.map build.png) || fail "the build's --render failed"
rm "$work_folder/maps/tunddata.dat"
same_pixels "$work_folder/maps/package.png" "$work_folder/maps/build.png" ||
  fail "the package's --render differs from the tested build's"
# A tunddata.dat in the current folder comes before the installed one.
mkdir "$work_folder/damaged"
head -c 4096 /dev/urandom >"$work_folder/damaged/tunddata.dat"
status=0
(cd "$work_folder/damaged" && env -u DISPLAY "$editor_binary" --render ../maps/level.map out.png 2>err.txt) || status=$?
expect_eq "$status" 1 "status of --render with a damaged tunddata.dat in the current folder"
grep -q "^tundraedit: tunddata.dat: " "$work_folder/damaged/err.txt" ||
  fail "--render did not read the current folder's tunddata.dat: $(cat "$work_folder/damaged/err.txt")"

# --- the window, from an empty folder: the installed artwork ----------------------------------
run_folder=$work_folder/empty
launch_editor() {
  (cd "$run_folder" && exec "$editor_binary" "$@" >"$work_folder/editor.stdout" 2>"$work_folder/editor.stderr") &
  editor_pid=$!
}
start_editor
expect_eq "$(window_size)" 640x480 "window size"
move_to 100 300
panel=$(art_image 9 0 0 60 176)
toolbar_at_top_right() { looks_like "$(crop "$1" 580 0 60 176)" "$panel"; }
wait_for_shot 10 toolbar_at_top_right >/dev/null || fail "no toolbar at the top right"
quit_with_enter
# config.cfg stays in the folder the editor runs in; nothing lands in the installed tree.
expect_eq "$(stat -c %s "$run_folder/config.cfg" 2>/dev/null)" 84 "config.cfg in the folder the editor ran in"
[ -z "$(find "$tree" -newer "$deb" -type f -print -quit)" ] || fail "the editor wrote into the installed tree"

# --- the window, from a folder with a tunddata.dat of its own: that one -----------------------
run_folder=$work_folder/damaged
launch_editor
wait_until 20 message_box_open || fail "no message box appeared"
[[ "$(message_text | sed -n 2p)" == "Unusable Data File: "* ]] ||
  fail "the editor did not read the folder's own tunddata.dat: $(message_text)"
dismiss_message
wait_for_exit 10
expect_eq "$editor_status" 1 "exit status with a damaged tunddata.dat in the folder"

# --- the window, with no artwork anywhere: the message that says so -----------------------------
mkdir -p "$work_folder/alone/bin"
cp "$editor_binary" "$work_folder/alone/bin/tundraedit"
editor_binary=$work_folder/alone/bin/tundraedit
run_folder=$work_folder/empty
rm -f "$run_folder/config.cfg"
launch_editor
wait_until 20 message_box_open || fail "no message box appeared"
# The message names the file it looked for first: the one in the folder the editor runs in.
expect_eq "$(message_text)" $'Error . . .\nUnable to locate an appropriate Data File.\n'"$run_folder/tunddata.dat"$'\nPlease re-install Tundrapike.' \
  "message text with no artwork anywhere"
dismiss_message
wait_for_exit 10
expect_eq "$editor_status" 1 "exit status with no artwork anywhere"
echo PASS
