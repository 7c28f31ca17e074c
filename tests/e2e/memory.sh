#!/usr/bin/env bash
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
  crop "$1" "card$2" $((8 + 88 * ($2 % 4))) $((48 + 88 * ($2 / 4))) 81 81
}
same() { [ "$(compare -metric AE "$E2E_TMP/$1.png" "$E2E_TMP/$2.png" null: 2>&1)" = 0 ]; }
click_card() { e2e_click $((GX + 8 + 88 * ($1 % 4) + 40)) $((GY + 48 + 88 * ($1 / 4) + 40)); }
click_exit() { e2e_click $((GX + 184 + 52)) $((GY + 408 + 16)); }

e2e_start_app
e2e_to_choice_screen
press_memo
GAME_WID=$(timeout 5 xdotool search --sync --onlyvisible --name '^ZOEK DE TWEE GELIJKE FIGUREN$' | head -n 1) ||
  e2e_fail "the memory game did not appear"
sleep 0.5
e2e_locate_game

# Fixed size, and no close, minimise or maximise asked of the window manager.
read -r FL FR FT FB <<<"$(xprop -id "$GAME_WID" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
[ -n "$FB" ] || e2e_fail "the window manager reported no frame"
xprop -id "$GAME_WID" WM_NORMAL_HINTS | grep -q 'minimum size: 364 by 457' || e2e_fail "minimum size"
xprop -id "$GAME_WID" WM_NORMAL_HINTS | grep -q 'maximum size: 364 by 457' || e2e_fail "maximum size"
read -r MFLAGS MFUNCS _ <<<"$(xprop -id "$GAME_WID" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')"
[ $((MFLAGS & 1)) = 1 ] && [ $((MFUNCS & 0x38)) = 0 ] ||
  e2e_fail "the window asks for close, minimise or maximise ($MFLAGS $MFUNCS)"
xprop -id "$GAME_WID" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$APP_WID")" || e2e_fail "not above the main window"

# Centred on the screen on its outer size, frame included.
OUTER_W=$((364 + FL + FR)) OUTER_H=$((457 + FT + FB))
WANT_X=$(python3 -c "print(round(($E2E_SCREEN_W * 15 - $OUTER_W * 15) / 2 / 15))")
WANT_Y=$(python3 -c "print(round(($E2E_SCREEN_H * 15 - $OUTER_H * 15) / 2 / 15))")
[ "$((GX - FL)) $((GY - FT))" = "$WANT_X $WANT_Y" ] ||
  e2e_fail "outer frame at $((GX - FL)),$((GY - FT)), centred would be $WANT_X,$WANT_Y"

# Dealt: dark green, every card shows the same back, the choice screen is hidden.
e2e_expect_pixel $((GX + 4)) $((GY + 200)) 008000 "dark green window"
e2e_expect_pixel $((CX + 3 + 10)) $((CY + 3 + 5)) eae28a "choice screen hidden while the game is open"
snap dealt
crop dealt counter 168 8 89 33
for i in $(seq 0 15); do
  card dealt "$i"
  same dealt-card0 "dealt-card$i" || e2e_fail "card $i does not show the card back after the deal"
done
cp "$E2E_TMP/dealt-card0.png" "$E2E_TMP/back.png"

# A turn: the first card shows its face; the second either makes a pair (both stay up) or a
# miss (both down at once); either way the counter moves on.
click_card 0
snap first
card first 0
same first-card0 back && e2e_fail "card 0 did not turn"
click_card 1
snap turn
card turn 0
card turn 1
crop turn counter 168 8 89 33
same turn-counter dealt-counter && e2e_fail "the counter did not count the turn"
if same turn-card1 back; then
  same turn-card0 back || e2e_fail "a miss left card 0 face up"
else
  same turn-card0 first-card0 || e2e_fail "a pair did not stay face up"
fi

# A lone first card of the next turn.
click_card 2
snap lone
card lone 2
same lone-card2 back && e2e_fail "card 2 did not turn"

# Another application in front and back again, and the disabled main window clicked: no new deal.
xmessage -geometry +20+900 "een ander programma" >/dev/null 2>&1 &
E2E_PIDS+=($!)
OTHER=$(timeout 5 xdotool search --sync --onlyvisible --class xmessage | head -n 1) || e2e_fail "no other application"
xdotool windowactivate --sync "$OTHER"
sleep 0.3
xdotool windowactivate --sync "$GAME_WID"
sleep 0.3
e2e_click 100 600
xdotool windowactivate --sync "$GAME_WID"
# The window manager's minimise button: the game comes straight back.
xdotool windowminimize "$GAME_WID"
sleep 1
e2e_game_mapped || e2e_fail "the game stayed minimised"
snap back-again
card back-again 2
same back-again-card2 lone-card2 || e2e_fail "coming back dealt a new game"

# "&Stop": the lone card stays up and further clicks are ignored.
click_exit
click_card 3
snap stopped
card stopped 2
card stopped 3
same stopped-card2 lone-card2 || e2e_fail "stop turned the lone card down"
same stopped-card3 back || e2e_fail "a card turned after stop"

# "&Uit": back on the choice screen.
click_exit
e2e_game_mapped && e2e_fail "the game window is still shown after leaving"
e2e_expect_pixel $((CX + 3 + 10)) $((CY + 3 + 5)) 0000c0 "choice screen shown again"

# The next "memo" deals a new game: all backs, counter at nought.
press_memo
sleep 0.5
e2e_game_mapped || e2e_fail "the memory game did not come back"
e2e_locate_game
snap again
crop again counter 168 8 89 33
same again-counter dealt-counter || e2e_fail "the counter did not start at nought"
for i in 0 1 2; do
  card again "$i"
  same "again-card$i" back || e2e_fail "card $i is not face down in the new game"
done

# "&Stop", then "&Uit" once more: the choice screen, and the program still runs.
click_exit
click_exit
e2e_expect_pixel $((CX + 3 + 10)) $((CY + 3 + 5)) 0000c0 "choice screen after the second game"
kill -0 "$APP_PID" 2>/dev/null || e2e_fail "the program ended"

echo "e2e_memory: all checks passed"
