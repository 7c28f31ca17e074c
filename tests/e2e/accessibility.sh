#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader finds in the real program: names and roles through AT-SPI, nothing unnamed
# on the screens, and what it hears when the closing screen comes.
source "$(dirname "$0")/harness.sh"
e2e_init "$1"
here=$(cd "$(dirname "$0")" && pwd)

e2e_accessibility_bus
e2e_start_app

tree() { /usr/bin/python3 "$here/a11y_tree.py" sinterklaas >"$E2E_TMP/tree.txt" 2>/dev/null; }
shows() { tree && grep -q -P "^\\d+\\t$1\\t\\Q$2\\E\\tshowing$" "$E2E_TMP/tree.txt"; }
expect() { # role name: waits until a screen reader finds it showing
  e2e_wait "$E2E_DEADLINE" shows "$1" "$2" || { cat "$E2E_TMP/tree.txt" >&2; e2e_fail "no showing $1 named '$2'"; }
}
# Nothing showing without a name but what a screen reader passes over as layout; the main window's
# client area among those (no layered pane, which Orca names at every focus change).
all_named() {
  /usr/bin/python3 "$here/a11y_names.py" --all sinterklaas >"$E2E_TMP/names.txt" 2>&1 || {
    cat "$E2E_TMP/names.txt" >&2
    tree
    cat "$E2E_TMP/tree.txt" >&2
    e2e_fail "$1: something showing without a name"
  }
}

expect frame " Alle kinderen moeten alle kansen krijgen."
expect "push button" "Klik hier en start !"
expect label "Kriebelpoot "
expect label "Gratis te verspreiden software"
expect image "embleem van de school"
expect image "hondje"
expect filler ""
all_named "the welcome screen"

e2e_press "Klik hier en start !"
expect "push button" "woord"
expect "push button" "memo"
expect "push button" "stop"
expect label "kies hier"
expect image "schoolbord met meester"
all_named "the choice screen"

# The word game: picture-only buttons say what they do, number buttons their number, letter
# buttons their letter; the reward picture what it shows.
e2e_press woord
expect frame "Sinterklaas "
expect "push button" "start"
all_named "the word game"
e2e_press start
expect "push button" "1"
expect "push button" "$WORD_COUNT"
e2e_press 7
expect "push button" "r"
expect text "Typ het woord"
all_named "the word game with its letters"
for letter in r o e; do e2e_press $letter; done
e2e_until "the answer box reads \"roe\"" e2e_text_is "Typ het woord" roe
e2e_press controle
expect image "cadeaus"
all_named "the word game after the check"
e2e_press stop

# The memory game: the cards say where they lie.
e2e_press memo
expect "push button" "Stop"
expect "push button" "kaart 1, rij 1 plaats 1"
expect "push button" "kaart $CARD_COUNT, rij $((CARD_COUNT / BOARD_COLUMNS)) plaats $BOARD_COLUMNS"
all_named "the memory game"

# The closing screen, in a program of its own (it ends the program): named, its status bar too,
# no empty label; it says once, after the screen has taken the focus, that the program ends, and
# not again when it is brought forward again ("Basis" in the menu, then the stop sign).
kill "$APP_PID"
e2e_wait_exit "$E2E_DEADLINE"
e2e_start_app
e2e_listen
farewell='notification\tnotification\tTot ziens! Het programma stopt\.'
farewells() { grep -c -P "^$farewell\$" "$E2E_EVENTS" || true; }
farewell_heard() { [ "$(farewells)" -gt 0 ]; }
stop_sign() { e2e_click $((CX + 3 + $(e2e_px 3720) + 20)) $((CY + 3 + $(e2e_px 1800) + 20)); }
# The closing screen, larger, covers the choice screen's corner while it is in front.
choice_in_front() { e2e_pixel_is $((CX + 3 + 10)) $((CY + 3 + 5)) 0000c0; }

e2e_to_choice_screen
stop_sign
e2e_wait "$E2E_DEADLINE" farewell_heard || { cat "$E2E_EVENTS" >&2; e2e_fail "the closing screen did not say that the program ends"; }
e2e_listener_sync
grep -P "^(focus|$farewell)" "$E2E_EVENTS" | tail -n 2 | head -n 1 | grep -q -P '^focus\tframe\tTot ziens$' || {
  cat "$E2E_EVENTS" >&2
  e2e_fail "the closing screen said that the program ends before it took the focus"
}
expect "status bar" "over het programma"
expect "progress bar" "Het programma stopt"
expect label "Gratis software"
# The panel that scrolls its message is read whole, wherever the scrolling stands.
expect label "Kriebelpoot,educatieve software voor de basisschool"
all_named "the closing screen"
xdotool key ctrl+s
e2e_until "the choice screen in front again" choice_in_front
stop_sign
e2e_sync
e2e_listener_sync
[ "$(farewells)" = 1 ] || { cat "$E2E_EVENTS" >&2; e2e_fail "the closing screen said $(farewells) times that the program ends"; }
e2e_wait_exit "$E2E_DEADLINE"
[ "$APP_EXIT" = 0 ] || e2e_fail "the program ended with $APP_EXIT"
echo "accessibility: all checks passed"
