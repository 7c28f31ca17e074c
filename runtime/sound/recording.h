// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// A recording of one of the program's clips, made by a teacher or a school, made ready to play as
// the built-in clips play: mono, at the player's rate, without the silence around the speech, and
// as loud as they are.
namespace voice {

// The built-in clips' loudness (ITU-R BS.1770, integrated) and highest sample peak.
inline constexpr double Loudness = -20.0;   // LUFS
inline constexpr double HighestPeak = -1.0; // dB of full scale
// A word or a short sentence; the recorder stops at this length too.
inline constexpr double LongestSeconds = 10.0;
// Far above ten seconds of any sensible recording (8 channels of 32-bit samples at 192 kHz take
// 61 MB); a larger file is refused before anything of it is read.
inline constexpr qint64 LargestFile = 64LL << 20;

// Mono samples, full scale 1, at rate frames a second.
struct Sound {
    int rate = 0;
    std::vector<float> samples;
    double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0; }
};

// A sound, or what is wrong with the file it was to come from, in a few English words for a line
// on standard error ("it is empty").
struct Reading {
    Sound sound;
    QString problem;
    bool ok() const { return problem.isEmpty(); }
};

// The file's sound as it is recorded, its channels mixed to one: WAV, FLAC, Ogg Vorbis or Opus,
// through libsndfile, at most LongestSeconds long. The file is read up to the size it had when
// opened; onRead, for tests, is called after each read with the bytes read so far (so that a test
// can change the file while it is read).
Reading decode(const QString &path, const std::function<void(qint64)> &onRead = {});

// The sound at another rate (libsamplerate).
Sound resampled(const Sound &sound, int rate);

// The speech without the silence (or the room's noise) before and after it: empty when nothing
// stands out from the silence.
Sound trimmed(const Sound &sound);

// As loud as the built-in clips (libebur128), its peaks held to HighestPeak.
Sound levelled(Sound sound);

// The integrated loudness in LUFS (libebur128); a sound shorter than the standard's 400 ms
// block is measured as if it were repeated to fill one. -infinity for silence.
double loudnessOf(const Sound &sound);

// All of it: the file as the game plays it, at rate.
Reading prepare(const QString &path, int rate);

// 16-bit little-endian samples, as the player writes them to the sound server.
QByteArray pcm16(const Sound &sound);

} // namespace voice
