#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The word game in the real program: "woord" opens it centred on its outer frame with only the
# start button; a turn with number 7, a typed letter that the letter clicks replace (the box read
# as a screen reader reads it), the check (presents), the stop button back to the choice screen,
# and "woord" again in the start state at the same place.
source "$(dirname "$0")/harness.sh"
e2e_init "$1"

click_letter() { # a .. z
  local i=$(($(printf '%d' "'$1") - 97))
  e2e_click_control $((465 * i)) 7440 465 495
}
# The colour of a client pixel, given in pixels.
expect_client() { e2e_expect_pixel $((GX + $1)) $((GY + $2)) "$3" "$4"; }

snap() { e2e_shot "$E2E_TMP/$1.png"; }
crop() { # state, name, x y w h in client pixels
  convert "$E2E_TMP/$1.png" -crop "$5x$6+$((GX + $3))+$((GY + $4))" +repage "$E2E_TMP/$1-$2.png"
}
same() { [ "$(compare -metric AE "$E2E_TMP/$1.png" "$E2E_TMP/$2.png" null: 2>&1)" = 0 ]; }
# The presents, the twigs and the answer box, where they lie.
verdicts() {
  snap "$1"
  crop "$1" presents 208 320 221 158
  crop "$1" twigs 656 352 85 108
  crop "$1" box 392 288 233 52
}
# The answer box's text, read as a screen reader reads it (a crop of the box changes by itself as
# the text cursor blinks).
answer() { e2e_text_of "Typ het woord"; }
answer_is() { e2e_text_is "Typ het woord" "$1"; }
presents_shown() {
  verdicts judged
  ! same judged-presents start-presents
}

e2e_accessibility_bus
e2e_start_app
e2e_to_choice_screen
e2e_press_woord
e2e_find_game '^Sinterklaas $'

# Sizable, no close, minimise or maximise asked of the window manager, above the main window.
xprop -id "$GAME_WID" WM_NORMAL_HINTS | grep -q 'maximum size' && e2e_fail "the window is not sizable"
read -r MFLAGS MFUNCS _ <<<"$(xprop -id "$GAME_WID" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')"
[ $((MFLAGS & 1)) = 1 ] && [ $((MFUNCS & 0x38)) = 0 ] ||
  e2e_fail "the window asks for close, minimise or maximise ($MFLAGS $MFUNCS)"
xprop -id "$GAME_WID" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$APP_WID")" || e2e_fail "not above the main window"

# Centred on the screen on its outer size, frame included.
e2e_expect_centred 808 529

# Start: the light yellow strip with only the green start button.
expect_client 10 10 ffffc0 "light yellow strip"
expect_client 42 258 00ff00 "green start button"
expect_client 37 21 ffffc0 "no number button before the start button"
expect_client 45 389 ffffc0 "no stop button at the start"
verdicts start

# Start button: the number buttons.
e2e_click_control 600 3840 1695 1815
expect_client 37 21 ff8000 "orange number button 1"
expect_client 133 213 ff8000 "orange number button 15"

# Number 7: the answer box takes the keys at once; the letter clicks then rebuild it.
e2e_click_control 480 1680 615 495
expect_client 37 21 ffffc0 "number buttons hidden while spelling"
expect_client 397 300 c0ffc0 "light green answer box"
expect_client 3 500 f0f0f0 "letter a"
e2e_until "the answer box empty" answer_is ""
xdotool type x
e2e_until "the typed x in the answer box" answer_is x
for letter in r o e; do click_letter "$letter"; done
e2e_until "the letter clicks made the answer roe" answer_is roe

# Check: the presents, no twigs; the letters gone; start and stop buttons back.
e2e_click_control 6720 5280 2415 1695
e2e_until "presents for roe" presents_shown
same judged-twigs start-twigs || e2e_fail "twigs shown for a right answer"
expect_client 3 500 ffffc0 "letters hidden after the check"
expect_client 45 389 800000 "dark red stop button"
expect_client 42 258 00ff00 "start button back"

# The window manager's minimise: the game comes straight back.
e2e_minimise_game
e2e_until "the game came back from a minimise" e2e_game_mapped
expect_client 45 389 800000 "the game as it was after the minimise"

# Stop: back on the choice screen, the main window enabled again.
e2e_click_control 600 5760 1695 855
e2e_until "the game window went away after stop" e2e_game_unmapped
e2e_expect_pixel $((CX + 3 + 10)) $((CY + 3 + 5)) 0000c0 "choice screen shown again"

# "woord" again: the same place, the start state without the previous turn.
read -r OLD_X OLD_Y <<<"$GX $GY"
e2e_press_woord
e2e_until "the word game came back" e2e_game_mapped
expect_client 42 258 00ff00 "start button"
e2e_locate_game
[ "$GX $GY" = "$OLD_X $OLD_Y" ] || e2e_fail "the game moved from $OLD_X,$OLD_Y to $GX,$GY"
expect_client 45 389 ffffc0 "no stop button after coming back"
verdicts again
same again-presents start-presents || e2e_fail "the presents are still shown"
same again-box start-box || e2e_fail "the answer box is still shown"

kill -0 "$APP_PID" 2>/dev/null || e2e_fail "the program ended"
echo "e2e_wordgame (${E2E_WM:-openbox}): all checks passed"
