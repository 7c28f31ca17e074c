// SPDX-License-Identifier: GPL-3.0-or-later
// The pitch tracker, held against tones whose pitch is known: plain and rich in harmonics (a
// voice is), steady, rising and falling, and silence.
#include "pitch.h"

#include <QtTest>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int Rate = 22050;

// A tone whose pitch glides from `from` to `to` Hz (evenly in semitones) over `seconds`, with
// `harmonics` partials of falling strength, at a quarter of full scale.
std::vector<float> tone(double from, double to, double seconds, int harmonics)
{
    std::vector<float> s(std::size_t(seconds * Rate));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double f = from * std::pow(to / from, double(i) / double(s.size()));
        phase += 2 * std::numbers::pi * f / Rate;
        double v = 0;
        for (int h = 1; h <= harmonics; ++h)
            v += std::sin(h * phase) / h;
        s[i] = float(0.25 * v);
    }
    return s;
}

double semitones(double a, double b)
{
    return 12 * std::log2(a / b);
}

} // namespace

class TestPitch : public QObject {
    Q_OBJECT
private slots:
    void steadyTones_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<int>("harmonics");
        QTest::newRow("a man's 90 Hz, plain") << 90.0 << 1;
        QTest::newRow("a man's 90 Hz, rich") << 90.0 << 8;
        QTest::newRow("a woman's 220 Hz, rich") << 220.0 << 8;
        QTest::newRow("a child's 330 Hz, rich") << 330.0 << 8;
    }
    void steadyTones()
    {
        QFETCH(double, hz);
        QFETCH(int, harmonics);
        const pitch::Figures f = pitch::figures(pitch::track(tone(hz, hz, 0.8, harmonics), Rate));
        QVERIFY2(std::abs(semitones(f.median, hz)) < 0.3, qPrintable(QString::number(f.median)));
        QVERIFY2(std::abs(semitones(f.high, f.low)) < 0.5,
                 qPrintable(QStringLiteral("%1-%2").arg(f.low).arg(f.high)));
        QVERIFY2(std::abs(f.rise) < 0.5, qPrintable(QString::number(f.rise)));
    }

    // An octave up over the sound: the last third lies some eight semitones above the first.
    void risingAndFallingTunes()
    {
        const pitch::Figures up = pitch::figures(pitch::track(tone(150, 300, 1.2, 8), Rate));
        const pitch::Figures down = pitch::figures(pitch::track(tone(300, 150, 1.2, 8), Rate));
        QVERIFY2(up.rise > 6 && up.rise < 10, qPrintable(QString::number(up.rise)));
        QVERIFY2(down.rise < -6 && down.rise > -10, qPrintable(QString::number(down.rise)));
        QVERIFY2(up.low < 175 && up.high > 255, qPrintable(QStringLiteral("%1-%2").arg(up.low).arg(up.high)));
    }

    void silenceAndNoiseHaveNoPitch()
    {
        QVERIFY(pitch::track(std::vector<float>(Rate, 0.0f), Rate).empty());
        std::vector<float> noise(Rate);
        quint32 x = 12345;
        for (float &s : noise) {
            x = x * 1664525u + 1013904223u;
            s = float(int(x >> 16) - 32768) / 65536.0f;
        }
        QVERIFY(pitch::track(noise, Rate).size() < noise.size() / (Rate / 100) / 10);
        QCOMPARE(pitch::figures({}).median, 0.0);
    }
};

QTEST_GUILESS_MAIN(TestPitch)
#include "wordgame_pitch.moc"
