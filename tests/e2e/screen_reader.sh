# SPDX-License-Identifier: GPL-3.0-or-later
# The screen reader Orca, listening to the program, for one end-to-end test (sourced by harness.sh).
#
#   e2e_screen_reader        the accessibility bus, speech-dispatcher and Orca (Dutch, speech on,
#                            its defaults otherwise), nothing taken from the machine's settings;
#                            returns once Orca listens. Start the program after it.
#   e2e_orca_key KEY         sends KEY (xdotool's name), waits until the program has handled it and
#                            Orca has finished reacting to it (e2e_orca_settled)
#   e2e_orca_mark            starts a new "since": what follows counts as said after it
#   e2e_orca_settled         waits until Orca has finished reacting (see there for how)
#   e2e_orca_reacted         the same, except that Orca may still be speaking (only its own output
#                            falls quiet): for a key that passes by (a switch user's scan), whose
#                            speech the next key cuts off
#   e2e_orca_said            prints what Orca said since the mark, one utterance a line; one that
#                            was cut off before its end carries " [cut off]", one still being
#                            said " [still speaking]"
#   e2e_orca_heard TEXT      whether Orca said TEXT (the whole line, to its end) since the mark
#   e2e_orca_spoke PATTERN   whether a line said since the mark matches PATTERN (grep -P, whole line)
#
# Speech goes to a speech-dispatcher of the test's own whose only synthesizer (its generic module
# running speech_module.sh) writes each text it is asked to say to $E2E_TMP/speech.txt, one line an
# utterance, and takes as long as eSpeak NG would to say it: an utterance that Orca interrupts is cut
# off as on a desktop. $E2E_TMP/speech-events.txt has when each began and ended, and Orca's own
# account (what it received, what it asked to say) is in $E2E_TMP/orca-debug.txt.

# Seconds in which neither Orca nor its synthesizer may do anything for Orca to count as done with
# a key (see e2e_orca_settled).
E2E_ORCA_QUIET=${E2E_ORCA_QUIET:-1.0}

e2e_screen_reader() {
  local here tool sd=$E2E_TMP/speechd home=$E2E_TMP/orca-home
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  for tool in speech-dispatcher espeak-ng; do
    command -v $tool >/dev/null || e2e_fail "$tool is not installed (the test command installs it)"
  done
  [ -d /usr/lib/python3/dist-packages/orca ] || e2e_fail "orca is not installed (the test command installs it)"
  [ -x /usr/lib/speech-dispatcher-modules/sd_generic ] || e2e_fail "speech-dispatcher has no generic module"
  e2e_accessibility_bus

  # speech-dispatcher: a configuration of its own (no symbol tables, no client settings, no sound
  # device: ALSA's null device keeps its audio layer content), its own socket.
  mkdir -p "$sd/modules" "$sd/log" "$home"
  export SPEECH_LOG=$E2E_TMP/speech.txt SPEECH_EVENTS=$E2E_TMP/speech-events.txt
  : >"$SPEECH_LOG"
  : >"$SPEECH_EVENTS"
  cat >"$sd/speechd.conf" <<EOF
LogLevel 3
LogDir "$sd/log"
DefaultLanguage "nl"
DefaultVolume 100
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "log" "sd_generic" "log.conf"
DefaultModule "log"
EOF
  # One command per utterance: no cutting into sentences (the generic module's default splits at
  # every full stop, which a real synthesizer does not).
  cat >"$sd/modules/log.conf" <<EOF
GenericExecuteSynth "sh \'$here/speech_module.sh\' \'\$DATA\' \'\$LANGUAGE\'"
GenericMaxChunkLength 100000
GenericDelimiters "\`"
AddVoice "nl" "FEMALE1" "nl"
GenericLanguage "nl" "nl" "utf-8"
EOF
  export SPEECHD_ADDRESS=unix_socket:$E2E_TMP/speechd.sock
  # A client that finds no server must not start the machine's own.
  export SPEECHD_CMD=/bin/false
  HOME=$home speech-dispatcher --run-single --timeout 0 --config-dir "$sd" --log-dir "$sd/log" \
    --communication-method unix_socket --socket-path "${SPEECHD_ADDRESS#unix_socket:}" \
    --pid-file "$sd/pid" >"$E2E_TMP/speechd.log" 2>&1 &
  E2E_SPEECHD_PID=$!
  E2E_PIDS+=($!)
  speechd_answers() {
    e2e_gone "$E2E_SPEECHD_PID" && e2e_fail "speech-dispatcher ended: $(tail -n 5 "$sd/log/speech-dispatcher.log" "$E2E_TMP/speechd.log" 2>/dev/null | tr '\n' ' ')"
    /usr/bin/python3 -c 'import speechd; speechd.SSIPClient("probe", autospawn=False).close()' 2>/dev/null
  }
  e2e_until "speech-dispatcher answers" speechd_answers

  # Orca: a home and XDG folders of its own (its settings there are its defaults), in a Dutch
  # locale made for the test (Orca takes its voice's language from the locale, the role names
  # come through the C library's translations, which need the locale).
  command -v localedef >/dev/null && [ -d /usr/share/i18n/locales ] ||
    e2e_fail "no locale sources (the test command installs the package locales)"
  mkdir -p "$E2E_TMP/locale"
  localedef -i nl_NL -f UTF-8 "$E2E_TMP/locale/nl_NL.UTF-8" >"$E2E_TMP/localedef.log" 2>&1 ||
    e2e_fail "localedef could not make nl_NL.UTF-8: $(tail -n 3 "$E2E_TMP/localedef.log" | tr '\n' ' ')"
  mkdir -p "$home/.config" "$home/.local/share/orca" "$home/.cache"
  env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_CONFIG_DIRS=/etc/xdg XDG_DATA_DIRS=/usr/local/share:/usr/share \
    LOCPATH="$E2E_TMP/locale" LC_ALL=nl_NL.UTF-8 LANG=nl_NL.UTF-8 LANGUAGE=nl /usr/bin/python3 "$here/orca_run.py" "$home/.local/share/orca" \
    "$E2E_TMP/orca-debug.txt" >"$E2E_TMP/orca.log" 2>&1 &
  E2E_ORCA_PID=$!
  E2E_PIDS+=($!)
  # Orca has registered for the accessibility events and greeted once it says "Schermlezer aan.";
  # it then enters its main loop (the debug line before it).
  orca_listens() {
    e2e_gone "$E2E_ORCA_PID" && e2e_fail "Orca ended: $(tail -n 5 "$E2E_TMP/orca.log" | tr '\n' ' ')"
    grep -q -F 'ORCA: Starting ATSPI registry.' "$E2E_TMP/orca-debug.txt" 2>/dev/null &&
      grep -q -x -F 'Schermlezer aan.' "$SPEECH_LOG"
  }
  e2e_until "Orca started and said \"Schermlezer aan.\"" orca_listens
  E2E_STOPS+=(e2e_screen_reader_stop)
  e2e_orca_settled
  e2e_orca_mark
}

# Orca first, so that it asks for nothing more, then speech-dispatcher, once nothing is being said:
# speech-dispatcher 0.11 hangs when it is stopped while its module speaks.
e2e_screen_reader_stop() {
  # After a failure, where Orca is (its threads' stacks) goes to its debug output first.
  [ -z "${E2E_KEEP:-}" ] || kill -USR1 "$E2E_ORCA_PID" 2>/dev/null || true
  kill "$E2E_ORCA_PID" 2>/dev/null || true
  e2e_wait "$E2E_DEADLINE" e2e_gone "$E2E_ORCA_PID" || kill -KILL "$E2E_ORCA_PID" 2>/dev/null || true
  /usr/bin/python3 -c 'import speechd; c = speechd.SSIPClient("stop", autospawn=False); c.cancel(speechd.Scope.ALL); c.close()' \
    2>/dev/null || true
  e2e_wait "$E2E_DEADLINE" eval '! e2e_orca_speaking' || true
  kill "$E2E_SPEECHD_PID" 2>/dev/null || true
}

# The speech log's and the synthesizer's lines before the mark.
E2E_ORCA_SAID_MARK=0
E2E_ORCA_EVENTS_MARK=0
e2e_orca_mark() {
  # (When, for a look at Orca's timing afterwards: $E2E_TMP/marks.txt beside Orca's debug output.)
  echo "mark $(date +%s%N)" >>"$E2E_TMP/marks.txt"
  E2E_ORCA_SAID_MARK=$(wc -l <"$SPEECH_LOG")
  E2E_ORCA_EVENTS_MARK=$(wc -l <"$SPEECH_EVENTS")
}

# Whether utterance ID (its synthesizer's process id) is still being said. The id alone is not
# enough: an utterance cut off writes no end, and its process id may be taken by another process.
e2e_orca_utterance_running() {
  grep -q -F -a "speech_module.sh" "/proc/$1/cmdline" 2>/dev/null
}

# Whether an utterance is being said: speech-dispatcher says one at a time, so only the last begun
# can be; it is, while its synthesizer runs and has not written its end.
e2e_orca_speaking() {
  local id
  id=$(awk -F '\t' '$1 == "begin" { last = $2 } $1 == "end" && $2 == last { last = "" } END { print last }' "$SPEECH_EVENTS")
  [ -n "$id" ] && e2e_orca_utterance_running "$id"
}

# Waits until Orca has finished reacting to what was sent so far: the program has handled the
# input (e2e_sync), no utterance is being said, and for E2E_ORCA_QUIET seconds Orca's debug output
# (a line for every event it receives and for every step it takes with it) and the synthesizer's
# log have not changed. The program sends its accessibility events while it handles the input, so
# by the sync they are on their way; Orca logs each as it reads it, asks speech-dispatcher to speak
# before it goes on to the next, and speech-dispatcher hands the next utterance to the synthesizer
# as soon as the one before has ended or was cancelled. Quiet on both logs after that is a span in
# which none of these steps happened; it is measured from the last change, not from the key, so a
# slow step only makes the wait longer.
e2e_orca_settled() {
  e2e_orca_quiet wait_for_speech
}

e2e_orca_reacted() {
  e2e_orca_quiet
}

# e2e_orca_quiet [wait_for_speech]
e2e_orca_quiet() {
  [ -z "${APP_PID:-}" ] || e2e_app_ended || e2e_sync
  local quiet_ns start last_change now state last_state=
  quiet_ns=$(awk -v s="$E2E_ORCA_QUIET" 'BEGIN { printf "%d", s * 1e9 }')
  start=$(date +%s%N)
  last_change=$start
  while :; do
    now=$(date +%s%N)
    if [ -n "${1:-}" ]; then
      state="$(stat -c %s "$E2E_TMP/orca-debug.txt" "$SPEECH_EVENTS" | paste -s -d ' ')"
    else
      state=$(stat -c %s "$E2E_TMP/orca-debug.txt")
    fi
    if [ "$state" != "$last_state" ] || { [ -n "${1:-}" ] && e2e_orca_speaking; }; then
      last_state=$state
      last_change=$now
    elif [ $((now - last_change)) -ge "$quiet_ns" ]; then
      return 0
    fi
    [ $((now - start)) -lt $((E2E_DEADLINE * 1000000000)) ] ||
      e2e_fail "Orca did not fall quiet within ${E2E_DEADLINE} s; it said: $(e2e_orca_said | tr '\n' '|')"
    sleep 0.05
  done
}

e2e_orca_said() {
  local id ended text
  while IFS=$'\t' read -r id ended text; do
    if [ "$ended" = 1 ]; then
      printf '%s\n' "$text"
    elif e2e_orca_utterance_running "$id"; then
      printf '%s [still speaking]\n' "$text"
    else
      printf '%s [cut off]\n' "$text"
    fi
  done < <(awk -F '\t' -v from="$E2E_ORCA_EVENTS_MARK" '
    NR > from && $1 == "begin" { order[++n] = $2; text[$2] = $5 }
    $1 == "end" { ended[$2] = 1 }
    END { for (i = 1; i <= n; i++) print order[i] "\t" (order[i] in ended ? 1 : 0) "\t" text[order[i]] }' "$SPEECH_EVENTS")
}

e2e_orca_heard() { e2e_orca_said | grep -q -x -F -- "$1"; }
e2e_orca_spoke() { e2e_orca_said | grep -q -x -P -- "$1"; }

e2e_orca_key() {
  e2e_orca_mark
  xdotool key "$1"
  e2e_orca_settled
}
