#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Records a PulseAudio source and finds the sound in it, for the end-to-end tests.

record SOURCE FILE: records 44.1 kHz mono from SOURCE until ended (SIGTERM); FILE gets the raw
    samples and FILE.times the wall-clock time (ns) at which each block arrived, with the
    number of samples received by then.
spans FILE SINCE_NS: prints the sound heard after SINCE_NS (wall clock, ns) as
    "onset_ms end_ms" relative to SINCE_NS (the moment a block holding loud samples arrived,
    and the end of the last loud sample), or "silent".
matches FILE SINCE_NS CLIP [levelled]: whether the sound heard after SINCE_NS is the WAV file CLIP
    (whose rate divides 44.1 kHz); prints the correlation, exits 1 when they differ. "levelled":
    CLIP is a recording that the program trims and levels before it plays it.
word FILE F0: writes a WAV file (44.1 kHz mono) of something like a spoken word: 0.3 s of
    silence, 0.8 s of a voice at F0 Hz with its harmonics in two syllables, 0.6 s of silence.
feed FIFO FILE: writes the WAV file's samples (44.1 kHz mono) into FIFO as a microphone gives
    them, in real time, 10 ms at a time (for PulseAudio's module-pipe-source).
holds RECORDING FILE: whether the WAV file RECORDING (44.1 kHz mono) holds the WAV file FILE's
    sound whole, sample for sample but for a little noise: prints the correlation, exits 1 if not.
"""
import array
import math
import operator
import os
import signal
import subprocess
import sys
import time
import wave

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


def read_recording(path):
    samples = array.array("h")
    with open(path, "rb") as raw:
        data = raw.read()
    samples.frombytes(data[: len(data) // 2 * 2])
    return samples


def first_heard_after(path, since_ns):
    """The index of the first sample that arrived after SINCE_NS, and the arrivals."""
    arrivals = []
    with open(path + ".times") as times:
        for line in times:
            t, n = line.split()
            arrivals.append((int(t), int(n)))
    before = 0
    for t, n in arrivals:
        if t > since_ns:
            return before, arrivals
        before = n
    return None, arrivals


def spans(path, since_ns):
    samples = read_recording(path)
    first_after, arrivals = first_heard_after(path, since_ns)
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


def onset(samples):
    """The first sample within 20 dB of the loudest: the same moment at any gain (servers differ
    in how loud a mono stream comes out)."""
    peak = max((abs(x) for x in samples), default=0)
    return next((i for i, x in enumerate(samples) if abs(x) >= peak / 10), None) if peak > LOUD else None


def products(heard, said, lag, pairs):
    """The sums of heard times said, heard squared and said squared over the clip's samples
    PAIRS, what was heard shifted by lag samples."""
    a = [heard[i + lag] for i in pairs]
    b = [said[i] for i in pairs]
    return sum(map(operator.mul, a, b)), sum(map(operator.mul, a, a)), sum(map(operator.mul, b, b))


def correlation(ab, aa, bb):
    return ab / math.sqrt(aa * bb) if aa and bb else 0.0


def similarity(heard, said, lag):
    """The normalised correlation of the clip with what was heard, shifted by lag samples."""
    pairs = range(max(0, -lag), min(len(said), len(heard) - lag))
    if len(pairs) < len(said) // 2:
        return 0.0
    return correlation(*products(heard, said, lag, pairs))


def envelope_onset(samples, block):
    """The first block of BLOCK samples whose loudness (the sum of their magnitudes) comes within
    20 dB of the loudest block's: unlike a single sample's peak, a limiter hardly moves it."""
    loudness = [sum(abs(x) for x in samples[i:i + block]) for i in range(0, len(samples) - block + 1, block)]
    top = max(loudness, default=0)
    return next((i * block for i, x in enumerate(loudness) if x >= top / 10), None) if top else None


def matches(path, since_ns, clip, levelled=False):
    """Whether the sound heard after SINCE_NS is the clip: the waveforms, aligned at their
    onsets within 5 ms either way, must correlate (0.9 or more: the clips themselves, played
    through a server, reach 0.97 and more; two different clips 0.85 at most, "boek" and "boot").
    A levelled recording's peaks were held down, which can move its first sample near the loudest
    by tens of milliseconds: it is also aligned at the onsets of its loudness. Where a sound server
    missed cycles and played silence in the middle of the word, the pieces around those silences
    are aligned each on their own (piecewise_similarity)."""
    with wave.open(clip) as w:
        rate = w.getframerate()
        said = array.array("h")
        said.frombytes(w.readframes(w.getnframes()))
    first_after, _ = first_heard_after(path, since_ns)
    recorded = read_recording(path)[first_after:] if first_after is not None else []
    # The recording at the clip's rate (the clips' rates divide the recorder's).
    heard = recorded[:: RATE // rate] if RATE % rate == 0 else []
    step = rate // 200
    aligned = []
    h, s = onset(heard), onset(said)
    if h is not None and s is not None:
        aligned.append(h - s)
    if levelled:
        block = rate // 400
        h, s = envelope_onset(heard, block), envelope_onset(said, block)
        if h is not None and s is not None:
            aligned.append(h - s)
    lags = sorted({lag for centre in aligned for lag in range(centre - step, centre + step + 1)})
    best = max((similarity(heard, said, lag) for lag in lags), default=0.0)
    note = ""
    if best < 0.9 and lags:
        piecewise, gaps = piecewise_similarity(heard, said, lags, rate)
        if gaps and piecewise > best:
            best = piecewise
            note = " (piece by piece around silences the sound server put in: " + \
                ", ".join(f"{length * 1000 / rate:.1f} ms at {(at - min(aligned)) * 1000 / rate:.0f} ms" for at, length in gaps) + ")"
    print(f"correlation with {os.path.basename(clip)}: {best:.3f}{note}")
    sys.exit(0 if best >= 0.9 else 1)


def piecewise_similarity(heard, said, lags, rate):
    """The correlation of the clip with what was heard, where the sound server missed cycles: a
    late server plays a cycle of digital silence (5.3 ms at PipeWire's shortest), and the rest of
    the word comes either that much later or on time with that cycle of it lost. Each run of
    digital silence within the heard word that the clip, as aligned so far, does not have (or not
    as long) splits the word; the piece after it is aligned anew, as late as the piece before it
    or later by up to the silence's length, give or take 2 ms. Returns the correlation and the
    silences (start in HEARD, length); no silences if there are none, if one is longer than 25 ms
    or if together they are more than a tenth of the word: no server's missed cycles explain that."""
    loud = [i for i, x in enumerate(heard) if abs(x) > LOUD]
    silences = digital_silences(heard, loud[0], loud[-1], rate // 1000) if loud else []
    if not silences:
        return 0.0, []
    slack = rate // 500
    gaps, sums = [], (0.0, 0.0, 0.0)
    first, candidates = 0, lags
    for start, end in silences + [(len(heard), len(heard))]:
        # The piece so far, from the last silence the clip does not have up to this one.
        # (A piece that matches nowhere still counts with its sound.)
        best = (-2.0, (0.0, 0.0, 0.0), candidates[0])
        for lag in candidates:
            piece = products(heard, said, lag, range(max(first - lag, 0), min(start - lag, len(said))))
            r = correlation(*piece)
            if r > best[0]:
                best = (r, piece, lag)
        _, piece, lag = best
        own = 0
        while 0 <= start - lag + own < len(said) and said[start - lag + own] == 0:
            own += 1
        extra = end - start - own
        if start < len(heard) and extra < rate // 1000:
            # The clip's own silence (after the "p" of "pak", say): the piece goes on.
            continue
        sums = tuple(map(operator.add, sums, piece))
        if start < len(heard):
            gaps.append((start, extra))
            first, candidates = end, range(lag - slack, lag + extra + slack + 1)
    if any(length > rate // 40 for _, length in gaps) or sum(length for _, length in gaps) * 10 > loud[-1] - loud[0]:
        return 0.0, []
    return correlation(*sums), gaps


def digital_silences(heard, start, end, shortest):
    """The runs of exact zero in HEARD between START and END, SHORTEST samples long or longer, as
    (start, end)."""
    runs, i = [], start
    while i < end:
        if heard[i] != 0:
            i += 1
            continue
        j = i
        while j < end and heard[j] == 0:
            j += 1
        if j - i >= shortest:
            runs.append((i, j))
        i = j
    return runs


def read_wav(path):
    with wave.open(path) as w:
        samples = array.array("h")
        samples.frombytes(w.readframes(w.getnframes()))
        return w.getframerate(), samples


def word(path, f0):
    samples = array.array("h", [0] * int(0.3 * RATE))
    n = int(0.8 * RATE)
    for i in range(n):
        t = i / RATE
        v = sum(math.sin(2 * math.pi * f0 * k * t) / k for k in range(1, 8))
        v *= 0.5 - 0.5 * math.cos(2 * math.pi * ((2 * i / n) % 1.0))
        samples.append(int(v * 0.22 * 32767))
    samples.extend([0] * int(0.6 * RATE))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(samples.tobytes())


def feed(fifo, path):
    _, samples = read_wav(path)
    data = samples.tobytes()
    step = BLOCK * 2
    start = time.monotonic()
    with open(fifo, "wb", buffering=0) as out:
        for at in range(0, len(data), step):
            out.write(data[at:at + step])
            time.sleep(max(0.0, start + (at + step) / 2 / RATE - time.monotonic()))


def holds(recording, path):
    _, heard = read_wav(recording)
    _, said = read_wav(path)
    h, s = onset(heard), onset(said)
    best = 0.0
    if h is not None and s is not None:
        best = max(similarity(heard, said, lag) for lag in range(h - s - 2, h - s + 3))
    print(f"correlation of {os.path.basename(recording)} with {os.path.basename(path)}: {best:.4f}")
    sys.exit(0 if best >= 0.99 else 1)


if __name__ == "__main__":
    if sys.argv[1] == "record":
        record(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "spans":
        spans(sys.argv[2], int(sys.argv[3]))
    elif sys.argv[1] == "matches":
        matches(sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5:6] == ["levelled"])
    elif sys.argv[1] == "word":
        word(sys.argv[2], float(sys.argv[3]))
    elif sys.argv[1] == "feed":
        feed(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "holds":
        holds(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)
