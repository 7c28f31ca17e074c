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

# One picture of the game window per state; cards and the counter are compared as crops of it.
# The window's own pixels: what the program drew. (GNOME's mutter on a virtual X server, under
# load, now and then leaves part of a window's new drawing off the screen until that part is
# drawn again: seen with the program's "Uit" drawn in its window and "Stop" on the screen.)
snap() { import -window "$GAME_WID" "$E2E_TMP/$1.png"; }
crop() { # state, name, x y w h in client pixels
  convert "$E2E_TMP/$1.png" -crop "$5x$6+$3+$4" +repage "$E2E_TMP/$1-$2.png"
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
counter_moved() { # since the state named $1
  snap turn
  crop turn counter 168 8 89 33
  ! same turn-counter "$1-counter"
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

# A turn: the first card shows its face. A second card that makes no pair stays face up beside
# the first for the moment a miss is shown, long enough for a child to see it, then both go down
# together; a pair stays up. Either way the counter moves on. The sampler watches the second card
# from just before its click: while the miss is shown, its face must stay on the screen, from
# early on (within half the time) to the end, then both cards lie face down again. The deal is
# random: turns are tried until one is a miss.
[ -x "${E2E_SAMPLER:-}" ] || e2e_fail "no sampler tool (E2E_SAMPLER)"
turn_with_sampler() { # first card, second card; sets TURN to pair or miss
  local first=$1 second=$2 x y reply appeared back_again sampler
  click_card "$first"
  e2e_until "card $first turned" card_differs "first$first" "$first" back
  read -r x y <<<"$(e2e_card_at "$second")"
  coproc SAMPLER { "$E2E_SAMPLER" "$GAME_WID" "$x" "$y" 81 81 $((MISS_SHOWN_MS + 300)) "$E2E_TMP/second.ppm"; }
  sampler=$SAMPLER_PID
  E2E_PIDS+=("$sampler")
  read -r -t "$E2E_DEADLINE" reply <&"${SAMPLER[0]}" && [ "$reply" = ready ] || e2e_fail "the sampler did not start"
  echo go >&"${SAMPLER[1]}"
  read -r -t "$E2E_DEADLINE" reply <&"${SAMPLER[0]}" && [ "$reply" = go ] || e2e_fail "the sampler did not go"
  click_card "$second"
  cat <&"${SAMPLER[0]}" >"$E2E_TMP/samples.txt"
  wait "$sampler" || e2e_fail "the sampler failed"
  [ -s "$E2E_TMP/second.ppm" ] || e2e_fail "card $second never changed on the screen after its click"
  convert "$E2E_TMP/second.ppm" "$E2E_TMP/second-face.png"
  if same second-face "first$first-card$first"; then
    TURN=pair
    return 0
  fi
  TURN=miss
  # Of the grabs complete before the shown time ran out (counted from before the click, so
  # earlier than the program's own start of it): when the face first appeared, and whether the
  # card back came again before the end.
  read -r appeared back_again <<<"$(awk -v shown="$MISS_SHOWN_MS" '
    $1 < shown && $2 == "other" && first == "" { first = $1 }
    $1 < shown && $2 == "same" && first != "" { again = 1 }
    END { print (first == "" ? "never" : first), (again ? "yes" : "no") }' "$E2E_TMP/samples.txt")"
  echo "miss of cards $first and $second: the second face appeared after $appeared ms of $MISS_SHOWN_MS," \
    "$(wc -l <"$E2E_TMP/samples.txt") grabs"
  [ "$appeared" != never ] || e2e_fail "the second card of a miss was never seen ($E2E_TMP/samples.txt)"
  [ "$back_again" = no ] || e2e_fail "the second card of a miss went down before its time ($E2E_TMP/samples.txt)"
  awk -v a="$appeared" -v shown="$MISS_SHOWN_MS" 'BEGIN { exit !(a < shown / 2) }' ||
    e2e_fail "the second card of a miss was seen for less than half its time (from $appeared ms)"
  both_down() {
    snap down
    card down "$first"
    card down "$second"
    same "down-card$first" back && same "down-card$second" back
  }
  e2e_until "both cards of the miss went down after their time" both_down
}
attempt=0
cp "$E2E_TMP/dealt-counter.png" "$E2E_TMP/before-counter.png"
while :; do
  turn_with_sampler $((2 * attempt)) $((2 * attempt + 1))
  e2e_until "the counter counted the turn" counter_moved before
  cp "$E2E_TMP/turn-counter.png" "$E2E_TMP/before-counter.png"
  [ "$TURN" = miss ] && break
  attempt=$((attempt + 1))
  [ "$attempt" -lt 4 ] || e2e_fail "four pairs in a row: no miss to look at"
done
LONE=$((2 * attempt + 2))

# A lone first card of the next turn.
click_card "$LONE"
e2e_until "card $LONE turned" card_differs lone "$LONE" back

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
  card back-again "$LONE"
  same "back-again-card$LONE" "lone-card$LONE"
}
e2e_until "the game shows card $LONE as before (coming back dealt no new game)" shows_lone_card

# "&Stop": the lone card stays up and further clicks are ignored.
click_exit
e2e_until "the second button reads &Uit" exit_changed_since dealt stopped
click_card $((CARD_COUNT - 1))
snap stopped
card stopped "$LONE"
card stopped $((CARD_COUNT - 1))
same "stopped-card$LONE" "lone-card$LONE" || e2e_fail "stop turned the lone card down"
same "stopped-card$((CARD_COUNT - 1))" back || e2e_fail "a card turned after stop"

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
