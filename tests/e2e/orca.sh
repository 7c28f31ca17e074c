#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a blind child hears: the screen reader Orca (Dutch, its defaults) listens while a switch
# (Tab and Space) plays from the welcome screen through a word turn and the start of a memory game
# to the end. After every key the test waits until Orca has finished speaking, prints what it said
# and checks it. An AT-SPI listener beside Orca tells where the focus is and what the cards show.
# A blind child hears each change once, and only the change: an announcement without a role word
# before it, the answer box read whole.
source "$(dirname "$0")/harness.sh"
e2e_init "$1"
here=$(cd "$(dirname "$0")" && pwd)

# --- What the program announces (a notification on a status bar, which Orca says as the text
# alone): the words a child hears of a change that moves no focus.
expect_card() { echo "$1"; }                      # a first card turned: its face
expect_miss() { echo "$1 en $2, geen paar"; }     # a miss: the first face, the second face
expect_pair() { echo "paar gevonden, $1"; }       # a pair
expect_stop() { echo "gestopt"; }                 # "Stop" pressed in the memory game
expect_letter() { echo "$1"; }                    # a letter button: the answer so far
expect_goodbye() { echo "Tot ziens! Het programma stopt."; } # the closing screen, said once
expect_numbers() { echo "Kies een nummer."; }     # the word game's start: the numbers shown
expect_edge() { echo "Hier is de rand."; }        # an arrow at the edge of the memory game's grid
notification_role='melding'                      # Orca's role word for a notification: never said
unwanted_main_focus='gelaagd paneel'              # never said as the main window takes the focus

# --- The listener: focus and names as AT-SPI reports them (not what is under test here).
e2e_screen_reader
e2e_start_app
e2e_listen

# --- Keys, and what Orca said of each.
said_lines=()
step=0
report() { # WHAT: prints what Orca said since the last key
  mapfile -t said_lines < <(e2e_orca_said)
  echo "key $step: $1 -> focus '$(e2e_last_focus)'; Orca said:"
  [ ${#said_lines[@]} = 0 ] || printf '    %s\n' "${said_lines[@]}"
}
key() { # KEY [WHAT]: one key; waits until Orca has said all it says of it
  step=$((step + 1))
  e2e_heard_mark
  e2e_orca_key "$1"
  e2e_listener_sync
  report "$1${2:+ ($2)}"
}
said() { printf '%s\n' "${said_lines[@]}"; }
# The utterance Orca makes of an announcement: the text, with a full stop where it ends in a letter
# or digit (Orca's pause).
as_notification() {
  local text=$1
  [[ "$1" =~ [[:alnum:]]$ ]] && text+="."
  echo "$text"
}
heard_whole() { said | grep -q -x -F -- "$1"; }
expect_said() { # LINE WHAT: Orca said LINE to its end after the last key (today's behaviour)
  heard_whole "$1" || e2e_fail "$2: Orca did not say '$1' (it said: $(said | tr '\n' '|'))"
}
expect_announced() { # TEXT WHAT: Orca said the announcement TEXT to its end
  heard_whole "$(as_notification "$1")" || e2e_fail "$2: no '$(as_notification "$1")' (Orca said: $(said | tr '\n' '|'))"
}
# Tab (or KEY: shift+Tab backwards) until the control whose name matches PATTERN has the focus,
# as a switch user scans: each key waits only until Orca has reacted, so the next one cuts its
# speech off, as a quick switch does; on the control sought Orca finishes speaking.
tab_to() {
  local pattern=$1 key=${2:-Tab} i
  for i in $(seq 60); do
    if e2e_last_focus | grep -q -P "$pattern"; then
      [ "$i" = 1 ] && return 0
      e2e_orca_settled
      report "$key (reached $pattern)"
      return 0
    fi
    step=$((step + 1))
    e2e_heard_mark
    e2e_orca_mark
    xdotool key "$key"
    e2e_orca_reacted
    e2e_listener_sync
    report "$key (scanning for $pattern)"
  done
  e2e_fail "$key never reached '$pattern' (the focus is on '$(e2e_last_focus)')"
}

# --- The welcome screen. What Orca says as the program starts is shown, not checked: in some
# starts (3 of about 25 here) Orca heard nothing of the first window, probably because Qt connects
# its AT-SPI bridge while the window appears and the window was active first. The main window
# taking the focus is checked once the program's accessibility is up: another window takes the
# focus, and the main window takes it back.
xdotool windowfocus --sync "$APP_WID" 2>/dev/null || true
e2e_orca_settled
e2e_listener_sync
report "the program started"
xmessage -geometry +20+900 "een ander programma" >/dev/null 2>&1 &
other_pid=$!
E2E_PIDS+=($other_pid)
other_found() { other=$(xdotool search --onlyvisible --class xmessage 2>/dev/null | head -n 1) && [ -n "$other" ]; }
e2e_until "the other window appeared" other_found
step=$((step + 1))
e2e_orca_mark
xdotool windowactivate --sync "$other"
e2e_orca_settled
report "another window took the focus"
step=$((step + 1))
e2e_orca_mark
xdotool windowactivate --sync "$APP_WID"
e2e_orca_settled
e2e_listener_sync
report "the main window took the focus back"
# The other window goes, so that the window manager cannot give it the focus later.
kill "$other_pid"
e2e_until "the other window ended" e2e_gone "$other_pid"
expect_said "Klik hier en start ! drukknop." "the welcome screen's button"
! said | grep -q -F -- "$unwanted_main_focus" || e2e_fail "the main window taking the focus: '$unwanted_main_focus'"

# The choice screen.
key space "the start button"
expect_said "woord drukknop." "the choice screen's first button"

# A word turn: the word game, number 1 ("sint"), the letters a and b (the first the Tab comes to
# from the answer box), back into the box by shift+Tab, the check.
key space "woord"
expect_said "start drukknop." "the word game's start button"
key space "start"
expect_announced "$(expect_numbers)" "the start button"
tab_to '^1$'
expect_said "1 drukknop." "the number button 1"
key space "number 1"
expect_said "$(as_notification sint)" "the word after number 1"
answer=
for letter in a b; do
  tab_to "^$letter\$"
  expect_said "$letter drukknop." "the letter button $letter"
  key space "letter $letter"
  answer+=$letter
  expect_announced "$(expect_letter "$answer")" "letter $letter"
done
# Back into the answer box: Orca reads what it holds, to its last letter.
tab_to '^Typ het woord$' shift+Tab
expect_said "Typ het woord tekst." "the answer box"
expect_said "$(as_notification "$answer")" "the answer box's text"
tab_to '^controle$'
key space "the check"
expect_said "$(as_notification "Probeer het nog eens.")" "the verdict on \"$answer\""
tab_to '^stop$'
key space "back to the choice screen"
! said | grep -q -F -- "$unwanted_main_focus" || e2e_fail "the main window after the word game: '$unwanted_main_focus'"
expect_said "woord drukknop." "the choice screen's button after the word game"

# --- The memory game: first cards, a miss, a pair (turns go on until both have been heard), then
# "Stop" and "Uit". A card's accessible name says its face while it lies face up, as both cards
# of a miss do for a moment.
tab_to '^memo$'
key space "memo"
expect_said "Stop drukknop." "the memory game's Stop button"
tab_to '^kaart 1,'
expect_said "kaart 1, rij 1 plaats 1 drukknop." "the first card"
key Left "the grid's edge"
expect_announced "$(expect_edge)" "Left on the first card"
declare -A face=() found=()
face_shown() { # N: the face card N showed after the last key, as its accessible name said (a
  # miss is turned down again after a while)
  e2e_heard_since_mark | grep -P "^name\tpush button\tkaart $1, " |
    sed -n 's/^.*kaart [0-9]*, rij [0-9]* plaats [0-9]*, //p' | head -n 1
}
# Turns card N and learns its face: its new name says it, or, where the card of a miss that was
# still shown is turned again (it stays up, unrenamed), the face it showed before. Orca has said
# all of the key, the press's announcement too, when key returns.
turn() {
  # Backwards by shift+Tab to a card before the focused one: fewer keys, the same speech.
  local at
  at=$(e2e_last_focus | sed -n 's/^kaart \([0-9]*\),.*/\1/p')
  if [ -n "$at" ] && [ "$1" -lt "$at" ]; then tab_to "^kaart $1," shift+Tab; else tab_to "^kaart $1,"; fi
  key space "card $1"
  announced() { e2e_heard_since_mark | grep -q -P '^notification\t'; }
  e2e_wait "$E2E_DEADLINE" announced || e2e_fail "turning card $1 was not announced"
  local shown
  shown=$(face_shown "$1")
  [ -n "$shown" ] || shown=${face[$1]:-}
  [ -n "$shown" ] || e2e_fail "card $1 says no face once turned"
  face[$1]=$shown
}
partner_of() {
  local c
  for c in "${!face[@]}"; do
    [ "$c" != "$1" ] && [ -z "${found[$c]:-}" ] && [ "${face[$c]}" = "${face[$1]}" ] && { echo "$c"; return 0; }
  done
  return 0
}
next_unknown() {
  local c
  for c in $(seq "$CARD_COUNT"); do
    [ -z "${face[$c]:-}" ] && [ "$c" != "${1:-}" ] && { echo "$c"; return 0; }
  done
  return 0
}
misses=0 pairs=0 turns=0
while [ "$misses" = 0 ] || [ "$pairs" = 0 ]; do
  turns=$((turns + 1))
  [ "$turns" -le "$CARD_COUNT" ] || e2e_fail "no miss and pair after $CARD_COUNT turns"
  # The first card: one whose partner is known, else an unknown one.
  first=
  for c in "${!face[@]}"; do
    [ -z "${found[$c]:-}" ] && [ -n "$(partner_of "$c")" ] && { first=$c; break; }
  done
  [ -n "$first" ] || first=$(next_unknown)
  turn "$first"
  expect_announced "$(expect_card "${face[$first]}")" "the first card $first"
  second=$(partner_of "$first")
  [ -n "$second" ] || second=$(next_unknown "$first")
  turn "$second"
  if [ "${face[$second]}" = "${face[$first]}" ]; then
    pairs=$((pairs + 1))
    found[$first]=1 found[$second]=1
    expect_announced "$(expect_pair "${face[$first]}")" "the pair of cards $first and $second"
  else
    misses=$((misses + 1))
    expect_announced "$(expect_miss "${face[$first]}" "${face[$second]}")" "the miss of cards $first and $second"
  fi
done
# "Stop" stands before the first card and after the last: the nearer way round.
at=$(e2e_last_focus | sed -n 's/^kaart \([0-9]*\),.*/\1/p')
if [ -n "$at" ] && [ "$at" -le $((CARD_COUNT / 2)) ]; then tab_to '^Stop$' shift+Tab; else tab_to '^Stop$'; fi
key space "Stop"
expect_announced "$(expect_stop)" "Stop"
# The same button, renamed, keeps the focus.
e2e_heard 'name\tpush button\tUit' || e2e_fail "\"Stop\" was not renamed \"Uit\""
key space "Uit"
! said | grep -q -F -- "$unwanted_main_focus" || e2e_fail "the main window after the memory game: '$unwanted_main_focus'"
expect_said "memo drukknop." "the choice screen's button after the memory game"

# --- The closing screen, to the end of the program.
tab_to '^stop$'
step=$((step + 1))
e2e_orca_mark
xdotool key space
e2e_wait_exit "$E2E_DEADLINE"
[ "$APP_EXIT" = 0 ] || e2e_fail "the program ended with $APP_EXIT"
e2e_orca_settled
report "space (the stop sign: the closing screen, to the end of the program)"
goodbye=$(as_notification "$(expect_goodbye)")
[ "$(said | grep -c -x -F -- "$goodbye")" = 1 ] ||
  e2e_fail "the closing screen: '$goodbye' not said once to its end (Orca said: $(said | tr '\n' '|'))"
# In the whole run, no announcement came with Orca's role word.
! grep -q -w -F -- "$notification_role" "$SPEECH_LOG" ||
  e2e_fail "Orca said '$notification_role': $(grep -w -F -- "$notification_role" "$SPEECH_LOG" | head -n 3 | tr '\n' '|')"

echo "orca: all checks passed"
