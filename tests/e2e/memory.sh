#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The memory game in the real program: "memo" opens it centred on its outer frame, cards turn,
# switching away and back (or minimising) keeps the game, "&Stop" leaves the lone card up,
# "&Uit" goes back to the choice screen, and the next "memo" deals a new game.
source "$(dirname "$0")/harness.sh"
e2e_init "$1"

press_memo() {
  e2e_click $((CX + 3 + $(e2e_px 2400) + $(e2e_px 975) / 2)) $((CY + 3 + $(e2e_px 1800) + $(e2e_px 975) / 2))
}

# One screenshot per state; cards and the counter are compared as crops of it.
snap() { import -window root "$E2E_TMP/$1.png"; }
crop() { # state, name, x y w h in client pixels
  convert "$E2E_TMP/$1.png" -crop "$5x$6+$((GX + $3))+$((GY + $4))" +repage "$E2E_TMP/$1-$2.png"
}
card() { # state, card index
  crop "$1" "card$2" $(e2e_card_at "$2") 81 81
}
same() { [ "$(compare -metric AE "$E2E_TMP/$1.png" "$E2E_TMP/$2.png" null: 2>&1)" = 0 ]; }
click_card() {
  local x y
  read -r x y <<<"$(e2e_card_at "$1")"
  e2e_click $((GX + x + 40)) $((GY + y + 40))
}
click_exit() { e2e_click $((GX + 184 + 52)) $((GY + 408 + 16)); }
# The caption of the second button, as its first pixels of text: "&Stop" and "&Uit" differ there.
exit_button() { crop "$1" exit 184 408 105 33; }
# Whether card $2 in a fresh screenshot named $1 differs from image $3.
card_differs() {
  snap "$1"
  card "$1" "$2"
  ! same "$1-card$2" "$3"
}
counter_moved() {
  snap turn
  crop turn counter 168 8 89 33
  ! same turn-counter dealt-counter
}
exit_changed_since() {
  snap "$2"
  exit_button "$2"
  ! same "$2-exit" "$1-exit"
}

e2e_start_app
e2e_to_choice_screen
press_memo
e2e_find_game '^ZOEK DE TWEE GELIJKE FIGUREN$'

# Fixed size, and no close, minimise or maximise asked of the window manager.
xprop -id "$GAME_WID" WM_NORMAL_HINTS | grep -q 'minimum size: 364 by 457' || e2e_fail "minimum size"
xprop -id "$GAME_WID" WM_NORMAL_HINTS | grep -q 'maximum size: 364 by 457' || e2e_fail "maximum size"
read -r MFLAGS MFUNCS _ <<<"$(xprop -id "$GAME_WID" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')"
[ $((MFLAGS & 1)) = 1 ] && [ $((MFUNCS & 0x38)) = 0 ] ||
  e2e_fail "the window asks for close, minimise or maximise ($MFLAGS $MFUNCS)"
xprop -id "$GAME_WID" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$APP_WID")" || e2e_fail "not above the main window"

# Centred on the screen on its outer size, frame included.
e2e_expect_centred 364 457

# Dealt: dark green, every card shows the same back, the choice screen is hidden.
e2e_expect_pixel $((GX + 4)) $((GY + 200)) 008000 "dark green window"
e2e_expect_pixel $((GX + 8 + 40)) $((GY + 48 + 40)) adb5b5 "the card back's face"
e2e_expect_pixel $((CX + 3 + 10)) $((CY + 3 + 5)) eae28a "choice screen hidden while the game is open"
snap dealt
crop dealt counter 168 8 89 33
exit_button dealt
for i in $(seq 0 $((CARD_COUNT - 1))); do
  card dealt "$i"
  same dealt-card0 "dealt-card$i" || e2e_fail "card $i does not show the card back after the deal"
done
cp "$E2E_TMP/dealt-card0.png" "$E2E_TMP/back.png"

# A turn: the first card shows its face; the second either makes a pair (both stay up) or a
# miss (both down at once); either way the counter moves on.
click_card 0
e2e_until "card 0 turned" card_differs first 0 back
click_card 1
e2e_until "the counter counted the turn" counter_moved
card turn 0
card turn 1
if same turn-card1 back; then
  same turn-card0 back || e2e_fail "a miss left card 0 face up"
else
  same turn-card0 first-card0 || e2e_fail "a pair did not stay face up"
fi

# A lone first card of the next turn.
click_card 2
e2e_until "card 2 turned" card_differs lone 2 back

# Another application in front and back again, and the disabled main window clicked: no new deal.
xmessage -geometry +20+900 "een ander programma" >/dev/null 2>&1 &
E2E_PIDS+=($!)
other_found() { OTHER=$(xdotool search --onlyvisible --class xmessage 2>/dev/null | head -n 1) && [ -n "$OTHER" ]; }
e2e_until "the other application appeared" other_found
xdotool windowactivate --sync "$OTHER"
xdotool windowactivate --sync "$GAME_WID"
e2e_click 100 600
xdotool windowactivate --sync "$GAME_WID"
# The window manager's minimise: the game comes straight back.
e2e_minimise_game
e2e_until "the game came back from a minimise" e2e_game_mapped
# Until it is painted again after coming back, the screen may show black.
shows_lone_card() {
  snap back-again
  card back-again 2
  same back-again-card2 lone-card2
}
e2e_until "the game shows card 2 as before (coming back dealt no new game)" shows_lone_card

# "&Stop": the lone card stays up and further clicks are ignored.
click_exit
e2e_until "the second button reads &Uit" exit_changed_since dealt stopped
click_card 3
snap stopped
card stopped 2
card stopped 3
same stopped-card2 lone-card2 || e2e_fail "stop turned the lone card down"
same stopped-card3 back || e2e_fail "a card turned after stop"

# "&Uit": back on the choice screen.
click_exit
e2e_until "the game window went away after leaving" e2e_game_unmapped
e2e_expect_pixel $((CX + 3 + 10)) $((CY + 3 + 5)) 0000c0 "choice screen shown again"

# The next "memo" deals a new game: all backs, counter at nought, at the same place.
read -r OLD_X OLD_Y <<<"$GX $GY"
press_memo
e2e_until "the memory game came back" e2e_game_mapped
e2e_until "the second button reads &Stop again" exit_changed_since stopped again
e2e_locate_game
[ "$GX $GY" = "$OLD_X $OLD_Y" ] || e2e_fail "the game moved from $OLD_X,$OLD_Y to $GX,$GY"
snap again
crop again counter 168 8 89 33
same again-counter dealt-counter || e2e_fail "the counter did not start at nought"
for i in 0 1 2; do
  card again "$i"
  same "again-card$i" back || e2e_fail "card $i is not face down in the new game"
done

# "&Stop", then "&Uit" once more: the choice screen, and the program still runs.
click_exit
e2e_until "the second button reads &Uit after the second game" exit_changed_since again stopped2
click_exit
e2e_expect_pixel $((CX + 3 + 10)) $((CY + 3 + 5)) 0000c0 "choice screen after the second game"
kill -0 "$APP_PID" 2>/dev/null || e2e_fail "the program ended"

echo "e2e_memory (${E2E_WM:-openbox}): all checks passed"
