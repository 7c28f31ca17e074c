#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The recorder (sinterklaas --opnemen) on a PulseAudio server whose microphone plays what the test
# writes into it (module-pipe-source): without a microphone it says so; "boot" recorded is written
# as FLAC holding the signal sample for sample, is what Luister and Luister naar opname play and
# what number 10 says in the game; a recording cancelled with Escape or by closing the window, and
# one that cannot be written to a read-only folder or a full disk, leave the recording before as
# it was, with no file beside it; Wissen removes it. Controls are found and read by their
# accessible names, as a screen reader finds them.
# Usage: recorder.sh PROGRAM
source "$(dirname "$0")/harness.sh"
e2e_init "$1"
here=$(dirname "$0")
sound="python3 $here/sound.py"
command -v flac >/dev/null || e2e_fail "flac is not installed (the test command installs it)"
own=$XDG_DATA_HOME/sinterklaas/stem
mic=$E2E_TMP/microphone

now_ns() { date +%s%N; }

# The signals the microphone hears: "boot" as the teacher says it, and another word.
$sound word "$E2E_TMP/boot.wav" 170
$sound word "$E2E_TMP/other.wav" 260

e2e_sound_server pulseaudio
e2e_record_sound
e2e_accessibility_bus

# The recorder's window: its id in RECORDER_WID. Started through a command (a mount namespace).
start_recorder() {
  "$@" "$E2E_BIN" --opnemen >"$E2E_TMP/app.log" 2>&1 &
  APP_PID=$!
  E2E_PIDS+=($APP_PID)
  found() { RECORDER_WID=$(xdotool search --onlyvisible --name '^Sinterklaas: stem opnemen$' 2>/dev/null | head -n 1) && [ -n "$RECORDER_WID" ]; }
  e2e_until "the recorder's window appeared" found
  e2e_until "the recorder is on the accessibility bus" showing "Opnemen: boot"
}
# The middle of a showing push button by its accessible name; remembered, for a recorder whose
# accessibility cannot reach the test's bus (in a namespace of another user).
declare -A places
showing() { /usr/bin/python3 "$here/a11y_on_screen.py" --middle sinterklaas "$1" 1 >"$E2E_TMP/middle" 2>/dev/null; }
press() {
  if e2e_wait 5 showing "$1"; then
    places[$1]=$(cat "$E2E_TMP/middle")
  elif [ -z "${places[$1]:-}" ]; then
    e2e_fail "no button '$1' is showing"
  fi
  local x y
  read -r x y <<<"${places[$1]}"
  e2e_click "$x" "$y"
}
# What the message line above the rows says (its label's text).
message() { /usr/bin/python3 "$here/a11y_tree.py" sinterklaas 2>/dev/null | awk -F '\t' '$2 == "label" && $4 == "showing" {print $3}'; }
says() { message | grep -qF "$1"; }
expect_message() { e2e_until "the recorder said '$1' (it says: $(message | tr '\n' ' '))" says "$1"; }
# The message line's colour: red for trouble.
trouble_shown() {
  import -window "$RECORDER_WID" "$E2E_TMP/recorder.png"
  convert "$E2E_TMP/recorder.png" -crop 60x250+20+0 +repage txt:- | grep -qi '#FDE2E2'
}
# Records "boot" from the microphone: Opnemen, the signal fed in, Stop (or $2: a key, or a closed window).
record_boot() { # signal [end]
  press "Opnemen: boot"
  e2e_until "recording started" showing "Stop: boot"
  $sound feed "$mic" "$1" || e2e_fail "the microphone took no sound"
  case "${2:-stop}" in
  stop) press "Stop: boot" ;;
  escape) xdotool key --window "$RECORDER_WID" Escape ;;
  close) wmctrl -i -c "$RECORDER_WID" ;;
  esac
}
folder_state() { (cd "$own" && ls -A && sha256sum boot.flac) 2>&1; }
decoded() { flac --silent --decode --force -o "$E2E_TMP/written.wav" "$own/boot.flac"; }

# No microphone: the desktop's input is the monitor of its output, as where none is plugged in.
start_recorder
press "Opnemen: boot"
expect_message "Er is geen microfoon gevonden"
[ ! -e "$own" ] || e2e_fail "something was written without a microphone: $(ls -la "$own")"
grep -q "^sinterklaas: the recording of boot: the desktop has no microphone" "$E2E_TMP/app.log" ||
  e2e_fail "no line on standard error: $(cat "$E2E_TMP/app.log")"

# A microphone (the test's signal) plugged in: "boot" recorded, its FLAC the signal itself.
pactl load-module module-pipe-source source_name=microphone file="$mic" format=s16le rate=44100 channels=1 >/dev/null ||
  e2e_fail "no pipe source"
pactl set-default-source microphone
# (A recorder follows the default input when it changes: the output's is started anew.)
e2e_record_sound
record_boot "$E2E_TMP/boot.wav"
expect_message "De opname van ‘boot’ is bewaard"
[ "$(ls -A "$own")" = boot.flac ] || e2e_fail "not boot.flac alone in the folder: $(ls -A "$own")"
decoded || e2e_fail "the FLAC does not decode"
$sound holds "$E2E_TMP/written.wav" "$E2E_TMP/boot.wav" || e2e_fail "the FLAC does not hold the signal"
metaflac --show-sample-rate --show-channels "$own/boot.flac" | paste -s -d ' '
before=$(folder_state)

# Luister: as the children hear it; Luister naar opname: as recorded. Both the signal.
for button in "Luister: boot" "Luister naar opname: boot"; do
  e2e_until "quiet before $button" eval '! e2e_heard_something_since $(( $(now_ns) - 300000000 ))'
  clicked=$(now_ns)
  press "$button"
  e2e_until "$button was heard" e2e_heard_something_since "$clicked"
  e2e_until "$button was heard to its end" e2e_sound_over_since "$clicked"
  $sound matches "$heard" "$clicked" "$E2E_TMP/boot.wav" levelled || e2e_fail "$button did not play the recording"
done

# Cancelled with Escape, and by closing the window: nothing changes.
record_boot "$E2E_TMP/other.wav" escape
expect_message "De opname van ‘boot’ is afgebroken; er is niets veranderd."
[ "$(folder_state)" = "$before" ] || e2e_fail "Escape changed the folder: $(folder_state)"
record_boot "$E2E_TMP/other.wav" close
e2e_wait_exit "$E2E_DEADLINE"
[ "$APP_EXIT" = 0 ] || e2e_fail "closed while recording, the recorder ended with $APP_EXIT"
[ "$(folder_state)" = "$before" ] || e2e_fail "closing the window changed the folder: $(folder_state)"

# The game says it: number 10.
e2e_start_app
e2e_to_choice_screen
e2e_press_woord
e2e_find_game '^Sinterklaas $'
e2e_click_control 600 3840 1695 1815 # start
e2e_expect_pixel $((GX + 37)) $((GY + 21)) ff8000 "orange number button 1"
clicked=$(now_ns)
e2e_click_control $((480 + 720 * (9 % NUMBER_COLUMNS))) $((240 + 720 * (9 / NUMBER_COLUMNS))) 615 495
e2e_until "number 10 was heard" e2e_heard_something_since "$clicked"
e2e_until "number 10 was said to its end" e2e_sound_over_since "$clicked"
$sound matches "$heard" "$clicked" "$E2E_TMP/boot.wav" levelled || e2e_fail "number 10 did not say the recording"
kill "$APP_PID"
e2e_until "the program ended" e2e_app_ended

# A read-only folder, and a full disk: in a mount namespace of the recorder's own (as root, or as
# the root of a user namespace of the test's own), the folder read-only (bound onto itself) or a
# small file system filled up but for the recording before. The recording is not written; the
# window says why, in red, and standard error with the system's words; the old one stays.
if [ "$(id -u)" = 0 ]; then namespace=(unshare --mount); else namespace=(unshare --map-root-user --mount); fi
"${namespace[@]}" true || e2e_fail "no mount namespace: $("${namespace[@]}" true 2>&1)"
start_recorder "${namespace[@]}" sh -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && shift && exec "$@"' sh "$own"
record_boot "$E2E_TMP/other.wav"
e2e_until "the recorder said, in red, that the recording was not written" trouble_shown
expect_message "in de map"
grep -q "^sinterklaas: the recording of boot: its folder cannot be written (Read-only file system)" "$E2E_TMP/app.log" ||
  e2e_fail "read-only: $(cat "$E2E_TMP/app.log")"
[ "$(folder_state)" = "$before" ] || e2e_fail "the read-only folder changed: $(folder_state)"
kill "$APP_PID"
e2e_until "the recorder ended" e2e_app_ended

cp "$own/boot.flac" "$E2E_TMP/old.flac"
start_recorder "${namespace[@]}" sh -c 'mount -t tmpfs -o size=256k tmpfs "$1" && cp "$2" "$1/boot.flac" &&
  { dd if=/dev/zero of="$1/filler" bs=4k 2>/dev/null; true; } && shift 2 && exec "$@"' sh "$own" "$E2E_TMP/old.flac"
if [ "$(id -u)" = 0 ]; then
  inside() { nsenter -t "$APP_PID" -m "$@"; }
else
  inside() { nsenter -t "$APP_PID" -U -m --preserve-credentials "$@"; }
fi
full_before=$(inside sh -c "cd '$own' && ls -A && sha256sum boot.flac")
record_boot "$E2E_TMP/other.wav"
e2e_until "the recorder said, in red, that the recording was not written" trouble_shown
expect_message "de schijf is vol"
grep -q "^sinterklaas: the recording of boot: the disk is full (No space left on device)" "$E2E_TMP/app.log" ||
  e2e_fail "full: $(cat "$E2E_TMP/app.log")"
full_after=$(inside sh -c "cd '$own' && ls -A && sha256sum boot.flac")
[ "$full_after" = "$full_before" ] || e2e_fail "the full disk's folder changed: $full_before / $full_after"
kill "$APP_PID"
e2e_until "the recorder ended" e2e_app_ended

# Wissen, asked first: the recording goes, the built-in voice is back.
start_recorder
press "Wissen: boot"
e2e_until "the recorder asks first" showing "Niet wissen"
press "Wissen"
expect_message "Uw opname van ‘boot’ is gewist: de kinderen horen weer de computerstem."
[ -z "$(ls -A "$own")" ] || e2e_fail "the folder still holds $(ls -A "$own")"
wmctrl -i -c "$RECORDER_WID"
e2e_wait_exit "$E2E_DEADLINE"
[ "$APP_EXIT" = 0 ] || e2e_fail "the recorder ended with $APP_EXIT"
echo "PASS"
