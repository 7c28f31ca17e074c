#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The frame in the real program: start-up, the welcome button, Ctrl+S, the menu, closing.
source "$(dirname "$0")/harness.sh"
e2e_init "$1"

welcome_checks() {
  xprop -id "$APP_WID" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT || e2e_fail "main window is not maximised"
  xprop -id "$APP_WID" _NET_WM_NAME | grep -q '" Alle kinderen moeten alle kansen krijgen."' || e2e_fail "caption"
  read -r WX WY <<<"$(e2e_child_at 0 0 11160 6720)"
  # The welcome frame's light yellow, just inside its border.
  e2e_expect_pixel $((WX + 3 + 10)) $((WY + 3 + 60)) ffffc0 "welcome screen shown"
}

choice_shown() {
  read -r CX CY <<<"$(e2e_child_at 0 0 8085 4695)"
  e2e_expect_pixel $((CX + 3 + 10)) $((CY + 3 + 5)) 0000c0 "choice screen shown ($1)"
  # The welcome screen is gone: its light yellow left of the choice screen shows the client area.
  e2e_expect_pixel $((WX + 3 + 10)) $((WY + 3 + 60)) eae28a "welcome screen hidden ($1)"
}

# 1. The welcome button.
e2e_start_app
welcome_checks
e2e_click $((WX + 3 + $(e2e_px 3600) + $(e2e_px 3855) / 2)) $((WY + 3 + $(e2e_px 1080) + $(e2e_px 3495) / 2))
choice_shown "welcome button"
# Closing the main window ends the program with exit code 0.
xdotool windowactivate --sync "$APP_WID" 2>/dev/null || xdotool windowfocus --sync "$APP_WID"
xdotool key --clearmodifiers alt+F4
e2e_wait_exit 10
[ "$APP_EXIT" = 0 ] || e2e_fail "closing the main window: exit code $APP_EXIT"

# 2. Ctrl+S.
e2e_start_app
welcome_checks
xdotool windowfocus --sync "$APP_WID" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+s
choice_shown "Ctrl+S"
kill "$APP_PID"

# 3. The menu "OPENEN " and its item "&Basis".
e2e_start_app
welcome_checks
e2e_open_menu
xdotool key b
choice_shown "menu"
kill "$APP_PID"

# 4. On a Wayland desktop (a Wayland compositor beside the X display, and Qt's Wayland platform
# installed) the program takes the X11 platform, through which it can place its windows: its
# main window comes up on the X display. GNOME's compositor, headless, serves as the desktop.
export E2E_WAYLAND=wl-sint-$$
e2e_session_bus
mutter --wayland --headless --no-x11 --wayland-display "$E2E_WAYLAND" >"$E2E_TMP/wayland.log" 2>&1 &
E2E_PIDS+=($!)
wayland_up() { [ -S "$XDG_RUNTIME_DIR/$E2E_WAYLAND" ]; }
e2e_until "the Wayland compositor started" wayland_up
WAYLAND_DISPLAY=$E2E_WAYLAND XDG_SESSION_TYPE=wayland e2e_start_app
welcome_checks
kill "$APP_PID"

# 5. No X display: one clear line and exit code 2.
set +e
msg=$(env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-0 "$E2E_BIN" 2>&1 >/dev/null)
code=$?
set -e
[ "$code" = 2 ] || e2e_fail "without DISPLAY: exit code $code"
grep -q 'needs an X display (DISPLAY is not set' <<<"$msg" || e2e_fail "without DISPLAY: $msg"

echo "e2e_shell: all checks passed"
