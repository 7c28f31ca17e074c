#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A child with a switch: Tab and Space only, from the welcome screen through a whole word turn
# and a whole memory game back to the choice screen and on to the end, while a screen reader
# listens. At every step it checks what the screen reader hears (the focus, announcements,
# renamed buttons) and that every showing window, control and text has a name.
source "$(dirname "$0")/harness.sh"
e2e_init "$1"
here=$(cd "$(dirname "$0")" && pwd)
events=$E2E_TMP/events.txt

e2e_accessibility_bus
e2e_start_app
mkfifo "$E2E_TMP/listener.in" "$E2E_TMP/listener.out"
exec 8<>"$E2E_TMP/listener.out" # (read and write: opening never waits for the listener)
/usr/bin/python3 "$here/a11y_events.py" sinterklaas "$E2E_TMP/listener.out" <"$E2E_TMP/listener.in" >"$events" 2>&1 &
E2E_PIDS+=($!)
exec 9>"$E2E_TMP/listener.in"
e2e_until "the screen reader's listener started" grep -q '^listening' "$events"

heard() { cat "$events"; }
# What the screen reader heard since the last key.
heard_since_key() { tail -n +$((heard_before_key + 1)) "$events"; }
focus_count() { grep -c -P '^focus\t' "$events" || true; }
last_focus() { grep -P '^focus\t' "$events" | tail -n 1 | cut -f 3; }
# Waits until the screen reader has heard LINE since the last key (event, role and name,
# tab-separated, a Perl regular expression matching the whole line).
heard_line() { heard_since_key | grep -q -P "^$1\$"; }
expect_heard() {
  e2e_wait "$E2E_DEADLINE" heard_line "$1" || {
    heard >&2
    e2e_fail "the screen reader never heard '$1'"
  }
}
names_ok() {
  local what=$1
  /usr/bin/python3 "$here/a11y_names.py" --all sinterklaas >"$E2E_TMP/names.txt" 2>&1 || {
    cat "$E2E_TMP/names.txt" >&2
    e2e_fail "$what: a window, control or text without a name"
  }
}
# Waits until the screen reader has heard all the program said so far.
syncs=0
heard_up_to_now() {
  local reply
  syncs=$((syncs + 1))
  echo "sync $syncs" >&9
  read -r -t "$E2E_DEADLINE" reply <&8 && [ "$reply" = "synced $syncs" ] ||
    e2e_fail "the screen reader did not hear the program (sync $syncs: '${reply:-}')"
}
# One key, what the program did with it, and what the screen reader heard of it.
heard_before_key=0
key() {
  heard_before_key=$(wc -l <"$events")
  xdotool key "$1"
  e2e_sync
  heard_up_to_now
}
# Tab until the control whose name matches PATTERN (a Perl regular expression) has the focus,
# as a switch user scans: each Tab must move the focus somewhere. (The screen reader's sync is no
# strict barrier: under load the focus event has been seen to come in just after it, so each Tab
# waits for its focus event.)
focus_count_above() { [ "$(focus_count)" -gt "$1" ]; }
tab_to() {
  local pattern=$1 i before
  heard_up_to_now
  for i in $(seq 60); do
    last_focus | grep -q -P "$pattern" && return 0
    before=$(focus_count)
    key Tab
    e2e_wait "$E2E_DEADLINE" focus_count_above "$before" ||
      e2e_fail "Tab moved the focus nowhere (it is on '$(last_focus)')"
  done
  e2e_fail "Tab never reached '$pattern' (the focus is on '$(last_focus)')"
}
in_focus() { last_focus | grep -q -P "$1"; }

# The welcome screen: its one button has the focus.
xdotool windowfocus --sync "$APP_WID" 2>/dev/null || true
names_ok "the welcome screen"
key space
expect_heard "focus\tpush button\t(woord|memo|stop)"
# The screen's first control takes the focus at once, without a stop on another one.
[ "$(heard_since_key | grep -P '^focus\t' | head -n 1 | cut -f 3)" = woord ] || {
  heard >&2
  e2e_fail "the choice screen gave the focus to another control before \"woord\""
}
names_ok "the choice screen"

# The stop sign: the focus stays on it, and no frame takes it after.
tab_to '^stop$'
key Tab
tab_to '^stop$'
in_focus '^stop$' || { heard >&2; e2e_fail "after Tab onto the stop sign the focus went on to '$(last_focus)'"; }

# A word turn: start, number 7, the letters r o e, the check, and back.
tab_to '^woord$'
key space
expect_heard "focus\tpush button\tstart"
names_ok "the word game"
key space
tab_to '^7$'
key space
expect_heard "notification\tnotification\troe"
e2e_until "the answer box has the focus" in_focus '^Typ het woord$'
names_ok "the word game with its letters"
# r and o by their buttons, each saying the answer so far; then Tab round into the box and e on
# the keyboard, which adds to the letters instead of replacing them: the answer is right.
answer=
for letter in r o; do
  tab_to "^$letter\$"
  key space
  answer=$answer$letter
  expect_heard "notification\tnotification\t$answer"
done
tab_to '^Typ het woord$'
key e
tab_to '^controle$'
key space
expect_heard "notification\tnotification\tGoed zo!"
e2e_until "the start button has the focus after the check" in_focus '^start$'
names_ok "the word game after the check"
tab_to '^stop$'
key space
expect_heard "focus\tpush button\t(woord|memo|stop)"
tab_to '^memo$'

# A whole memory game by Tab and Space. A screen reader is told what each turned card shows, and
# after a miss both faces; both cards of a miss stay up for a moment, so the child learns the
# faces of both.
key space
expect_heard "focus\tpush button\tStop"
names_ok "the memory game"
declare -A face=()   # card number (1 to CARD_COUNT) -> what it showed
declare -A found=()
shown_face() { # what card N showed since the last key, as the screen reader heard its name (a
  # miss is turned down again after a while); empty if it was not turned face up
  heard_since_key | grep -P "^name\tpush button\tkaart $1, " |
    sed -n 's/^.*kaart [0-9]*, rij [0-9]* plaats [0-9]*, //p' | head -n 1
}
announced_since_key() { heard_since_key | grep -q -P '^notification\t'; }
# Turns card N by Space and learns its face: its new name says it, or, where the card of a miss
# that was still shown is turned again (it stays up, unrenamed), the face it showed before. The
# press's announcement comes after the name.
turn() {
  tab_to "^kaart $1,"
  key space
  e2e_wait "$E2E_DEADLINE" announced_since_key || { heard >&2; e2e_fail "turning card $1 was not announced"; }
  local shown
  shown=$(shown_face "$1")
  [ -n "$shown" ] || shown=${face[$1]:-}
  [ -n "$shown" ] || { heard >&2; e2e_fail "card $1 says no face while it lies face up"; }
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
turns=0
while [ "${#found[@]}" -lt "$CARD_COUNT" ]; do
  first=
  for c in "${!face[@]}"; do
    [ -z "${found[$c]:-}" ] && [ -n "$(partner_of "$c")" ] && { first=$c; break; }
  done
  [ -n "$first" ] || first=$(next_unknown)
  turn "$first"
  expect_heard "notification\tnotification\t\Q${face[$first]}\E"
  second=$(partner_of "$first")
  [ -n "$second" ] || second=$(next_unknown "$first")
  turn "$second"
  turns=$((turns + 1))
  if [ "${face[$second]}" = "${face[$first]}" ]; then
    found[$first]=1 found[$second]=1
    expect_heard "notification\tnotification\tpaar gevonden, \Q${face[$first]}\E(\. .*)?"
  else
    expect_heard "notification\tnotification\t\Q${face[$first]} en ${face[$second]}, geen paar\E"
  fi
  [ "$turns" -le $((3 * CARD_COUNT)) ] || e2e_fail "no end after $turns turns"
done
expect_heard "notification\tnotification\tpaar gevonden, \Q${face[$second]}\E\. Alle paren gevonden in $turns beurten\."
expect_heard "name\tpush button\tUit"
e2e_until "\"Nieuw spel\" has the focus at the end" in_focus '^Nieuw spel$'
names_ok "the memory game at its end"
# A new game, stopped at once: each says so.
key space
expect_heard "notification\tnotification\tnieuw spel"
tab_to '^Stop$'
key space
expect_heard "notification\tnotification\tgestopt"
tab_to '^Uit$'
key space
expect_heard "focus\tpush button\t(woord|memo|stop)"

# The closing screen: its bar is named, and the program ends on time.
tab_to '^stop$'
key space
tree_shows() {
  /usr/bin/python3 "$here/a11y_tree.py" sinterklaas >"$E2E_TMP/tree.txt" 2>/dev/null
  grep -q -P "^\\d+\\t$1\\t\\Q$2\\E\\tshowing$" "$E2E_TMP/tree.txt"
}
e2e_wait "$E2E_DEADLINE" tree_shows "progress bar" "Het programma stopt" || {
  cat "$E2E_TMP/tree.txt" >&2
  e2e_fail "the closing screen shows no named progress bar"
}
names_ok "the closing screen"
tree_shows "status bar" "over het programma" || e2e_fail "the closing screen shows no named status bar"
tree_shows label "Gratis software" || { cat "$E2E_TMP/tree.txt" >&2; e2e_fail "the status bar's panels say nothing"; }
# The panel that scrolls its message is read whole, wherever the scrolling stands.
tree_shows label "Kriebelpoot,educatieve software voor de basisschool" ||
  { cat "$E2E_TMP/tree.txt" >&2; e2e_fail "the scrolling panel is not read whole"; }
e2e_wait_exit "$E2E_DEADLINE"
[ "$APP_EXIT" = 0 ] || e2e_fail "the program ended with $APP_EXIT"
echo "keyboard: all checks passed ($turns turns); the screen reader heard:"
heard
