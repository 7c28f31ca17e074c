#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks through AT-SPI, as a screen reader sees them, that the program's windows and the
controls a child uses lie on the screen.

Every showing window (a top-level window or a child screen) must lie within the available
area, and every showing push button (memory cards too) and text box wholly within its window and the
area. Extents come in the program's logical pixels; DPR converts them to the display's.

Usage: a11y_on_screen.py [--screens] APP AREA_X AREA_Y AREA_W AREA_H DPR [NAME...]
  NAME: push buttons that must be among those checked (the way out of a game, say).
  --screens: the area is the main window's client area; the child screens must lie within it, the
  top-level windows (the main window around it) need not.
Prints what it checked, and each control that lies beyond; exit code 1 if any does, or a named
push button is not showing, or the program is not found.
       a11y_on_screen.py --middle APP NAME DPR
Prints the middle of the showing push button NAME in the display's pixels, where a click on it
lands; exit code 1 if there is none.
       a11y_on_screen.py --extents APP NAME
Prints the showing push button NAME's left, top, width and height in logical pixels; exit code 1
if there is none.
"""
import math
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from a11y_tree import find_app  # noqa: E402


def inside(inner, outer, slack):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return x >= ox - slack and y >= oy - slack and x + w <= ox + ow + slack and y + h <= oy + oh + slack


def walk(node, window, found, top_level=False):
    try:
        role = node.get_role_name()
        name = node.get_name() or ""
        showing = node.get_state_set().contains(Atspi.StateType.SHOWING)
        e = node.get_extents(Atspi.CoordType.SCREEN)
    except Exception:  # a node that went away while we read it
        return
    if not showing:
        return
    rect = (e.x, e.y, e.width, e.height)
    if role == "frame":
        window = (name, rect)
        found["windows"].append((name, rect, top_level))
    elif role in ("push button", "text"):
        found["controls"].append((role, name, rect, window))
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            walk(child, window, found, role == "application")


def showing_button(node, name):
    try:
        if (node.get_role_name() == "push button" and node.get_name() == name
                and node.get_state_set().contains(Atspi.StateType.SHOWING)):
            return node
        children = [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except Exception:  # a node that went away while we read it
        return None
    for child in children:
        found = showing_button(child, name) if child is not None else None
        if found is not None:
            return found
    return None


def middle(app_name, name, dpr):
    app = find_app(app_name)
    button = showing_button(app, name) if app is not None else None
    if button is None:
        return 1
    e = button.get_extents(Atspi.CoordType.SCREEN)
    print(round((e.x + e.width / 2) * dpr), round((e.y + e.height / 2) * dpr))
    return 0


def extents(app_name, name):
    app = find_app(app_name)
    button = showing_button(app, name) if app is not None else None
    if button is None:
        return 1
    e = button.get_extents(Atspi.CoordType.SCREEN)
    print(e.x, e.y, e.width, e.height)
    return 0


def main():
    if sys.argv[1] == "--middle":
        return middle(sys.argv[2], sys.argv[3], float(sys.argv[4]))
    if sys.argv[1] == "--extents":
        return extents(sys.argv[2], sys.argv[3])
    args = sys.argv[1:]
    screens_only = args[0] == "--screens"
    if screens_only:
        args = args[1:]
    app_name = args[0]
    ax, ay, aw, ah = (int(v) for v in args[1:5])
    dpr = float(args[5])
    wanted = args[6:]
    app = find_app(app_name)
    if app is None:
        print("application not found on the accessibility bus", file=sys.stderr)
        return 1
    found = {"windows": [], "controls": []}
    walk(app, None, found)

    def on_display(rect):
        return tuple(round(v * dpr) for v in rect)

    area = (ax, ay, aw, ah)
    # The program's places are whole logical pixels: one of them, rounded, on the display.
    slack = max(1, math.ceil(dpr))
    beyond = []
    for name, rect, top_level in found["windows"]:
        print(f"window '{name}' at {on_display(rect)}")
        if not (screens_only and top_level) and not inside(on_display(rect), area, slack):
            beyond.append(f"window '{name}' at {on_display(rect)} beyond the area {area}")
    for role, name, rect, window in found["controls"]:
        if window is not None and not inside(rect, window[1], 1):
            beyond.append(f"{role} '{name}' at {rect} beyond its window '{window[0]}' at {window[1]}")
        elif not inside(on_display(rect), area, slack):
            beyond.append(f"{role} '{name}' at {on_display(rect)} beyond the area {area}")
    names = [name for role, name, rect, window in found["controls"] if role == "push button"]
    print(f"{len(found['controls'])} controls checked: {', '.join(names)}")
    missing = [name for name in wanted if name not in names]
    for line in beyond:
        print(line, file=sys.stderr)
    if missing:
        print(f"not showing: {', '.join(missing)}", file=sys.stderr)
    return 1 if beyond or missing else 0


if __name__ == "__main__":
    sys.exit(main())
