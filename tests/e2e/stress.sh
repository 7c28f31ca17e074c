#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The end-to-end tests on a busy machine: runs them ROUNDS times while BURNERS CPU burners
# compete for the cores, side by side as the test command runs them, and prints how many runs
# failed.
# Usage: tests/e2e/stress.sh [BUILD_DIR] [ROUNDS] [TESTS] [BURNERS]
#   (default build/, 10 rounds, every end-to-end test, 2 burners; TESTS is a CTest name pattern)
# For the sanitizer build: tests/e2e/stress.sh build-asan 3
# The tests under GNOME's window manager, with a burner a core: tests/e2e/stress.sh build 10 mutter "$(nproc)"
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-10}
tests=${3:-}
burner_count=${4:-2}
# As many at once as the test command runs.
jobs=$(nproc)
jobs=$((jobs < 4 ? 4 : jobs > 8 ? 8 : jobs))
if [ -f "$root/tests/sanitizers.supp" ]; then
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
  export LSAN_OPTIONS="suppressions=$root/tests/sanitizers.supp:print_suppressions=0"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi

burners=()
for _ in $(seq "$burner_count"); do
  sh -c 'while :; do :; done' &
  burners+=($!)
done
trap 'kill "${burners[@]}" 2>/dev/null' EXIT

runs=0 failed=0 failures=()
for round in $(seq "$rounds"); do
  log=$(mktemp /tmp/sint-stress.XXXXXX)
  (cd "$build" && ctest -L e2e ${tests:+-R "$tests"} --output-on-failure --timeout 600 --parallel "$jobs") >"$log" 2>&1
  ran=$(sed -n 's/.* tests failed out of \([0-9]*\)/\1/p' "$log")
  bad=$(sed -n 's/.*, \([0-9]*\) tests failed out of.*/\1/p' "$log")
  runs=$((runs + ${ran:-0}))
  failed=$((failed + ${bad:-0}))
  for t in $(sed -n 's/^[[:space:]]*[0-9]* - \([a-z0-9_]*\) (.*/\1/p' "$log"); do
    failures+=("round $round: $t")
  done
  echo "round $round: ${bad:-?} of ${ran:-?} end-to-end tests failed (load $(cut -d' ' -f1 /proc/loadavg))"
  if [ "${bad:-1}" = 0 ]; then rm -f "$log"; else echo "  log: $log"; fi
done
echo "stress: $failed of $runs end-to-end runs failed over $rounds rounds under $burner_count CPU burners"
for f in "${failures[@]}"; do echo "  $f"; done
[ "$failed" = 0 ]
