// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

// A clip the program says, with what it says and the picture that goes with it: the word game's
// words (which the memory game's pairs say too) and its two verdicts.
struct VoiceClip {
    QString clip;    // its name among the built-in clips (":/speech/<clip>.wav")
    QString text;    // what it says, as written ("boot", "Goed zo!")
    QString picture; // the catalogue's picture of it
};

// Every clip the program says, in the order of the word game's numbers, then the verdicts. Defined
// by app/ from the word table and linked into the program and the sound module, so that the
// runtime below knows the clips without knowing the games.
std::vector<VoiceClip> voiceClips();
