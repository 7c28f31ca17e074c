#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A child with a switch: Tab and Space (and the letters on the keyboard) through the X server,
# from the welcome screen through a word turn and a memory game's miss and pair back to the
# choice screen, while a screen reader's listener hears what the accessibility bus carries: where
# the focus goes, the cards renamed with their faces, the button renamed "Uit", the announcements.
# Each check names exactly what is heard. The rules behind them (the focus order, every
# announcement's text, a whole game) are the window tests'.
source "$(dirname "$0")/harness.sh"
e2e_init "$1"

e2e_accessibility_bus
e2e_start_app
e2e_listen

focus_count() { grep -c -P '^focus\t' "$E2E_EVENTS" || true; }
# One key through the X server, what the program did with it, and what the listener heard of it.
key() {
  e2e_heard_mark
  xdotool key "$1"
  e2e_sync
  e2e_listener_sync
}
# Tab until the control whose name matches PATTERN (a Perl regular expression) has the focus,
# as a switch user scans: each Tab must move the focus somewhere. (The listener's sync is no
# strict barrier: under load the focus event has been seen to come in just after it, so each Tab
# waits for its focus event.)
focus_count_above() { [ "$(focus_count)" -gt "$1" ]; }
tab_to() {
  local pattern=$1 i before
  e2e_listener_sync
  for i in $(seq 60); do
    e2e_last_focus | grep -q -P "$pattern" && return 0
    before=$(focus_count)
    key Tab
    e2e_wait "$E2E_DEADLINE" focus_count_above "$before" ||
      e2e_fail "Tab moved the focus nowhere (it is on '$(e2e_last_focus)')"
  done
  e2e_fail "Tab never reached '$pattern' (the focus is on '$(e2e_last_focus)')"
}

# Waits until the listener hears NAME take the focus, and it keeps it (a passing focus on another
# control first is allowed here: the choice screen hands it on as a game window comes or goes).
expect_focus() {
  e2e_expect_heard "focus\tpush button\t\Q$1\E"
  e2e_listener_sync
  [ "$(e2e_last_focus)" = "$1" ] || { cat "$E2E_EVENTS" >&2; e2e_fail "the focus went on from '$1' to '$(e2e_last_focus)'"; }
}

# The welcome screen's one button has the focus: Space takes the child to the choice screen,
# whose first control takes the focus at once, without a stop on another one.
xdotool windowfocus --sync "$APP_WID" 2>/dev/null || true
key space
expect_focus woord
first_focus=$(e2e_heard_since_mark | grep -P '^focus\t' | head -n 1)
[ "$first_focus" = "$(printf 'focus\tpush button\twoord')" ] || {
  cat "$E2E_EVENTS" >&2
  e2e_fail "the choice screen gave the focus to '$first_focus' before \"woord\""
}

# A word turn: start, number 7 ("roe"), r by its button, o and e on the keyboard into the box
# (after the letters, Tab comes round to it), the check.
key space
expect_focus start
key space
e2e_expect_heard 'notification\tnotification\tKies een nummer\.'
tab_to '^7$'
key space
e2e_expect_heard 'notification\tnotification\troe'
e2e_expect_heard 'focus\ttext\tTyp het woord'
tab_to '^r$'
key space
e2e_expect_heard 'notification\tnotification\tr'
tab_to '^Typ het woord$'
key o
key e
e2e_wait "$E2E_DEADLINE" e2e_text_is "Typ het woord" roe ||
  e2e_fail "the answer box reads '$(e2e_text_of "Typ het woord")', not \"roe\""
tab_to '^controle$'
key space
e2e_expect_heard 'notification\tnotification\tGoed zo!'
tab_to '^stop$'
key space
expect_focus woord

# The memory game: turns by Tab and Space until a miss and a pair have been heard. A turned card
# is renamed with its face (both cards of a miss, for the moment they stay up), and the press is
# announced after the name.
tab_to '^memo$'
key space
expect_focus Stop
declare -A face=() found=()
# What card N showed since the last key, as its new name says; empty if it was not renamed.
shown_face() {
  e2e_heard_since_mark | grep -P "^name\tpush button\tkaart $1, rij [0-9]+ plaats [0-9]+, " |
    sed -n 's/^.*kaart [0-9]*, rij [0-9]* plaats [0-9]*, //p' | head -n 1
}
announced() { e2e_heard_since_mark | grep -q -P '^notification\t'; }
# Turns card N by Space and learns its face: its new name says it, or, where the card of a miss
# that was still shown is turned again (it stays up, unrenamed), the face it showed before.
turn() {
  tab_to "^kaart $1,"
  key space
  e2e_wait "$E2E_DEADLINE" announced || { cat "$E2E_EVENTS" >&2; e2e_fail "turning card $1 was not announced"; }
  local shown
  shown=$(shown_face "$1")
  [ -n "$shown" ] || shown=${face[$1]:-}
  [ -n "$shown" ] || { cat "$E2E_EVENTS" >&2; e2e_fail "card $1 says no face while it lies face up"; }
  face[$1]=$shown
}
partner_of() { # a card not found yet, other than N, known to show the same face
  local c
  for c in "${!face[@]}"; do
    [ "$c" != "$1" ] && [ -z "${found[$c]:-}" ] && [ "${face[$c]}" = "${face[$1]}" ] && { echo "$c"; return 0; }
  done
  return 0
}
next_unknown() { # the first card whose face is not known, other than N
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
  first=
  for c in "${!face[@]}"; do
    [ -z "${found[$c]:-}" ] && [ -n "$(partner_of "$c")" ] && { first=$c; break; }
  done
  [ -n "$first" ] || first=$(next_unknown)
  turn "$first"
  e2e_expect_heard "notification\tnotification\t\Q${face[$first]}\E"
  second=$(partner_of "$first")
  [ -n "$second" ] || second=$(next_unknown "$first")
  turn "$second"
  if [ "${face[$second]}" = "${face[$first]}" ]; then
    pairs=$((pairs + 1))
    found[$first]=1 found[$second]=1
    e2e_expect_heard "notification\tnotification\tpaar gevonden, \Q${face[$first]}\E"
  else
    misses=$((misses + 1))
    e2e_expect_heard "notification\tnotification\t\Q${face[$first]} en ${face[$second]}, geen paar\E"
  fi
done
# "Stop": announced, and the same button, renamed "Uit", keeps the focus; "Uit" goes back to the
# choice screen, to "memo", which had the focus.
tab_to '^Stop$'
key space
e2e_expect_heard 'notification\tnotification\tgestopt'
e2e_expect_heard 'name\tpush button\tUit'
key space
expect_focus memo
echo "keyboard: all checks passed ($turns turns); the screen reader heard:"
cat "$E2E_EVENTS"
