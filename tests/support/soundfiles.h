// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sndfile.h>

#include <cmath>
#include <numbers>
#include <vector>

// Sound files for the tests of own recordings: written through libsndfile, as a teacher's
// programs write them.
namespace soundfiles {

// Interleaved frames, full scale 1.
struct Signal {
    int rate = 22050;
    int channels = 1;
    std::vector<float> frames;
    double seconds() const { return double(frames.size()) / channels / rate; }
};

// Something like a spoken word: a voice at f0 with its harmonics, in syllables that swell and fade.
inline std::vector<float> word(int rate, double seconds, double f0 = 200.0, int syllables = 2)
{
    std::vector<float> s(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / rate;
        double v = 0;
        for (int k = 1; k <= 10; ++k)
            v += std::sin(2 * std::numbers::pi * f0 * k * t) / k;
        // syllables: raised cosines, each over its share of the word
        const double phase = std::fmod(t / seconds * syllables, 1.0);
        v *= 0.5 - 0.5 * std::cos(2 * std::numbers::pi * phase);
        s[i] = float(v * 0.3);
    }
    return s;
}

inline std::vector<float> silence(int rate, double seconds, float noise = 0.0f, unsigned seed = 1)
{
    std::vector<float> s(std::size_t(seconds * rate));
    unsigned x = seed;
    for (float &v : s) {
        x = x * 1664525u + 1013904223u;
        v = noise * (float(x >> 8) / float(1u << 24) * 2.0f - 1.0f);
    }
    return s;
}

inline std::vector<float> joined(std::initializer_list<std::vector<float>> parts)
{
    std::vector<float> all;
    for (const std::vector<float> &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

inline Signal mono(int rate, std::vector<float> samples)
{
    return {rate, 1, std::move(samples)};
}

inline Signal scaled(Signal s, double gainDb)
{
    const float g = float(std::pow(10.0, gainDb / 20.0));
    for (float &v : s.frames)
        v *= g;
    return s;
}

// Writes the signal in a format of libsndfile's (SF_FORMAT_WAV | SF_FORMAT_PCM_16, ...).
inline bool write(const QString &path, const Signal &s, int format)
{
    SF_INFO info{};
    info.samplerate = s.rate;
    info.channels = s.channels;
    info.format = format;
    SNDFILE *f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!f)
        return false;
    const sf_count_t frames = sf_count_t(s.frames.size()) / s.channels;
    const bool ok = sf_writef_float(f, s.frames.data(), frames) == frames;
    return sf_close(f) == 0 && ok;
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The samples of 16-bit little-endian mono data, full scale 1.
inline std::vector<float> fromPcm16(const QByteArray &pcm)
{
    std::vector<float> s(std::size_t(pcm.size() / 2));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto lo = quint8(pcm[qsizetype(2 * i)]), hi = quint8(pcm[qsizetype(2 * i + 1)]);
        s[i] = float(qint16(quint16(lo | (hi << 8)))) / 32768.0f;
    }
    return s;
}

} // namespace soundfiles
