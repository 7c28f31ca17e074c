#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Without a window manager (a kiosk), or on a small screen: the main window covers the
# screen's available area itself, every screen is reachable, and the game windows are centred.
# Run with E2E_WM=none, and with a window manager on a 640 x 480 screen (E2E_SCREEN_W/H).
source "$(dirname "$0")/harness.sh"
e2e_init "$1"

# The main window's outer frame, as the window manager (if any) shows it, lies on the screen.
main_on_screen() {
  local x y w h fl=0 fr=0 ft=0 fb=0
  read -r x y w h <<<"$(xwininfo -id "$APP_WID" | sed -n 's/.*Absolute upper-left X: *//p; s/.*Absolute upper-left Y: *//p; s/.*Width: *//p; s/.*Height: *//p' | paste -s -d ' ')"
  if [ "${E2E_WM:-openbox}" != none ]; then
    read -r fl fr ft fb <<<"$(xprop -id "$APP_WID" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  fi
  MAIN_OUTER="$((x - fl)),$((y - ft)) $((w + fl + fr))x$((h + ft + fb))"
  [ $((x - fl)) -ge 0 ] && [ $((y - ft)) -ge 0 ] && [ $((x + w + fr)) -le "$E2E_SCREEN_W" ] &&
    [ $((y + h + fb)) -le "$E2E_SCREEN_H" ] && [ $((w * h)) -ge $((E2E_SCREEN_W * E2E_SCREEN_H * 3 / 4)) ]
}

e2e_launch_app
e2e_wait "$E2E_DEADLINE" main_on_screen || e2e_fail "main window at $MAIN_OUTER on a ${E2E_SCREEN_W}x${E2E_SCREEN_H} screen"
if [ "${E2E_WM:-openbox}" = none ]; then
  e2e_until "the main window's pale yellow client area is shown" e2e_find_client_area
  # The whole welcome screen is seen: its light yellow frame at both sides.
  read -r WX WY <<<"$(e2e_child_at 0 0 11160 6720)"
  e2e_expect_pixel $((WX + 3 + 10)) $((WY + 3 + 60)) ffffc0 "welcome screen's left edge"
  e2e_expect_pixel $((WX + 3 + 744 - 10)) $((WY + 3 + 60)) ffffc0 "welcome screen's right edge"
  e2e_to_choice_screen
  e2e_click $((CX + 3 + $(e2e_px 2400) + $(e2e_px 975) / 2)) $((CY + 3 + $(e2e_px 1800) + $(e2e_px 975) / 2))
  e2e_find_game '^ZOEK DE TWEE GELIJKE FIGUREN$'
  e2e_expect_centred 364 457
fi
kill "$APP_PID"
echo "e2e_kiosk (${E2E_WM:-openbox}, ${E2E_SCREEN_W}x${E2E_SCREEN_H}): all checks passed"
