#!/usr/bin/env bash
# Builds the Debian package of the editor, tundraedit_VERSION_amd64.deb, with CPack in
# build-package/ (Debian's build flags, no tests) and prints its path as the last line:
#   bash scripts/package.sh
#   sudo apt install ./build-package/package/tundraedit_*_amd64.deb
# VERSION is project(VERSION) of CMakeLists.txt, the one `tundraedit --version` prints.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --package
build=build-package
# Hardened as Debian builds its packages; the build type is the one the tests build.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON  # CPack installs what the build below made, no more
# Only what the package holds: the editor, its artwork and the files installed beside them.
cmake --build "$build" -j"$(nproc)" --target tundraedit tunddata install_files
version=$("$build/tundraedit" --version | sed -n 's/^tundraedit //p')
deb=$PWD/$build/package/tundraedit_${version}_amd64.deb
rm -f "$deb"
(cd "$build" && cpack -G DEB)
[ -f "$deb" ] || { echo "package.sh: CPack made no $deb" >&2; exit 1; }
echo "$deb"
