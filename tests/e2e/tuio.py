#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fingers on a touch surface as a TUIO tracker sends them: OSC bundles of /tuio/2Dcur alive, set
and fseq messages over UDP to 127.0.0.1, one bundle a tracker frame. Qt's TUIO input makes a
touch event of each frame, its points placed across the window that has the focus.

Usage:
  tuio.py port                         prints a UDP port of 127.0.0.1 that is free now
  tuio.py send PORT X Y W H STEP...    sends the steps, in order, to the window at X Y of W x H
                                       (in the display's pixels):
    down ID PX PY   finger ID touches at the display's pixel PX PY, in the next frame
    up ID           finger ID lifts, in the next frame
    frame           a frame: every finger down, with its place; a finger lifted is left out
    wait MS         waits MS milliseconds
"""
import socket
import struct
import sys
import time


def osc_string(s):
    data = s.encode() + b"\0"
    return data + b"\0" * (-len(data) % 4)


def osc_message(address, *args):
    tags = ","
    data = b""
    for arg in args:
        if isinstance(arg, str):
            tags += "s"
            data += osc_string(arg)
        elif isinstance(arg, int):
            tags += "i"
            data += struct.pack(">i", arg)
        else:
            tags += "f"
            data += struct.pack(">f", arg)
    return osc_string(address) + osc_string(tags) + data


def osc_bundle(messages):
    # Time tag 1: at once.
    data = osc_string("#bundle") + struct.pack(">Q", 1)
    for m in messages:
        data += struct.pack(">i", len(m)) + m
    return data


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def send(port, area, steps):
    x0, y0, width, height = area
    down = {}  # finger id -> (x, y) across the window, 0..1
    frame = 0
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        i = 0
        while i < len(steps):
            step = steps[i]
            if step == "down":
                finger, px, py = int(steps[i + 1]), int(steps[i + 2]), int(steps[i + 3])
                down[finger] = ((px - x0) / width, (py - y0) / height)
                i += 4
            elif step == "up":
                down.pop(int(steps[i + 1]))
                i += 2
            elif step == "frame":
                frame += 1
                ids = sorted(down)
                messages = [osc_message("/tuio/2Dcur", "alive", *ids)]
                for finger in ids:
                    fx, fy = down[finger]
                    messages.append(osc_message("/tuio/2Dcur", "set", finger, fx, fy, 0.0, 0.0, 0.0))
                messages.append(osc_message("/tuio/2Dcur", "fseq", frame))
                s.sendto(osc_bundle(messages), ("127.0.0.1", port))
                i += 1
            elif step == "wait":
                time.sleep(int(steps[i + 1]) / 1000)
                i += 2
            else:
                raise SystemExit(f"unknown step {step}")


def main():
    if len(sys.argv) >= 2 and sys.argv[1] == "port":
        print(free_port())
        return 0
    if len(sys.argv) >= 7 and sys.argv[1] == "send":
        send(int(sys.argv[2]), [int(v) for v in sys.argv[3:7]], sys.argv[7:])
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
