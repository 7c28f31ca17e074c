// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "speaker.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace voice {
class Recordings;
}

// The sound module's player (player.cpp), as the module's own parts use it: the program's voice,
// and the recorder's.
class ClipPlayer : public Speaker {
public:
    // Plays 16-bit mono samples at rate(), cutting off whatever plays.
    virtual void play(QByteArray samples) = 0;
    // The built-in clips' rate, at which it plays everything.
    virtual int rate() const = 0;
};

// The built-in clips' rate; 0 when the module holds none.
int builtInRate();

// Connects to the desktop's sound server, waiting a moment for it to answer, to play the clips: a
// clip's own recording where recordings has one, else the built-in clip. Why it cannot play (yet)
// goes to why.
std::unique_ptr<ClipPlayer> makeClipPlayer(const std::vector<voice::Clip> &clips, QString *why,
                                           std::unique_ptr<voice::Recordings> recordings = {});
