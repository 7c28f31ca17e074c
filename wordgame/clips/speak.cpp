// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: makes the spoken clips from the word table with espeak-ng's Dutch voice.
// Usage: speak ESPEAK_NG OUTPUT_DIR
// Writes OUTPUT_DIR/<clip>.wav for every word and verdict, trimmed of the silence around the
// speech so that a clip starts at once and levelled to one loudness, and OUTPUT_DIR/speech.qrc,
// which lists them.
#include "loudness.h"
#include "wav.h"
#include "words.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Slower than espeak-ng's usual 175 words a minute: the listeners are four to six years old.
constexpr const char *WordsPerMinute = "140";
// A brighter, higher voice than the default Dutch one (a low man's voice, some 90 Hz): its
// fifth female variant, a little above its usual pitch, some 220 Hz.
constexpr const char *Voice = "nl+f5";
constexpr const char *Pitch = "65";
// A rising tune lifts its last word this much above the rest.
constexpr const char *Lift = "+40%";

[[noreturn]] void fail(const QString &why)
{
    std::fprintf(stderr, "speak: %s\n", qPrintable(why));
    std::exit(1);
}

struct Pcm {
    int rate = 0;
    std::vector<qint16> samples; // mono, 16 bit
};

// The samples of a mono 16-bit PCM WAV file, as espeak-ng writes them.
std::optional<Pcm> readWav(const QByteArray &data)
{
    const std::optional<wav::Format> f = wav::parse(data);
    if (!f || f->channels != 1)
        return std::nullopt;
    return Pcm{f->rate, wav::samples(data, *f)};
}

QByteArray writeWav(const Pcm &pcm)
{
    const quint32 dataBytes = quint32(pcm.samples.size() * 2);
    QByteArray wav(44, '\0');
    char *h = wav.data();
    auto put32 = [](char *at, quint32 v) { qToLittleEndian(v, at); };
    auto put16 = [](char *at, quint16 v) { qToLittleEndian(v, at); };
    std::memcpy(h, "RIFF", 4);
    put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, 1);                     // PCM
    put16(h + 22, 1);                     // mono
    put32(h + 24, quint32(pcm.rate));     // frames per second
    put32(h + 28, quint32(pcm.rate * 2)); // bytes per second
    put16(h + 32, 2);                     // bytes per frame
    put16(h + 34, 16);                    // bits per sample
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, dataBytes);
    for (qint16 s : pcm.samples) {
        char le[2];
        qToLittleEndian(s, le);
        wav.append(le, 2);
    }
    return wav;
}

// The speech with a short lead-in and a short tail: espeak-ng ends every clip with a long
// pause, which would only keep the sound device busy.
Pcm trimmed(const Pcm &pcm)
{
    constexpr int Quiet = 200; // of 32767: below anything spoken
    const auto loud = [](qint16 s) { return std::abs(int(s)) > Quiet; };
    const auto first = std::find_if(pcm.samples.begin(), pcm.samples.end(), loud);
    const auto last = std::find_if(pcm.samples.rbegin(), pcm.samples.rend(), loud);
    if (first == pcm.samples.end())
        return {pcm.rate, {}};
    const std::size_t lead = std::size_t(pcm.rate / 200); // 5 ms
    const std::size_t tail = std::size_t(pcm.rate / 10);  // 100 ms
    const std::size_t from = std::size_t(first - pcm.samples.begin()) -
                             std::min<std::size_t>(lead, std::size_t(first - pcm.samples.begin()));
    const std::size_t to = std::min(pcm.samples.size(), std::size_t(pcm.samples.rend() - last) + tail);
    return {pcm.rate,
            std::vector<qint16>(pcm.samples.begin() + qsizetype(from), pcm.samples.begin() + qsizetype(to))};
}

// What espeak-ng is given to say a phrase in its tune: the text itself, or SSML that lifts the
// last word.
QString markedUp(const char *text, wordgame::Tune tune)
{
    const QString plain = QString::fromUtf8(text);
    if (tune == wordgame::Tune::Plain)
        return plain;
    const qsizetype split = plain.lastIndexOf(QLatin1Char(' '));
    return QStringLiteral("<speak>%1 <prosody pitch=\"%2\">%3</prosody></speak>")
        .arg(plain.left(std::max<qsizetype>(split, 0)).toHtmlEscaped(), QString::fromLatin1(Lift),
             plain.mid(split + 1).toHtmlEscaped());
}

Pcm speak(const QString &espeak, const char *text, wordgame::Tune tune)
{
    QProcess voice;
    // The text goes to espeak-ng as one argument, never through a shell.
    QStringList arguments{QStringLiteral("-v"),      QString::fromLatin1(Voice),
                          QStringLiteral("-p"),      QString::fromLatin1(Pitch),
                          QStringLiteral("-s"),      QString::fromLatin1(WordsPerMinute),
                          QStringLiteral("--stdout")};
    if (tune != wordgame::Tune::Plain)
        arguments << QStringLiteral("-m"); // SSML
    arguments << markedUp(text, tune);
    voice.start(espeak, arguments);
    if (!voice.waitForFinished(60000) || voice.exitStatus() != QProcess::NormalExit || voice.exitCode() != 0)
        fail(QStringLiteral("%1 failed for \"%2\": %3 %4")
                 .arg(espeak, QString::fromUtf8(text), voice.errorString(),
                      QString::fromLocal8Bit(voice.readAllStandardError())));
    const std::optional<Pcm> pcm = readWav(voice.readAllStandardOutput());
    if (!pcm)
        fail(QStringLiteral("%1 gave no 16-bit mono WAV for \"%2\"").arg(espeak, QString::fromUtf8(text)));
    Pcm speech = trimmed(*pcm);
    if (speech.samples.empty())
        fail(QStringLiteral("%1 said nothing for \"%2\"").arg(espeak, QString::fromUtf8(text)));
    return speech;
}

std::vector<float> asFloats(const Pcm &pcm)
{
    std::vector<float> f(pcm.samples.size());
    std::transform(pcm.samples.begin(), pcm.samples.end(), f.begin(),
                   [](qint16 s) { return float(s) / 32768.0f; });
    return f;
}

// Every clip as loud as the others, as loud as a quiet word can be made without its peaks
// rising above -1 dB of full scale, and no louder than -20 LUFS.
void level(std::vector<Pcm> &clips)
{
    constexpr double Loudest = -20.0;    // LUFS
    constexpr double HighestPeak = -1.0; // dBFS
    std::vector<double> lufs;
    double target = Loudest;
    for (const Pcm &c : clips) {
        const std::vector<float> f = asFloats(c);
        lufs.push_back(loudness::integrated(f, c.rate));
        target = std::min(target, lufs.back() + HighestPeak - loudness::peakDb(f));
    }
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const double gain = std::pow(10.0, (target - lufs[i]) / 20.0);
        for (qint16 &s : clips[i].samples)
            s = qint16(std::clamp(std::lround(s * gain), -32767L, 32767L));
    }
}

void writeClip(const QDir &out, const char *clip, const Pcm &speech)
{
    QFile file(out.filePath(QString::fromLatin1(clip) + QStringLiteral(".wav")));
    if (!file.open(QIODevice::WriteOnly) || file.write(writeWav(speech)) < 0)
        fail(QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString()));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        fail(QStringLiteral("usage: speak ESPEAK_NG OUTPUT_DIR"));
    const QString espeak = QString::fromLocal8Bit(argv[1]);
    QDir out(QString::fromLocal8Bit(argv[2]));
    if (!out.mkpath(QStringLiteral(".")))
        fail(QStringLiteral("cannot make %1").arg(out.path()));

    std::vector<wordgame::Phrase> clips;
    for (const wordgame::Word &w : wordgame::Words)
        clips.push_back({w.picture, w.word, w.picture});
    clips.push_back(wordgame::RightVerdict);
    clips.push_back(wordgame::WrongVerdict);

    std::vector<Pcm> speech;
    for (const wordgame::Phrase &p : clips)
        speech.push_back(speak(espeak, p.text, p.tune));
    level(speech);
    QByteArray qrc = "<RCC>\n  <qresource prefix=\"/speech\">\n";
    for (std::size_t i = 0; i < clips.size(); ++i) {
        writeClip(out, clips[i].name, speech[i]);
        qrc += QByteArray("    <file>") + clips[i].name + ".wav</file>\n";
    }
    qrc += "  </qresource>\n</RCC>\n";
    QFile list(out.filePath(QStringLiteral("speech.qrc")));
    if (!list.open(QIODevice::WriteOnly) || list.write(qrc) < 0)
        fail(QStringLiteral("cannot write %1").arg(list.fileName()));
    return 0;
}
