// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clip.h"

#include <QString>

#include <vector>

// What the recorder window asks of the sound module: the clips as they sound now, the
// microphone, and the teacher's recordings in their folder. The module is loaded by the recorder
// only, so that the children's program maps none of its libraries before a game is painted.
// Everything is asked from the window's thread; nothing here blocks for long but the first
// answer of a sound server, which waits a moment at most.
class Studio {
public:
    // Where a clip's voice comes from now.
    enum class Source { BuiltIn, School, Own };

    // What went wrong, for the window to say in its own words; detail: the system's words.
    enum class Problem {
        None,
        NoSound,        // no sound server answers
        NoMicrophone,   // the desktop has no input to record from
        MicrophoneLost, // the input went away while recording
        NothingHeard,   // the recording holds only silence
        ReadOnly,       // the folder cannot be written (read-only, or not ours)
        DiskFull,       // no room left on the disk
        NotSaved,       // writing failed otherwise
        NotErased,      // the recording could not be removed
        Unreadable,     // the recording cannot be read
    };
    struct Result {
        Problem problem = Problem::None;
        QString detail;
        bool ok() const { return problem == Problem::None; }
    };

    struct State {
        Source source = Source::BuiltIn;
        // The teacher's own recording of the clip, if there is one, and what is wrong with it
        // when it cannot be used.
        QString ownFile;
        QString ownProblem;
    };

    // While recording: the highest peak since last asked, in dB of full scale (-infinity for
    // silence), how long it has recorded, and whether it still does (it stops by itself at the
    // longest a recording may be, and when the microphone goes).
    struct Level {
        double peakDb = 0;
        double seconds = 0;
        bool recording = false;
    };

    // The longest a recording may be, in seconds: recording stops there by itself.
    static constexpr double LongestTake = 10.0;

    virtual ~Studio() = default;

    // Where the teacher's recordings are written.
    virtual QString ownFolder() const = 0;
    // Looks at the folders again.
    virtual void refresh() = 0;
    // Where the clip's voice came from when the folders were last looked at.
    virtual State stateOf(const voice::Clip &clip) = 0;
    // Plays the clip as the children hear it now.
    virtual Result listen(const voice::Clip &clip) = 0;
    // Plays the teacher's own recording as it was recorded.
    virtual Result listenToRecording(const voice::Clip &clip) = 0;

    // Starts recording the clip from the desktop's default input.
    virtual Result record(const voice::Clip &clip) = 0;
    virtual Level level() = 0;
    // Stops and writes the recording in place of the one before, or leaves that as it was.
    virtual Result keep() = 0;
    // Stops and forgets the recording.
    virtual void cancel() = 0;

    // Removes the teacher's own recording: the school's or the built-in clip plays again.
    virtual Result erase(const voice::Clip &clip) = 0;
};

// The sound module's entry point for the recorder, looked up by name once the module is loaded:
// makes the studio of the clips, or returns null and sets why there is none.
using MakeStudio = Studio *(const std::vector<voice::Clip> &clips, QString *why);
inline constexpr char MakeStudioSymbol[] = "sinterklaas_make_studio";
