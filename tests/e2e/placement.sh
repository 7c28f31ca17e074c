#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where the game windows stand, under the window manager of E2E_WM: each is centred on the
# screen on its outer size at its first showing, stays exactly there over five more openings,
# stands above the main window, keeps the size hints of its border, and offers no close,
# minimise or maximise. Controls are found as a screen reader finds them, by name.
source "$(dirname "$0")/harness.sh"
e2e_init "$1"

above_main_window() {
  local stacking
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
  python3 - "$stacking" "$(printf '0x%x' "$APP_WID")" "$(printf '0x%x' "$GAME_WID")" <<'PY'
import sys
order = [int(w, 16) for w in sys.argv[1].split()]
main, game = int(sys.argv[2], 16), int(sys.argv[3], 16)
sys.exit(0 if main in order and game in order and order.index(game) > order.index(main) else 1)
PY
}

# No close, minimise or maximise button is asked of the window manager, and what it offers all
# the same (some keep them in a window menu) does not take the window from the child: a close
# is refused and a minimise undone.
no_control_box() {
  local flags funcs
  read -r flags funcs _ <<<"$(xprop -id "$GAME_WID" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')"
  [ $((flags & 1)) = 1 ] && [ $((funcs & 0x38)) = 0 ] ||
    e2e_fail "the window asks for close, minimise or maximise ($flags $funcs)"
  if [ "$(xprop -id "$GAME_WID" _NET_WM_ALLOWED_ACTIONS 2>/dev/null)" != "${GAME_ACTIONS:-}" ]; then
    GAME_ACTIONS=$(xprop -id "$GAME_WID" _NET_WM_ALLOWED_ACTIONS 2>/dev/null || true)
    echo "${E2E_WM:-openbox} offers: ${GAME_ACTIONS#*= }"
  fi
  # Mutter draws a title-bar button for each of these it offers; openbox offers and draws close
  # and minimise whatever a window asks (it lets no hint remove them).
  if [ "${E2E_WM:-openbox}" = mutter ] && grep -qE '_(CLOSE|MINIMIZE|MAXIMIZE_(HORZ|VERT))\b' <<<"$GAME_ACTIONS"; then
    e2e_fail "mutter offers a title-bar button that does nothing: ${GAME_ACTIONS#*= }"
  fi
  wmctrl -i -c "$GAME_WID"
  e2e_minimise_game
  e2e_until "the game came back from a minimise" e2e_game_mapped
  # The close request went before; once the game answers what came after it, it has had its say.
  xdotool windowactivate --sync "$GAME_WID" 2>/dev/null || true
  "$1"
  e2e_game_mapped || e2e_fail "closed from the window manager"
}

# The border's size hints: "sizable" asks for no maximum size, "fixed" for its client size as
# both the least and the most.
size_hints() { # sizable|fixed W H
  local hints
  hints=$(xprop -id "$GAME_WID" WM_NORMAL_HINTS)
  case "$1" in
  sizable) ! grep -q 'maximum size' <<<"$hints" || e2e_fail "the window is not sizable: $hints" ;;
  fixed) grep -q "minimum size: $2 by $3" <<<"$hints" && grep -q "maximum size: $2 by $3" <<<"$hints" ||
    e2e_fail "the window's size is not fixed at $2 x $3: $hints" ;;
  esac
}

# title, client width and height, the choice screen's button that opens it, its border (sizable
# or fixed), how to leave it, and a step that the game answers visibly
check_game() {
  local title=$1 w=$2 h=$3 button=$4 border=$5 leave=$6 probe=$7 round first
  e2e_press "$button"
  e2e_find_game "$title"
  xprop -id "$GAME_WID" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$APP_WID")" ||
    e2e_fail "$title: not owned by the main window"
  size_hints "$border" "$w" "$h"
  e2e_expect_centred "$w" "$h"
  first="$GX $GY"
  e2e_until "$title: above the main window" above_main_window
  no_control_box "$probe"
  for round in 1 2 3 4 5; do
    "$leave"
    e2e_until "$title: gone after leaving (round $round)" e2e_game_unmapped
    e2e_expect_showing frame "Kies hier" "choice screen back (round $round)"
    e2e_press "$button"
    e2e_until "$title: shown again (round $round)" e2e_game_mapped
    e2e_until "$title: framed again (round $round)" e2e_game_framed
    e2e_locate_game
    [ "$GX $GY" = "$first" ] || e2e_fail "$title: moved from $first to $GX $GY on opening $((round + 1))"
    e2e_until "$title: above the main window (round $round)" above_main_window
  done
  "$leave"
  e2e_until "$title: gone after the last round" e2e_game_unmapped
}

# The word game: the start button brings the stop button only after a turn, so the way out is
# a number, the check and the stop button.
leave_wordgame() {
  e2e_press start
  e2e_press 1
  e2e_expect_showing text "Typ het woord" "the answer box after number 1"
  e2e_press controle
  e2e_press stop
}

# The word game answers its start button with the number buttons.
probe_wordgame() {
  e2e_press start
  e2e_expect_showing "push button" 1 "number button 1 after the start button"
}

# The memory game answers a press on a card by turning it: the card names its face.
probe_memory() {
  e2e_expect_showing "push button" "kaart 4, rij 1 plaats 4" "card 4 face down"
  e2e_press "kaart 4, rij 1 plaats 4"
  e2e_expect_showing "push button" "kaart 4, rij 1 plaats 4, *" "card 4 turned"
}

# The memory game: "&Stop", then "&Uit".
leave_memory() {
  e2e_press Stop
  e2e_press Uit
}

e2e_accessibility_bus
e2e_launch_app
e2e_press "Klik hier en start !"
check_game '^Sinterklaas $' 808 529 woord sizable leave_wordgame probe_wordgame
check_game '^ZOEK DE TWEE GELIJKE FIGUREN$' 364 457 memo fixed leave_memory probe_memory
kill -0 "$APP_PID" 2>/dev/null || e2e_fail "the program ended"
echo "e2e_placement (${E2E_WM:-openbox}): all checks passed"
