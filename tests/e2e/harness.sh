# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end harness: the real program on a virtual X server with a real window manager.
#
# Every step waits for what it expects, with a generous deadline, instead of sleeping: a slow
# machine makes a test slower, never red.
#
# Use from a script run by CTest:
#   source "$(dirname "$0")/harness.sh"; e2e_init "$1"   # $1: path of build/sinterklaas
#   (CTest gives the scripts E2E_NUMBERS, whose counts and durations e2e_init sets, and E2E_XSYNC)
#   E2E_WM=openbox|mutter|none    # the window manager (default openbox), set before e2e_init
#   E2E_SERVER=xvfb|xvnc          # the X server (default Xvfb); Xvnc can change its size and monitors
#   E2E_SCREEN_MM=1434x807        # the physical size the screen reports to programs (a 65-inch board)
#   E2E_OPENBOX_RC=FILE           # openbox's configuration (default: an empty one)
#   e2e_start_app [ARGS]          # starts the program, waits for its main window, sets APP_PID, APP_WID, MDI_X, MDI_Y
#   e2e_launch_app [ARGS]         # the same up to the main window's appearance: APP_PID, APP_WID
#   e2e_click X Y                 # left click at screen coordinates
#   e2e_pixel X Y                 # prints the colour at X Y as rrggbb
#   e2e_shot FILE                 # the whole screen as a picture (under mutter: as the windows drew it)
#   e2e_expect_pixel X Y rrggbb "what"   # waits until the colour matches; fails the test if it never does
#   e2e_until "what" COMMAND...   # waits until COMMAND succeeds; fails the test naming what if it never does
#   e2e_wait SECONDS COMMAND...   # waits until COMMAND succeeds; returns 1 after SECONDS
#   e2e_wait_exit SECONDS         # waits for the program to end; sets APP_EXIT to its exit code, or "timeout"
#                                 # and APP_SECONDS to the time it took (call it directly, not in $(...))
#   e2e_child_at LEFT_TWIPS TOP_TWIPS CLIENT_W CLIENT_H  # where a centred child screen lands (prints "x y")
#   e2e_fail "message"            # ends the test as failed
#   e2e_session_bus               # a private session bus (DBUS_SESSION_BUS_ADDRESS), stopped at the end
#   e2e_sound_server [KIND]       # a sound server with a null sink (PULSE_SERVER), SOUND_SOURCE its monitor;
#                                 # without it the program finds no sound device; KIND pulseaudio or pipewire
#   e2e_sound_stop / e2e_sound_start   # ends the sound server, and starts it again on the same address
#   e2e_default_sink NAME         # a null sink NAME (made if missing) is the default output
#   e2e_record_sound              # records SOUND_SOURCE into a file of its own, HEARD
#   e2e_heard_since NS            # what was heard since NS: "onset_ms end_ms" after it, or "silent"
#   e2e_heard_something_since NS / e2e_sound_over_since NS
#   e2e_to_choice_screen          # from the welcome screen to the choice screen; sets WX WY, CX CY
#   e2e_press_woord               # clicks "woord" on the choice screen
#   e2e_find_game NAME            # waits for the game window titled NAME; sets GAME_WID, GX GY
#   e2e_click_control L T W H     # clicks the middle of a game window's control, given in twips
#   e2e_card_at I                 # "x y": memory card I's top left corner in the game's client area
#   e2e_locate_game               # GX GY: the screen position of the client area of window GAME_WID
#   e2e_game_mapped / e2e_game_unmapped   # whether window GAME_WID is shown
#   e2e_frame                     # FL FR FT FB: the frame the window manager gave GAME_WID
#   e2e_expect_centred W H        # the game's outer frame (client W x H plus frame) is centred on the screen
#                                 # (on E2E_AREA_X/Y/W/H where set: a monitor of several)
#   e2e_resolution W H            # (Xvnc) the screen at a new size, as a projector or xrandr -s gives it;
#                                 # sets E2E_SCREEN_W/H and waits until the main window covers it
#   e2e_accessibility_bus         # the accessibility bus a screen reader uses; start the program after it
#   e2e_sync                      # waits until the program has dealt with all input sent so far
#   e2e_screen_reader             # the screen reader Orca listening, through speech-dispatcher, with
#                                 # e2e_orca_key, e2e_orca_said and the rest (screen_reader.sh)
#   E2E_STOPS+=(COMMAND)          # a command run first when the script ends, before the processes stop
# Registered in CTest by tests/CMakeLists.txt (sint_e2e), once per window manager where it matters.
# Every server and program started here is stopped by its own process id when the script ends.
set -eu

E2E_SCREEN_W=${E2E_SCREEN_W:-1280}
E2E_SCREEN_H=${E2E_SCREEN_H:-1024}
# Seconds a step may take before it counts as failed: far beyond what a loaded machine needs.
E2E_DEADLINE=${E2E_DEADLINE:-30}
E2E_PIDS=()
# Commands run first when the script ends, last added first, before the processes are stopped.
E2E_STOPS=()
E2E_TMP=

e2e_fail() {
  echo "FAIL (${E2E_WM:-openbox}): $*" >&2
  if [ -n "$E2E_TMP" ] && [ -n "${DISPLAY:-}" ]; then
    import -window root "$E2E_TMP/failure.png" 2>/dev/null && echo "screenshot: $E2E_TMP/failure.png" >&2 || true
    if e2e_composited; then
      e2e_shot "$E2E_TMP/failure-drawn.png" 2>/dev/null && echo "as the windows drew it: $E2E_TMP/failure-drawn.png" >&2 || true
    fi
    [ -f "$E2E_TMP/app.log" ] && { echo "program output:" >&2; tail -n 20 "$E2E_TMP/app.log" >&2; }
    E2E_KEEP=1
  fi
  exit 1
}

e2e_cleanup() {
  local pid
  for ((i = ${#E2E_STOPS[@]} - 1; i >= 0; i--)); do ${E2E_STOPS[$i]} || true; done
  for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${E2E_PIDS[$i]}
    kill "$pid" 2>/dev/null || true
    # A process that does not end within the deadline (a sanitizer's helper stuck at its end,
    # say) is shown and killed, so that the test ends with what it found instead of hanging.
    if ! e2e_wait "$E2E_DEADLINE" e2e_gone "$pid"; then
      echo "process $pid did not end; it and its children:" >&2
      ps -o pid,stat,pcpu,etime,args --pid "$pid" --ppid "$pid" >&2 || true
      pkill -KILL -P "$pid" 2>/dev/null || true
      kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
  done
  if [ -n "$E2E_TMP" ] && [ -z "${E2E_KEEP:-}" ]; then rm -rf "$E2E_TMP"; fi
}

# Whether a process has ended (or is a zombie waiting for its parent).
e2e_gone() { [ "$(ps -o stat= -p "$1" 2>/dev/null | cut -c1)" = Z ] || ! kill -0 "$1" 2>/dev/null; }

# e2e_wait SECONDS COMMAND...: runs COMMAND until it succeeds or SECONDS have passed.
e2e_wait() {
  local limit=$1 start
  shift
  start=$(date +%s%N)
  while ! "$@"; do
    [ $(($(date +%s%N) - start)) -lt $((limit * 1000000000)) ] || return 1
    sleep 0.05
  done
}

e2e_until() {
  local what=$1
  shift
  e2e_wait "$E2E_DEADLINE" "$@" || e2e_fail "$what (waited ${E2E_DEADLINE} s)"
}

# A private session bus for this test (once), stopped with everything else.
e2e_session_bus() {
  [ -z "${E2E_BUS_PID:-}" ] || return 0
  local address
  read -r address E2E_BUS_PID < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -s -d ' ')
  [ -n "$E2E_BUS_PID" ] || e2e_fail "no session bus"
  E2E_PIDS+=("$E2E_BUS_PID")
  export DBUS_SESSION_BUS_ADDRESS=$address
}

# Whether a window manager has announced itself on the root window.
e2e_wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

e2e_init() {
  E2E_BIN=$1
  [ -x "$E2E_BIN" ] || e2e_fail "no program at $E2E_BIN"
  # The program's counts and durations (WORD_COUNT, CARD_COUNT, CLOSING_TICK_MS, ...).
  [ -x "${E2E_NUMBERS:-}" ] || e2e_fail "no numbers tool (E2E_NUMBERS)"
  eval "$("$E2E_NUMBERS")"
  for tool in Xvfb xdotool xprop xwininfo import convert; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (the test command installs it)"
  done
  if [ "${E2E_SERVER:-xvfb}" = xvnc ]; then
    command -v Xvnc >/dev/null && command -v xrandr >/dev/null ||
      e2e_fail "Xvnc and xrandr are not installed (the test command installs them)"
  fi
  E2E_TMP=$(mktemp -d /tmp/sint-e2e.XXXXXX)
  trap e2e_cleanup EXIT
  # The system's Python, not a version manager's shim earlier in PATH: a shim costs a third of a
  # second a call, and the tests make hundreds. (A link, so that "python3 ... &" gives its own
  # process id to stop.)
  if [ -x /usr/bin/python3 ]; then
    mkdir "$E2E_TMP/bin"
    ln -s /usr/bin/python3 "$E2E_TMP/bin/python3"
    export PATH=$E2E_TMP/bin:$PATH
  fi
  export XDG_RUNTIME_DIR=$E2E_TMP/xdg
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  # The user's data of this test's own: no teacher's recordings (sinterklaas/stem/) unless a test
  # makes them.
  export XDG_DATA_HOME=$E2E_TMP/data
  # No sound device unless a test starts its own sound server (e2e_sound_server); a server
  # named outright is never started on demand by the sound library either.
  export PULSE_SERVER=unix:$E2E_TMP/no-sound-server
  # No session bus unless a test starts one (e2e_session_bus). Without an address, the D-Bus
  # library forks to start a bus of its own, and a fork while the program's other threads run
  # can leave the child stuck in a sanitizer build.
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$E2E_TMP/no-session-bus
  # A display number no other server uses: the server takes the first free one itself and writes
  # it to a file once it accepts connections, so two tests starting at once never share one.
  local server=(Xvfb -screen 0 "${E2E_SCREEN_W}x${E2E_SCREEN_H}x24")
  # No VNC port: nobody looks at it from outside.
  [ "${E2E_SERVER:-xvfb}" = xvnc ] &&
    server=(Xvnc -geometry "${E2E_SCREEN_W}x${E2E_SCREEN_H}" -depth 24 -SecurityTypes None -rfbport -1)
  server+=(-noreset -nolisten tcp -displayfd 3)
  "${server[@]}" 3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
  E2E_PIDS+=($!)
  e2e_wait "$E2E_DEADLINE" grep -q '^[0-9]' "$E2E_TMP/display" || e2e_fail "the X server did not start"
  export DISPLAY=":$(head -n 1 "$E2E_TMP/display")"
  e2e_wait "$E2E_DEADLINE" xdpyinfo >/dev/null 2>&1 || e2e_fail "the X server did not start"
  # Qt reads a screen's size from its RandR monitor, which Xvfb sizes at 96 dpi whatever -dpi
  # says: the monitor is given the size instead.
  if [ -n "${E2E_SCREEN_MM:-}" ]; then
    local output
    output=$(xrandr | awk '/ connected/ { print $1; exit }')
    xrandr --setmonitor board "$E2E_SCREEN_W/${E2E_SCREEN_MM%x*}x$E2E_SCREEN_H/${E2E_SCREEN_MM#*x}+0+0" \
      "$output" >/dev/null || e2e_fail "the screen did not take the size $E2E_SCREEN_MM mm"
  fi
  case "${E2E_WM:-openbox}" in
  openbox)
    command -v openbox >/dev/null || e2e_fail "openbox is not installed (the test command installs it)"
    # An empty configuration of its own: the defaults, and nothing from the machine's. A test of
    # what openbox's mouse does as it comes (a double-click on a title bar maximises or restores;
    # its built-in defaults bind only presses, drags and the title bar's buttons) names openbox's
    # own configuration in E2E_OPENBOX_RC.
    if [ -n "${E2E_OPENBOX_RC:-}" ]; then
      cp "$E2E_OPENBOX_RC" "$E2E_TMP/openbox.xml"
    else
      echo '<openbox_config xmlns="http://openbox.org/3.4/rc"/>' >"$E2E_TMP/openbox.xml"
    fi
    openbox --config-file "$E2E_TMP/openbox.xml" >"$E2E_TMP/wm.log" 2>&1 &
    E2E_PIDS+=($!)
    ;;
  mutter)
    # GNOME's window manager on the virtual X server, on a private session bus.
    command -v mutter >/dev/null || e2e_fail "mutter is not installed (the test command installs it)"
    e2e_session_bus
    mutter --x11 --replace --sm-disable >"$E2E_TMP/wm.log" 2>&1 &
    E2E_PIDS+=($!)
    ;;
  none) ;;
  *) e2e_fail "unknown window manager ${E2E_WM}" ;;
  esac
  if [ "${E2E_WM:-openbox}" != none ]; then
    e2e_until "${E2E_WM:-openbox} started" e2e_wm_running
  fi
}

# A sound server of this test's own whose only device is a null sink: what the program plays can
# be recorded from its monitor, SOUND_SOURCE. KIND is pulseaudio (the default, or E2E_SOUND) or
# pipewire (PipeWire with its PulseAudio server and WirePlumber, as GNOME's desktop runs them; the
# session manager gets a session bus of its own, not the program's).
e2e_sound_server() {
  E2E_SOUND=${1:-${E2E_SOUND:-pulseaudio}}
  case "$E2E_SOUND" in
  pulseaudio)
    command -v pulseaudio >/dev/null || e2e_fail "pulseaudio is not installed (the test command installs it)"
    export PULSE_SERVER=unix:$E2E_TMP/pulse.socket
    ;;
  pipewire)
    for tool in pipewire pipewire-pulse wireplumber; do
      command -v $tool >/dev/null || e2e_fail "$tool is not installed (the test command installs it)"
    done
    export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native
    local address
    read -r address E2E_SOUND_BUS_PID < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -s -d ' ')
    [ -n "$E2E_SOUND_BUS_PID" ] || e2e_fail "no session bus for the sound server"
    E2E_PIDS+=("$E2E_SOUND_BUS_PID")
    E2E_SOUND_ENV=(env DBUS_SESSION_BUS_ADDRESS="$address" HOME="$E2E_TMP")
    ;;
  *) e2e_fail "unknown sound server $E2E_SOUND" ;;
  esac
  SOUND_SOURCE=speakers.monitor
  e2e_sound_start
}

# What the program plays, recorded from SOUND_SOURCE into a file of its own, HEARD; a recording
# still running is ended first (one also ends with its server).
E2E_RECORDINGS=0
e2e_record_sound() {
  [ -z "${E2E_RECORDER:-}" ] || kill "$E2E_RECORDER" 2>/dev/null || true
  E2E_RECORDINGS=$((E2E_RECORDINGS + 1))
  heard=$E2E_TMP/heard.$E2E_RECORDINGS.raw
  python3 "$(dirname "${BASH_SOURCE[0]}")/sound.py" record "$SOUND_SOURCE" "$heard" 2>>"$E2E_TMP/recorder.log" &
  E2E_RECORDER=$!
  E2E_PIDS+=($E2E_RECORDER)
  e2e_until "the recorder started" test -s "$heard.times"
}
# What was heard since a moment (ns): "onset_ms end_ms" after it, or "silent".
e2e_heard_since() { python3 "$(dirname "${BASH_SOURCE[0]}")/sound.py" spans "$heard" "$1"; }
e2e_heard_something_since() { [ "$(e2e_heard_since "$1")" != silent ]; }
# The sound heard since a moment ended half a second ago or more.
e2e_sound_over_since() {
  local end
  read -r _ end <<<"$(e2e_heard_since "$1")"
  [ -n "$end" ] && python3 -c "import sys; sys.exit(0 if ($(date +%s%N) - $1) / 1e6 > $end + 500 else 1)"
}

# Starts the test's sound server (again, after e2e_sound_stop), on the same address.
e2e_sound_start() {
  if [ "$E2E_SOUND" = pulseaudio ]; then
    HOME=$E2E_TMP pulseaudio -n --daemonize=no --system=no --exit-idle-time=-1 --disallow-exit -F /dev/null \
      --use-pid-file=no --log-target=stderr --log-level=error \
      -L "module-null-sink sink_name=speakers rate=44100" \
      -L "module-native-protocol-unix socket=${PULSE_SERVER#unix:} auth-anonymous=1" >>"$E2E_TMP/pulse.log" 2>&1 &
    E2E_SOUND_PIDS=($!)
    E2E_PIDS+=($!)
  else
    # PipeWire first, as the desktop's own units start it: WirePlumber that finds no PipeWire
    # ends at once, and with it any default output.
    "${E2E_SOUND_ENV[@]}" pipewire >>"$E2E_TMP/pipewire.log" 2>&1 &
    E2E_SOUND_PIDS=($!)
    E2E_PIDS+=($!)
    e2e_until "PipeWire started" "${E2E_SOUND_ENV[@]}" timeout 5 pw-cli info 0 >/dev/null 2>&1
    local daemon
    for daemon in wireplumber pipewire-pulse; do
      "${E2E_SOUND_ENV[@]}" "$daemon" >>"$E2E_TMP/$daemon.log" 2>&1 &
      E2E_SOUND_PIDS+=($!)
      E2E_PIDS+=($!)
    done
  fi
  e2e_until "the sound server started" e2e_sound_answers
  if [ "$E2E_SOUND" = pipewire ]; then
    # WirePlumber's own dummy sink stands in while there is no device; the null sink replaces it.
    # (The PulseAudio server answers before PipeWire can make a sink: "Not supported" until then.)
    e2e_until "the null sink is the default" e2e_default_sink speakers
  fi
}

# The sound server answers; a daemon of it that has ended fails the test at once, with its log.
e2e_sound_answers() {
  local pid
  for pid in "${E2E_SOUND_PIDS[@]}"; do
    e2e_gone "$pid" && e2e_fail "a sound server daemon ended: $(cd "$E2E_TMP" && tail -n 5 pulse.log pipewire.log wireplumber.log pipewire-pulse.log 2>/dev/null | tr '\n' ' ')"
  done
  pactl info >/dev/null 2>&1
}

# e2e_default_sink NAME: a null sink NAME (made if missing) is the server's default output.
e2e_default_sink() {
  e2e_sound_answers || return 1
  pactl list short sinks | grep -q "[[:space:]]$1[[:space:]]" ||
    pactl load-module module-null-sink sink_name="$1" rate=44100 >/dev/null 2>&1 || return 1
  pactl set-default-sink "$1" 2>/dev/null && [ "$(pactl get-default-sink)" = "$1" ]
}

# Ends the test's sound server, as a crash or an update on a desktop does.
e2e_sound_stop() {
  local pid
  for pid in "${E2E_SOUND_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${E2E_SOUND_PIDS[@]}"; do e2e_until "the sound server ended" e2e_gone "$pid"; done
  e2e_until "the sound server's address is gone" sh -c '! pactl info >/dev/null 2>&1'
}

# What the screen shows of the windows, as they drew it. Mutter composites: it copies each
# window's own pixels to the screen when it sees fit, and on a virtual X server it can go on
# showing a window's old picture for seconds after the window drew the new one, until the window
# draws again (a bare Qt window too: bench/screenlag.sh). Under it the checks read the windows'
# own pixels, stacked as the window manager stacks them; the frames it draws and windows it does
# not manage (menus, tooltips) are left out. Other window managers draw nothing over the
# windows: the screen is read as it is.
e2e_composited() { [ "${E2E_WM:-openbox}" = mutter ]; }

# The windows the window manager shows, bottom first: "id x y width height" (the client area).
e2e_shown_windows() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*# //p' | tr -d ','); do
    xwininfo -id "$id" 2>/dev/null | awk -v id="$id" '
      /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
      /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } /Map State: IsViewable/ { shown = 1 }
      END { if (shown) print id, x, y, w, h }'
  done
}

# e2e_shot FILE: the screen as the windows drew it, as a picture of the whole screen.
e2e_shot() {
  if ! e2e_composited; then
    import -window root "$1"
    return
  fi
  local layers=() id x y w h n=0
  while read -r id x y w h; do
    # A window that went away in the meantime is not on the screen either.
    import -window "$id" "$E2E_TMP/layer.$n.png" 2>/dev/null || continue
    layers+=("$E2E_TMP/layer.$n.png" -geometry "$(printf '%+d%+d' "$x" "$y")" -composite)
    n=$((n + 1))
  done < <(e2e_shown_windows)
  convert -size "${E2E_SCREEN_W}x${E2E_SCREEN_H}" xc:black "${layers[@]}" "$1"
}

# e2e_pixel X Y: the colour the screen shows at X Y as rrggbb (as the window there drew it).
e2e_pixel() {
  local from=root x=$1 y=$2 id wx wy w h
  if e2e_composited; then
    # The topmost shown window that holds the point, read in its own coordinates.
    while read -r id wx wy w h; do
      if (($1 >= wx && $1 < wx + w && $2 >= wy && $2 < wy + h)); then
        from=$id x=$(($1 - wx)) y=$(($2 - wy))
      fi
    done < <(e2e_shown_windows)
  fi
  # One grab, cut down to the pixel in the same process (half the time of a file and convert).
  import -window "$from" -crop "1x1+$x+$y" +repage -depth 8 txt:- 2>/dev/null | tail -n 1 |
    grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1 | tr -d '#' | tr 'A-F' 'a-f'
}

e2e_pixel_is() { [ "$(e2e_pixel "$1" "$2")" = "$3" ]; }

e2e_expect_pixel() {
  e2e_wait "$E2E_DEADLINE" e2e_pixel_is "$1" "$2" "$3" ||
    e2e_fail "$4: colour at $1,$2 is $(e2e_pixel "$1" "$2"), expected $3"
}

# Two clicks on the same spot sooner than this are a double-click, whose second press the
# program lets go where the first changed what lies under the pointer; a test that means two
# clicks keeps them further apart (the program's grace is half a second).
E2E_CLICK_APART_MS=${E2E_CLICK_APART_MS:-650}
E2E_LAST_CLICK=

# e2e_clicks X Y [REPEAT DELAY_MS]: the pointer to X Y, then a click (or REPEAT clicks DELAY_MS
# apart), as far from the last click on that spot as a click of its own needs.
e2e_clicks() {
  # The pointer arrives before the button goes down. (xdotool's --sync waits for a movement, so
  # it is asked for only when the pointer is elsewhere.)
  local at now last_at last_ns wait_ms
  at=$(xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | paste -s -d ' ')
  [ "$at" = "$1 $2" ] || xdotool mousemove --sync "$1" "$2"
  if [ -n "$E2E_LAST_CLICK" ]; then
    read -r last_ns last_at <<<"$E2E_LAST_CLICK"
    now=$(date +%s%N)
    wait_ms=$((E2E_CLICK_APART_MS - (now - last_ns) / 1000000))
    if [ "$last_at" = "$1,$2" ] && [ "$wait_ms" -gt 0 ]; then
      sleep "$(printf '0.%03d' "$wait_ms")"
    fi
  fi
  xdotool click --repeat "${3:-1}" --delay "${4:-0}" 1
  E2E_LAST_CLICK="$(date +%s%N) $1,$2"
}

e2e_click() { e2e_clicks "$1" "$2"; }

# e2e_round N D: N / D rounded to the nearest integer, half to even as the program does (D > 0).
e2e_round() {
  local q=$(($1 / $2)) r=$(($1 % $2))
  if ((r < 0)); then q=$((q - 1)) r=$((r + $2)); fi
  if ((2 * r > $2 || (2 * r == $2 && q % 2 != 0))); then q=$((q + 1)); fi
  echo "$q"
}

# Pixels from twips.
e2e_px() { e2e_round "$1" 15; }

e2e_child_at() {
  # A child screen of client W x H twips with its 3-pixel border, centred on the screen and
  # placed relative to the main window's client area.
  local w=$(($3 + 90)) h=$(($4 + 90))
  local x y
  x=$(e2e_round $((E2E_SCREEN_W * 15 - w)) 30)
  y=$(e2e_round $((E2E_SCREEN_H * 15 - h)) 30)
  echo "$((MDI_X + x)) $((MDI_Y + y))"
}

# The client area starts where its pale yellow starts, below the title and the menu bar, in
# the main window (which may stand on a monitor to the right).
e2e_find_client_area() {
  local shot=$E2E_TMP/origin.png y x0 x
  x0=$(xwininfo -id "$APP_WID" 2>/dev/null | sed -n 's/.*Absolute upper-left X: *//p')
  [ -n "$x0" ] || return 1
  e2e_shot "$shot"
  y=$(convert "$shot" -crop "1x300+$((x0 + 8))+0" +repage txt:- | grep -i '#EAE28A' | head -n 1 | cut -d, -f2 |
    cut -d: -f1) || true
  [ -n "$y" ] || return 1
  MDI_Y=$y
  x=$(convert "$shot" -crop "200x1+$x0+$((y + 5))" +repage txt:- | grep -i '#EAE28A' | head -n 1 | cut -d, -f1)
  [ -n "$x" ] || return 1
  MDI_X=$((x0 + x))
}

e2e_main_window_found() {
  APP_WID=$(xdotool search --onlyvisible --name "Alle kinderen moeten alle kansen krijgen" 2>/dev/null | head -n 1)
  [ -n "$APP_WID" ]
}

# Starts the program and waits for its main window: APP_PID, APP_WID.
e2e_launch_app() {
  "$E2E_BIN" "$@" >"$E2E_TMP/app.log" 2>&1 &
  APP_PID=$!
  E2E_PIDS+=($APP_PID)
  e2e_until "the main window appeared" e2e_main_window_found
}

e2e_start_app() {
  e2e_launch_app "$@"
  MDI_X= MDI_Y=
  e2e_until "the main window's pale yellow client area is shown" e2e_find_client_area
}

e2e_app_ended() { e2e_gone "$APP_PID"; }

e2e_wait_exit() {
  local limit=$1 start
  start=$(date +%s%N)
  APP_EXIT=timeout
  if e2e_wait "$limit" e2e_app_ended; then
    APP_EXIT=0
    wait "$APP_PID" || APP_EXIT=$?
  fi
  APP_SECONDS=$(python3 -c "print(round(($(date +%s%N) - $start) / 1e9, 3))")
}

e2e_to_choice_screen() {
  read -r WX WY <<<"$(e2e_child_at 0 0 11160 6720)"
  e2e_expect_pixel $((WX + 3 + 10)) $((WY + 3 + 60)) ffffc0 "welcome screen shown"
  e2e_click $((WX + 3 + $(e2e_px 3600) + $(e2e_px 3855) / 2)) $((WY + 3 + $(e2e_px 1080) + $(e2e_px 3495) / 2))
  read -r CX CY <<<"$(e2e_child_at 0 0 8085 4695)"
  e2e_expect_pixel $((CX + 3 + 10)) $((CY + 3 + 5)) 0000c0 "choice screen shown"
}

# "woord" on the choice screen (after e2e_to_choice_screen).
e2e_press_woord() {
  e2e_click $((CX + 3 + $(e2e_px 960) + $(e2e_px 975) / 2)) $((CY + 3 + $(e2e_px 1800) + $(e2e_px 975) / 2))
}

# The top left corner of memory card I (81 x 81 px) in the game's client area: the cards stand
# 88 px apart, BOARD_COLUMNS to a row.
e2e_card_at() { echo $((8 + 88 * ($1 % BOARD_COLUMNS))) $((48 + 88 * ($1 / BOARD_COLUMNS))); }

# Clicks the middle of a game window's control given in twips: left top width height. Every
# place in the game windows is a whole number of pixels, so plain division converts.
e2e_click_control() {
  e2e_click $((GX + $1 / 15 + $3 / 30)) $((GY + $2 / 15 + $4 / 30))
}

e2e_game_mapped() {
  xwininfo -id "$GAME_WID" 2>/dev/null | grep -q 'Map State: IsViewable'
}

e2e_game_unmapped() { ! e2e_game_mapped; }

e2e_locate_game() {
  GX=$(xwininfo -id "$GAME_WID" | sed -n 's/.*Absolute upper-left X: *//p')
  GY=$(xwininfo -id "$GAME_WID" | sed -n 's/.*Absolute upper-left Y: *//p')
}

e2e_game_found() {
  GAME_WID=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
  [ -n "$GAME_WID" ]
}

# The window manager has framed the game: it reports the frame, and has reparented the window.
e2e_game_framed() {
  xprop -id "$GAME_WID" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' &&
    ! xwininfo -id "$GAME_WID" -tree 2>/dev/null | grep -q 'Parent window id: .*(the root window)'
}

e2e_find_game() {
  e2e_until "the window '$1' appeared" e2e_game_found "$1"
  if [ "${E2E_WM:-openbox}" != none ]; then
    e2e_until "the window manager framed '$1'" e2e_game_framed
  fi
  e2e_locate_game
}

e2e_frame() {
  FL=0 FR=0 FT=0 FB=0
  if [ "${E2E_WM:-openbox}" != none ]; then
    read -r FL FR FT FB <<<"$(xprop -id "$GAME_WID" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  fi
}

# Whether the game's outer frame, client W x H plus its frame, stands centred on the screen (or
# on the area E2E_AREA_X/Y/W/H).
e2e_game_centred() {
  e2e_locate_game
  e2e_frame
  local ow=$(($1 + FL + FR)) oh=$(($2 + FT + FB)) aw=${E2E_AREA_W:-$E2E_SCREEN_W} ah=${E2E_AREA_H:-$E2E_SCREEN_H}
  WANT_X=$((${E2E_AREA_X:-0} + $(e2e_round $((aw * 15 - ow * 15)) 30)))
  WANT_Y=$((${E2E_AREA_Y:-0} + $(e2e_round $((ah * 15 - oh * 15)) 30)))
  [ "$((GX - FL)) $((GY - FT))" = "$WANT_X $WANT_Y" ]
}

e2e_expect_centred() {
  e2e_wait "$E2E_DEADLINE" e2e_game_centred "$1" "$2" ||
    e2e_fail "outer frame at $((GX - FL)),$((GY - FT)), centred would be $WANT_X,$WANT_Y (frame $FL $FR $FT $FB)"
}

# Asks the window manager to minimise the game, and waits until it has (or, if the program
# undid it too quickly to be seen, a while).
e2e_minimise_game() {
  timeout 5 xdotool windowminimize --sync "$GAME_WID" >/dev/null 2>&1 || true
}

# Opens the main window's menu "OPENEN " with the mouse and waits for it to drop down.
e2e_open_menu() {
  e2e_click $((MDI_X + 25)) $((MDI_Y - 10))
  menu_open() { ! e2e_pixel_is $((MDI_X + 25)) $((MDI_Y + 8)) eae28a; }
  e2e_until "the menu dropped down" menu_open
}

# The screen at a new size (Xvnc), as a projector plugged in or xrandr -s gives it: the mode is
# made where the server lacks it. Waits until the window manager has the main window cover it.
e2e_resolution() {
  local w=$1 h=$2 output name=${1}x${2}
  output=$(xrandr | awk '/ connected/ { print $1; exit }')
  if ! xrandr | grep -q "^ *$name "; then
    # Timings of no importance to a virtual screen, but valid ones.
    xrandr --newmode "$name" $(((w + 32) * (h + 10) * 60 / 1000000 + 1)) \
      "$w" $((w + 8)) $((w + 16)) $((w + 32)) "$h" $((h + 3)) $((h + 6)) $((h + 10)) >/dev/null 2>&1 || true
    xrandr --addmode "$output" "$name" || e2e_fail "no mode $name"
  fi
  xrandr --output "$output" --mode "$name" || e2e_fail "the screen did not take $name"
  E2E_SCREEN_W=$w E2E_SCREEN_H=$h
  main_covers_screen() {
    local x y mw mh fl=0 fr=0 ft=0 fb=0
    read -r x y mw mh <<<"$(xwininfo -id "$APP_WID" | sed -n 's/.*Absolute upper-left X: *//p; s/.*Absolute upper-left Y: *//p; s/.*Width: *//p; s/.*Height: *//p' | paste -s -d ' ')"
    if [ "${E2E_WM:-openbox}" != none ]; then
      read -r fl fr ft fb <<<"$(xprop -id "$APP_WID" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
    fi
    [ "$((mw + fl + fr))x$((mh + ft + fb))" = "${E2E_SCREEN_W}x${E2E_SCREEN_H}" ]
  }
  [ -z "${APP_WID:-}" ] || e2e_until "the main window covers the ${name} screen" main_covers_screen
}

# The accessibility bus, as on a desktop with a screen reader: a private session bus, the
# accessibility bus on it and its registry; nothing is saved. Start the program after it.
e2e_accessibility_bus() {
  export GSETTINGS_BACKEND=memory
  e2e_session_bus
  /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >"$E2E_TMP/atspi.log" 2>&1 &
  E2E_PIDS+=($!)
  bus_up() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }
  e2e_until "the accessibility bus started" bus_up
  /usr/libexec/at-spi2-registryd >"$E2E_TMP/registryd.log" 2>&1 &
  E2E_PIDS+=($!)
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# Controls as a screen reader finds them (after e2e_accessibility_bus): by accessible name, where
# they lie and what they say, instead of positions worked out from the definitions.
E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# e2e_middle_of NAME [DPR]: the middle of the showing push button NAME in the display's pixels.
e2e_middle_of() { /usr/bin/python3 "$E2E_HERE/a11y_on_screen.py" --middle sinterklaas "$1" "${2:-1}"; }
# e2e_press NAME [DPR]: a click on the showing push button NAME, once a screen reader finds it.
e2e_press() {
  local at
  # One lookup: where it was found is where the click goes.
  e2e_until "the button '$1' is found" e2e_middle_of_into "$E2E_TMP/middle" "$1" "${2:-1}"
  at=$(cat "$E2E_TMP/middle")
  e2e_click "${at% *}" "${at#* }"
}
e2e_middle_of_into() { e2e_middle_of "$2" "$3" >"$1"; }
# e2e_text_of FIELD: the text of the showing text field FIELD, as a screen reader reads it.
e2e_text_of() { /usr/bin/python3 "$E2E_HERE/a11y_text.py" sinterklaas "$1"; }
e2e_text_is() { [ "$(e2e_text_of "$1")" = "$2" ]; }

# Waits until the program has dealt with every click and key sent to it so far.
e2e_sync() {
  [ -x "${E2E_XSYNC:-}" ] || e2e_fail "no xsync tool (E2E_XSYNC)"
  "$E2E_XSYNC" "$APP_WID" "$E2E_DEADLINE" || e2e_fail "the program does not answer"
}

# The AT-SPI listener: what a screen reader hears of the program (a11y_events.py), one event a
# line in E2E_EVENTS: "focus", "name" or "notification", the source's role and its name, tab-separated.
#   e2e_listen              starts it (after the program, on the accessibility bus; one listening to a
#                           program before is stopped first); returns once it listens
#   e2e_listener_sync       waits until it has printed every event the program sent so far
#   e2e_heard_mark          starts a new "since": what follows counts as heard after it
#   e2e_heard_since_mark    prints the events heard since the mark
#   e2e_heard LINE          whether LINE (a Perl regular expression, the whole line) was heard since the mark
#   e2e_expect_heard LINE   waits until it was; fails the test, showing all that was heard, if never
#   e2e_last_focus          the name of the source of the last focus event
#   e2e_listener_stop       ends it; the end of the script ends it too
e2e_listen() {
  [ -z "${E2E_LISTENER_PID:-}" ] || e2e_listener_stop
  E2E_EVENTS=$E2E_TMP/events.$((${E2E_LISTENS:-0} + 1)).txt
  E2E_LISTENS=$((${E2E_LISTENS:-0} + 1))
  rm -f "$E2E_TMP/listener.in" "$E2E_TMP/listener.out"
  mkfifo "$E2E_TMP/listener.in" "$E2E_TMP/listener.out"
  # Read and write: opening never waits for the listener.
  exec {E2E_LISTENER_REPLIES}<>"$E2E_TMP/listener.out"
  /usr/bin/python3 "$E2E_HERE/a11y_events.py" sinterklaas "$E2E_TMP/listener.out" \
    <"$E2E_TMP/listener.in" >"$E2E_EVENTS" 2>&1 &
  E2E_LISTENER_PID=$!
  E2E_PIDS+=($!)
  exec {E2E_LISTENER_ASKS}>"$E2E_TMP/listener.in"
  E2E_LISTENER_SYNCS=0 E2E_HEARD_MARK=0
  e2e_until "the screen reader's listener started" grep -q '^listening' "$E2E_EVENTS"
  E2E_HEARD_MARK=1
}
e2e_listener_sync() {
  local reply
  E2E_LISTENER_SYNCS=$((E2E_LISTENER_SYNCS + 1))
  echo "sync $E2E_LISTENER_SYNCS" >&"$E2E_LISTENER_ASKS"
  read -r -t "$E2E_DEADLINE" reply <&"$E2E_LISTENER_REPLIES" && [ "$reply" = "synced $E2E_LISTENER_SYNCS" ] ||
    e2e_fail "the screen reader's listener did not hear the program (sync $E2E_LISTENER_SYNCS: '${reply:-}')"
}
e2e_heard_mark() { E2E_HEARD_MARK=$(wc -l <"$E2E_EVENTS"); }
e2e_heard_since_mark() { tail -n +$((E2E_HEARD_MARK + 1)) "$E2E_EVENTS"; }
e2e_heard() { e2e_heard_since_mark | grep -q -P "^$1\$"; }
e2e_expect_heard() {
  e2e_wait "$E2E_DEADLINE" e2e_heard "$1" || {
    echo "the screen reader's listener heard:" >&2
    cat "$E2E_EVENTS" >&2
    e2e_fail "the screen reader never heard '$1'"
  }
}
e2e_last_focus() { grep -P '^focus\t' "$E2E_EVENTS" | tail -n 1 | cut -f 3; }
e2e_listener_stop() {
  kill "$E2E_LISTENER_PID" 2>/dev/null || true
  e2e_until "the screen reader's listener ended" e2e_gone "$E2E_LISTENER_PID"
  exec {E2E_LISTENER_ASKS}>&- {E2E_LISTENER_REPLIES}<&-
  E2E_LISTENER_PID=
}

# The screen reader Orca listening through speech-dispatcher: e2e_screen_reader and its helpers.
source "$(dirname "${BASH_SOURCE[0]}")/screen_reader.sh"

# Screens and windows as a person finds them: by accessible name, and drawn as the gallery draws them.
#   e2e_all_showing               # every showing control in one reading, one a line, tab-separated:
#                                 # role, name, description, "left top width height"
#   e2e_showing ROLE NAME         # whether a ROLE (frame, push button, text) named NAME shows (NAME*:
#                                 # a name that starts so); prints its name and extents "x y w h"
#   e2e_expect_showing ROLE NAME WHAT / e2e_expect_hidden ROLE NAME WHAT   # waits until it does, or is gone
#   e2e_matches_gallery PNG X Y   # whether the screen at X Y shows the gallery's picture PNG
#   e2e_expect_gallery PNG X Y WHAT   # waits until it does; fails with the difference measured
# The gallery's pictures (E2E_SCREENS, build/screens/) are written offscreen by the gallery tests,
# which CTest runs first (the fixture "gallery").
e2e_all_showing() { /usr/bin/python3 "$E2E_HERE/a11y_showing.py" sinterklaas; }
e2e_showing() { /usr/bin/python3 "$E2E_HERE/a11y_showing.py" sinterklaas "$1" "$2"; }
e2e_hidden() { ! e2e_showing "$1" "$2" >/dev/null; }
e2e_expect_showing() { e2e_until "$3: the $1 '$2' shows" e2e_showing "$1" "$2" >/dev/null; }
e2e_expect_hidden() { e2e_until "$3: the $1 '$2' is gone" e2e_hidden "$1" "$2"; }
# The X display shows the program's windows pixel for pixel as offscreen draws them (the same
# fonts and engine; measured: no pixel apart under openbox and mutter), so a picture matches
# exactly or not at all.
e2e_gallery_difference() { # PNG X Y: how many pixels of the screen at X Y differ from PNG
  local reference=${E2E_SCREENS:?no gallery folder (E2E_SCREENS)}/$1 size
  [ -f "$reference" ] || e2e_fail "no gallery picture $reference (the gallery tests write it)"
  size=$(identify -format '%wx%h' "$reference")
  e2e_shot "$E2E_TMP/gallery-shot.png"
  convert "$E2E_TMP/gallery-shot.png" -crop "$size+$2+$3" +repage "$E2E_TMP/gallery-${1%.png}.png"
  compare -metric AE "$E2E_TMP/gallery-${1%.png}.png" "$reference" null: 2>&1 | cut -d' ' -f1
}
e2e_matches_gallery() {
  local differ
  differ=$(e2e_gallery_difference "$@")
  [ "$differ" = 0 ]
}
e2e_expect_gallery() {
  e2e_wait "$E2E_DEADLINE" e2e_matches_gallery "$1" "$2" "$3" ||
    e2e_fail "$4: $(e2e_gallery_difference "$1" "$2" "$3") pixels differ from $1 (shown: $E2E_TMP/gallery-${1%.png}.png)"
}
