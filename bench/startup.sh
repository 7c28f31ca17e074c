#!/usr/bin/env bash
# Start-up: process start to the first drawing into its window, and peak memory at that moment,
# for the program and for a bare main window, alternating, on a virtual X server with openbox.
# Measured from outside the program (bench/firstpaint watches the X server's damage events).
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]   (default build/ and 21 runs each)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-21}
source "$root/tests/e2e/harness.sh"
e2e_init "$build/sinterklaas"

measure() { # program -> "ms kb"
  "$build/bench/firstpaint" "$1" | sed -n 's/^first_paint_ms=\([0-9.]*\) peak_kb=\(-\?[0-9]*\)$/\1 \2/p'
}

# How much of a program's file counts as resident depends on how it came into the page cache: a
# freshly linked or copied program is all there, and the kernel maps the neighbours of every page
# touched, up to 0.7 MiB more. So both programs are dropped from the cache and each is run once
# unmeasured: every measured run then finds them as running them brings them in.
for program in "$build/sinterklaas" "$build/bench/bare_window"; do
  sync "$program"
  dd if="$program" iflag=nocache count=0 status=none
  measure "$program" >/dev/null
done

ours=() bare=()
for i in $(seq "$runs"); do
  ours+=("$(measure "$build/sinterklaas")")
  bare+=("$(measure "$build/bench/bare_window")")
done

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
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
