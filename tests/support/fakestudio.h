// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "studio.h"

#include <QStringList>

#include <limits>
#include <map>
#include <vector>

// A studio without sound, for the recorder window offscreen: it answers as it is told and notes
// what it was asked.
class FakeStudio final : public Studio {
public:
    // Keyed by clip name. A clip without an entry gets a default State from stateOf(), which is
    // also what a successful erase() leaves behind.
    std::map<QString, State> states;
    // Returned unchanged by the matching calls, with listenResult serving both listening methods.
    // A result that is not ok() also holds back the change to states or recording.
    Result recordResult, keepResult, eraseResult, listenResult;
    // The levels level() gives, one a call; the last repeats.
    std::vector<Level> levels{{-20.0, 0.5, true}};
    QStringList asked; // "record beeld_boot", "keep", "cancel", ...
    // Name of the clip being recorded; empty means that no recording runs.
    QString recording;

    QString ownFolder() const override { return QStringLiteral("/home/juf/.local/share/sinterklaas/stem"); }
    void refresh() override {}
    State stateOf(const voice::Clip &clip) override
    {
        const auto found = states.find(clip.name());
        return found == states.end() ? State{} : found->second;
    }
    Result listen(const voice::Clip &clip) override
    {
        asked << QStringLiteral("listen ") + clip.name();
        return listenResult;
    }
    Result listenToRecording(const voice::Clip &clip) override
    {
        asked << QStringLiteral("listenToRecording ") + clip.name();
        return listenResult;
    }
    Result record(const voice::Clip &clip) override
    {
        asked << QStringLiteral("record ") + clip.name();
        if (recordResult.ok())
            recording = clip.name();
        return recordResult;
    }
    Level level() override
    {
        // Outside a recording the answer is silence, and no entry of levels is used up.
        if (recording.isEmpty())
            return {-std::numeric_limits<double>::infinity(), 0, false};
        const Level l = levels.front();
        // With levels {a, b} the calls give a, b, b. The list must hold at least one entry,
        // because front() needs one.
        if (levels.size() > 1)
            levels.erase(levels.begin());
        return l;
    }
    Result keep() override
    {
        asked << QStringLiteral("keep");
        // Needs the name before it is cleared below: "beeld_boot" becomes the key and gives
        // ownFolder() + "/beeld_boot.flac".
        if (keepResult.ok())
            states[recording] =
                State{Source::Own, QStringLiteral("%1/%2.flac").arg(ownFolder(), recording), {}};
        // A failed keep ends the recording too, but leaves states as it was.
        recording.clear();
        return keepResult;
    }
    void cancel() override
    {
        asked << QStringLiteral("cancel");
        recording.clear();
    }
    Result erase(const voice::Clip &clip) override
    {
        asked << QStringLiteral("erase ") + clip.name();
        if (eraseResult.ok())
            states.erase(clip.name());
        return eraseResult;
    }
};
