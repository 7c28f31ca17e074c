#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The word game on the real desktop, as drawn on the X display: the start state, the number
# buttons, a right turn (the presents) and a wrong one (the twigs) each shown as the gallery draws
# it, played with clicks and keys through the X server (the answer box read as a screen reader
# reads it); the stop button takes the window off the screen and "woord" brings it back in the
# start state. (Where it stands and what it asks of the window manager: placement.sh; the rules
# and the wiring: the word game's logic and window tests.)
source "$(dirname "$0")/harness.sh"
e2e_init "$1"

answer_is() { e2e_text_is "Typ het woord" "$1"; }

e2e_accessibility_bus
e2e_launch_app
e2e_press "Klik hier en start !"
e2e_press woord
e2e_find_game '^Sinterklaas $'
e2e_expect_gallery wordgame-start.png "$GX" "$GY" "the start state"

# A right turn: the number buttons, number 7, a typed letter that the letter clicks replace, the
# check.
e2e_press start
e2e_expect_gallery wordgame-choosing.png "$GX" "$GY" "the number buttons"
e2e_press 7
e2e_until "the answer box empty" answer_is ""
xdotool type x
e2e_until "the typed x in the answer box" answer_is x
for letter in r o e; do e2e_press "$letter"; done
e2e_until "the letter clicks made the answer roe" answer_is roe
e2e_press controle
e2e_expect_gallery wordgame-right.png "$GX" "$GY" "the presents for roe"

# A wrong turn, typed: number 12, "Mijter", the check.
e2e_press start
e2e_press 12
e2e_until "the answer box empty for number 12" answer_is ""
xdotool type Mijter
e2e_until "the typed Mijter in the answer box" answer_is Mijter
e2e_press controle
e2e_expect_gallery wordgame-wrong.png "$GX" "$GY" "the twigs for Mijter"

# Stop: the window leaves the X display and the choice screen shows again; "woord" maps the
# window again, in the start state.
e2e_press stop
e2e_until "the game window went away after stop" e2e_game_unmapped
e2e_expect_showing frame "Kies hier" "after stop"
e2e_press woord
e2e_until "the word game came back" e2e_game_mapped
e2e_locate_game
e2e_expect_gallery wordgame-start.png "$GX" "$GY" "the start state after coming back"

kill -0 "$APP_PID" 2>/dev/null || e2e_fail "the program ended"
echo "e2e_wordgame (${E2E_WM:-openbox}): all checks passed"
