#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What of the running program shows, as a screen reader finds it through AT-SPI.

Usage: a11y_showing.py APPLICATION_NAME
  Prints every showing node below the program's windows, one a line: role, name, description, and
  left top width height on the screen in logical pixels, tab-separated. One walk of the tree for
  all, so that a script reading several controls at once (the cards, the counter, the buttons)
  sees them in one state.
       a11y_showing.py APPLICATION_NAME ROLE NAME
  Whether something of a role and name shows (a frame, a push button, a text field); NAME ending in
  "*": any name that starts so (a memory card's name, say, once it shows a face). Prints the first
  showing match's name and its extents (left top width height), tab-separated; exit code 1 when
  nothing showing matches.
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from a11y_tree import find_app  # noqa: E402


def matches(name, wanted):
    return name.startswith(wanted[:-1]) if wanted.endswith("*") else name == wanted


def walk(node, visit):
    """Calls visit(role, name, node) on every showing node, depth first, until it returns True;
    nothing within a hidden node shows either. Returns whether visit said stop."""
    try:
        if not node.get_state_set().contains(Atspi.StateType.SHOWING):
            return False
        role = node.get_role_name()
        name = node.get_name() or ""
        if visit(role, name, node):
            return True
        children = [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except Exception:  # a node that went away while we read it
        return False
    return any(walk(child, visit) for child in children if child is not None)


def extents(node):
    e = node.get_extents(Atspi.CoordType.SCREEN)
    return f"{e.x} {e.y} {e.width} {e.height}"


def main():
    app = find_app(sys.argv[1])
    if app is None:
        print("application not found on the accessibility bus", file=sys.stderr)
        return 1
    windows = [app.get_child_at_index(i) for i in range(app.get_child_count())]
    windows = [w for w in windows if w is not None]
    if len(sys.argv) == 2:
        out = []

        def every(role, name, node):
            out.append(f"{role}\t{name}\t{node.get_description() or ''}\t{extents(node)}")
            return False

        for window in windows:
            walk(window, every)
        print("\n".join(out))
        return 0
    role, wanted = sys.argv[2], sys.argv[3]
    found = []

    def first(node_role, name, node):
        if node_role == role and matches(name, wanted):
            found.append(f"{name}\t{extents(node)}")
            return True
        return False

    if any(walk(window, first) for window in windows):
        print(found[0])
        return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
