#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The frame on the real desktop: the main window as the window manager holds it, the welcome
# button's way to the choice screen drawn on the X display as the gallery draws it, the exit code
# on closing, the platform on a Wayland desktop, and the message without a display. (The other
# ways to the choice screen, Ctrl+S and the menu, are the window test's: shell_screens.)
source "$(dirname "$0")/harness.sh"
e2e_init "$1"
e2e_accessibility_bus

# The window manager holds the main window maximised under its caption; the welcome screen shows.
welcome_checks() {
  xprop -id "$APP_WID" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT || e2e_fail "main window is not maximised"
  xprop -id "$APP_WID" _NET_WM_NAME | grep -q '= " Alle kinderen moeten alle kansen krijgen."$' || e2e_fail "caption"
  e2e_expect_showing frame Welkom "$1"
}

# 1. The welcome button: the choice screen in its place, drawn as the gallery draws it.
e2e_launch_app
welcome_checks "start-up"
e2e_press "Klik hier en start !"
e2e_expect_showing frame "Kies hier" "the welcome button"
e2e_expect_hidden frame Welkom "the welcome button"
read -r CX CY _ <<<"$(e2e_showing frame "Kies hier" | cut -f2)"
e2e_expect_gallery choice.png "$CX" "$CY" "the choice screen on the X display"
# Closing the main window ends the program with exit code 0.
xdotool windowactivate --sync "$APP_WID" 2>/dev/null || xdotool windowfocus --sync "$APP_WID"
xdotool key --clearmodifiers alt+F4
e2e_wait_exit 10
[ "$APP_EXIT" = 0 ] || e2e_fail "closing the main window: exit code $APP_EXIT"

# 2. On a Wayland desktop (a Wayland compositor beside the X display, and Qt's Wayland platform
# installed) the program takes the X11 platform, through which it can place its windows: its
# main window comes up on the X display. GNOME's compositor, headless, serves as the desktop.
export E2E_WAYLAND=wl-sint-$$
mutter --wayland --headless --no-x11 --wayland-display "$E2E_WAYLAND" >"$E2E_TMP/wayland.log" 2>&1 &
E2E_PIDS+=($!)
wayland_up() { [ -S "$XDG_RUNTIME_DIR/$E2E_WAYLAND" ]; }
e2e_until "the Wayland compositor started" wayland_up
WAYLAND_DISPLAY=$E2E_WAYLAND XDG_SESSION_TYPE=wayland e2e_launch_app
welcome_checks "on a Wayland desktop"
kill "$APP_PID"

# 3. No X display: one clear line and exit code 2.
set +e
msg=$(env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-0 "$E2E_BIN" 2>&1 >/dev/null)
code=$?
set -e
[ "$code" = 2 ] || e2e_fail "without DISPLAY: exit code $code"
grep -q 'needs an X display (DISPLAY is not set' <<<"$msg" || e2e_fail "without DISPLAY: $msg"

echo "e2e_shell: all checks passed"
