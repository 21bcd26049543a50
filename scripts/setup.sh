#!/usr/bin/env bash
# Installs the Debian packages that are missing (a minimal Debian bookworm has none of them):
#   bash scripts/setup.sh             what the editor needs to build and run
#   bash scripts/setup.sh --package   that, and what its Debian package is made with
#   bash scripts/setup.sh --tests     all that, and what its tests, benchmarks, fuzzers,
#                                     screenshots and package checks need
set -euo pipefail
editor_packages=(cmake g++ make pkg-config liballegro4-dev libx11-dev  # the editor and its artwork
                 libpng-dev libtinyxml2-dev zlib1g-dev                   # PNG pictures and TMX files
                 nlohmann-json3-dev libzstd-dev)                         # Tiled's JSON maps, zstd layer data
package_packages=(dpkg-dev file)                          # dpkg-shlibdeps, dpkg-buildflags, CPack's look at the binary
test_packages=(libgtest-dev                               # unit and scripted-tool tests
               xvfb xdotool x11-utils imagemagick procps  # end-to-end tests, screenshots
               x11-xserver-utils                          # xmodmap: keys for letters beyond ASCII
               tiled                                      # TMX files checked by Tiled
               libbenchmark-dev libxtst-dev               # benchmarks, press latency
               clang libclang-rt-14-dev                   # fuzzers
               lintian man-db                             # the Debian package and its manual page checked
               clang-format)                              # the format check
case "${1:-}" in
  "") packages=("${editor_packages[@]}") ;;
  --package) packages=("${editor_packages[@]}" "${package_packages[@]}") ;;
  --tests) packages=("${editor_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: bash scripts/setup.sh [--package | --tests]" >&2; exit 2 ;;
esac
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
