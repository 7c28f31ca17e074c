#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Own recordings in the real program, heard on a PulseAudio null sink's monitor: a school's
# recording of "boot" in a system data folder ($XDG_DATA_DIRS) is what number 10 says while the
# teacher has none; the teacher's own (in $XDG_DATA_HOME), put there while the program runs, is
# said from the next game on; removed, the school's again, and without either the built-in clip,
# all without a restart. A bad file of the teacher's is named in one line and its word keeps the
# built-in clip. A pair found in the memory game says the teacher's recording of its word.
# Usage: voice.sh PROGRAM
source "$(dirname "$0")/harness.sh"
e2e_init "$1"
sound="python3 $(dirname "$0")/sound.py"
clips=$(dirname "$E2E_BIN")/wordgame/clips
[ -f "$clips/beeld_boot.wav" ] || e2e_fail "no clips in $clips"
command -v espeak-ng >/dev/null && command -v flac >/dev/null ||
  e2e_fail "espeak-ng and flac are not installed (the test command installs them)"

now_ns() { date +%s%N; }
# Whether the sound heard since a moment is the WAV file $2 (a clip, or a recording as made).
# The recordings as made: the program trims and levels them before it plays them. (A built-in
# clip, played as it is, matches either way.)
heard_is() { $sound matches "$heard" "$1" "$2" levelled >>"$E2E_TMP/matches.log" 2>&1; }

# Recordings that differ from the built-in voice (espeak-ng's bright female Dutch at 22.05 kHz):
# a low man's voice for the school, a slow higher one for the teacher, each as a WAV to match.
say_as() { # voice pitch file text
  espeak-ng -v "$1" -p "$2" -s 110 -w "$3" "$4" || e2e_fail "espeak-ng could not say $4"
}
made=$E2E_TMP/made
mkdir -p "$made"
say_as nl+m3 10 "$made/school-boot.wav" boot
for i in "${!WORD_TEXTS[@]}"; do
  say_as nl+m1 40 "$made/teacher-${WORD_TEXTS[$i]}.wav" "${WORD_TEXTS[$i]}"
done

school=$E2E_TMP/school/sinterklaas/stem
own=$XDG_DATA_HOME/sinterklaas/stem
mkdir -p "$school"
cp "$made/school-boot.wav" "$school/boot.wav"
export XDG_DATA_DIRS=$E2E_TMP/school:/usr/local/share:/usr/share

e2e_sound_server pulseaudio
e2e_record_sound

# The word game, its number buttons shown.
open_word_game() {
  e2e_start_app
  e2e_to_choice_screen
  e2e_press_woord
  e2e_find_game '^Sinterklaas $'
  start_turn
}
start_turn() {
  e2e_click_control 600 3840 1695 1815 # start
  e2e_expect_pixel $((GX + 37)) $((GY + 21)) ff8000 "orange number button 1"
}
# Number n, then what is heard after it: sets clicked.
say_number() {
  clicked=$(now_ns)
  e2e_click_control $((480 + 720 * (($1 - 1) % NUMBER_COLUMNS))) $((240 + 720 * (($1 - 1) / NUMBER_COLUMNS))) 615 495
  e2e_until "number $1 was heard" e2e_heard_something_since "$clicked"
  e2e_until "number $1 was said to its end" e2e_sound_over_since "$clicked"
}
# The check, its verdict said to the end.
check() {
  local checked
  checked=$(now_ns)
  e2e_click_control 6720 5280 2415 1695
  e2e_until "the verdict was heard" e2e_heard_something_since "$checked"
  e2e_until "the verdict was said to its end" e2e_sound_over_since "$checked"
}
# The next turn of the same game.
next_turn() {
  check
  start_turn
}
# Stop: back on the choice screen; then "woord" again, the next game.
next_game() {
  check
  e2e_click_control 600 5760 1695 855 # stop
  e2e_until "the game window went away after stop" e2e_game_unmapped
  e2e_press_woord
  e2e_until "the word game came back" e2e_game_mapped
  start_turn
}
expect_heard() { # what, WAV file
  heard_is "$clicked" "$2" || e2e_fail "number 10 did not say $1: $(tail -n 1 "$E2E_TMP/matches.log")"
  echo "number 10 said $1: $(tail -n 1 "$E2E_TMP/matches.log")"
}
expect_not_heard() { # what, WAV file
  ! heard_is "$clicked" "$2" || e2e_fail "number 10 said $1: $(tail -n 1 "$E2E_TMP/matches.log")"
}

# The school's recording while the teacher has none.
open_word_game
say_number 10
expect_heard "the school's recording" "$made/school-boot.wav"
expect_not_heard "the built-in clip" "$clips/beeld_boot.wav"

# The teacher's recordings, as FLAC, put in while the program runs, and a bad file for "dak":
# from the next game on, the teacher's "boot"; "dak" the built-in clip, and one line naming the file.
mkdir -p "$own"
for word in "${WORD_TEXTS[@]}"; do
  flac --silent --force -o "$own/$word.flac" "$made/teacher-$word.wav" || e2e_fail "flac"
done
echo "geen geluid" >"$own/dak.flac"
next_turn
say_number 10
expect_heard "the school's recording, until the next game" "$made/school-boot.wav"
next_game
say_number 10
expect_heard "the teacher's recording" "$made/teacher-boot.wav"
expect_not_heard "the school's recording" "$made/school-boot.wav"
next_turn
say_number 14
heard_is "$clicked" "$clips/beeld_dak.wav" || e2e_fail "a bad dak.flac did not give way to the built-in clip"
[ "$(grep -c "dak.flac" "$E2E_TMP/app.log")" = 1 ] && grep -q "^sinterklaas: skipping the recording $own/dak.flac: " "$E2E_TMP/app.log" ||
  e2e_fail "the bad file was not named in one line: $(cat "$E2E_TMP/app.log")"
echo "the bad file: $(grep dak.flac "$E2E_TMP/app.log")"

# Removed: the school's again, then the built-in clip, without a restart.
rm "$own/boot.flac"
next_game
say_number 10
expect_heard "the school's recording again" "$made/school-boot.wav"
rm "$school/boot.wav"
next_game
say_number 10
expect_heard "the built-in clip again" "$clips/beeld_boot.wav"
# The bad file, unchanged, is not named again.
[ "$(grep -c "dak.flac" "$E2E_TMP/app.log")" = 1 ] || e2e_fail "the bad file was named again: $(cat "$E2E_TMP/app.log")"

# The memory game: a pair found says the teacher's recording of its word (boot's back, dak's
# made good, both read as the game is shown). Card 0 is turned with each other card until they
# make a pair (a miss is silent and turns both back).
for word in boot dak; do
  flac --silent --force -o "$own/$word.flac" "$made/teacher-$word.wav" || e2e_fail "flac"
done
check
e2e_click_control 600 5760 1695 855 # stop
e2e_until "the game window went away after stop" e2e_game_unmapped
e2e_click $((CX + 3 + $(e2e_px 2400) + $(e2e_px 975) / 2)) $((CY + 3 + $(e2e_px 1800) + $(e2e_px 975) / 2)) # memo
e2e_find_game '^ZOEK DE TWEE GELIJKE FIGUREN$'
e2e_expect_pixel $((GX + 8 + 40)) $((GY + 48 + 40)) adb5b5 "card 0 face down"
click_card() {
  local x y
  read -r x y <<<"$(e2e_card_at "$1")"
  e2e_click $((GX + x + 40)) $((GY + y + 40))
}
card0_down() { e2e_pixel_is $((GX + 8 + 40)) $((GY + 48 + 40)) adb5b5; }
paired=
for second in $(seq 1 $((CARD_COUNT - 1))); do
  e2e_until "card 0 face down before the turn" card0_down
  click_card 0
  e2e_until "card 0 turned" eval '! card0_down'
  clicked=$(now_ns)
  click_card "$second"
  # A pair speaks at once; a miss lies face up for MISS_SHOWN_MS, then both turn back.
  if e2e_wait $((MISS_SHOWN_MS / 1000 + 5)) eval 'e2e_heard_something_since $clicked || card0_down'; then
    if e2e_heard_something_since "$clicked"; then
      paired=$second
      break
    fi
  fi
done
[ -n "$paired" ] || e2e_fail "no card made a pair with card 0"
e2e_until "the pair's word was said to its end" e2e_sound_over_since "$clicked"
said=
for word in "${WORD_TEXTS[@]}"; do
  if heard_is "$clicked" "$made/teacher-$word.wav"; then said=$word; fi
done
if [ -z "$said" ]; then
  # (Or a built-in clip?)
  for clip in "${WORD_CLIPS[@]}"; do heard_is "$clicked" "$clips/$clip.wav" || true; done
  e2e_fail "the pair of cards 0 and $paired said none of the teacher's words: $(e2e_heard_since "$clicked"); $(tail -n 30 "$E2E_TMP/matches.log" | tr '\n' ' ')"
fi
echo "the pair of cards 0 and $paired said the teacher's recording of $said"
echo "PASS"
