#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks through AT-SPI that a screen reader can name what a child can reach: every showing
window (frame) has a name, and every showing control that can take the keyboard focus has a
name and a role a screen reader knows how to present (push button, text).

Usage: a11y_names.py [--all] APPLICATION_NAME
  --all: besides, nothing showing is without a name (no empty label, no unnamed status bar or
  pane), but for what screen readers pass over as mere layout whatever its name: fillers and
  separators, and the menu bar, whose items carry the names.
Prints each showing frame and focusable control it checked, one a line (role, name), then each
fault; exit code 1 if there is a fault or the program is not found.
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from a11y_tree import find_app  # noqa: E402

FOCUSABLE_ROLES = {"push button", "text"}
LAYOUT_ROLES = {"filler", "separator", "menu bar"}


def walk(node, checked, faults, everything):
    try:
        role = node.get_role_name()
        name = node.get_name() or ""
        states = node.get_state_set()
        children = [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except Exception:  # a node that went away while we read it
        return
    if not states.contains(Atspi.StateType.SHOWING):
        return
    focusable = states.contains(Atspi.StateType.FOCUSABLE)
    if role == "frame" or focusable:
        checked.append(f"{role}\t{name}")
        if not name.strip():
            faults.append(f"a showing {role} without a name")
        if focusable and role not in FOCUSABLE_ROLES and role != "frame":
            faults.append(f"a focusable {role} named '{name}': not a role a screen reader presents as a control")
    elif everything and role not in LAYOUT_ROLES and not name.strip():
        faults.append(f"a showing {role} without a name")
    for child in children:
        if child is not None:
            walk(child, checked, faults, everything)


def main():
    everything = sys.argv[1] == "--all"
    app = find_app(sys.argv[-1])
    if app is None:
        print("application not found on the accessibility bus", file=sys.stderr)
        return 1
    checked, faults = [], []
    for i in range(app.get_child_count()):
        child = app.get_child_at_index(i)
        if child is not None:
            walk(child, checked, faults, everything)
    print("\n".join(checked))
    for fault in faults:
        print("FAULT: " + fault)
    return 1 if faults or not checked else 0


if __name__ == "__main__":
    sys.exit(main())
