#!/usr/bin/env bash
# Installs the Debian packages the editor and its tests need, when they are missing.
set -euo pipefail
packages=(cmake g++ make pkg-config liballegro4-dev libgtest-dev libbenchmark-dev
          libloadpng4-dev libtinyxml2-dev zlib1g-dev
          xvfb xdotool x11-utils imagemagick clang libclang-rt-14-dev tiled)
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
