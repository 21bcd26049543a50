#!/usr/bin/env bash
# Installs the Debian packages the editor, its tests, benchmarks, fuzzers and screenshots
# need, when they are missing (a minimal Debian bookworm has none of them).
set -euo pipefail
packages=(cmake g++ make pkg-config liballegro4-dev              # the editor and its artwork
          libpng-dev libtinyxml2-dev zlib1g-dev                  # PNG pictures and TMX files
          nlohmann-json3-dev libzstd-dev                         # Tiled's JSON maps, zstd layer data
          libgtest-dev                                           # unit and scripted-tool tests
          xvfb xdotool x11-utils imagemagick procps              # end-to-end tests, screenshots
          tiled                                                  # TMX files checked by Tiled
          libbenchmark-dev libxtst-dev                           # benchmarks, press latency
          clang libclang-rt-14-dev)                              # fuzzers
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
