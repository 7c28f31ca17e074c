#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The spoken words in the real program, heard on the monitor of a sound server's null sink: a
# number says its own word after the click; a fast second clip cuts the first, nothing queues up;
# the server ended and started again mid-game, the next word is heard; a new default output gets
# the next word. On PulseAudio also: --stil stays silent; without a sound device or its sound
# module the program says so in one line and plays on; a sound server that never answers stops
# neither the game nor its end.
# Usage: speech.sh PROGRAM   (the sound server: E2E_SOUND, pulseaudio or pipewire)
source "$(dirname "$0")/harness.sh"
e2e_init "$1"
sound="python3 $(dirname "$0")/sound.py"
clips=$(dirname "$E2E_BIN")/wordgame/clips
[ -f "$clips/beeld_roe.wav" ] || e2e_fail "no clips in $clips"

now_ns() { date +%s%N; }
# The length of a clip in milliseconds, from its WAV header.
clip_ms() { python3 -c "import wave, sys; w = wave.open(sys.argv[1]); print(round(w.getnframes() * 1000 / w.getframerate()))" "$clips/$1.wav"; }
# Whether what was heard since a moment is the clip's word.
heard_clip_since() { $sound matches "$heard" "$1" "$clips/$2.wav" || e2e_fail "after the click, not $2 was heard"; }

open_word_game() {
  e2e_start_app "$@"
  e2e_to_choice_screen
  e2e_press_woord
  e2e_find_game '^Sinterklaas $'
  e2e_click_control 600 3840 1695 1815 # start: the number buttons
  e2e_expect_pixel $((GX + 37)) $((GY + 21)) ff8000 "orange number button 1"
}
number_7() { e2e_click_control 480 1680 615 495; }
word_shown() { e2e_expect_pixel $((GX + 397)) $((GY + 300)) c0ffc0 "the answer box of the chosen word"; }

e2e_sound_server
e2e_record_sound

# A number says its word after the click.
open_word_game
clicked=$(now_ns)
number_7
e2e_until "the word was heard after the click on number 7" e2e_heard_something_since "$clicked"
read -r onset _ <<<"$(e2e_heard_since "$clicked")"
echo "number 7: sound began ${onset} ms after the click"
grep -q "plays no sound" "$E2E_TMP/app.log" && e2e_fail "the program found no sound: $(cat "$E2E_TMP/app.log")"
e2e_until "the word was said to its end" e2e_sound_over_since "$clicked"
heard_clip_since "$clicked" beeld_roe

# A fast second clip cuts the first: the check (the long wrong verdict, nothing typed), at once
# the start button and number 7 again. Cut, the sound lasts about as long as "roe"; queued or
# mixed, at least as long as the verdict.
e2e_until "the word was said to its end" e2e_sound_over_since "$clicked"
wrong=$(clip_ms verdict_wrong)
roe=$(clip_ms beeld_roe)
check=(mousemove $((GX + 6720 / 15 + 2415 / 30)) $((GY + 5280 / 15 + 1695 / 30)) click 1)
start=(mousemove $((GX + 600 / 15 + 1695 / 30)) $((GY + 3840 / 15 + 1815 / 30)) click 1)
seven=(mousemove $((GX + 480 / 15 + 615 / 30)) $((GY + 1680 / 15 + 495 / 30)) click 1)
clicked=$(now_ns)
xdotool "${check[@]}" "${start[@]}" "${seven[@]}"
word_shown
e2e_until "the clips were heard" e2e_heard_something_since "$clicked"
e2e_until "the clips were said to their end" e2e_sound_over_since "$clicked"
read -r onset end <<<"$(e2e_heard_since "$clicked")"
echo "verdict cut by number 7: sound from ${onset} to ${end} ms (verdict ${wrong} ms, roe ${roe} ms)"
python3 -c "import sys; sys.exit(0 if $end - $onset < ($wrong + $roe) / 2 else 1)" ||
  e2e_fail "the verdict was not cut off: sound lasted $((${end%.*} - ${onset%.*})) ms, the verdict alone ${wrong} ms"
# Words after words that have ended are heard too: the check, the start button and a number,
# three times.
for number in 12 1 "$WORD_COUNT"; do
  e2e_until "the last clip was said to its end" e2e_sound_over_since "$clicked"
  e2e_click_control 6720 5280 2415 1695 # check
  e2e_click_control 600 3840 1695 1815  # start
  e2e_expect_pixel $((GX + 37)) $((GY + 21)) ff8000 "orange number button 1"
  clicked=$(now_ns)
  e2e_click_control $((480 + 720 * ((number - 1) % NUMBER_COLUMNS))) $((240 + 720 * ((number - 1) / NUMBER_COLUMNS))) 615 495
  e2e_until "number $number was heard" e2e_heard_something_since "$clicked"
done

# The next turn, once the last clip has ended: the check (its verdict heard to the end), the
# start button and number N; sets clicked.
next_number() {
  local checked
  checked=$(now_ns)
  e2e_click_control 6720 5280 2415 1695 # check
  e2e_until "the verdict was heard" e2e_heard_something_since "$checked"
  e2e_until "the verdict was said to its end" e2e_sound_over_since "$checked"
  e2e_click_control 600 3840 1695 1815 # start
  e2e_expect_pixel $((GX + 37)) $((GY + 21)) ff8000 "orange number button 1"
  clicked=$(now_ns)
  e2e_click_control $((480 + 720 * (($1 - 1) % NUMBER_COLUMNS))) $((240 + 720 * (($1 - 1) / NUMBER_COLUMNS))) 615 495
}
word_of() { echo "${WORD_CLIPS[$1 - 1]}"; }

# The sound server ends and starts again mid-game, as after a crash or an update: the next word
# is heard, without starting the program again.
e2e_until "the last clip was said to its end" e2e_sound_over_since "$clicked"
e2e_sound_stop
e2e_sound_start
e2e_record_sound
next_number 12
e2e_until "number 12 was heard after the sound server started again" e2e_heard_something_since "$clicked"
e2e_until "number 12 was said to its end" e2e_sound_over_since "$clicked"
heard_clip_since "$clicked" "$(word_of 12)"

# Headphones plugged in: the desktop's default output changes, and the next word follows it.
e2e_until "headphones are the default output" e2e_default_sink headphones
SOUND_SOURCE=headphones.monitor
e2e_record_sound
next_number 3
e2e_until "number 3 was heard on the new default output" e2e_heard_something_since "$clicked"
e2e_until "number 3 was said to its end" e2e_sound_over_since "$clicked"
heard_clip_since "$clicked" "$(word_of 3)"
# (Not by silence on the old output: the old output's recorder follows the default too.)
headphones=$(pactl list short sinks | awk '$2 == "headphones" {print $1}')
[ "$(pactl list short sink-inputs | awk '{print $2}')" = "$headphones" ] ||
  e2e_fail "the voice is not on the new default output: $(pactl list short sink-inputs; pactl list short sinks)"

# With its sound module loaded the program still ends cleanly, as closing it does.
kill "$APP_PID"
e2e_wait_exit "$E2E_DEADLINE"
[ "$APP_EXIT" = 0 ] || e2e_fail "the program ended with $APP_EXIT after playing sound"
if [ "$E2E_SOUND" != pulseaudio ]; then
  # What follows does not depend on the server.
  echo "PASS"
  exit 0
fi

# --stil: the same turn, and silence. (Silence is checked over a stretch of time ten times
# longer than the sound took to begin above.)
open_word_game --stil
clicked=$(now_ns)
number_7
word_shown
e2e_wait 3 false || true
[ "$(e2e_heard_since "$clicked")" = silent ] || e2e_fail "--stil was heard: $(e2e_heard_since "$clicked")"
! grep -q sound "$E2E_TMP/app.log" || e2e_fail "--stil talked about sound: $(cat "$E2E_TMP/app.log")"
kill "$APP_PID"
e2e_until "the program ended" e2e_app_ended

# No sound device: one line says so, and the game plays on; a server started later is heard.
export PULSE_SERVER=unix:$E2E_TMP/no-sound-server
open_word_game
number_7
word_shown
e2e_until "the program said that it plays no sound" grep -q "^sinterklaas plays no sound: no sound device$" "$E2E_TMP/app.log"
[ "$(wc -l <"$E2E_TMP/app.log")" = 1 ] || e2e_fail "more than one line without sound: $(cat "$E2E_TMP/app.log")"
e2e_click_control 6720 5280 2415 1695 # the check still works
e2e_expect_pixel $((GX + 45)) $((GY + 389)) 800000 "the stop button after the check"
# A sound server that starts later (the desktop's was slow, or restarting): the next word is heard.
e2e_sound_stop
e2e_sound_start
SOUND_SOURCE=speakers.monitor
e2e_record_sound
e2e_click_control 600 3840 1695 1815 # start
e2e_expect_pixel $((GX + 37)) $((GY + 21)) ff8000 "orange number button 1"
clicked=$(now_ns)
e2e_click_control 480 240 615 495 # number 1
e2e_until "number 1 was heard once a sound server had started" e2e_heard_something_since "$clicked"
e2e_until "number 1 was said to its end" e2e_sound_over_since "$clicked"
heard_clip_since "$clicked" "$(word_of 1)"
kill "$APP_PID"
e2e_until "the program ended" e2e_app_ended

# A sound server that takes the connection and never answers: the game answers all the same,
# and closing ends the program at once instead of waiting for the sound system's own time-out
# (about 25 s).
python3 -c "
import socket, sys
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(8)
held = []
while True:
    held.append(s.accept()[0])
" "$E2E_TMP/mute.socket" &
E2E_PIDS+=($!)
e2e_until "the mute server listens" test -S "$E2E_TMP/mute.socket"
export PULSE_SERVER=unix:$E2E_TMP/mute.socket
open_word_game
number_7
word_shown
kill "$APP_PID"
e2e_wait_exit 15
[ "$APP_EXIT" = 0 ] || e2e_fail "with a mute sound server the program ended with $APP_EXIT after $APP_SECONDS s"

# Without its sound module (a program copied elsewhere): one line, and the game plays on.
cp "$E2E_BIN" "$E2E_TMP/sinterklaas"
E2E_BIN=$E2E_TMP/sinterklaas
export PULSE_SERVER=unix:$E2E_TMP/pulse.socket
open_word_game
number_7
word_shown
e2e_until "the program said that it has no sound module" grep -q "^sinterklaas plays no sound: the sound module cannot be loaded" "$E2E_TMP/app.log"
echo "PASS"
