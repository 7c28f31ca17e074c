#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The memory game in the real program, where only a desktop can tell: what the window draws
# reaching the screen (mutter composites), the window's life on the X server (another application
# in front, a minimise, hidden and shown again) and clicks through the X server on its cards.
# Cards, buttons and the counter are found and read as a screen reader finds and reads them; what
# the window shows is compared with the gallery's pictures of the same window (memory_gallery).
# The rules of a turn are memory_logic's, what the window makes of them memory_window's, where
# the window stands and what it asks of the window manager e2e_placement's.
source "$(dirname "$0")/harness.sh"
e2e_init "$1"

# The gallery's pictures of the game window, drawn offscreen (CTest runs memory_gallery first).
GALLERY=${E2E_SCREENS:?no gallery folder (E2E_SCREENS)}
for picture in memory-dealt memory-won; do
  [ -s "$GALLERY/$picture.png" ] || e2e_fail "no $GALLERY/$picture.png (memory_gallery draws it)"
done
# What the gallery's won game shows, card by card: every draw at one half deals 0115233742546670.
GALLERY_FACES=(dak paard paard klomp Piet mijter mijter zak Sinterklaas Piet klomp Sinterklaas staf staf zak dak)

# What a screen reader finds now, in one reading; the lookups below read it.
read_game() { e2e_all_showing >"$E2E_TMP/showing.txt"; }
card_line() { grep -P "^push button\tkaart $1, " "$E2E_TMP/showing.txt" | head -n 1; }
# What card N (1 to CARD_COUNT, as its name counts) shows by its name: the face's title, or
# nothing face down ("kaart 6, rij 2 plaats 2" down, "kaart 6, rij 2 plaats 2, mijter" up).
card_face() { card_line "$1" | cut -f 2 | sed -n 's/^kaart [0-9]*, rij [0-9]* plaats [0-9]*, //p'; }
# The turn counter, the label a screen reader describes as "aantal beurten": its text.
counter() { grep -P "^label\t[^\t]*\taantal beurten\t" "$E2E_TMP/showing.txt" | cut -f 2; }
counter_reads() { read_game && [ "$(counter)" = "$1" ]; }
button_shown() { grep -q -P "^push button\t$1\t" "$E2E_TMP/showing.txt"; }
# The second button reads $1 and no longer $2.
second_button_reads() { read_game && button_shown "$1" && ! button_shown "$2"; }

# Where each card lies in the game's client area, "x y w h", from where a screen reader finds it
# on the screen: CARD_AT[N]. Once the window stands where the X server has it (the window
# manager places it after mapping).
declare -A CARD_AT=()
cards_found() {
  local n x y w h
  e2e_locate_game
  read_game
  read -r x y _ <<<"$(grep -P '^frame\tZOEK DE TWEE GELIJKE FIGUREN\t' "$E2E_TMP/showing.txt" | cut -f 4)"
  [ "${x:-} ${y:-}" = "$GX $GY" ] || return 1
  for n in $(seq "$CARD_COUNT"); do
    read -r x y w h <<<"$(card_line "$n" | cut -f 4)"
    [ -n "$h" ] || return 1
    CARD_AT[$n]="$((x - GX)) $((y - GY)) $w $h"
  done
}
click_card() {
  local x y w h
  read -r x y w h <<<"${CARD_AT[$1]}"
  e2e_click $((GX + x + w / 2)) $((GY + y + h / 2))
}

# The window's own pixels: what the program drew, which mutter shows as it sees fit. (GNOME's
# mutter on a virtual X server, under load, now and then leaves part of a window's new drawing off
# the screen until that part is drawn again.)
snap() { import -window "$GAME_WID" "$E2E_TMP/$1.png"; }
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
# e2e_memory_region_is_gallery PICTURE "x y w h" GALLERY_PICTURE ["gx gy"]: the region of the
# picture equals the gallery picture's region of that size at gx gy (by default the same place).
e2e_memory_region_is_gallery() {
  local x y w h gx gy
  read -r x y w h <<<"$2"
  read -r gx gy <<<"${4:-$x $y}"
  convert "$1" -crop "${w}x$h+$x+$y" +repage "$E2E_TMP/region.png"
  convert "$GALLERY/$3.png" -crop "${w}x$h+$gx+$gy" +repage "$E2E_TMP/region-gallery.png"
  same "$E2E_TMP/region.png" "$E2E_TMP/region-gallery.png"
}
# Card N in the picture of state $1 shows the card back, as the gallery's dealt game does.
shows_back() { e2e_memory_region_is_gallery "$E2E_TMP/$1.png" "${CARD_AT[$2]}" memory-dealt; }
# The card of the gallery's won game that first shows the face titled $1.
gallery_card_of() {
  local j
  for j in "${!GALLERY_FACES[@]}"; do
    [ "${GALLERY_FACES[$j]}" = "$1" ] && { echo $((j + 1)); return 0; }
  done
  e2e_fail "no face titled '$1' in the gallery's won game"
}
shows_face() { # picture, card, face title: at the card's place in the picture, the gallery's face
  local x y _
  read -r x y _ <<<"${CARD_AT[$(gallery_card_of "$3")]}"
  e2e_memory_region_is_gallery "$1" "${CARD_AT[$2]}" memory-won "$x $y"
}
# Which of the gallery's faces a picture of one card is: its title, or nothing.
face_in() {
  local j x y w h
  for j in "${!GALLERY_FACES[@]}"; do
    read -r x y w h <<<"${CARD_AT[$((j + 1))]}"
    convert "$GALLERY/memory-won.png" -crop "${w}x$h+$x+$y" +repage "$E2E_TMP/face.png"
    same "$1" "$E2E_TMP/face.png" && { echo "${GALLERY_FACES[$j]}"; return 0; }
  done
  return 0
}
# A new game on the screen and to a screen reader: the window as the gallery's dealt game (every
# card's back, the counter's 0, "Stop"), the counter reading 0, every card face down, and the
# choice screen behind it hidden.
fresh_game() {
  local n
  counter_reads 0 && ! button_shown memo || return 1
  for n in $(seq "$CARD_COUNT"); do [ -z "$(card_face "$n")" ] || return 1; done
  button_shown Stop && snap dealt && same "$E2E_TMP/dealt.png" "$GALLERY/memory-dealt.png"
}
# Card N face up showing the same face to a screen reader and on the screen; FACE its title.
card_up() {
  read_game
  FACE=$(card_face "$1")
  [ -n "$FACE" ] && snap "up$1" && shows_face "$E2E_TMP/up$1.png" "$1" "$FACE"
}
cards_down() {
  local n
  read_game
  for n in "$@"; do [ -z "$(card_face "$n")" ] || return 1; done
  snap down
  for n in "$@"; do shows_back down "$n" || return 1; done
}

e2e_accessibility_bus
e2e_start_app
e2e_press "Klik hier en start !"
e2e_press memo
e2e_find_game '^ZOEK DE TWEE GELIJKE FIGUREN$'
e2e_until "the cards are found where a screen reader finds them" cards_found
e2e_until "a new game is dealt: its window as the gallery draws it, the counter reads 0" fresh_game

# A turn: the first card shows its face. A second card that makes no pair stays face up beside
# the first for the moment a miss is shown, long enough for a child to see it, then both go down
# together; a pair stays up. Either way the counter counts the turn. The sampler watches the
# second card on the screen from just before its click: while the miss is shown, its face must
# stay there, from early on (within half the time) to the end. The deal is random: turns are
# tried until one is a miss.
[ -x "${E2E_SAMPLER:-}" ] || e2e_fail "no sampler tool (E2E_SAMPLER)"
turn_with_sampler() { # first card, second card; sets TURN to pair or miss
  local first=$1 second=$2 x y w h reply appeared back_again sampler first_face second_face
  click_card "$first"
  e2e_until "card $first shows its face, as the gallery does, and says which" card_up "$first"
  first_face=$FACE
  read -r x y w h <<<"${CARD_AT[$second]}"
  coproc SAMPLER { "$E2E_SAMPLER" "$GAME_WID" "$x" "$y" "$w" "$h" $((MISS_SHOWN_MS + 300)) "$E2E_TMP/second.ppm"; }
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
  second_face=$(face_in "$E2E_TMP/second-face.png")
  [ -n "$second_face" ] || e2e_fail "card $second showed no face of the gallery's ($E2E_TMP/second-face.png)"
  if [ "$second_face" = "$first_face" ]; then
    TURN=pair
    both_up() { card_up "$first" && [ "$FACE" = "$first_face" ] && card_up "$second" && [ "$FACE" = "$first_face" ]; }
    e2e_until "the pair of cards $first and $second stays up, both showing $first_face" both_up
    echo "pair of cards $first and $second ($first_face)"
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
  echo "miss of cards $first ($first_face) and $second ($second_face): the second face appeared after" \
    "$appeared ms of $MISS_SHOWN_MS, $(wc -l <"$E2E_TMP/samples.txt") grabs"
  [ "$appeared" != never ] || e2e_fail "the second card of a miss was never seen ($E2E_TMP/samples.txt)"
  [ "$back_again" = no ] || e2e_fail "the second card of a miss went down before its time ($E2E_TMP/samples.txt)"
  awk -v a="$appeared" -v shown="$MISS_SHOWN_MS" 'BEGIN { exit !(a < shown / 2) }' ||
    e2e_fail "the second card of a miss was seen for less than half its time (from $appeared ms)"
  e2e_until "both cards of the miss went down after their time, on the screen and to a screen reader" \
    cards_down "$first" "$second"
}
attempt=0
while :; do
  turn_with_sampler $((2 * attempt + 1)) $((2 * attempt + 2))
  e2e_until "the counter reads $((attempt + 1)) after the turn" counter_reads $((attempt + 1))
  [ "$TURN" = miss ] && break
  attempt=$((attempt + 1))
  [ "$attempt" -lt 4 ] || e2e_fail "four pairs in a row: no miss to look at"
done
TURNS=$((attempt + 1))
LONE=$((2 * attempt + 3))

# A lone first card of the next turn.
click_card "$LONE"
e2e_until "card $LONE shows its face" card_up "$LONE"
LONE_FACE=$FACE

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
same_game() { counter_reads "$TURNS" && card_up "$LONE" && [ "$FACE" = "$LONE_FACE" ]; }
e2e_until "the game shows card $LONE's $LONE_FACE and counts $TURNS turns as before (no new deal)" same_game

# "Stop", then "Uit": back on the choice screen, where a screen reader finds "memo" again.
e2e_press Stop
e2e_until "the second button reads Uit after Stop" second_button_reads Uit Stop
e2e_press Uit
e2e_until "the game window went away after leaving" e2e_game_unmapped

# The next "memo" deals a new game on the same window, shown again.
e2e_press memo
e2e_until "the memory game came back" e2e_game_mapped
e2e_locate_game
e2e_until "a new game on the screen again: as the gallery draws it, the counter reads 0" fresh_game

# "Stop", then "Uit" once more: the choice screen, and the program still runs.
e2e_press Stop
e2e_until "the second button reads Uit after the second game's Stop" second_button_reads Uit Stop
e2e_press Uit
e2e_until "the game window went away after the second game" e2e_game_unmapped
e2e_until "the choice screen's memo is found again" e2e_middle_of memo >/dev/null
kill -0 "$APP_PID" 2>/dev/null || e2e_fail "the program ended"

echo "e2e_memory (${E2E_WM:-openbox}): all checks passed"
