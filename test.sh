#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and its tests, runs every test through CTest, then runs the suite once more
# built with AddressSanitizer and UndefinedBehaviorSanitizer. The sanitizer build compiles while
# the first run goes on, most of which waits on virtual X servers; it leaves the benchmarks out.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh test

# The sanitizer build at -O1 with line tables only (-g1): what AddressSanitizer advises, reports
# still name the file and line, and it compiles in two thirds of the time of -O2 -g.
asan_flags=(-DSINT_WERROR=ON -DSINT_LINKER=mold '-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG')
if [ ! -f build-asan/CMakeCache.txt ]; then
  cmake -S . -B build-asan -G Ninja -DSINT_SANITIZE=ON -DSINT_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "${asan_flags[@]}" >/dev/null
elif ! grep -q '^CMAKE_CXX_FLAGS_RELWITHDEBINFO:STRING=-O1 -g1 -DNDEBUG$' build-asan/CMakeCache.txt ||
  ! grep -q '^SINT_WERROR:BOOL=ON$' build-asan/CMakeCache.txt; then
  cmake -S . -B build-asan "${asan_flags[@]}" >/dev/null
fi
# At low priority: the end-to-end tests' clicks and timings come first, the compiler takes the rest.
nice -n 10 cmake --build build-asan --parallel >build-asan/build.log 2>&1 &
asan_build=$!
trap 'kill "$asan_build" 2>/dev/null || true' EXIT

# The end-to-end tests mostly wait on their virtual desktops, each its own: as many side by side as
# there are cores, at least 4 and at most 8.
jobs=$(nproc)
jobs=$((jobs < 4 ? 4 : jobs > 8 ? 8 : jobs))
(cd build && ctest --output-on-failure --timeout 600 --parallel "$jobs")

if ! wait "$asan_build"; then
  tail -n 50 build-asan/build.log
  echo "the sanitizer build failed (build-asan/build.log)" >&2
  exit 1
fi
trap - EXIT

# Sanitizers: any report fails the run. Leaks are suppressed only inside system libraries.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# What finds memory faults runs here: the logic, window and reliability tests, the fuzzer, and
# the end-to-end tests labelled sanitizer, which take paths no window test can (a display that
# goes, signals, a sound server stopped and started, the microphone, the accessibility bus). The
# other end-to-end tests drive code the window tests drive already; the two Python checks run no
# code of the program's.
cd build-asan
ctest --output-on-failure --timeout 900 --parallel "$jobs" -L '^(unit|window|reliability|sanitizer)$' \
  -E '^(app_includes|sound_matching)$'
