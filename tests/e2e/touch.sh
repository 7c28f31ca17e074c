#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fingers on an interactive whiteboard, through Qt's TUIO input on the real program: two
# fingertips on the welcome button show the choice screen and end nothing, and a palm on the
# letters types nothing while a tap after it types its letter; on a board that gives its touches
# as a mouse, a second click a fingertip off the first on the welcome button still acts once.
# Usage: touch.sh PROGRAM FINDING   (fingers or board)
# shellcheck disable=SC2046 # places are "x y" and a window's area "x y w h", split on purpose
source "$(dirname "$0")/harness.sh"
finding=${2:?which finding}
here=$(cd "$(dirname "$0")" && pwd)
# A 65-inch board at 4K, shown at the defined size so that the places below hold.
[ "$finding" != board ] || { E2E_SCREEN_W=3840 E2E_SCREEN_H=2160 E2E_SCREEN_MM=1434x807; }
e2e_init "$1"

choice_shown() { e2e_pixel_is $((CX + 3 + 10)) $((CY + 3 + 5)) 0000c0; }
# The stop sign of the choice screen, which the larger closing screen covers once it shows.
stop_sign_seen() { e2e_pixel_is $((CX + 3 + $(e2e_px 3720) + 4)) $((CY + 3 + $(e2e_px 1800) + 4)) 800000; }
game_pixel_is() { e2e_pixel_is $((GX + $1)) $((GY + $2)) "$3"; }
# The welcome button's lower middle, which lies over the choice screen's stop sign.
welcome_button_low() {
  echo $((WX + 3 + $(e2e_px 3600) + $(e2e_px 3855) / 2)) $((CY + 3 + $(e2e_px 1800) + 20))
}

case "$finding" in
fingers)
  e2e_accessibility_bus
  TUIO_PORT=$(python3 "$here/tuio.py" port)
  export QT_TUIOTOUCH_DELIVER_WITHOUT_FOCUS=1
  e2e_start_app -plugin "TuioTouch:udp=$TUIO_PORT"
  ! grep -q "Failed to bind TUIO" "$E2E_TMP/app.log" || e2e_fail "the TUIO input found port $TUIO_PORT taken"
  window_area() {
    xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p; s/.*Absolute upper-left Y: *//p; s/.*Width: *//p; s/.*Height: *//p' |
      paste -s -d ' '
  }
  focused() { [ "$(xdotool getwindowfocus)" = "$1" ]; }
  # Frames of fingers to the window WID, which must have the focus: Qt's TUIO input gives them to
  # the focus window, placed across it.
  touch_window() {
    local wid=$1
    shift
    e2e_until "window $wid has the focus" focused "$wid"
    python3 "$here/tuio.py" send "$TUIO_PORT" $(window_area "$wid") "$@"
  }
  # A tap: a finger that touches and lifts 60 ms later.
  tap() { touch_window "$1" down 9 "$2" "$3" frame wait 60 up 9 frame; }

  read -r WX WY <<<"$(e2e_child_at 0 0 11160 6720)"
  read -r CX CY <<<"$(e2e_child_at 0 0 8085 4695)"
  e2e_expect_pixel $((WX + 13)) $((WY + 63)) ffffc0 "welcome screen shown"
  # Two fingertips 40 px apart, lifted in the same frame.
  read -r x y <<<"$(welcome_button_low)"
  touch_window "$APP_WID" down 1 $((x - 20)) "$y" down 2 $((x + 20)) "$y" frame wait 80 up 1 up 2 frame
  e2e_until "two fingertips on the welcome button: the choice screen" choice_shown
  stop_sign_seen || e2e_fail "two fingertips on the welcome button opened the closing screen"
  # A tap on "woord" after them opens the word game: the program went on at the choice screen.
  tap "$APP_WID" $((CX + 3 + $(e2e_px 960) + $(e2e_px 975) / 2)) $((CY + 3 + $(e2e_px 1800) + $(e2e_px 975) / 2))
  e2e_find_game '^Sinterklaas $'
  kill -0 "$APP_PID" 2>/dev/null || e2e_fail "the program ended after two fingertips on the welcome button"

  # Taps to the start button and number 7: the answer box, empty.
  tap "$GAME_WID" $((GX + 600 / 15 + 1695 / 30)) $((GY + 3840 / 15 + 1815 / 30))
  e2e_until "a tap on the start button: the numbers" game_pixel_is 37 21 ff8000
  tap "$GAME_WID" $((GX + 480 / 15 + 615 / 30)) $((GY + 1680 / 15 + 495 / 30))
  e2e_until "a tap on number 7: the answer box" game_pixel_is 397 300 c0ffc0
  answer() { e2e_text_of "Typ het woord"; }
  answer_is() { e2e_text_is "Typ het woord" "$1"; }
  e2e_until "the answer box empty" answer_is ""
  letter() { echo $((GX + 465 * $1 / 15 + 465 / 30)) $((GY + 7440 / 15 + 495 / 30)); }
  # A palm on a to d: two points, the other two 100 ms later, resting half a second, lifted
  # together; then one finger taps b.
  touch_window "$GAME_WID" down 1 $(letter 0) down 2 $(letter 1) frame wait 100 \
    down 3 $(letter 2) down 4 $(letter 3) frame wait 500 up 1 up 2 up 3 up 4 frame
  tap "$GAME_WID" $(letter 1)
  answered() { ! answer_is ""; }
  e2e_until "a tap on b after the palm typed" answered
  [ "$(answer)" = b ] || e2e_fail "a palm on a to d, then a tap on b, typed '$(answer)'"
  ;;
board)
  # The board's touches come as a mouse: two clicks 16 px (6 mm) and 150 ms apart on the welcome
  # button are one child's double tap.
  e2e_start_app --normaal
  read -r WX WY <<<"$(e2e_child_at 0 0 11160 6720)"
  read -r CX CY <<<"$(e2e_child_at 0 0 8085 4695)"
  e2e_expect_pixel $((WX + 13)) $((WY + 63)) ffffc0 "welcome screen shown"
  read -r x y <<<"$(welcome_button_low)"
  xdotool mousemove --sync "$x" "$y" click 1 sleep 0.15 mousemove $((x + 16)) "$y" click 1
  e2e_until "a double tap on the welcome button: the choice screen" choice_shown
  e2e_sync
  stop_sign_seen || e2e_fail "a double tap 16 px apart on the board's welcome button opened the closing screen"
  kill -0 "$APP_PID" 2>/dev/null || e2e_fail "the program ended"
  ;;
*) e2e_fail "no finding $finding" ;;
esac

echo "e2e_touch $finding: all checks passed"
