#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the accessible tree of the running program, one node a line: depth, role, name.

Reads it through AT-SPI, as a screen reader would. Usage: a11y_tree.py APPLICATION_NAME
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def find_app(name, timeout=15.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name:
                return app
        time.sleep(0.2)
    return None


def walk(node, depth, out):
    try:
        role = node.get_role_name()
        name = node.get_name() or ""
        states = node.get_state_set()
        showing = states.contains(Atspi.StateType.SHOWING)
    except Exception:  # a node that went away while we read it
        return
    out.append(f"{depth}\t{role}\t{name}\t{'showing' if showing else 'hidden'}")
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            walk(child, depth + 1, out)


def main():
    app = find_app(sys.argv[1])
    if app is None:
        print("application not found on the accessibility bus", file=sys.stderr)
        return 1
    out = []
    walk(app, 0, out)
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
