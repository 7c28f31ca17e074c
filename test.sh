#!/usr/bin/env bash
# Builds the program and its tests, runs every test through CTest, then builds them again with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs the suite once more.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh test
(cd build && ctest --output-on-failure --timeout 600)

# Sanitizers: any report fails the run. Leaks are suppressed only inside system libraries.
if [ ! -f build-asan/CMakeCache.txt ]; then
  cmake -S . -B build-asan -G Ninja -DSINT_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build-asan --parallel
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The package is built and checked from the hardened build above, not from this one.
cd build-asan
ctest --output-on-failure --timeout 900 -E '^packaging$'
