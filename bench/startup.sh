#!/usr/bin/env bash
# Start-up: process start to the first paint of the welcome screen, and peak memory, for the
# program and for a bare main window, alternating, on a virtual X server with openbox.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]   (default build/ and 21 runs each)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-21}
source "$root/tests/e2e/harness.sh"
e2e_init "$build/sinterklaas"

measure() { # binary widget -> "ms kb"
  local t0 out
  t0=$(date +%s%N)
  out=$(SINT_BENCH_FIRST_PAINT=$2 "$1")
  python3 - "$t0" "$out" <<'PY'
import re, sys
t0 = int(sys.argv[1])
m = re.search(r"first_paint_ns=(\d+) peak_kb=(-?\d+)", sys.argv[2])
print(f"{(int(m.group(1)) - t0) / 1e6:.2f} {m.group(2)}")
PY
}

ours=() bare=()
for i in $(seq "$runs"); do
  ours+=("$(measure "$build/sinterklaas" frmmecenaat1)")
  bare+=("$(measure "$build/bench/bare_window" central)")
done

python3 - "$runs" "${ours[@]}" "${bare[@]}" <<'PY'
import statistics, sys
n = int(sys.argv[1])
rows = [tuple(map(float, r.split())) for r in sys.argv[2:]]
ours, bare = rows[:n], rows[n:]
def med(xs, i): return statistics.median(x[i] for x in xs)
om, bm = med(ours, 0), med(bare, 0)
ok, bk = med(ours, 1), med(bare, 1)
print(f"start-up to first paint, median of {n}: ours {om:.1f} ms, bare window {bm:.1f} ms, ratio {om / bm:.2f}")
print(f"  ours min {min(r[0] for r in ours):.1f} max {max(r[0] for r in ours):.1f} ms; "
      f"bare min {min(r[0] for r in bare):.1f} max {max(r[0] for r in bare):.1f} ms")
print(f"peak memory at first paint, median: ours {ok / 1024:.1f} MiB, bare window {bk / 1024:.1f} MiB, "
      f"difference {(ok - bk) / 1024:.1f} MiB")
PY
