// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of own recordings fuzzed: a few thousand files mutated from a small set of good ones
// (every kind a teacher may copy in), with a fixed seed, each made ready to play as the game
// would. Every file either plays as a clip should (mono, at the rate, within ten seconds and the
// peak) or is refused with a reason; run under AddressSanitizer and UndefinedBehaviorSanitizer by
// the test command, nothing may be reported.
#include "recording.h"
#include "soundfiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <map>
#include <random>

using namespace soundfiles;

namespace {

constexpr int PlayerRate = 22050;

struct Seed {
    const char *name;
    int rate;
    int channels;
    int format;
};
constexpr Seed Seeds[] = {
    {"wav16.wav", 22050, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
    {"wavfloat.wav", 44100, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
    {"adpcm.wav", 16000, 1, SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM},
    {"flac16.flac", 22050, 1, SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
    {"flac24.flac", 48000, 2, SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
    {"vorbis.ogg", 22050, 1, SF_FORMAT_OGG | SF_FORMAT_VORBIS},
    {"opus.opus", 48000, 1, SF_FORMAT_OGG | SF_FORMAT_OPUS},
};

QByteArray seedFile(const QDir &dir, const Seed &s)
{
    Signal sig{s.rate, s.channels, {}};
    const std::vector<float> spoken =
        joined({silence(s.rate, 0.05), word(s.rate, 0.25), silence(s.rate, 0.05)});
    for (float v : spoken)
        for (int c = 0; c < s.channels; ++c)
            sig.frames.push_back(v);
    const QString path = dir.filePath(QString::fromLatin1(s.name));
    if (!write(path, sig, s.format))
        return {};
    return readBytes(path);
}

// One mutation of a file's bytes, as damage, a careless tool or a hostile file would make it.
QByteArray mutated(QByteArray bytes, std::mt19937 &random)
{
    const auto pick = [&](qsizetype below) {
        return below > 0 ? qsizetype(std::uniform_int_distribution<qint64>(0, below - 1)(random)) : 0;
    };
    const int rounds = 1 + int(random() % 3);
    for (int round = 0; round < rounds && !bytes.isEmpty(); ++round) {
        switch (random() % 6) {
        case 0: // bits flipped
            for (int i = 0, n = 1 + int(random() % 8); i < n; ++i)
                bytes[pick(bytes.size())] ^= char(1 << (random() % 8));
            break;
        case 1: // bytes overwritten, most often in the headers
            for (int i = 0, n = 1 + int(random() % 16); i < n; ++i)
                bytes[pick(random() % 2 ? std::min<qsizetype>(bytes.size(), 256) : bytes.size())] =
                    char(random());
            break;
        case 2: { // a size or count field made extreme
            static const quint32 extremes[] = {0, 1, 0x7fffffff, 0x80000000, 0xffffffff, 0xfffffff0, 0x10000};
            const qsizetype at =
                pick(std::max<qsizetype>(1, std::min<qsizetype>(bytes.size(), 512) - 4)) & ~qsizetype(1);
            const quint32 v = extremes[random() % std::size(extremes)];
            if (at + 4 <= bytes.size())
                std::memcpy(bytes.data() + at, &v, 4);
            break;
        }
        case 3: // cut short
            bytes.truncate(pick(bytes.size()));
            break;
        case 4: { // a stretch repeated
            const qsizetype from = pick(bytes.size());
            const qsizetype length = std::min<qsizetype>(bytes.size() - from, 1 + pick(2048));
            bytes.insert(pick(bytes.size()), bytes.mid(from, length));
            break;
        }
        case 5: { // random bytes put in
            QByteArray noise(1 + pick(64), Qt::Uninitialized);
            for (char &c : noise)
                c = char(random());
            bytes.insert(pick(bytes.size()), noise);
            break;
        }
        }
    }
    return bytes;
}

} // namespace

class TestFuzz : public QObject {
    Q_OBJECT
private slots:
    void mutatedFilesPlayOrAreRefused()
    {
        QTemporaryDir dir;
        std::vector<QByteArray> seeds;
        for (const Seed &s : Seeds) {
            seeds.push_back(seedFile(QDir(dir.path()), s));
            QVERIFY2(!seeds.back().isEmpty(), s.name);
            // Each seed itself plays: the mutations start from good files.
            const voice::Reading r = voice::prepare(dir.filePath(QString::fromLatin1(s.name)), PlayerRate);
            QVERIFY2(r.ok(), qPrintable(QStringLiteral("%1: %2").arg(s.name, r.problem)));
        }

        constexpr int Files = 3000;
        std::mt19937 random(33);
        std::map<QString, int> outcomes;
        const QString path = dir.filePath(QStringLiteral("boot.flac"));
        for (int i = 0; i < Files; ++i) {
            const std::size_t from = std::size_t(i) % seeds.size();
            QVERIFY(writeBytes(path, mutated(seeds[from], random)));
            const voice::Reading r = voice::prepare(path, PlayerRate);
            if (!r.ok()) {
                QVERIFY(!r.problem.contains(QLatin1Char('\n')));
                // Counted by the reason's kind: its words up to the first number or bracket.
                ++outcomes[r.problem.section(QLatin1Char('('), 0, 0)
                               .section(QRegularExpression("[0-9]"), 0, 0)
                               .trimmed()];
                continue;
            }
            ++outcomes[QStringLiteral("plays")];
            const std::vector<float> pcm = fromPcm16(voice::pcm16(r.sound));
            QVERIFY2(r.sound.rate == PlayerRate && !pcm.empty(), Seeds[from].name);
            QVERIFY2(r.sound.seconds() <= voice::LongestSeconds + 0.2,
                     qPrintable(QStringLiteral("%1: %2 s").arg(Seeds[from].name).arg(r.sound.seconds())));
            const float peak = std::abs(*std::max_element(
                pcm.begin(), pcm.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
            QVERIFY2(20 * std::log10(peak) <= voice::HighestPeak + 0.01, Seeds[from].name);
        }
        QString summary;
        for (const auto &[outcome, count] : outcomes)
            summary += QStringLiteral("\n  %1: %2").arg(count, 4).arg(outcome);
        qInfo("%d mutated files:%s", Files, qPrintable(summary));
        // The mutations reach the decoders: some files still play, most are refused for their damage.
        QVERIFY(outcomes[QStringLiteral("plays")] > Files / 20);
        QVERIFY(outcomes[QStringLiteral("plays")] < Files);
    }
};

QTEST_GUILESS_MAIN(TestFuzz)
#include "sound_fuzz.moc"
