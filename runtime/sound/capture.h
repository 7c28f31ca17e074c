// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>
#include <vector>

// Records the desktop's default input through PulseAudio's client library (PipeWire's server
// serves it too), mono, at the input's own rate, up to a longest length.
class Capture {
public:
    enum class Problem { None, NoServer, NoMicrophone, Lost };

    Capture();
    ~Capture();
    Capture(const Capture &) = delete;
    Capture &operator=(const Capture &) = delete;

    // Starts recording; waits a moment at most for the server. The desktop's default input must
    // be a microphone (or any input of its own), not the monitor of an output, which is what a
    // server offers where there is no microphone. Detail: what the server or the system said.
    Problem start(double longestSeconds, QString *detail);

    // The highest absolute sample (full scale 1) since last asked.
    float takePeak();
    double seconds() const;
    // False once it holds the longest recording, or the input went away.
    bool running() const;

    struct Take {
        int rate = 0;
        std::vector<short> samples;
        Problem problem = Problem::None;
    };
    // Stops and hands over what was recorded.
    Take stop();

private:
    struct Connection;
    std::unique_ptr<Connection> c_;
};
