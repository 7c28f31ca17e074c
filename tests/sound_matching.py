#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How the end-to-end tests tell which word was heard (e2e/sound.py matches): a word with cycles
of silence that a late sound server put in, or played over part of it, is still that word, and
never another; a longer gap, or a word chopped up, is not forgiven.
Usage: sound_matching.py CLIP_DIR"""
import array
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "e2e"))
from sound import LOUD, RATE, read_wav  # noqa: E402

MATCHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "e2e", "sound.py")
CYCLE = 236  # PipeWire's shortest cycle, 256 frames at 48 kHz, as heard at 44.1 kHz


def cycles(*shares):
    """Missed cycles at these shares of the word: alternately put in (the rest of the word comes
    later) and played over the word (that much of it is lost), as a busy PipeWire did."""
    return [(share, CYCLE, n % 2 == 0) for n, share in enumerate(shares)]


# (word played, silences: (where, as a share of the word; how many samples; put in rather than
# played over the word), word asked about, whether it counts as heard)
CASES = [
    ("beeld_roe", [], "beeld_roe", True),
    ("beeld_roe", cycles(0.4), "beeld_roe", True),
    ("beeld_sint", cycles(0.2, 0.7), "beeld_sint", True),
    ("beeld_roe", cycles(0.2, 0.5, 0.65, 0.9), "beeld_roe", True),
    # Put in where the word is quiet, and within the word's own digital silence (after "p").
    ("verdict_wrong", cycles(0.4), "verdict_wrong", True),
    ("beeld_pak", cycles(0.05), "beeld_pak", True),
    ("beeld_pak", [(0.05, CYCLE, False)], "beeld_pak", True),
    # The rhymes, the nearest rivals: gaps must not let one pass for the other.
    ("beeld_boek", cycles(0.4), "beeld_boot", False),
    ("beeld_boot", cycles(0.2, 0.5, 0.65, 0.9), "beeld_boek", False),
    ("beeld_boek", cycles(0.2, 0.5, 0.65, 0.9), "beeld_boot", False),
    ("beeld_pak", cycles(0.4), "beeld_zak", False),
    ("beeld_dak", cycles(0.2, 0.5, 0.65, 0.9), "beeld_pak", False),
    # More than a server's missed cycles: 40 ms gone, or the word in pieces.
    ("beeld_roe", [(0.4, 40 * RATE // 1000, True)], "beeld_roe", False),
    ("beeld_roe", [(0.4, 40 * RATE // 1000, False)], "beeld_roe", False),
    ("beeld_roe", cycles(*(at / 13 for at in range(1, 13))), "beeld_roe", False),
]


def played(clip, silences):
    """The clip as a sound server would play it at 44.1 kHz, after half a second of silence,
    with the silences put in or played over it."""
    rate, samples = read_wav(clip)
    heard = array.array("h", [x for x in samples for _ in range(RATE // rate)])
    loud = [i for i, x in enumerate(heard) if abs(x) > LOUD]
    for share, length, put_in in sorted(silences, reverse=True):
        at = loud[0] + int((loud[-1] - loud[0]) * share)
        heard[at:at + (0 if put_in else length)] = array.array("h", [0] * length)
    return array.array("h", [0] * (RATE // 2)) + heard + array.array("h", [0] * (RATE // 2))


def main(clips):
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        for said, silences, asked, heard in CASES:
            path = os.path.join(folder, "heard.raw")
            samples = played(os.path.join(clips, said + ".wav"), silences)
            with open(path, "wb") as raw:
                raw.write(samples.tobytes())
            # All of it arrived after the moment asked about.
            with open(path + ".times", "w") as times:
                times.write(f"2 {len(samples)}\n")
            result = subprocess.run([sys.executable, MATCHER, "matches", path, "1", os.path.join(clips, asked + ".wav")],
                                    capture_output=True, text=True)
            ok = (result.returncode == 0) == heard
            failures += not ok
            print(f"{'ok  ' if ok else 'FAIL'} {said} with {len(silences)} silence(s) "
                  f"{'is' if heard else 'is not'} {asked}: {result.stdout.strip()}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main(sys.argv[1])
