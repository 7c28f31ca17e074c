#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program in a classroom: a child's double-click acts once, Enter presses the focused button,
# the screens follow a new resolution, the games open on the main window's monitor, a window
# too large for the screen (a scaled desktop, large text, a small screen) is shown smaller, with
# every control a child uses on the screen, and the screens follow a main window made smaller.
# Usage: classroom.sh PROGRAM FINDING   (doubleclick, enter, resize, monitors, scale, restored,
# large or defined; large and defined on the screen E2E_SCREEN_W x E2E_SCREEN_H, the program
# started with E2E_APP_ARGS: --groot for large unless set, none for defined)
# E2E_XSYNC names the tool that waits for the program to deal with its input (tests/e2e/xsync.cpp).
source "$(dirname "$0")/harness.sh"
finding=${2:?which finding}
here=$(cd "$(dirname "$0")" && pwd)
case "$finding" in
resize) E2E_SERVER=xvnc E2E_SCREEN_W=1920 E2E_SCREEN_H=1080 ;;
monitors) E2E_SERVER=xvnc E2E_SCREEN_W=2560 E2E_SCREEN_H=1024 ;;
scale) E2E_SERVER=xvnc ;;
# Openbox as Debian installs it, whose title bar maximises and restores on a double-click.
restored) E2E_OPENBOX_RC=/etc/xdg/openbox/rc.xml ;;
esac
e2e_init "$1"

# --- Places, in client pixels of the windows as defined

choice_button() { # left of the button in the choice screen's frame, in twips
  e2e_click $((CX + 3 + $(e2e_px "$1") + $(e2e_px 975) / 2)) $((CY + 3 + $(e2e_px 1800) + $(e2e_px 975) / 2))
}
choice_shown() { e2e_pixel_is $((CX + 3 + 10)) $((CY + 3 + 5)) 0000c0; }
# The stop sign of the choice screen, which the larger closing screen covers once it shows.
stop_sign_seen() { e2e_pixel_is $((CX + 3 + $(e2e_px 3720) + 4)) $((CY + 3 + $(e2e_px 1800) + 4)) 800000; }
card_at() { # the middle of card I on the screen
  local x y
  read -r x y <<<"$(e2e_card_at "$1")"
  echo $((GX + x + 40)) $((GY + y + 40))
}
# The cards that show a face, as a list of their numbers.
cards_up() {
  local i x y up= format= colours
  for i in $(seq 0 $((CARD_COUNT - 1))); do
    read -r x y <<<"$(card_at "$i")"
    format="$format%[hex:p{$x,$y}] "
  done
  e2e_shot "$E2E_TMP/cards.png"
  read -r -a colours <<<"$(convert "$E2E_TMP/cards.png" -format "$format" info:-)"
  for i in $(seq 0 $((CARD_COUNT - 1))); do
    [ "$(echo "${colours[$i]}" | cut -c1-6 | tr 'A-F' 'a-f')" = adb5b5 ] || up="$up $i"
  done
  echo "${up# }"
}
cards_up_are() { [ "$(cards_up)" = "$1" ]; }
crop_exit() { e2e_shot "$E2E_TMP/shot.png" && convert "$E2E_TMP/shot.png" -crop "105x33+$((GX + 184))+$((GY + 408))" +repage "$E2E_TMP/$1.png"; }
exit_reads() { crop_exit now && [ "$(compare -metric AE "$E2E_TMP/now.png" "$E2E_TMP/$1.png" null: 2>&1)" = 0 ]; }
counter_reads() {
  e2e_shot "$E2E_TMP/shot.png"
  convert "$E2E_TMP/shot.png" -crop "89x33+$((GX + 168))+$((GY + 8))" +repage "$E2E_TMP/counter-now.png"
  [ "$(compare -metric AE "$E2E_TMP/counter-now.png" "$E2E_TMP/counter-$1.png" null: 2>&1)" = 0 ]
}
game_pixel_is() { e2e_pixel_is $((GX + $1)) $((GY + $2)) "$3"; }

# Two clicks GAP ms apart at a point, as a child's double-click; COUNT clicks GAP ms apart, as a
# child's run of clicks.
double_click() { e2e_clicks "$1" "$2" 2 "$3"; }
run_click() { e2e_clicks "$1" "$2" "$3" "$4"; }

# Every window of the program, and every button, text box and card on it, on the area
# X Y W H (in the display's pixels); the named buttons among those checked. After --screens: the
# area is the main window's client area, on which the child screens and their controls lie.
controls_on_area() {
  local screens=()
  [ "$1" != --screens ] || { screens=(--screens) && shift; }
  local x=$1 y=$2 w=$3 h=$4 dpr=$5
  shift 5
  /usr/bin/python3 "$here/a11y_on_screen.py" "${screens[@]}" sinterklaas "$x" "$y" "$w" "$h" "$dpr" "$@" \
    >"$E2E_TMP/on-screen.txt" 2>&1
}
expect_on_area() {
  local what=$1
  shift
  e2e_wait "$E2E_DEADLINE" controls_on_area "$@" || {
    cat "$E2E_TMP/on-screen.txt" >&2
    e2e_fail "$what: not every control on the screen"
  }
}

# The word game from its start state through a turn: start, a number, the check, then stop.
leave_wordgame() {
  e2e_click_control 600 3840 1695 1815
  e2e_until "number buttons" game_pixel_is 37 21 ff8000
  e2e_click_control 480 240 615 495
  e2e_until "the answer box" game_pixel_is 397 300 c0ffc0
  e2e_click_control 6720 5280 2415 1695
  e2e_until "the stop button" game_pixel_is 45 389 800000
  e2e_click_control 600 5760 1695 855
  e2e_until "the word game went away" e2e_game_unmapped
}
leave_memory() {
  e2e_click $((GX + 184 + 52)) $((GY + 408 + 16))
  e2e_until "Stop reads Uit" exit_reads uit
  e2e_click $((GX + 184 + 52)) $((GY + 408 + 16))
  e2e_until "the memory game went away" e2e_game_unmapped
}
# The exit button's two captions, as the memory game shows them.
learn_exit_captions() {
  crop_exit stop
  e2e_click $((GX + 184 + 52)) $((GY + 408 + 16))
  exit_changed() { crop_exit now && [ "$(compare -metric AE "$E2E_TMP/now.png" "$E2E_TMP/stop.png" null: 2>&1)" != 0 ]; }
  e2e_until "Stop reads Uit" exit_changed
  cp "$E2E_TMP/now.png" "$E2E_TMP/uit.png"
}

case "$finding" in
doubleclick)
  # 1, 2. A double-click on each button and card does what one click does, as a double-click the
  # desktop sees (150 ms) and as two clicks sooner than half a second (450 ms), and so does a
  # child's run of clicks, each sooner than half a second after the one before (3 at 300 ms, 4 at
  # 250 ms, 6 at 100 ms: xdotool click --repeat N --delay D); clicks further apart act twice, as
  # before.
  for run in "2 150" "2 450" "3 300" "4 250" "6 100"; do
    read -r count gap <<<"$run"
    e2e_start_app
    read -r WX WY <<<"$(e2e_child_at 0 0 11160 6720)"
    read -r CX CY <<<"$(e2e_child_at 0 0 8085 4695)"
    e2e_expect_pixel $((WX + 13)) $((WY + 63)) ffffc0 "welcome screen shown"
    # The welcome button's lower middle lies over the choice screen's stop sign.
    run_click $((WX + 3 + $(e2e_px 3600) + $(e2e_px 3855) / 2)) $((CY + 3 + $(e2e_px 1800) + 20)) "$count" "$gap"
    e2e_until "the choice screen after the welcome button ($count clicks $gap ms apart)" choice_shown
    e2e_sync
    stop_sign_seen || e2e_fail "a double-click on the welcome button ($count clicks $gap ms apart) opened the closing screen"

    # "memo": its second press would land on a card.
    run_click $((CX + 3 + $(e2e_px 2400) + $(e2e_px 975) / 2)) $((CY + 3 + $(e2e_px 1800) + $(e2e_px 975) / 2)) "$count" "$gap"
    e2e_find_game '^ZOEK DE TWEE GELIJKE FIGUREN$'
    e2e_until "the memory game dealt" game_pixel_is 4 200 008000
    e2e_sync
    e2e_until "the cards painted" cards_up_are ""
    [ -z "$(cards_up)" ] || e2e_fail "a double-click on memo ($count clicks $gap ms apart) turned cards $(cards_up)"
    e2e_shot "$E2E_TMP/shot.png"
    convert "$E2E_TMP/shot.png" -crop "89x33+$((GX + 168))+$((GY + 8))" +repage "$E2E_TMP/counter-0.png"

    # A card face down, then face up: one card up, no turn counted.
    run_click $(card_at 5) "$count" "$gap"
    e2e_until "card 5 turned ($count clicks $gap ms apart)" cards_up_are 5
    e2e_sync
    cards_up_are 5 || e2e_fail "a double-click on a card face down ($count clicks $gap ms apart): cards $(cards_up) up"
    run_click $(card_at 5) "$count" "$gap"
    e2e_sync
    cards_up_are 5 || e2e_fail "a double-click on a card face up ($count clicks $gap ms apart): cards $(cards_up) up"
    # The second card of a turn: a pair stays up, a miss goes down; nothing turns after it.
    run_click $(card_at 6) "$count" "$gap"
    counter_moved() { ! counter_reads 0; }
    e2e_until "the turn counted ($count clicks $gap ms apart)" counter_moved
    e2e_sync
    up=$(cards_up)
    [ "$up" = "" ] || [ "$up" = "5 6" ] || e2e_fail "a double-click on the second card ($count clicks $gap ms apart): cards $up up"

    # "Stop" stops the game and stays; "Nieuw spel" deals; "Uit" leaves once.
    crop_exit stop
    run_click $((GX + 184 + 52)) $((GY + 408 + 16)) "$count" "$gap"
    exit_changed() { ! exit_reads stop; }
    e2e_until "Stop reads Uit ($count clicks $gap ms apart)" exit_changed
    cp "$E2E_TMP/now.png" "$E2E_TMP/uit.png"
    e2e_sync
    e2e_game_mapped || e2e_fail "a double-click on Stop ($count clicks $gap ms apart) left the game"
    exit_reads uit || e2e_fail "a double-click on Stop ($count clicks $gap ms apart) did not leave it at Uit"
    run_click $((GX + 72 + 52)) $((GY + 408 + 16)) "$count" "$gap"
    e2e_until "Nieuw spel dealt ($count clicks $gap ms apart)" exit_reads stop
    e2e_sync
    cards_up_are "" || e2e_fail "a double-click on Nieuw spel ($count clicks $gap ms apart): cards $(cards_up) up"
    e2e_click $((GX + 184 + 52)) $((GY + 408 + 16))
    e2e_until "Stop reads Uit" exit_reads uit
    run_click $((GX + 184 + 52)) $((GY + 408 + 16)) "$count" "$gap"
    e2e_until "the memory game went away ($count clicks $gap ms apart)" e2e_game_unmapped
    e2e_until "the choice screen after Uit ($count clicks $gap ms apart)" choice_shown
    e2e_sync
    e2e_game_unmapped || e2e_fail "a double-click on Uit ($count clicks $gap ms apart) opened a game again"
    stop_sign_seen || e2e_fail "a double-click on Uit ($count clicks $gap ms apart) opened the closing screen"

    # The word game: "woord", the start button, a number, the check and the stop button.
    run_click $((CX + 3 + $(e2e_px 960) + $(e2e_px 975) / 2)) $((CY + 3 + $(e2e_px 1800) + $(e2e_px 975) / 2)) "$count" "$gap"
    e2e_find_game '^Sinterklaas $'
    e2e_until "the word game's start button ($count clicks $gap ms apart)" game_pixel_is 60 300 00ff00
    e2e_sync
    ! game_pixel_is 37 21 ff8000 || e2e_fail "a double-click on woord ($count clicks $gap ms apart) went on in the game"
    run_click $((GX + 600 / 15 + 1695 / 30)) $((GY + 3840 / 15 + 1815 / 30)) "$count" "$gap"
    e2e_until "number buttons ($count clicks $gap ms apart)" game_pixel_is 37 21 ff8000
    e2e_sync
    run_click $((GX + 480 / 15 + 615 / 30)) $((GY + 240 / 15 + 495 / 30)) "$count" "$gap"
    e2e_until "the answer box ($count clicks $gap ms apart)" game_pixel_is 397 300 c0ffc0
    e2e_sync
    run_click $((GX + 6720 / 15 + 2415 / 30)) $((GY + 5280 / 15 + 1695 / 30)) "$count" "$gap"
    e2e_until "the stop button ($count clicks $gap ms apart)" game_pixel_is 45 389 800000
    e2e_sync
    run_click $((GX + 600 / 15 + 1695 / 30)) $((GY + 5760 / 15 + 855 / 30)) "$count" "$gap"
    e2e_until "the word game went away ($count clicks $gap ms apart)" e2e_game_unmapped
    e2e_until "the choice screen after the word game ($count clicks $gap ms apart)" choice_shown
    e2e_sync
    stop_sign_seen || e2e_fail "a double-click on the word game's stop button ($count clicks $gap ms apart) opened the closing screen"
    kill -0 "$APP_PID" 2>/dev/null || e2e_fail "the program ended ($count clicks $gap ms apart)"
    kill "$APP_PID"
    e2e_wait_exit "$E2E_DEADLINE"
  done
  # Clicks further apart than the grace are two clicks: the second lands on the stop sign.
  e2e_start_app
  double_click $((WX + 3 + $(e2e_px 3600) + $(e2e_px 3855) / 2)) $((CY + 3 + $(e2e_px 1800) + 20)) 800
  closing_shown() { ! stop_sign_seen; }
  e2e_until "two clicks 800 ms apart: the closing screen" closing_shown
  ;;
enter)
  # 6. Enter and keypad Enter press the focused button: the first of each screen.
  e2e_start_app
  read -r WX WY <<<"$(e2e_child_at 0 0 11160 6720)"
  read -r CX CY <<<"$(e2e_child_at 0 0 8085 4695)"
  e2e_expect_pixel $((WX + 13)) $((WY + 63)) ffffc0 "welcome screen shown"
  xdotool key Return
  e2e_until "Enter on the welcome button: the choice screen" choice_shown
  xdotool key KP_Enter
  e2e_find_game '^Sinterklaas $'
  e2e_until "the word game's start button" game_pixel_is 60 300 00ff00
  # The focused button wears its keyboard mark: black over its edge.
  e2e_until "the start button's focus mark" game_pixel_is 40 256 000000
  xdotool key Return
  e2e_until "Enter on the start button: the number buttons" game_pixel_is 37 21 ff8000
  e2e_click_control 480 240 615 495
  e2e_until "the answer box" game_pixel_is 397 300 c0ffc0
  e2e_click_control 6720 5280 2415 1695
  e2e_until "the stop button" game_pixel_is 45 389 800000
  e2e_click_control 600 5760 1695 855
  e2e_until "the choice screen" choice_shown
  # The focus came back to "woord"; Tab to "memo".
  xdotool key Tab Return
  e2e_find_game '^ZOEK DE TWEE GELIJKE FIGUREN$'
  e2e_until "the memory game dealt" game_pixel_is 4 200 008000
  crop_exit stop
  xdotool key Return
  exit_changed() { ! exit_reads stop; }
  e2e_until "Enter on Stop: it reads Uit" exit_changed
  ;;
resize)
  # 3. A new resolution during each screen and each game: the screen or game that shows is
  # centred again, exactly, with every control on the screen; a game shown again after a change
  # is centred anew.
  e2e_accessibility_bus
  e2e_start_app
  on_screen() { expect_on_area "$1" 0 0 "$E2E_SCREEN_W" "$E2E_SCREEN_H" 1 "${@:2}"; }
  for size in "1024 768" "800 600"; do
    e2e_resolution $size
    e2e_until "the client area" e2e_find_client_area
    read -r WX WY <<<"$(e2e_child_at 0 0 11160 6720)"
    e2e_expect_pixel $((WX + 13)) $((WY + 63)) ffffc0 "welcome screen centred at $size"
    e2e_expect_pixel $((WX + 3 + 744 - 10)) $((WY + 3 + 448 - 10)) ffffc0 "welcome screen's lower right at $size"
    on_screen "welcome screen at $size" "Klik hier en start !"
  done
  e2e_resolution 1920 1080
  e2e_to_choice_screen
  for size in "1024 768" "800 600" "1920 1080"; do
    e2e_resolution $size
    read -r CX CY <<<"$(e2e_child_at 0 0 8085 4695)"
    e2e_until "the choice screen centred at $size" choice_shown
    on_screen "choice screen at $size" woord memo stop
  done

  # The word game mid-turn: the letter row, the check and the answer box stay in view.
  e2e_resolution 1920 1080
  read -r CX CY <<<"$(e2e_child_at 0 0 8085 4695)"
  e2e_until "the choice screen" choice_shown
  choice_button 960
  e2e_find_game '^Sinterklaas $'
  e2e_expect_centred 808 529
  e2e_click_control 600 3840 1695 1815
  e2e_until "number buttons" game_pixel_is 37 21 ff8000
  e2e_click_control 480 1680 615 495
  e2e_until "the answer box" game_pixel_is 397 300 c0ffc0
  e2e_resolution 1024 768
  e2e_expect_centred 808 529
  on_screen "the word game mid-turn at 1024 x 768" a z controle
  # Too narrow for it at 800 x 600: smaller, centred, everything in view.
  e2e_resolution 800 600
  client_size() { xwininfo -id "$GAME_WID" | sed -n 's/.*Width: *//p; s/.*Height: *//p' | paste -s -d ' '; }
  narrower() { [ "$(client_size | cut -d' ' -f1)" -lt 808 ]; }
  e2e_until "the word game smaller at 800 x 600" narrower
  e2e_expect_centred $(client_size)
  on_screen "the word game mid-turn at 800 x 600" a z controle
  # Back at full size: as defined again.
  e2e_resolution 1920 1080
  e2e_until "the word game as defined at 1920 x 1080" e2e_game_centred 808 529
  e2e_click_control 6720 5280 2415 1695
  e2e_until "the stop button" game_pixel_is 45 389 800000
  e2e_click_control 600 5760 1695 855
  e2e_until "the word game went away" e2e_game_unmapped

  # The memory game open while the screen shrinks, and shown again after it grew.
  read -r CX CY <<<"$(e2e_child_at 0 0 8085 4695)"
  e2e_until "the choice screen" choice_shown
  choice_button 2400
  e2e_find_game '^ZOEK DE TWEE GELIJKE FIGUREN$'
  e2e_expect_centred 364 457
  e2e_resolution 800 600
  e2e_expect_centred 364 457
  on_screen "the memory game at 800 x 600" "Nieuw spel" Stop
  learn_exit_captions
  e2e_click $((GX + 184 + 52)) $((GY + 408 + 16))
  e2e_until "the memory game went away" e2e_game_unmapped
  e2e_resolution 1280 1024
  read -r CX CY <<<"$(e2e_child_at 0 0 8085 4695)"
  e2e_until "the choice screen at 1280 x 1024" choice_shown
  choice_button 2400
  e2e_until "the memory game shown again" e2e_game_mapped
  e2e_expect_centred 364 457
  ;;
monitors)
  # 4. Two monitors side by side, the right one primary: the main window opens on it, the games
  # open centred on it, the choice screen stands in the main window as always.
  xrandr --setmonitor LEFT 1280/338x1024/270+0+0 "$(xrandr | awk '/ connected/ { print $1; exit }')" >/dev/null
  xrandr --setmonitor '*RIGHT' 1280/338x1024/270+1280+0 none >/dev/null
  e2e_start_app
  main_on_right() {
    [ "$(xwininfo -id "$APP_WID" | sed -n 's/.*Absolute upper-left X: *//p')" -ge 1280 ]
  }
  e2e_until "the main window on the primary monitor, the right one" main_on_right
  E2E_SCREEN_W=1280
  read -r CX CY <<<"$(e2e_child_at 0 0 8085 4695)"
  e2e_to_choice_screen
  E2E_AREA_X=1280 E2E_AREA_Y=0 E2E_AREA_W=1280 E2E_AREA_H=1024
  choice_button 960
  e2e_find_game '^Sinterklaas $'
  e2e_expect_centred 808 529
  leave_wordgame
  e2e_until "the choice screen" choice_shown
  choice_button 2400
  e2e_find_game '^ZOEK DE TWEE GELIJKE FIGUREN$'
  e2e_expect_centred 364 457
  learn_exit_captions
  e2e_click $((GX + 184 + 52)) $((GY + 408 + 16))
  e2e_until "the memory game went away" e2e_game_unmapped
  ;;
scale)
  # 5. Windows larger than the screen: a scaled desktop (QT_SCALE_FACTOR 2 on 1280 x 1024), large
  # text (Xft.dpi 144 on 1366 x 768 and 1024 x 768), small screens at 96 dpi (1024 x 600, 800 x 600).
  # Every screen and game is shown whole, with every button, text box and card on the screen,
  # and can be left.
  e2e_accessibility_bus
  for setting in "1280 1024 2 96" "1366 768 1 144" "1024 768 1 144" "1024 600 1 96" "800 600 1 96"; do
    read -r w h factor dpi <<<"$setting"
    e2e_resolution "$w" "$h"
    echo "Xft.dpi: $dpi" | xrdb -override
    dpr=$(python3 -c "print($factor * $dpi / 96)")
    what="$w x $h, scale $factor, $dpi dpi"
    QT_SCALE_FACTOR=$factor e2e_launch_app
    on_screen() { expect_on_area "$1 ($what)" 0 0 "$w" "$h" "$dpr" "${@:2}"; }
    on_screen "welcome screen" "Klik hier en start !"
    e2e_press "Klik hier en start !" "$dpr"
    on_screen "choice screen" woord memo stop
    e2e_press woord "$dpr"
    on_screen "word game" start
    e2e_press start "$dpr"
    on_screen "word game's numbers" 1 "$WORD_COUNT"
    e2e_press 7 "$dpr"
    on_screen "word game mid-turn" a z controle
    e2e_press controle "$dpr"
    on_screen "word game judged" stop
    e2e_press stop "$dpr"
    on_screen "choice screen again" memo
    e2e_press memo "$dpr"
    on_screen "memory game" "Nieuw spel" Stop
    e2e_press Stop "$dpr"
    e2e_press Uit "$dpr"
    on_screen "choice screen after the games" stop
    e2e_press stop "$dpr"
    closing_on_screen() { controls_on_area 0 0 "$w" "$h" "$dpr" && grep -c "^window" "$E2E_TMP/on-screen.txt" | grep -q 3; }
    e2e_until "the closing screen on the screen ($what)" closing_on_screen
    kill "$APP_PID"
    e2e_wait_exit "$E2E_DEADLINE"
    APP_WID=
  done
  ;;
large)
  # 8. An interactive whiteboard with --groot, or a board that reports its size (E2E_SCREEN_MM)
  # without it: every screen and game as large as fits its area, every control on the screen,
  # the games centred, and each larger than as defined.
  e2e_accessibility_bus
  # shellcheck disable=SC2086 # the options, split on purpose
  e2e_start_app ${E2E_APP_ARGS---groot}
  w=$E2E_SCREEN_W h=$E2E_SCREEN_H
  on_screen() { expect_on_area "$1 (--groot, $w x $h)" 0 0 "$w" "$h" 1 "${@:2}"; }
  # A push button NAME wider than WIDTH pixels, its width as defined.
  larger_than() {
    local size
    size=$(/usr/bin/python3 "$here/a11y_on_screen.py" --extents sinterklaas "$1") || return 1
    read -r _ _ bw _ <<<"$size"
    [ "$bw" -gt "$2" ]
  }
  expect_larger() { e2e_until "'$1' larger than its $2 pixels" larger_than "$1" "$2"; }
  # A game's client area larger than W x H as defined, and its frame centred on the screen.
  game_larger_and_centred() {
    local gw gh
    e2e_find_game "$1"
    read -r gw gh <<<"$(xwininfo -id "$GAME_WID" | sed -n 's/.*Width: *//p; s/.*Height: *//p' | paste -s -d ' ')"
    [ "$gw" -gt "$2" ] && [ "$gh" -gt "$3" ] || e2e_fail "$1 at $gw x $gh, not larger than $2 x $3"
    e2e_expect_centred "$gw" "$gh"
  }
  on_screen "welcome screen" "Klik hier en start !"
  expect_larger "Klik hier en start !" $(e2e_px 3855)
  e2e_press "Klik hier en start !" 1
  on_screen "choice screen" woord memo stop
  expect_larger woord $(e2e_px 975)
  e2e_press woord 1
  game_larger_and_centred '^Sinterklaas $' 808 529
  on_screen "word game" start
  e2e_press start 1
  e2e_press 7 1
  on_screen "word game mid-turn" a z controle
  e2e_press controle 1
  e2e_press stop 1
  on_screen "choice screen again" memo
  e2e_press memo 1
  game_larger_and_centred '^ZOEK DE TWEE GELIJKE FIGUREN$' 364 457
  on_screen "memory game" "Nieuw spel" Stop
  expect_larger Stop 105
  e2e_press Stop 1
  e2e_press Uit 1
  on_screen "choice screen after the games" stop
  e2e_press stop 1
  closing_on_screen() { controls_on_area 0 0 "$w" "$h" 1 && grep -c "^window" "$E2E_TMP/on-screen.txt" | grep -q 3; }
  e2e_until "the closing screen on the screen" closing_on_screen
  ;;
defined)
  # 9. A large screen that reports no size of its own (as a projector does), or a board with
  # --normaal: the screens and games at their defined size, centred.
  e2e_accessibility_bus
  # shellcheck disable=SC2086 # the options, split on purpose
  e2e_start_app ${E2E_APP_ARGS-}
  button_width() {
    /usr/bin/python3 "$here/a11y_on_screen.py" --extents sinterklaas "$1" | cut -d' ' -f3
  }
  defined_width() { [ "$(button_width "$1")" = "$2" ]; }
  e2e_until "'Klik hier en start !' as defined" defined_width "Klik hier en start !" $(e2e_px 3855)
  e2e_press "Klik hier en start !" 1
  e2e_until "'woord' as defined" defined_width woord $(e2e_px 975)
  e2e_press woord 1
  e2e_find_game '^Sinterklaas $'
  read -r gw gh <<<"$(xwininfo -id "$GAME_WID" | sed -n 's/.*Width: *//p; s/.*Height: *//p' | paste -s -d ' ')"
  [ "$gw $gh" = "808 529" ] || e2e_fail "the word game at $gw x $gh, not as defined"
  e2e_expect_centred 808 529
  ;;
restored)
  # 7. The main window restored by a double-click on its title bar, and made smaller and larger by
  # hand, during the welcome and the choice screen: the screen that shows lies whole inside the
  # client area, smaller where it must be, and its buttons take clicks; maximised again, the screen
  # is back at its place as defined.
  e2e_accessibility_bus
  e2e_start_app
  main_geometry() { # x y w h of the main window's client window
    xwininfo -id "$APP_WID" | sed -n 's/.*Absolute upper-left X: *//p; s/.*Absolute upper-left Y: *//p; s/.*Width: *//p; s/.*Height: *//p' | paste -s -d ' '
  }
  read -r x y w h <<<"$(main_geometry)"
  menu_height=$((MDI_Y - y))
  maximised="$w $h"
  # The window manager's title bar, above the client window by the frame it reports.
  double_click_title_bar() {
    local fl fr ft fb
    read -r fl fr ft fb <<<"$(xprop -id "$APP_WID" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
    [ "${ft:-0}" -gt 0 ] || e2e_fail "the main window has no title bar (frame $fl $fr $ft $fb)"
    read -r x y w h <<<"$(main_geometry)"
    e2e_clicks $((x + w / 2)) $((y - ft / 2)) 2 80
  }
  main_maximised() { xprop -id "$APP_WID" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
  main_restored() { ! main_maximised && [ "$(main_geometry | cut -d' ' -f3-)" != "$maximised" ]; }
  main_size_is() { [ "$(main_geometry | cut -d' ' -f3-)" = "$1 $2" ]; }
  resize_main() {
    xdotool windowsize "$APP_WID" "$1" "$2"
    e2e_until "the main window at $1 x $2" main_size_is "$1" "$2"
    e2e_sync
  }
  in_client_area() { # what, then the push buttons that must be among those inside
    local what=$1 x y w h
    shift
    read -r x y w h <<<"$(main_geometry)"
    e2e_wait "$E2E_DEADLINE" controls_on_area --screens "$x" $((y + menu_height)) "$w" $((h - menu_height)) 1 "$@" || {
      cat "$E2E_TMP/on-screen.txt" >&2
      e2e_fail "$what ($w x $h): not every control inside the client area"
    }
  }
  tree_has_frame() { /usr/bin/python3 "$here/a11y_tree.py" sinterklaas 2>/dev/null | grep -q -P "^\\d+\\tframe\\t\\Q$1\\E\\tshowing$"; }
  read -r WX WY <<<"$(e2e_child_at 0 0 11160 6720)"
  read -r CX CY <<<"$(e2e_child_at 0 0 8085 4695)"
  e2e_expect_pixel $((WX + 13)) $((WY + 63)) ffffc0 "welcome screen shown"

  double_click_title_bar
  e2e_until "the main window restored by a double-click on its title bar" main_restored
  e2e_sync
  in_client_area "welcome screen, restored" "Klik hier en start !"
  resize_main 420 300
  in_client_area "welcome screen, smaller" "Klik hier en start !"
  resize_main 900 700
  in_client_area "welcome screen, larger" "Klik hier en start !"
  resize_main 500 360
  in_client_area "welcome screen, smaller again" "Klik hier en start !"
  e2e_press "Klik hier en start !" 1
  in_client_area "choice screen, after the welcome button" woord memo stop

  resize_main 380 280
  in_client_area "choice screen, smaller" woord memo stop
  wmctrl -i -r "$APP_WID" -e 0,-1,-1,1000,800
  e2e_until "the main window at 1000 x 800" main_size_is 1000 800
  e2e_sync
  in_client_area "choice screen, larger" woord memo stop
  double_click_title_bar
  e2e_until "the main window maximised by a double-click on its title bar" main_maximised
  e2e_until "the client area" e2e_find_client_area
  e2e_until "the choice screen back at its place as defined" choice_shown
  # As defined: its lower right corner where the defined size puts it (the light blue of the
  # screen's own back colour, right inside its border).
  e2e_expect_pixel $((CX + 3 + $(e2e_px 8085) - 2)) $((CY + 3 + $(e2e_px 4695) - 2)) 0000c0 \
    "the choice screen as defined, maximised again"
  double_click_title_bar
  e2e_until "the main window restored again" main_restored
  e2e_sync
  in_client_area "choice screen, restored again" woord memo stop
  e2e_press stop 1
  e2e_until "the closing screen in the restored window" tree_has_frame "Tot ziens"
  in_client_area "closing screen"
  ;;
*) e2e_fail "no finding $finding" ;;
esac

echo "e2e_classroom $finding: all checks passed"
