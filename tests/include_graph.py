#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the program's quoted includes: no file includes itself through others (no include
circle), and no file of the runtime includes a header of a room above its own.

Usage: include_graph.py SOURCE_DIR      exit code 1, naming what it found, if anything is wrong
"""
import os
import re
import sys

# The runtime's rooms, and those each may include from (the build's libraries say the same).
ROOMS = {
    "values": {"values"},
    "controls": {"values", "controls"},
    "desktop": {"values", "controls", "desktop"},
    "sound": {"values", "sound"},
    "forms": {"values", "controls", "desktop", "sound", "forms"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def sources(top):
    """Every C++ file of the tree: each folder of it, new ones too, but hidden ones and build
    trees (a folder with a CMakeCache.txt), whose generated files are no part of the graph."""
    for root, dirs, files in os.walk(top):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".")
                         and not os.path.exists(os.path.join(root, d, "CMakeCache.txt")))
        for name in files:
            if name.endswith((".h", ".cpp")):
                yield os.path.relpath(os.path.join(root, name), top)


def room_of(path):
    parts = path.split(os.sep)
    return parts[1] if parts[0] == "runtime" and len(parts) > 2 else None


def main():
    top = sys.argv[1]
    files = sorted(sources(top))
    by_name = {}
    for f in files:
        by_name.setdefault(os.path.basename(f), []).append(f)
    problems = []
    for name, paths in by_name.items():
        if len(paths) > 1 and name.endswith(".h"):
            problems.append(f"{name} is more than one header: {', '.join(paths)}")
    graph = {}
    for f in files:
        with open(os.path.join(top, f), encoding="utf-8") as text:
            included = INCLUDE.findall(text.read())
        # Headers of the program's own; generated ones and others are no part of the graph.
        graph[f] = [by_name[i][0] for i in included if i in by_name and i.endswith(".h")]
        room = room_of(f)
        for header in graph[f]:
            other = room_of(header)
            if room and other and other not in ROOMS[room]:
                problems.append(f"{f} (room {room}) includes {header} of the room {other} above it")

    # Circles: a depth-first search that meets a file still on its path.
    state = {}
    path = []

    def visit(node):
        state[node] = "open"
        path.append(node)
        for nxt in graph.get(node, []):
            if state.get(nxt) == "open":
                circle = path[path.index(nxt):] + [nxt]
                problems.append("include circle: " + " -> ".join(circle))
            elif nxt not in state:
                visit(nxt)
        path.pop()
        state[node] = "done"

    for f in files:
        if f not in state:
            visit(f)
    for p in problems:
        print(p, file=sys.stderr)
    print(f"{len(files)} files, {sum(len(v) for v in graph.values())} includes checked")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
