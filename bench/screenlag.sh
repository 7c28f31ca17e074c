#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How long the screen lags what a window drew after a click, under a compositing window manager
# (mutter by default) on a virtual X server, beside BURNERS CPU burners: the program's memory
# game (its "Stop" and "Nieuw spel" in turn) against a bare Qt window whose button changes its
# text on a click (bench/clickwindow.cpp) in a main window, in a dialog made as the game windows
# are, the same drawn at once, with the game's second button ("Stop" and "Nieuw spel" in turn),
# and with that and a screen reader's note on "Nieuw spel" as the game makes one, and against a
# plain X window without a toolkit or frame synchronisation whose rectangle changes its colour
# (bench/clickxcb.cpp). The subjects take turns, ROUNDS clicks each per block, BLOCKS blocks, so
# that all see the same load. The screen counts as showing the click once it shows exactly what
# the window drew (its own pixels, held 50 ms).
# Per subject it prints the lag (screen minus window, ms): median, 90th percentile, largest, how
# many clicks it was over 100 ms and over 1 s, how many the screen did not show within 5 s, and
# how many the window did not answer at all (a click lost).
# Usage: bench/screenlag.sh [BUILD_DIR] [ROUNDS] [BLOCKS] [BURNERS]   (default build/, 10, 3, 2)
#   E2E_WM=openbox bench/screenlag.sh ...   the same under openbox (no compositing)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-10}
blocks=${3:-3}
burners=${4:-2}
export E2E_WM=${E2E_WM:-mutter}
export E2E_NUMBERS=${E2E_NUMBERS:-$build/tests/e2e_numbers}
source "$root/tests/e2e/harness.sh"
e2e_init "$build/sinterklaas"
lag=$build/bench/screenlag
bare=$build/bench/clickwindow
barest=$build/bench/clickxcb
[ -x "$lag" ] && [ -x "$bare" ] && [ -x "$barest" ] || e2e_fail "build the benchmarks first (cmake --build)"

for _ in $(seq "$burners"); do
  sh -c 'while :; do :; done' &
  E2E_PIDS+=($!)
done

# measure SUBJECT WINDOW X Y W H CLICK...: ROUNDS clicks, on the click points given in turn
# ("x,y" on the screen), each timed by screenlag over
# the window's rectangle X Y W H; the lags go to $E2E_TMP/lag.SUBJECT.
measure() {
  local subject=$1 wid=$2 x=$3 y=$4 w=$5 h=$6 line i=0 at own screen
  shift 6
  local clicks=("$@")
  coproc LAG { "$lag" "$wid" "$x" "$y" "$w" "$h" 5000; }
  for _ in $(seq "$rounds"); do
    at=${clicks[$((i % ${#clicks[@]}))]}
    i=$((i + 1))
    # (xdotool's --sync waits for a movement: asked for only when the pointer is elsewhere.)
    [ "$(xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | paste -s -d ,)" = "$at" ] ||
      xdotool mousemove --sync "${at%,*}" "${at#*,}"
    sleep 0.3
    echo go >&"${LAG[1]}"
    read -r line <&"${LAG[0]}"
    [ "$line" = ready ] || e2e_fail "screenlag: $line"
    xdotool click 1
    read -r own screen <&"${LAG[0]}"
    case "$screen" in
    never) echo never >>"$E2E_TMP/lag.$subject" ;;
    "") echo unchanged >>"$E2E_TMP/lag.$subject" ;;
    *) python3 -c "print(round($screen - $own, 1))" >>"$E2E_TMP/lag.$subject" ;;
    esac
    sleep 0.7
  done
  kill "$LAG_PID" 2>/dev/null || true
  wait "$LAG_PID" 2>/dev/null || true
}

ours() {
  e2e_start_app
  e2e_to_choice_screen
  e2e_click $((CX + 3 + $(e2e_px 2400) + $(e2e_px 975) / 2)) $((CY + 3 + $(e2e_px 1800) + $(e2e_px 975) / 2))
  e2e_find_game '^ZOEK DE TWEE GELIJKE FIGUREN$'
  # "Stop" and "Nieuw spel" in turn: the row of both buttons changes each time.
  measure ours "$GAME_WID" 72 408 217 33 "$((GX + 184 + 52)),$((GY + 424))" "$((GX + 72 + 52)),$((GY + 424))"
  kill "$APP_PID"
  e2e_until "the program ended" e2e_app_ended
}

bare() { # SUBJECT PROGRAM [OPTIONS]
  local subject=$1 wid
  shift
  "$@" >"$E2E_TMP/bare.log" 2>&1 &
  local pid=$!
  E2E_PIDS+=($pid)
  found() { wid=$(xdotool search --onlyvisible --name '^clickwindow$' 2>/dev/null | head -n 1) && [ -n "$wid" ]; }
  e2e_until "the bare window appeared" found
  GAME_WID=$wid
  e2e_until "the bare window was framed" e2e_game_framed
  sleep 1
  e2e_locate_game
  if [[ " $* " == *" --pair "* ]]; then
    # As in the game: "Stop" and "Nieuw spel" in turn, over the row of both.
    measure "$subject" "$wid" 72 408 217 33 "$((GX + 236)),$((GY + 424))" "$((GX + 124)),$((GY + 424))"
  else
    measure "$subject" "$wid" 184 408 105 33 "$((GX + 236)),$((GY + 424))"
  fi
  kill "$pid"
  e2e_until "the bare window ended" e2e_gone "$pid"
}

for block in $(seq "$blocks"); do
  ours
  bare bare-main "$bare"
  bare bare-dialog "$bare" --dialog
  bare bare-dialog-repaint "$bare" --dialog --repaint
  bare bare-dialog-pair "$bare" --dialog --pair
  bare bare-pair-announce "$bare" --dialog --pair --announce
  bare bare-xcb "$barest"
  echo "block $block of $blocks done (load $(cut -d' ' -f1 /proc/loadavg))" >&2
done

echo "screen lag behind the window's own pixels after a click, ${E2E_WM}, $burners CPU burners, $(nproc) cores:"
printf '%-20s %6s %8s %8s %8s %7s %5s %5s %5s\n' subject clicks median p90 max '>100ms' '>1s' '>5s' lost
for subject in ours bare-main bare-dialog bare-dialog-repaint bare-dialog-pair bare-pair-announce bare-xcb; do
  python3 - "$subject" "$E2E_TMP/lag.$subject" <<'PY'
import statistics, sys
name, path = sys.argv[1], sys.argv[2]
values = open(path).read().split()
never, lost = values.count("never"), values.count("unchanged")
lags = sorted(float(v) for v in values if v not in ("never", "unchanged"))
nan = float("nan")
p90 = lags[min(len(lags) - 1, int(0.9 * len(lags)))] if lags else nan
print(f"{name:<20} {len(values):>6} {statistics.median(lags) if lags else nan:>8.1f} {p90:>8.1f}"
      f" {max(lags) if lags else nan:>8.1f} {sum(l > 100 for l in lags):>7} {sum(l > 1000 for l in lags) + never:>5}"
      f" {never:>5} {lost:>5}")
PY
done
