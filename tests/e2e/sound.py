#!/usr/bin/env python3
"""Records a PulseAudio source and finds the sound in it, for the end-to-end tests.

record SOURCE FILE: records 44.1 kHz mono from SOURCE until ended (SIGTERM); FILE gets the raw
    samples and FILE.times the wall-clock time (ns) at which each block arrived, with the
    number of samples received by then.
spans FILE SINCE_NS: prints the sound heard after SINCE_NS (wall clock, ns) as
    "onset_ms end_ms" relative to SINCE_NS (the moment a block holding loud samples arrived,
    and the end of the last loud sample), or "silent".
"""
import array
import os
import signal
import subprocess
import sys
import time

RATE = 44100
BLOCK = 441  # 10 ms
LOUD = 300  # of 32767; the null sink's silence is exactly 0


def record(source, path):
    parec = subprocess.Popen(
        ["parec", "-d", source, "--raw", "--format=s16le", f"--rate={RATE}", "--channels=1", "--latency-msec=10"],
        stdout=subprocess.PIPE)
    signal.signal(signal.SIGTERM, lambda *_: (parec.terminate(), sys.exit(0)))
    received = 0
    with open(path, "wb") as raw, open(path + ".times", "w") as times:
        while True:
            data = parec.stdout.read1(BLOCK * 2) if hasattr(parec.stdout, "read1") else parec.stdout.read(BLOCK * 2)
            if not data:
                break
            raw.write(data)
            raw.flush()
            received += len(data) // 2
            times.write(f"{time.time_ns()} {received}\n")
            times.flush()


def spans(path, since_ns):
    samples = array.array("h")
    with open(path, "rb") as raw:
        data = raw.read()
    samples.frombytes(data[: len(data) // 2 * 2])
    arrivals = []
    with open(path + ".times") as times:
        for line in times:
            t, n = line.split()
            arrivals.append((int(t), int(n)))
    # The first sample that arrived after SINCE_NS.
    first_after, before = None, 0
    for t, n in arrivals:
        if t > since_ns:
            first_after = before
            break
        before = n
    if first_after is None:
        print("silent")
        return
    loud = [i for i in range(first_after, len(samples)) if abs(samples[i]) > LOUD]
    if not loud:
        print("silent")
        return
    onset_arrival = next(t for t, n in arrivals if n > loud[0])
    end_ns = onset_arrival + (loud[-1] - loud[0]) * 1e9 / RATE
    print(f"{(onset_arrival - since_ns) / 1e6:.1f} {(end_ns - since_ns) / 1e6:.1f}")


if __name__ == "__main__":
    if sys.argv[1] == "record":
        record(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "spans":
        spans(sys.argv[2], int(sys.argv[3]))
    else:
        sys.exit(__doc__)
