#!/usr/bin/env bash
# The closing screen in the real program: the stop sign shows it and the program ends by itself
# after 151 ticks of 75 ms (11.3 s), with exit code 0, also with a game window open in front.
source "$(dirname "$0")/harness.sh"
e2e_init "$1"

# Presses the stop sign and notes when (nanoseconds).
press_stop_sign() {
  xdotool mousemove --sync $((CX + 3 + $(e2e_px 3720) + $(e2e_px 975) / 2)) $((CY + 3 + $(e2e_px 1800) + $(e2e_px 975) / 2))
  STOP_AT=$(date +%s%N)
  xdotool click 1
  read -r IX IY <<<"$(e2e_child_at 0 0 10185 5925)"
}

# The grey window with its light yellow frame and, after the first tick, a block of the progress
# bar inside the second panel of the status bar.
closing_screen_shown() {
  e2e_expect_pixel $((IX + 3 + 5)) $((IY + 3 + 5)) 6f6f6f "closing screen shown"
  e2e_expect_pixel $((IX + 3 + $(e2e_px 1560) + 10)) $((IY + 3 + $(e2e_px 360) + 10)) ffffc0 "credit frame shown"
  e2e_expect_pixel $((IX + 3 + 140)) $((IY + 3 + 370 + 12)) 000080 "progress bar filling in panel 2"
}

# Waits for the program to end by itself and checks the exit code and, generously, the time.
expect_end() {
  local waiting_from ms
  waiting_from=$(date +%s%N)
  e2e_wait_exit 40
  [ "$APP_EXIT" != timeout ] || e2e_fail "$1: the program did not end by itself"
  [ "$APP_EXIT" = 0 ] || e2e_fail "$1: exit code $APP_EXIT"
  ms=$(python3 -c "print(round(($waiting_from - $STOP_AT) / 1e6 + $APP_SECONDS * 1000))")
  echo "$1: the program ended ${ms} ms after the stop sign (151 x 75 ms = 11325 ms)"
  [ "$ms" -ge 10000 ] && [ "$ms" -le 20000 ] || e2e_fail "$1: ended after $ms ms, far from 11325 ms"
}

# 1. The stop sign, and nothing else.
e2e_start_app
e2e_to_choice_screen
press_stop_sign
closing_screen_shown
expect_end "stop sign"

# 2. The stop sign, then back to the choice screen through the window list, and "woord": the
# count goes on behind the game window, and the end closes it with everything else. Few
# screenshots here, so that the way to the game fits well inside the 11.3 s; a step that went
# wrong leaves no game window to find.
e2e_start_app
e2e_to_choice_screen
press_stop_sign
e2e_expect_pixel $((IX + 3 + 5)) $((IY + 3 + 5)) 6f6f6f "closing screen shown"
# The window list numbers the open screens in the order they were made: "&1 frmSplash",
# "&2 frminfo". The first brings the choice screen in front of the closing screen.
e2e_open_menu
xdotool key 1
e2e_expect_pixel $((CX + 3 + 10)) $((CY + 3 + 5)) 0000c0 "choice screen in front of the closing screen"
e2e_click $((CX + 3 + $(e2e_px 960) + $(e2e_px 975) / 2)) $((CY + 3 + $(e2e_px 1800) + $(e2e_px 975) / 2))
e2e_find_game '^Sinterklaas $' 
kill -0 "$APP_PID" 2>/dev/null || e2e_fail "the program ended before the count ran out"
expect_end "game window in front"

echo "e2e_closing: all checks passed"
