#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the text of the running program's showing text field of a name, as a screen reader
reads it through AT-SPI; exit code 1 when there is none.

Usage: a11y_text.py APPLICATION_NAME FIELD_NAME
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from a11y_tree import find_app  # noqa: E402


def find_text(node, name):
    try:
        if (
            node.get_role_name() == "text"
            and node.get_name() == name
            and node.get_state_set().contains(Atspi.StateType.SHOWING)
        ):
            return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))
        children = [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except Exception:  # a node that went away while we read it
        return None
    for child in children:
        if child is not None:
            found = find_text(child, name)
            if found is not None:
                return found
    return None


def main():
    app = find_app(sys.argv[1])
    if app is None:
        print("application not found on the accessibility bus", file=sys.stderr)
        return 1
    text = find_text(app, sys.argv[2])
    if text is None:
        print(f"no showing text field {sys.argv[2]}", file=sys.stderr)
        return 1
    print(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
