// SPDX-License-Identifier: GPL-3.0-or-later
// The spoken clips built into the program: every clip a game can ask for is there, holds
// speech (not silence, not noise of one level) and lasts as long as a word or a short sentence.
#include "loudness.h"
#include "pitch.h"
#include "wav.h"
#include "windowdef.h"
#include "windows.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <QtTest>

#include <cmath>

namespace {

struct Clip {
    int rate = 0;
    int channels = 0;
    std::vector<qint16> samples;
    double seconds() const { return rate > 0 ? double(samples.size()) / rate / channels : 0; }
};

Clip readClip(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    const std::optional<wav::Format> f = wav::parse(data);
    if (!f)
        return {};
    return Clip{f->rate, f->channels, wav::samples(data, *f)};
}

// The samples as fractions of full scale.
std::vector<float> fullScale(const Clip &c)
{
    std::vector<float> f(c.samples.size());
    std::transform(c.samples.begin(), c.samples.end(), f.begin(), [](qint16 s) { return s / 32768.0f; });
    return f;
}

// Root mean square over windows of 20 ms, as a fraction of full scale.
std::vector<double> levels(const Clip &c)
{
    const std::size_t window = std::size_t(c.rate / 50 * c.channels);
    std::vector<double> rms;
    for (std::size_t at = 0; window && at + window <= c.samples.size(); at += window) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i)
            sum += double(c.samples[i]) * c.samples[i];
        rms.push_back(std::sqrt(sum / double(window)) / 32768.0);
    }
    return rms;
}

// Every clip a game can ask for: the word game's pictures and verdicts, the memory cards' faces.
QStringList askedFor()
{
    QStringList clips{QStringLiteral("verdict_right"), QStringLiteral("verdict_wrong")};
    for (const WindowClass *cls : app::windowClasses()) {
        if (!cls->definition)
            continue;
        for (const def::Control &c : cls->definition->controls) {
            const QLatin1String name(c.name);
            if (c.picture && (name == QLatin1String("imgbeeld") || name == QLatin1String("imgChoice")))
                clips << QString::fromLatin1(c.picture);
        }
    }
    clips.removeDuplicates();
    return clips;
}

} // namespace

class TestSpeech : public QObject {
    Q_OBJECT
private slots:
    void everyClipAskedForIsBuiltIn()
    {
        const QStringList asked = askedFor();
        // Fifteen words and two verdicts; the memory cards' faces are words of the word game.
        QCOMPARE(asked.size(), 17);
        QStringList built = QDir(QStringLiteral(":/speech")).entryList({QStringLiteral("*.wav")});
        for (QString &file : built)
            file.chop(4);
        for (const QString &clip : asked)
            QVERIFY2(built.contains(clip), qPrintable(clip + " is not among " + built.join(u' ')));
    }

    void clipsHoldSpeech_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<double>("shortest");
        QTest::addColumn<double>("longest");
        for (const QString &clip : askedFor()) {
            // A word, or a sentence of up to five words.
            const bool sentence = clip.startsWith(QLatin1String("verdict_"));
            QTest::newRow(qPrintable(clip)) << clip << (sentence ? 0.4 : 0.15) << (sentence ? 3.0 : 1.5);
        }
    }
    void clipsHoldSpeech()
    {
        QFETCH(QString, clip);
        QFETCH(double, shortest);
        QFETCH(double, longest);
        const Clip c = readClip(QStringLiteral(":/speech/%1.wav").arg(clip));
        QVERIFY2(!c.samples.empty(), "not a 16-bit PCM WAV");
        QVERIFY(c.rate >= 16000 && c.channels >= 1);
        QVERIFY2(c.seconds() >= shortest && c.seconds() <= longest, qPrintable(QString::number(c.seconds())));

        // Speech: clearly audible at its loudest, and rising and falling with its syllables,
        // starting at once and ending soon after the last sound.
        const std::vector<double> rms = levels(c);
        QVERIFY(rms.size() >= 5);
        const double loudest = *std::max_element(rms.begin(), rms.end());
        const double quietest = *std::min_element(rms.begin(), rms.end());
        QVERIFY2(loudest > 0.05, qPrintable(QString::number(loudest)));
        QVERIFY2(quietest < loudest / 4, qPrintable(QStringLiteral("%1 %2").arg(quietest).arg(loudest)));
        const auto audible = [&](double r) { return r > loudest / 10; };
        const auto first = std::find_if(rms.begin(), rms.end(), audible);
        const auto last = std::find_if(rms.rbegin(), rms.rend(), audible);
        QVERIFY2(first - rms.begin() <= 5, "more than 0.1 s of silence before the speech");
        QVERIFY2(last - rms.rbegin() <= 15, "more than 0.3 s of silence after the speech");
    }

    // One loudness: no word much quieter than another, peaks at most -1 dB of full scale, and
    // nothing clipped.
    void clipsAreEquallyLoud()
    {
        double quietest = 0, loudest = -100;
        QString report;
        for (const QString &clip : askedFor()) {
            const Clip c = readClip(QStringLiteral(":/speech/%1.wav").arg(clip));
            QVERIFY2(c.channels == 1, qPrintable(clip));
            const std::vector<float> f = fullScale(c);
            const double lufs = loudness::integrated(f, c.rate);
            const double peak = loudness::peakDb(f);
            report +=
                QStringLiteral(" %1 %2 LUFS %3 dBFS;").arg(clip).arg(lufs, 0, 'f', 1).arg(peak, 0, 'f', 1);
            quietest = std::min(quietest, lufs);
            loudest = std::max(loudest, lufs);
            QVERIFY2(peak <= -1.0, qPrintable(clip + QStringLiteral(": peak %1 dBFS").arg(peak)));
            QVERIFY2(std::none_of(c.samples.begin(), c.samples.end(),
                                  [](qint16 s) { return s <= -32767 || s >= 32767; }),
                     qPrintable(clip + QStringLiteral(" is clipped")));
        }
        qInfo("clips:%s", qPrintable(report));
        QVERIFY2(loudest - quietest <= 1.0, qPrintable(report));
        QVERIFY2(loudest <= -19.9 && quietest > -30, qPrintable(report));
    }

    // A bright voice for young children, higher than a man's; praise higher and rising, the call
    // to try again calm and falling.
    void aBrightVoiceAndALivelyPraise()
    {
        const auto figuresOf = [](const QString &clip) {
            const Clip c = readClip(QStringLiteral(":/speech/%1.wav").arg(clip));
            const std::vector<float> f = fullScale(c);
            return pitch::figures(pitch::track(f, c.rate));
        };
        for (const QString &clip : askedFor()) {
            const double median = figuresOf(clip).median;
            QVERIFY2(median > 180 && median < 350, qPrintable(clip + QStringLiteral(": %1 Hz").arg(median)));
        }
        const pitch::Figures right = figuresOf(QStringLiteral("verdict_right"));
        const pitch::Figures wrong = figuresOf(QStringLiteral("verdict_wrong"));
        QVERIFY2(12 * std::log2(right.median / wrong.median) >= 2,
                 qPrintable(QStringLiteral("%1 Hz against %2 Hz").arg(right.median).arg(wrong.median)));
        QVERIFY2(right.rise > 0 && wrong.rise < 0,
                 qPrintable(QStringLiteral("rises %1 and %2 semitones").arg(right.rise).arg(wrong.rise)));
    }
};

QTEST_GUILESS_MAIN(TestSpeech)
#include "wordgame_clips.moc"
