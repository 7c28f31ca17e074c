#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The closing screen in the real program: the stop sign shows it and the program ends by itself
# at the tick after the last (151 ticks of 75 ms: 11.3 s), with exit code 0, also with a game
# window open in front.
source "$(dirname "$0")/harness.sh"
e2e_init "$1"
END_MS=$(((CLOSING_LAST_TICK + 1) * CLOSING_TICK_MS))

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
  e2e_wait_exit $((END_MS / 1000 + 30))
  [ "$APP_EXIT" != timeout ] || e2e_fail "$1: the program did not end by itself"
  [ "$APP_EXIT" = 0 ] || e2e_fail "$1: exit code $APP_EXIT"
  ms=$(python3 -c "print(round(($waiting_from - $STOP_AT) / 1e6 + $APP_SECONDS * 1000))")
  echo "$1: the program ended ${ms} ms after the stop sign ($((CLOSING_LAST_TICK + 1)) x $CLOSING_TICK_MS ms = $END_MS ms)"
  # Never early (a little before: the clock starts as the click is sent); late only by as much as
  # a busy machine delays the ticks (the wait above).
  [ "$ms" -ge $((END_MS * 88 / 100)) ] || e2e_fail "$1: ended after $ms ms, well before $END_MS ms"
}

# 1. The stop sign, and nothing else.
e2e_start_app
e2e_to_choice_screen
press_stop_sign
closing_screen_shown
expect_end "stop sign"

# 2. The stop sign, then back to the choice screen through the window list, and "woord": the
# count goes on behind the game window, and the end closes it with everything else. The way to
# the game must fit inside those 11.3 s; on a machine too busy for that the program ends first,
# which says nothing of the rule checked here, so the way is tried again.
game_or_end() { e2e_game_found '^Sinterklaas $' || e2e_app_ended; }
for attempt in 1 2 3 4 5; do
  e2e_start_app
  e2e_to_choice_screen
  press_stop_sign
  # The window list numbers the open screens in the order they were made: "&1 frmSplash",
  # "&2 frminfo". The first brings the choice screen in front of the closing screen. The screen
  # is watched only through the window list's effect, which keeps the way short.
  e2e_open_menu
  xdotool key 1
  choice_in_front() { e2e_pixel_is $((CX + 3 + 10)) $((CY + 3 + 5)) 0000c0 || e2e_app_ended; }
  e2e_until "choice screen in front of the closing screen" choice_in_front
  e2e_app_ended || e2e_press_woord
  e2e_until "the word game or the end" game_or_end
  if ! e2e_app_ended; then
    expect_end "game window in front"
    break
  fi
  echo "attempt $attempt: the program ended before the word game was open; the machine is busy, once more"
  e2e_wait_exit 5
  [ "$APP_EXIT" = 0 ] || e2e_fail "the program ended with exit code $APP_EXIT"
  [ "$attempt" != 5 ] || e2e_fail "five times the program ended before the word game could be opened"
done

echo "e2e_closing: all checks passed"
