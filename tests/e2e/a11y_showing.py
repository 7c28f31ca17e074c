#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints every showing node of the running program below its windows as a screen reader finds
it through AT-SPI, one a line: role, name, description, and left top width height on the screen
in logical pixels, tab-separated. One walk of the tree for all, so that a script reading several
controls at once (the cards, the counter, the buttons) sees them in one state.

Usage: a11y_showing.py APPLICATION_NAME
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from a11y_tree import find_app  # noqa: E402


def walk(node, out):
    try:
        if not node.get_state_set().contains(Atspi.StateType.SHOWING):
            return
        role = node.get_role_name()
        name = node.get_name() or ""
        description = node.get_description() or ""
        e = node.get_extents(Atspi.CoordType.SCREEN)
        children = [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except Exception:  # a node that went away while we read it
        return
    out.append(f"{role}\t{name}\t{description}\t{e.x} {e.y} {e.width} {e.height}")
    for child in children:
        if child is not None:
            walk(child, out)


def main():
    app = find_app(sys.argv[1])
    if app is None:
        print("application not found on the accessibility bus", file=sys.stderr)
        return 1
    out = []
    for i in range(app.get_child_count()):
        child = app.get_child_at_index(i)
        if child is not None:
            walk(child, out)
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
