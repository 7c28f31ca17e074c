// SPDX-License-Identifier: GPL-3.0-or-later
// Loudness as broadcasters measure it (ITU-R BS.1770-4), held against what the standard says a
// tone reads: a 997 Hz sine at 0 dB of full scale in one channel is -3.01 LUFS.
#include "loudness.h"

#include <QtTest>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

std::vector<float> tone(double hz, double dbfs, double seconds, int rate)
{
    const double amplitude = std::pow(10.0, dbfs / 20.0);
    std::vector<float> s(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = float(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
    return s;
}

std::vector<float> operator+(std::vector<float> a, const std::vector<float> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

class TestLoudness : public QObject {
    Q_OBJECT
private slots:
    // At the standard's rate and at espeak-ng's, long and shorter than one block.
    void toneReadsAsTheStandardSays_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<double>("dbfs");
        QTest::addColumn<double>("seconds");
        QTest::newRow("48 kHz, -20 dBFS") << 48000 << -20.0 << 3.0;
        QTest::newRow("22.05 kHz, -20 dBFS") << 22050 << -20.0 << 3.0;
        QTest::newRow("22.05 kHz, -6 dBFS") << 22050 << -6.0 << 3.0;
        QTest::newRow("shorter than a block") << 22050 << -20.0 << 0.25;
    }
    void toneReadsAsTheStandardSays()
    {
        QFETCH(int, rate);
        QFETCH(double, dbfs);
        QFETCH(double, seconds);
        const double lufs = loudness::integrated(tone(997, dbfs, seconds, rate), rate);
        QVERIFY2(std::abs(lufs - (dbfs - 3.01)) < 0.1, qPrintable(QString::number(lufs)));
    }

    // K-weighting: the highs count some 4 dB more, the deep lows far less.
    void weightsAsTheEarDoes()
    {
        const int rate = 48000;
        const double mid = loudness::integrated(tone(997, -20, 2, rate), rate);
        const double high = loudness::integrated(tone(10000, -20, 2, rate), rate);
        const double low = loudness::integrated(tone(20, -20, 2, rate), rate);
        QVERIFY2(high - mid > 2.5 && high - mid < 4.5, qPrintable(QString::number(high - mid)));
        QVERIFY2(mid - low > 10, qPrintable(QString::number(mid - low)));
    }

    // Gates: silence does not make a sound quieter, nor does a much quieter part; without
    // them, each would take some 3 dB off.
    void silenceAndQuietPartsAreGatedOut()
    {
        const int rate = 22050;
        const std::vector<float> loud = tone(997, -20, 3, rate);
        const double alone = loudness::integrated(loud, rate);
        const double withSilence = loudness::integrated(loud + std::vector<float>(3 * rate, 0.0f), rate);
        const double withQuiet = loudness::integrated(loud + tone(997, -40, 3, rate), rate);
        QVERIFY2(std::abs(withSilence - alone) < 0.5, qPrintable(QString::number(withSilence - alone)));
        QVERIFY2(std::abs(withQuiet - alone) < 0.5, qPrintable(QString::number(withQuiet - alone)));
    }

    void silenceAndPeaks()
    {
        QVERIFY(std::isinf(loudness::integrated(std::vector<float>(22050, 0.0f), 22050)));
        QVERIFY(std::isinf(loudness::integrated({}, 22050)));
        const std::vector<float> s{0.1f, -0.5f, 0.25f};
        QVERIFY(std::abs(loudness::peakDb(s) - (-6.0206)) < 0.001);
        QVERIFY(std::isinf(loudness::peakDb(std::vector<float>(4, 0.0f))));
    }
};

QTEST_GUILESS_MAIN(TestLoudness)
#include "wordgame_loudness.moc"
