// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clip.h"

#include <QString>

#include <vector>

class QWidget;

// The program's voice: says short clips, a word or a verdict. A new clip cuts off the one still
// playing; nothing queues up.
class Speaker {
public:
    virtual ~Speaker() = default;
    // A speaker without sound says nothing.
    virtual void say(const voice::Clip &clip) = 0;
    // A window that speaks is being shown: a speaker that has yet to make its player makes it
    // once that window has been painted, well before a child can click twice.
    virtual void prepareWith(QWidget &) {}
    // A game begins: a speaker that plays recordings from files looks at them again, so that
    // recordings made or removed while the program runs are heard from then on.
    virtual void refresh() {}
};

// Says nothing: without sound, and with --stil.
class SilentSpeaker final : public Speaker {
public:
    void say(const voice::Clip &) override {}
};

// The sound module's entry point, looked up by name once the module is loaded: makes the
// player of the clips, or returns null and sets why it has no sound.
using MakePlayer = Speaker *(const std::vector<voice::Clip> &clips, QString *why);
inline constexpr char MakePlayerSymbol[] = "sinterklaas_make_player";
