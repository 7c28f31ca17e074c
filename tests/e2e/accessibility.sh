#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader finds in the real program: names and roles through AT-SPI.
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

expect frame " Alle kinderen moeten alle kansen krijgen."
expect "push button" "Klik hier en start !"
expect label "Kriebelpoot "
expect label "Gratis te verspreiden software"
expect image "embleem van de school"
expect image "hondje"

read -r WX WY <<<"$(e2e_child_at 0 0 11160 6720)"
e2e_click $((WX + 3 + $(e2e_px 3600) + $(e2e_px 3855) / 2)) $((WY + 3 + $(e2e_px 1080) + $(e2e_px 3495) / 2))
expect "push button" "woord"
expect "push button" "memo"
expect "push button" "stop"
expect label "kies hier"
expect image "schoolbord met meester"

# The word game: picture-only buttons say what they do, number buttons their number.
read -r CX CY <<<"$(e2e_child_at 0 0 8085 4695)"
e2e_press_woord
expect frame "Sinterklaas "
expect "push button" "start"
game=$(xdotool search --sync --onlyvisible --name '^Sinterklaas $' | head -n 1)
xdotool windowactivate --sync "$game" 2>/dev/null || xdotool windowfocus --sync "$game"
xdotool key space
expect "push button" "1"
expect "push button" "$WORD_COUNT"
echo "accessibility: all checks passed"
