#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what a screen reader hears of the running program through AT-SPI, one event a line:
the event, the role of its source and the source's name, tab-separated, as they come.

  focus            the keyboard focus moved to the source
  name             the source's name changed (a renamed button)
  notification     a notification appeared with its message as its name (an announcement)

Usage: a11y_events.py APPLICATION_NAME [REPLIES]   (runs until it is stopped; prints "listening"
first)
A line "sync N" on standard input is answered with "synced N" once every event the program sent
before it was asked is printed: the program answers a question only after the events it sent
before, and those are printed before the answer's turn comes. The answer goes to REPLIES (a named
pipe, opened once the program is found) if given, else to standard output.
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from a11y_tree import find_app  # noqa: E402


def describe(source):
    try:
        return source.get_role_name(), source.get_name() or ""
    except Exception:  # a source that went away before we asked
        return "?", ""


def from_app(source, app_name):
    try:
        app = source.get_application()
        return app is not None and app.get_name() == app_name
    except Exception:
        return False


def main():
    app_name = sys.argv[1]
    if find_app(app_name) is None:
        print("application not found on the accessibility bus", file=sys.stderr)
        return 1

    def heard(event):
        if not from_app(event.source, app_name):
            return
        role, name = describe(event.source)
        kind = None
        if event.type.startswith("object:state-changed:focused") and event.detail1 == 1:
            kind = "focus"
        elif event.type.startswith("object:property-change:accessible-name"):
            kind = "name"
        elif event.type.startswith("object:state-changed:showing") and event.detail1 == 1 and role == "notification":
            kind = "notification"
        if kind:
            print(f"{kind}\t{role}\t{name}", flush=True)

    app = find_app(app_name)
    replies = open(sys.argv[2], "w") if len(sys.argv) > 2 else sys.stdout

    def synced(token):
        sys.stdout.flush()
        print(f"synced {token}", file=replies, flush=True)
        return False

    def command(channel, condition):
        line = sys.stdin.readline()
        if not line:
            return False
        words = line.split()
        if len(words) == 2 and words[0] == "sync":
            # A question the program answers itself (extents are never cached), then the answer
            # printed after the events that came before it.
            try:
                app.get_child_at_index(0).get_extents(Atspi.CoordType.SCREEN)
            except Exception:
                pass
            GLib.idle_add(synced, words[1])
        return True

    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP,
                      command)
    listener = Atspi.EventListener.new(heard)
    for event_type in ("object:state-changed:focused", "object:property-change:accessible-name",
                       "object:state-changed:showing"):
        listener.register(event_type)
    print("listening", flush=True)
    GLib.MainLoop().run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
