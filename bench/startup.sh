#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up: process start to the first drawing into its window, and peak memory at that moment,
# for the program, for a bare main window and for that window showing one word, alternating, on a
# virtual X server with openbox. The bare window is the yardstick; the one with a word shows what
# text alone costs. Measured from outside the program (bench/firstpaint watches the X server's
# damage events).
# Usage: bench/startup.sh [BUILD_DIR] [RUNS] [NAME=VALUE ...]   (default build/ and 21 runs each)
#   NAME=VALUE: put into the program's environment (not the yardsticks'), as
#   XDG_DATA_HOME=DIR for a user data folder with own recordings in DIR/sinterklaas/stem/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-21}
program_env=("${@:3}")
for assignment in "${program_env[@]}"; do
  [[ "$assignment" =~ ^[A-Za-z_][A-Za-z0-9_]*= ]] || { echo "not NAME=VALUE: $assignment" >&2; exit 2; }
done
# The program's counts for the harness, as CTest gives them to the end-to-end tests.
export E2E_NUMBERS=${E2E_NUMBERS:-$build/tests/e2e_numbers}
source "$root/tests/e2e/harness.sh"
e2e_init "$build/sinterklaas"

measure() { # program -> "ms kb"
  local environment=()
  [ "$1" != "${programs[0]}" ] || environment=("${program_env[@]}")
  env "${environment[@]}" "$build/bench/firstpaint" "$1" |
    sed -n 's/^first_paint_ms=\([0-9.]*\) peak_kb=\(-\?[0-9]*\)$/\1 \2/p'
}

# How much of a program's file counts as resident depends on how it came into the page cache: a
# freshly linked or copied program is all there, and the kernel maps the neighbours of every page
# touched, up to 0.7 MiB more. So the programs are dropped from the cache and each is run once
# unmeasured: every measured run then finds them as running them brings them in.
programs=("$build/sinterklaas" "$build/bench/bare_window" "$build/bench/text_window")
for program in "${programs[@]}"; do
  sync "$program"
  dd if="$program" iflag=nocache count=0 status=none
  measure "$program" >/dev/null
done

ours=() bare=() text=()
for i in $(seq "$runs"); do
  ours+=("$(measure "${programs[0]}")")
  bare+=("$(measure "${programs[1]}")")
  text+=("$(measure "${programs[2]}")")
done

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
[ ${#program_env[@]} = 0 ] || echo "the program's environment: ${program_env[*]}"
python3 - "$runs" "${ours[@]}" "${bare[@]}" "${text[@]}" <<'PY'
import statistics, sys
n = int(sys.argv[1])
rows = [tuple(map(float, r.split())) for r in sys.argv[2:]]
ours, bare, text = rows[:n], rows[n:2 * n], rows[2 * n:]
def med(xs, i): return statistics.median(x[i] for x in xs)
om, bm, tm = med(ours, 0), med(bare, 0), med(text, 0)
ok, bk, tk = med(ours, 1), med(bare, 1), med(text, 1)
print(f"start-up to first paint, median of {n}: ours {om:.1f} ms, bare window {bm:.1f} ms, ratio {om / bm:.2f}")
print(f"  ours min {min(r[0] for r in ours):.1f} max {max(r[0] for r in ours):.1f} ms; "
      f"bare min {min(r[0] for r in bare):.1f} max {max(r[0] for r in bare):.1f} ms")
print(f"peak memory at first paint, median: ours {ok / 1024:.1f} MiB, bare window {bk / 1024:.1f} MiB, "
      f"difference {(ok - bk) / 1024:.1f} MiB")
print(f"bare window with one word: {tm:.1f} ms, {tm / bm:.2f} times the bare window "
      f"(ours {om / tm:.2f} times it); {tk / 1024:.1f} MiB, {(tk - bk) / 1024:+.1f} MiB")
PY
