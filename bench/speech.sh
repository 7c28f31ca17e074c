#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Spoken words: the time from a click on a number button to the sound of its word, heard on the
# monitor of a sound server's null sink, on a virtual X server with openbox, on PulseAudio and on
# PipeWire (with its PulseAudio server and WirePlumber) in turn, so that both see the same load.
# The figure is an upper bound: it includes starting xdotool and the recorder's 10 ms blocks.
# Each server hears the word twice over: as the built-in clip, and as a teacher's own recording
# (FLAC, made here with espeak-ng in another voice, in a user data folder of its own), in turn.
# Also the program's peak memory (VmHWM) once its voice has said the first word.
# Usage: bench/speech.sh [BUILD_DIR] [CLICKS] [ROUNDS]   (default build/, 11 clicks, 3 rounds)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
clicks=${2:-11}
rounds=${3:-3}
# The program's counts for the harness, as CTest gives them to the end-to-end tests.
export E2E_NUMBERS=${E2E_NUMBERS:-$build/tests/e2e_numbers}
source "$root/tests/e2e/harness.sh"
e2e_init "$build/sinterklaas"
sound="python3 $root/tests/e2e/sound.py"
command -v espeak-ng >/dev/null && command -v flac >/dev/null ||
  e2e_fail "espeak-ng and flac are not installed (the test command installs them)"

# The clicked word, number 7, and what each voice should sound like: the built-in clip, or the
# teacher's recording (a low, slow man's voice, unlike the clip).
word=${WORD_TEXTS[6]}
builtin_data=$XDG_DATA_HOME # the harness's, without recordings
own_data=$E2E_TMP/own
mkdir -p "$own_data/sinterklaas/stem"
espeak-ng -v nl+m1 -p 40 -s 110 -w "$E2E_TMP/own-$word.wav" "$word" || e2e_fail "espeak-ng could not say $word"
flac --silent --force -o "$own_data/sinterklaas/stem/$word.flac" "$E2E_TMP/own-$word.wav" || e2e_fail "flac"
declare -A expected=([builtin]="$(dirname "$E2E_BIN")/wordgame/clips/${WORD_CLIPS[6]}.wav" [own]="$E2E_TMP/own-$word.wav")
[ -f "${expected[builtin]}" ] || e2e_fail "no built-in clip at ${expected[builtin]}"

# One program on the running server with one voice (builtin or own): CLICKS times the start
# button, number 7 (timed) and the check.
play() {
  local server=$1 voice=$2
  if [ "$voice" = own ]; then export XDG_DATA_HOME=$own_data; else export XDG_DATA_HOME=$builtin_data; fi
  e2e_start_app
  export XDG_DATA_HOME=$builtin_data
  e2e_to_choice_screen
  e2e_press_woord
  e2e_find_game '^Sinterklaas $'
  at() { echo $((GX + $1 / 15 + $3 / 30)) $((GY + $2 / 15 + $4 / 30)); }
  local kx ky nx ny cx cy clicked onset i
  read -r kx ky <<<"$(at 600 3840 1695 1815)"  # start
  read -r nx ny <<<"$(at 480 1680 615 495)"    # number 7
  read -r cx cy <<<"$(at 6720 5280 2415 1695)" # check
  for i in $(seq "$clicks"); do
    xdotool mousemove --sync "$kx" "$ky" click 1
    e2e_expect_pixel $((GX + 37)) $((GY + 21)) ff8000 "number buttons"
    xdotool mousemove --sync "$nx" "$ny"
    clicked=$(date +%s%N)
    xdotool click 1
    e2e_until "the word was heard" e2e_heard_something_since "$clicked"
    e2e_until "the word ended" e2e_sound_over_since "$clicked"
    read -r onset _ <<<"$(e2e_heard_since "$clicked")"
    echo "$onset" >>"$E2E_TMP/onsets.$server.$voice"
    if [ "$i" = 1 ]; then
      grep VmHWM "/proc/$APP_PID/status" | awk '{print $2}' >>"$E2E_TMP/memory.$server.$voice"
      # The voice measured is the one meant.
      $sound matches "$heard" "$clicked" "${expected[$voice]}" levelled >>"$E2E_TMP/matches.log" 2>&1 ||
        e2e_fail "$server, $voice: number 7 did not say ${expected[$voice]}: $(tail -n 1 "$E2E_TMP/matches.log")"
    fi
    xdotool mousemove --sync "$cx" "$cy" click 1
    # The verdict is said too; the next turn starts once it has ended.
    clicked=$(date +%s%N)
    e2e_until "the verdict was heard" e2e_heard_something_since "$clicked"
    e2e_until "the verdict ended" e2e_sound_over_since "$clicked"
  done
  kill "$APP_PID"
  e2e_until "the program ended" e2e_app_ended
}

# One round on one server: a program with each voice, the first voice alternating by round so
# that neither always comes first after the server starts.
round() {
  local server=$1 voices=$2 voice
  e2e_sound_server "$server"
  e2e_record_sound
  for voice in $voices; do play "$server" "$voice"; done
  e2e_sound_stop
}

for r in $(seq "$rounds"); do
  if [ $((r % 2)) = 1 ]; then voices="builtin own"; else voices="own builtin"; fi
  for server in pulseaudio pipewire; do round "$server" "$voices"; done
done

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for server in pulseaudio pipewire; do
  for voice in builtin own; do
    python3 - "$server" "$voice" "$E2E_TMP/onsets.$server.$voice" "$E2E_TMP/memory.$server.$voice" <<'PY'
import statistics, sys
server, voice = sys.argv[1], {"builtin": "built-in clip", "own": "own recording"}[sys.argv[2]]
xs = sorted(float(x) for x in open(sys.argv[3]))
kib = [int(x) for x in open(sys.argv[4])]
print(f"{server}, {voice}: click on number 7 to its word, {len(xs)} clicks: median {statistics.median(xs):.1f} ms, "
      f"min {xs[0]:.1f} ms, max {xs[-1]:.1f} ms; peak memory after the first word "
      + ", ".join(f"{k / 1024:.1f}" for k in kib) + " MiB")
PY
  done
done
