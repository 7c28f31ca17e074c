#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A child (or a clumsy desktop) cannot get lost: the disabled main window stays maximised and
# hands the keyboard back to the game, a game window destroyed from outside leads back to the
# choice screen, the system's stop signals end the program as closing it does, a display that
# cannot be opened gets one clear line, a screen gives the keyboard to its first control, and a
# display that goes while a word is said ends the program with one line, not a crash.
# Usage: childproof.sh PROGRAM FINDING   (titlebar, beside, lost, focus, signals, display,
#        displaygone or displaygone_silent)
source "$(dirname "$0")/harness.sh"
e2e_init "$1"
finding=${2:?which finding}

press_memo() {
  e2e_click $((CX + 3 + $(e2e_px 2400) + $(e2e_px 975) / 2)) $((CY + 3 + $(e2e_px 1800) + $(e2e_px 975) / 2))
}
expect_client() { e2e_expect_pixel $((GX + $1)) $((GY + $2)) "$3" "$4"; }
main_maximised() { xprop -id "$APP_WID" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
main_restored() { ! main_maximised; }
choice_shown() { e2e_expect_pixel $((CX + 3 + 10)) $((CY + 3 + 5)) 0000c0 "$1"; }
# Leaves the word game from its start state: a number, the check, the stop button.
leave_wordgame() {
  e2e_click_control 600 3840 1695 1815
  expect_client 37 21 ff8000 "number buttons"
  e2e_click_control 480 240 615 495
  e2e_click_control 6720 5280 2415 1695
  expect_client 45 389 800000 "stop button"
  e2e_click_control 600 5760 1695 855
  e2e_until "the word game went away" e2e_game_unmapped
}

# The presents cover the mitres left of the answer box; the twigs lie right of it.
crop_verdicts() {
  e2e_shot "$E2E_TMP/$1.png"
  convert "$E2E_TMP/$1.png" -crop "221x158+$((GX + 208))+$((GY + 320))" +repage "$E2E_TMP/$1-presents.png"
  convert "$E2E_TMP/$1.png" -crop "85x108+$((GX + 656))+$((GY + 352))" +repage "$E2E_TMP/$1-twigs.png"
}
same() { [ "$(compare -metric AE "$E2E_TMP/$1.png" "$E2E_TMP/$2.png" null: 2>&1)" = 0 ]; }
presents_shown() {
  crop_verdicts judged
  ! same judged-presents spelling-presents && same judged-twigs spelling-twigs
}
case "$finding" in
titlebar)
  # 1. The title bar of the disabled main window: un-maximised by the window manager (as a double
  # click does) while a game is open, it is maximised again at once; after the game the choice
  # screen is where it was. Restored by the user while enabled, it stays so (the screens then
  # follow its client area: classroom.sh, finding restored), and a game leaves it so.
  e2e_start_app
  e2e_to_choice_screen
  e2e_press_woord
  e2e_find_game '^Sinterklaas $'
  wmctrl -i -r "$APP_WID" -b remove,maximized_vert,maximized_horz
  # The window manager takes requests in order: once the game is activated, it has dealt with the
  # one before.
  xdotool windowactivate --sync "$GAME_WID"
  e2e_until "the disabled main window maximised again" main_maximised
  leave_wordgame
  choice_shown "choice screen in its place after the game"
  wmctrl -i -r "$APP_WID" -b remove,maximized_vert,maximized_horz
  e2e_until "the enabled main window restored" main_restored
  e2e_sync
  main_restored || e2e_fail "the enabled main window was maximised again"
  # Restored by the teacher, it stays so while a game is open, at its size.
  size_before=$(xwininfo -id "$APP_WID" | sed -n 's/.*Width: *//p; s/.*Height: *//p' | paste -s -d ' ')
  # The choice screen moved with the client area; the keyboard's focus is still on "woord".
  xdotool windowfocus --sync "$APP_WID"
  xdotool key space
  e2e_find_game '^Sinterklaas $'
  e2e_sync
  main_restored || e2e_fail "opening a game maximised the restored main window"
  size_now=$(xwininfo -id "$APP_WID" | sed -n 's/.*Width: *//p; s/.*Height: *//p' | paste -s -d ' ')
  [ "$size_now" = "$size_before" ] || e2e_fail "the main window went from $size_before to $size_now"
  kill "$APP_PID"
  ;;
beside)
  # 2. A click beside the game activates the disabled main window; the game takes the keyboard
  # back, so the keys typed after it still land in the answer box.
  e2e_start_app
  e2e_to_choice_screen
  e2e_press_woord
  e2e_find_game '^Sinterklaas $'
  e2e_click_control 600 3840 1695 1815
  expect_client 37 21 ff8000 "number buttons"
  e2e_click_control 480 1680 615 495
  expect_client 397 300 c0ffc0 "answer box"
  crop_verdicts spelling
  xdotool type r
  e2e_click 30 $((MDI_Y + 30))
  game_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$GAME_WID" ]; }
  e2e_until "the game took the keyboard back" game_active
  xdotool type oe
  e2e_click_control 6720 5280 2415 1695
  expect_client 45 389 800000 "judged"
  e2e_until "presents for roe typed around a click beside the game" presents_shown
  kill "$APP_PID"
  ;;
lost)
  # 4. A game window destroyed from outside: the choice screen comes back with an enabled main
  # window, and the game opens again.
  e2e_start_app
  e2e_to_choice_screen
  press_memo
  e2e_find_game '^ZOEK DE TWEE GELIJKE FIGUREN$'
  xdotool windowclose "$GAME_WID"
  choice_shown "choice screen back after the memory game was destroyed"
  e2e_press_woord
  e2e_find_game '^Sinterklaas $'
  leave_wordgame
  choice_shown "choice screen after the word game"
  press_memo
  e2e_find_game '^ZOEK DE TWEE GELIJKE FIGUREN$'
  e2e_expect_pixel $((GX + 4)) $((GY + 200)) 008000 "the memory game shown again"
  kill "$APP_PID"
  ;;
focus)
  # 9. The choice screen gives the keyboard to its first control, "woord": Space opens the word
  # game, not the closing screen. Coming back from the game, the focus is where it was.
  e2e_start_app
  e2e_to_choice_screen
  xdotool key space
  e2e_find_game '^Sinterklaas $'
  leave_wordgame
  choice_shown "choice screen after the game"
  xdotool key space
  e2e_until "Space on the choice screen opened the word game again" e2e_game_mapped
  kill "$APP_PID"
  ;;
signals)
  # 6. SIGTERM, SIGINT and SIGHUP end the program as closing the main window does: exit code 0,
  # also with a game open.
  for signal in TERM INT HUP; do
    e2e_start_app
    if [ "$signal" = HUP ]; then
      e2e_to_choice_screen
      press_memo
      e2e_find_game '^ZOEK DE TWEE GELIJKE FIGUREN$'
    fi
    kill -s "$signal" "$APP_PID"
    e2e_wait_exit "$E2E_DEADLINE"
    [ "$APP_EXIT" = 0 ] || e2e_fail "SIG$signal: exit code $APP_EXIT"
  done
  ;;
display)
  # 5. A display that cannot be opened: one clear line and exit code 2, no abort.
  for platform in xcb wayland; do
    set +e
    msg=$(env DISPLAY=:177 WAYLAND_DISPLAY=wayland-sint-absent QT_QPA_PLATFORM=$platform "$E2E_BIN" 2>&1 >/dev/null)
    code=$?
    set -e
    [ "$code" = 2 ] || e2e_fail "$platform display that cannot be opened: exit code $code ($msg)"
    grep -q "^sinterklaas cannot open its display (platform $platform" <<<"$msg" ||
      e2e_fail "$platform display that cannot be opened: $msg"
  done
  ;;
displaygone | displaygone_silent)
  # 6. The display goes while a word is being said: the program ends with one line and exit
  # code 1, as without a voice, not with a crash in the sound system's clean-up.
  if [ "$finding" = displaygone ]; then
    e2e_sound_server
    e2e_start_app
  else
    e2e_start_app --stil
  fi
  e2e_to_choice_screen
  e2e_press_woord
  e2e_find_game "Sinterklaas "
  e2e_click_control 600 3840 1695 1815
  expect_client 37 21 ff8000 "number buttons"
  e2e_click_control 480 240 615 495 # number 1: "sint" is said
  e2e_sync
  # A write to the gone server's socket must fail with an error rather than kill the program
  # silently with SIGPIPE (exit code 141, no line), which the race below reaches now and then.
  sigign=$(sed -n 's/^SigIgn:[[:space:]]*//p' "/proc/$APP_PID/status")
  (((0x$sigign >> 12) & 1)) || e2e_fail "the program does not ignore SIGPIPE (SigIgn $sigign)"
  kill "${E2E_PIDS[0]}" # the X server, as the word begins
  set +e
  e2e_wait_exit "$E2E_DEADLINE"
  set -e
  [ "$APP_EXIT" = 1 ] || e2e_fail "the display went: exit code $APP_EXIT ($(cat "$E2E_TMP/app.log"))"
  # Qt's line, and now and then X's own after it (as without a voice; Xlib words it one way for a
  # broken pipe and another for any other error): nothing else.
  grep -q "^The X11 connection broke" "$E2E_TMP/app.log" &&
    ! grep -v -E -e "^The X11 connection broke" -e "^X connection to .* broken" \
      -e "^XIO:  fatal IO error [0-9]+ \(.*\) on X server " \
      -e "^      after [0-9]+ requests \([0-9]+ known processed\) with [0-9]+ events remaining\.\s*$" \
      "$E2E_TMP/app.log" | grep -q . ||
    e2e_fail "the display went: more than its line ($(cat "$E2E_TMP/app.log"))"
  DISPLAY= # nothing to take a screenshot of
  ;;
*) e2e_fail "no finding $finding" ;;
esac

echo "e2e_childproof $finding: all checks passed"
