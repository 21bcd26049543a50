#!/usr/bin/env bash
# Sets up, builds and starts the editor in build/, beside its tunddata.dat and config.cfg:
# only what the editor needs, neither the tests nor their packages.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The test seams off: the editor users run has none (scripts/test.sh turns them on).
cmake -S . -B build -DTUNDRA_TEST_SEAMS=OFF
cmake --build build -j"$(nproc)" --target tundraedit tunddata
cd build
exec ./tundraedit
