#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Whether the running program shows something of a role and name, as a screen reader finds it
through AT-SPI: a screen (frame), a push button, a text field.

Usage: a11y_showing.py APPLICATION_NAME ROLE NAME
  NAME ending in "*": any name that starts so (a memory card's name, say, once it shows a face).
Prints the first showing match's name and its extents on the screen (left top width height, in the
program's logical pixels), tab-separated; exit code 1 when nothing showing matches.
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from a11y_tree import find_app  # noqa: E402


def matches(name, wanted):
    return name.startswith(wanted[:-1]) if wanted.endswith("*") else name == wanted


def find(node, role, wanted):
    try:
        if not node.get_state_set().contains(Atspi.StateType.SHOWING):
            return None  # nothing within a hidden node shows either
        name = node.get_name() or ""
        if node.get_role_name() == role and matches(name, wanted):
            e = node.get_extents(Atspi.CoordType.SCREEN)
            return name, (e.x, e.y, e.width, e.height)
        children = [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except Exception:  # a node that went away while we read it
        return None
    for child in children:
        found = find(child, role, wanted) if child is not None else None
        if found is not None:
            return found
    return None


def main():
    app = find_app(sys.argv[1])
    if app is None:
        print("application not found on the accessibility bus", file=sys.stderr)
        return 1
    found = None
    for i in range(app.get_child_count()):
        child = app.get_child_at_index(i)
        found = find(child, sys.argv[2], sys.argv[3]) if child is not None else None
        if found is not None:
            break
    if found is None:
        return 1
    name, (x, y, w, h) = found
    print(f"{name}\t{x} {y} {w} {h}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
