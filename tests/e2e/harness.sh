# End-to-end harness: the real program on a virtual X server with a real window manager.
#
# Use from a script run by CTest:
#   source "$(dirname "$0")/harness.sh"; e2e_init "$1"   # $1: path of build/sinterklaas
#   e2e_start_app                 # starts the program, waits for its main window, sets APP_PID, MDI_X, MDI_Y
#   e2e_click X Y                 # left click at screen coordinates
#   e2e_pixel X Y                 # prints the colour at X Y as rrggbb
#   e2e_expect_pixel X Y rrggbb "what"   # fails the test unless the colour matches (waits up to ~10 s)
#   e2e_wait_exit SECONDS         # waits for the program to end; sets APP_EXIT to its exit code, or "timeout"
#                                 # and APP_SECONDS to the time it took (call it directly, not in $(...))
#   e2e_child_at LEFT_TWIPS TOP_TWIPS CLIENT_W CLIENT_H  # where a centred child screen lands (prints "x y")
#   e2e_fail "message"            # ends the test as failed
#   e2e_to_choice_screen          # from the welcome screen to the choice screen; sets WX WY, CX CY
#   e2e_locate_game               # GX GY: the screen position of the client area of window GAME_WID
#   e2e_game_mapped               # whether window GAME_WID is mapped
# Register it in CTest with:
#   add_test(NAME e2e_xxx COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/xxx.sh $<TARGET_FILE:sinterklaas>)
#   set_tests_properties(e2e_xxx PROPERTIES RESOURCE_LOCK xserver TIMEOUT 300)
# Every server and program started here is stopped by its own process id when the script ends.
set -eu

E2E_SCREEN_W=1280
E2E_SCREEN_H=1024
E2E_PIDS=()
E2E_TMP=

e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -n "$E2E_TMP" ] && [ -n "${DISPLAY:-}" ]; then
    import -window root "$E2E_TMP/failure.png" 2>/dev/null && echo "screenshot: $E2E_TMP/failure.png" >&2 || true
    E2E_KEEP=1
  fi
  exit 1
}

e2e_cleanup() {
  local pid
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${E2E_PIDS[$i]}
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  if [ -n "$E2E_TMP" ] && [ -z "${E2E_KEEP:-}" ]; then rm -rf "$E2E_TMP"; fi
}

e2e_init() {
  E2E_BIN=$1
  [ -x "$E2E_BIN" ] || e2e_fail "no program at $E2E_BIN"
  for tool in Xvfb openbox xdotool import convert; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (the test command installs it)"
  done
  E2E_TMP=$(mktemp -d /tmp/sint-e2e.XXXXXX)
  trap e2e_cleanup EXIT
  export XDG_RUNTIME_DIR=$E2E_TMP/xdg
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  # A display number no other server uses.
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
  done
  Xvfb ":$n" -screen 0 "${E2E_SCREEN_W}x${E2E_SCREEN_H}x24" -noreset -nolisten tcp >"$E2E_TMP/xvfb.log" 2>&1 &
  E2E_PIDS+=($!)
  export DISPLAY=":$n"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 || e2e_fail "Xvfb did not start"
  openbox --config-file /dev/null >"$E2E_TMP/openbox.log" 2>&1 &
  E2E_PIDS+=($!)
  sleep 0.5
}

e2e_pixel() {
  import -window root "$E2E_TMP/pixel.png" 2>/dev/null
  convert "$E2E_TMP/pixel.png" -crop "1x1+$1+$2" +repage txt:- | tail -n 1 | grep -o '#[0-9A-Fa-f]\{6\}' |
    head -n 1 | tr -d '#' | tr 'A-F' 'a-f'
}

e2e_expect_pixel() {
  local got
  # Up to about ten seconds: a loaded machine or a sanitizer build paints late.
  for _ in $(seq 60); do
    got=$(e2e_pixel "$1" "$2")
    [ "$got" = "$3" ] && return 0
    sleep 0.1
  done
  e2e_fail "$4: colour at $1,$2 is $got, expected $3"
}

e2e_click() {
  xdotool mousemove "$1" "$2"
  sleep 0.1
  xdotool click 1
  sleep 0.3
}

# Pixels from twips, rounding half to even as the program does.
e2e_px() { python3 -c "print(round($1 / 15))"; }

e2e_child_at() {
  # A child screen of client W x H twips with its 3-pixel border, centred on the screen and
  # placed relative to the main window's client area.
  local w=$(($3 + 90)) h=$(($4 + 90))
  local x y
  x=$(python3 -c "print(round(($E2E_SCREEN_W * 15 - $w) / 2 / 15))")
  y=$(python3 -c "print(round(($E2E_SCREEN_H * 15 - $h) / 2 / 15))")
  echo "$((MDI_X + x)) $((MDI_Y + y))"
}

e2e_start_app() {
  "$E2E_BIN" >"$E2E_TMP/app.log" 2>&1 &
  APP_PID=$!
  E2E_PIDS+=($APP_PID)
  APP_WID=$(timeout 15 xdotool search --sync --onlyvisible --name "Alle kinderen moeten alle kansen krijgen" | head -n 1) ||
    e2e_fail "the main window did not appear"
  sleep 1
  # The client area starts where its pale yellow starts, below the title and the menu bar.
  MDI_X= MDI_Y=
  local shot=$E2E_TMP/origin.png y
  import -window root "$shot"
  y=$(convert "$shot" -crop 1x300+8+0 +repage txt:- | grep -i '#EAE28A' | head -n 1 | cut -d, -f2 | cut -d: -f1) ||
    true
  [ -n "$y" ] || e2e_fail "no pale yellow client area found"
  MDI_Y=$y
  MDI_X=$(convert "$shot" -crop "200x1+0+$((y + 5))" +repage txt:- | grep -i '#EAE28A' | head -n 1 | cut -d, -f1)
}

e2e_wait_exit() {
  local limit=$1 start
  start=$(date +%s%N)
  APP_EXIT=timeout
  while [ $(($(date +%s%N) - start)) -lt $((limit * 1000000000)) ]; do
    if [ "$(ps -o stat= -p "$APP_PID" 2>/dev/null | cut -c1)" != Z ] && kill -0 "$APP_PID" 2>/dev/null; then
      sleep 0.02
      continue
    fi
    APP_EXIT=0
    wait "$APP_PID" || APP_EXIT=$?
    break
  done
  APP_SECONDS=$(python3 -c "print(round(($(date +%s%N) - $start) / 1e9, 3))")
}

e2e_to_choice_screen() {
  read -r WX WY <<<"$(e2e_child_at 0 0 11160 6720)"
  e2e_expect_pixel $((WX + 3 + 10)) $((WY + 3 + 60)) ffffc0 "welcome screen shown"
  e2e_click $((WX + 3 + $(e2e_px 3600) + $(e2e_px 3855) / 2)) $((WY + 3 + $(e2e_px 1080) + $(e2e_px 3495) / 2))
  read -r CX CY <<<"$(e2e_child_at 0 0 8085 4695)"
  e2e_expect_pixel $((CX + 3 + 10)) $((CY + 3 + 5)) 0000c0 "choice screen shown"
}

e2e_game_mapped() {
  xwininfo -id "$GAME_WID" | grep -q 'Map State: IsViewable'
}

e2e_locate_game() {
  GX=$(xwininfo -id "$GAME_WID" | sed -n 's/.*Absolute upper-left X: *//p')
  GY=$(xwininfo -id "$GAME_WID" | sed -n 's/.*Absolute upper-left Y: *//p')
}
