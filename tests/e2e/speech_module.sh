#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The "synthesizer" of the end-to-end tests' speech-dispatcher (its generic output module runs this
# once per utterance): writes the text, one line, to SPEECH_LOG and then takes as long as eSpeak NG
# would take to say it in Dutch, so that a screen reader that interrupts itself cuts an utterance
# off as it would on a desktop. speech-dispatcher kills this script's process group when the
# utterance is cancelled; the "end" line in SPEECH_EVENTS is then never written.
# Usage: speech_module.sh TEXT LANGUAGE   (SPEECH_LOG and SPEECH_EVENTS in the environment)
# (Line breaks become spaces, and the spaces at either end, which no voice says, go.)
text=$(printf '%s' "$1" | tr '\n' ' ' | sed 's/^[[:space:]]*//; s/[[:space:]]*$//')
id=$$
printf '%s\n' "$text" >>"$SPEECH_LOG"
printf 'begin\t%s\t%s\t%s\t%s\n' "$id" "$(date +%s%N)" "$2" "$text" >>"$SPEECH_EVENTS"
# 16-bit mono at 22050 Hz after a 44-byte header; without eSpeak NG, some 12 characters a second.
bytes=$(espeak-ng -v nl --stdout "$text" 2>/dev/null | wc -c)
if [ "${bytes:-0}" -gt 44 ]; then
  ms=$(((bytes - 44) * 1000 / 44100))
else
  ms=$((${#text} * 80))
fi
sleep "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
printf 'end\t%s\t%s\t%s\n' "$id" "$(date +%s%N)" "$ms" >>"$SPEECH_EVENTS"
