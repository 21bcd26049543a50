#!/usr/bin/env bash
# Sets up, builds and runs every test: once in a normal build, then the Debian package's
# check, then once under AddressSanitizer and UndefinedBehaviorSanitizer (any sanitizer
# report fails the run), with a one-minute run of each fuzz target in between. Both builds
# have the test seams, with which the end-to-end tests shorten the recovery copy's period.
# The unit tests run once more as one process in a shuffled order, so that a test leaning
# on what another left shows. Both builds fail on any compiler warning.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --tests
jobs=$(nproc)

# The format first: it takes a second. Another clang-format than the one the style was made
# with would format differently, so then the check is skipped with a line.
format_status=0
bash scripts/format.sh --check || format_status=$?
if [ "$format_status" -eq 2 ]; then
  echo "the format check is skipped: scripts/format.sh needs clang-format 14"
elif [ "$format_status" -ne 0 ]; then
  exit "$format_status"
fi

cmake -S . -B build -DTUNDRA_TEST_SEAMS=ON -DTUNDRA_WERROR=ON
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")
# TUNDRA_SHUFFLE_SEED=N replays the order of a run that printed N.
seed=${TUNDRA_SHUFFLE_SEED:-$((RANDOM % 99999 + 1))}
echo "unit tests in one process, shuffled with seed $seed"
(cd build/tests && ./unit_tests --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1)

# The Debian package, built without running the tests again, then unpacked into a scratch
# folder (nothing is installed) and run from there beside the build just tested.
bash scripts/package.sh | tee build/package.log
bash tests/package/test_package.sh "$(tail -n1 build/package.log)" build/tundraedit build/tunddata.dat \
  build/tests/artwork_export

bash scripts/fuzz.sh 60

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-sanitize -DTUNDRA_SANITIZE=ON -DTUNDRA_TEST_SEAMS=ON -DTUNDRA_WERROR=ON
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ctest --output-on-failure -j"$jobs")
