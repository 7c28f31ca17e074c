#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the installed Orca screen reader for one end-to-end test.

What /usr/bin/orca does, less its search for other Orca processes of the same user: that search
(pgrep -x orca) would make this Orca refuse to start, or, with --replace, kill a screen reader
that another test or a person on the same machine runs on another display. This process keeps
its own name, so that it stands in no other Orca's way either.

Usage: orca_run.py PREFS_DIR DEBUG_FILE
  PREFS_DIR    Orca's settings folder (empty: Orca's defaults)
  DEBUG_FILE   Orca's debug output, which shows what it receives and does
"""
import faulthandler
import os
import signal
import sys

from gi.repository import GLib
from orca import debug


def main():
    prefs_dir, debug_file = sys.argv[1:3]
    debug.debugLevel = debug.LEVEL_INFO
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(debug_file, "w", buffering=1)
    # SIGUSR1 writes where every thread is to the debug output, even while Orca waits in a call.
    faulthandler.register(signal.SIGUSR1, file=debug.debugFile, all_threads=True)

    from orca import orca

    # Stopped by the test (SIGTERM), Orca ends at once: its goodbye would reach speech-dispatcher
    # as that is stopped too, and speech-dispatcher 0.11 then hangs closing its module.
    def end_at_once(signum, frame):
        debug.println(debug.LEVEL_INFO, "ORCA: ended by the test", True)
        os._exit(0)

    orca.shutdownOnSignal = end_at_once
    # Python runs a signal's handler only when it next gets control; Orca waiting for events in its
    # main loop (which is C) gives it none, so a timer does.
    GLib.timeout_add(200, lambda: True)

    manager = orca.getSettingsManager()
    # No braille display here; speech and everything else as Orca's defaults have it.
    manager.activate(prefs_dir, {"enableBraille": False})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
