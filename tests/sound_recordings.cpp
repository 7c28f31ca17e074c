// SPDX-License-Identifier: GPL-3.0-or-later
// Own recordings in place of the built-in clips: which file is which clip, which folder wins,
// and a recording made ready to play (its rate, its silences, its loudness); bad files of every
// kind are passed over with one line each.
#include "loudness.h"
#include "recording.h"
#include "recordings.h"
#include "soundfiles.h"
#include "words.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

using namespace soundfiles;

namespace {

// The player's rate: the built-in clips', as espeak-ng makes them.
constexpr int PlayerRate = 22050;

// A clip of the word table by its name.
const voice::Clip &clip(const char *name)
{
    static const std::vector<voice::Clip> clips = wordgame::allClips();
    const auto found = std::find_if(clips.begin(), clips.end(),
                                    [&](const voice::Clip &c) { return c.name() == QLatin1String(name); });
    if (found == clips.end())
        qFatal("no clip %s in the word table", name);
    return *found;
}

constexpr int Wav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
constexpr int WavFloat = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
constexpr int Flac = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;

// A word, at a chosen loudness as ITU-R BS.1770 measures it (the project's own meter, not the
// library under test).
Signal wordAt(double lufs, int rate = 44100, double f0 = 200.0)
{
    Signal s = mono(rate, word(rate, 0.8, f0));
    return scaled(s, lufs - loudness::integrated(s.frames, rate));
}

std::vector<float> played(const QByteArray *pcm)
{
    return pcm ? fromPcm16(*pcm) : std::vector<float>();
}

// Where the sound first rises above a level: the start of the word in a recording.
std::size_t onset(const std::vector<float> &s, float level = 0.01f)
{
    return std::size_t(std::find_if(s.begin(), s.end(), [&](float v) { return std::abs(v) > level; }) -
                       s.begin());
}

// A tone's frequency from its rising zero crossings.
double frequencyOf(const std::vector<float> &s, int rate)
{
    std::vector<std::size_t> rises;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0)
            rises.push_back(i);
    if (rises.size() < 2)
        return 0;
    return double(rises.size() - 1) * rate / double(rises.back() - rises.front());
}

struct Folders {
    QTemporaryDir root;
    QString user, school, system;
    Folders()
    {
        user = root.filePath(QStringLiteral("home/sinterklaas/stem"));
        school = root.filePath(QStringLiteral("school/sinterklaas/stem"));
        system = root.filePath(QStringLiteral("usr/sinterklaas/stem"));
        for (const QString &f : {user, school, system})
            QDir().mkpath(f);
        // Readable by anyone: the unreadable file's test reads as another user.
        ::chmod(QFile::encodeName(root.path()).constData(), 0755);
    }
    QStringList all() const { return {user, school, system}; }
};

} // namespace

class TestRecordings : public QObject {
    Q_OBJECT
private slots:
    void fileNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("clip");
        // Every clip by the name the README gives it.
        for (const voice::Clip &c : wordgame::allClips())
            QTest::newRow(qPrintable(c.name()))
                << voice::fileStem(c.text()) + QStringLiteral(".flac") << c.name();
        QTest::newRow("praise") << "goed-zo.flac"
                                << "verdict_right";
        QTest::newRow("try again") << "probeer-het-nog-eens.wav"
                                   << "verdict_wrong";
        // Any case, any of the four kinds, spaces and underscores for hyphens.
        QTest::newRow("capitals") << "Boot.FLAC"
                                  << "beeld_boot";
        QTest::newRow("Ogg Vorbis") << "boot.ogg"
                                    << "beeld_boot";
        QTest::newRow("Ogg audio") << "boot.oga"
                                   << "beeld_boot";
        QTest::newRow("Opus") << "BOOT.Opus"
                              << "beeld_boot";
        QTest::newRow("WAV") << "boot.wav"
                             << "beeld_boot";
        QTest::newRow("with a space") << "Goed zo.ogg"
                                      << "verdict_right";
        QTest::newRow("with underscores") << "probeer_het_nog_eens.flac"
                                          << "verdict_wrong";
        // Anything else is not a recording of a clip.
        QTest::newRow("another word") << "auto.flac"
                                      << "";
        QTest::newRow("another kind") << "boot.mp3"
                                      << "";
        QTest::newRow("no extension") << "boot"
                                      << "";
        QTest::newRow("a copy") << "boot.flac.bak"
                                << "";
        QTest::newRow("the recorder's temporary file") << ".boot.flac.Ab12Cd"
                                                       << "";
        QTest::newRow("the clip's own name") << "beeld_boot.wav"
                                             << "";
        QTest::newRow("the button's name, not the word") << "wortel.flac"
                                                         << "";
        QTest::newRow("a word within a name") << "boot2.flac"
                                              << "";
        QTest::newRow("the punctuation kept") << "goed zo!.flac"
                                              << "";
    }
    void fileNames()
    {
        QFETCH(QString, file);
        QFETCH(QString, clip);
        const std::vector<voice::Clip> clips = wordgame::allClips();
        const voice::Clip *found = voice::clipOfFile(file, clips);
        QCOMPARE(found ? found->name() : QString(), clip);
    }

    void fileStems()
    {
        QCOMPARE(voice::fileStem(QStringLiteral("Goed zo!")), QStringLiteral("goed-zo"));
        QCOMPARE(voice::fileStem(QStringLiteral("Probeer het nog eens.")),
                 QStringLiteral("probeer-het-nog-eens"));
        QCOMPARE(voice::fileStem(QStringLiteral("boot")), QStringLiteral("boot"));
    }

    // The user's folder first, then the system's in their order; clip by clip.
    void userFolderBeforeSystemFolders()
    {
        Folders f;
        QVERIFY(write(f.system + "/boot.wav", wordAt(-20, 44100, 150), Wav16));
        QVERIFY(write(f.system + "/dak.wav", wordAt(-20), Wav16));
        voice::Recordings r(wordgame::allClips(), f.all(), PlayerRate);
        r.refresh();
        QCOMPARE(r.folderOf(clip("beeld_boot")), 2);
        QVERIFY(r.samples(clip("beeld_boot")));

        QVERIFY(write(f.school + "/boot.flac", wordAt(-20, 44100, 250), Flac));
        QVERIFY(write(f.user + "/Boot.ogg", wordAt(-20, 44100, 300), SF_FORMAT_OGG | SF_FORMAT_VORBIS));
        r.refresh();
        QCOMPARE(r.fileOf(clip("beeld_boot")), f.user + "/Boot.ogg");
        QCOMPARE(r.folderOf(clip("beeld_dak")), 2); // the system's dak stays
        QVERIFY(!r.samples(clip("beeld_maan")));    // no recording anywhere: built in
        QCOMPARE(r.fileOf(clip("beeld_maan")), QString());

        // Removed: the next folder's, then the built-in clip.
        QVERIFY(QFile::remove(f.user + "/Boot.ogg"));
        r.refresh();
        QCOMPARE(r.fileOf(clip("beeld_boot")), f.school + "/boot.flac");
        QVERIFY(QFile::remove(f.school + "/boot.flac"));
        QVERIFY(QFile::remove(f.system + "/boot.wav"));
        r.refresh();
        QVERIFY(!r.samples(clip("beeld_boot")));
    }

    // Two files of one clip in one folder: FLAC before WAV before Ogg, whatever their names.
    void oneFolderPrefersFlac()
    {
        Folders f;
        QVERIFY(write(f.user + "/boot.wav", wordAt(-20), Wav16));
        QVERIFY(write(f.user + "/BOOT.flac", wordAt(-20), Flac));
        voice::Recordings r(wordgame::allClips(), f.all(), PlayerRate);
        r.refresh();
        QCOMPARE(r.fileOf(clip("beeld_boot")), f.user + "/BOOT.flac");
    }

    // A file changed in place is read again; one that stays is not.
    void changedFilesAreReadAgain()
    {
        Folders f;
        const QString path = f.user + "/maan.wav";
        QVERIFY(write(path, wordAt(-20, 44100, 200), Wav16));
        voice::Recordings r(wordgame::allClips(), f.all(), PlayerRate);
        r.refresh();
        const double before = frequencyOf(played(r.samples(clip("beeld_maan"))), PlayerRate);
        // Unchanged: kept as it was read, not read again.
        const char *read = r.samples(clip("beeld_maan"))->constData();
        r.refresh();
        QCOMPARE(r.samples(clip("beeld_maan"))->constData(), read);
        // Written over in place with a higher voice, of the same size.
        QVERIFY(write(path, wordAt(-20, 44100, 400), Wav16));
        r.refresh();
        const double after = frequencyOf(played(r.samples(clip("beeld_maan"))), PlayerRate);
        QVERIFY2(after > before * 1.5,
                 qPrintable(QStringLiteral("%1 Hz, then %2 Hz").arg(before).arg(after)));
    }

    // Quiet and loud recordings both play as loud as the built-in clips, their peaks below -1 dBFS.
    void levelling_data()
    {
        QTest::addColumn<double>("recorded"); // LUFS
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("spiky");
        QTest::newRow("quiet, -35 LUFS") << -35.0 << Wav16 << false;
        QTest::newRow("loud, -8 LUFS") << -8.0 << WavFloat << false;
        QTest::newRow("as loud already") << -20.0 << Flac << false;
        // A knock on the microphone far above the voice: held down, the voice as loud as the rest.
        QTest::newRow("quiet with a knock") << -35.0 << WavFloat << true;
    }
    void levelling()
    {
        QFETCH(double, recorded);
        QFETCH(int, format);
        QFETCH(bool, spiky);
        Folders f;
        Signal s = wordAt(-20);
        if (spiky)
            for (std::size_t i = 0; i < 8; ++i)
                s.frames[s.frames.size() / 3 + i] = i % 2 ? 1.0f : -1.0f;
        s = scaled(s, recorded - loudness::integrated(s.frames, s.rate));
        QVERIFY(std::abs(loudness::integrated(s.frames, s.rate) - recorded) < 0.01);
        QVERIFY(write(f.user + "/roe.wav", s, format));
        const voice::Reading r = voice::prepare(f.user + "/roe.wav", PlayerRate);
        QVERIFY2(r.ok(), qPrintable(r.problem));
        const std::vector<float> out = fromPcm16(voice::pcm16(r.sound));
        const double lufs = loudness::integrated(out, PlayerRate);
        const double peak = loudness::peakDb(out);
        QVERIFY2(std::abs(lufs - voice::Loudness) <= 0.5, qPrintable(QStringLiteral("%1 LUFS").arg(lufs)));
        QVERIFY2(peak <= voice::HighestPeak, qPrintable(QStringLiteral("peak %1 dBFS").arg(peak)));
    }

    // The silence (or a room's noise) before and after the word goes; the word stays whole,
    // with a short lead-in and tail, as the built-in clips have.
    void trimming_data()
    {
        QTest::addColumn<float>("noise");      // full scale
        QTest::addColumn<double>("softStart"); // a soft sound (an s) before the word, 0 for none
        QTest::newRow("digital silence") << 0.0f << 0.0;
        QTest::newRow("a quiet room") << 0.0003f << 0.0;     // about -70 dBFS
        QTest::newRow("a noisy classroom") << 0.006f << 0.0; // about -45 dBFS
        QTest::newRow("a soft start kept") << 0.0003f << 0.15;
    }
    void trimming()
    {
        QFETCH(float, noise);
        QFETCH(double, softStart);
        const int rate = PlayerRate;
        std::vector<float> soft = silence(rate, softStart, 0.02f, 7); // about -38 dBFS, a hiss
        const std::vector<float> spoken = word(rate, 0.6);
        const double before = 0.7;
        std::vector<float> all =
            joined({silence(rate, before, noise, 3), soft, spoken, silence(rate, 0.9, noise, 5)});
        const voice::Sound out = voice::trimmed({rate, all});
        // From 10 ms before the first sound to 100 ms after the last, give or take a 10 ms window
        // (in a noisy room, the word's own softest edges are lost in the noise).
        const double heard = softStart + 0.6;
        const double expected = heard + 0.11;
        QVERIFY2(out.seconds() >= expected - (noise > 0.001f ? 0.06 : 0.015) &&
                     out.seconds() <= expected + 0.015,
                 qPrintable(QString::number(out.seconds())));
        // What is taken off the start is the silence before it, less the lead-in.
        const std::size_t loudIn = onset(all, softStart > 0 ? 0.01f : 0.05f);
        const std::size_t loudOut = onset(out.samples, softStart > 0 ? 0.01f : 0.05f);
        const double cut = double(loudIn - loudOut) / rate;
        QVERIFY2(cut >= before - 0.02 && cut <= before + (noise > 0.001f ? 0.03 : 0.0),
                 qPrintable(QString::number(cut)));
        // Nothing loud is lost.
        const auto loud = [](const std::vector<float> &s) {
            return std::count_if(s.begin(), s.end(), [](float v) { return std::abs(v) > 0.02f; });
        };
        QCOMPARE(loud(out.samples), loud(all));
    }

    void silenceIsNothing()
    {
        QVERIFY(voice::trimmed({PlayerRate, silence(PlayerRate, 1.0)}).samples.empty());
        QVERIFY(voice::trimmed({PlayerRate, silence(PlayerRate, 1.0, 0.0003f)}).samples.empty());
    }

    // A 48 kHz stereo file plays at the player's rate, in mono, as long as it was, and at its pitch.
    void resampling()
    {
        Folders f;
        Signal s{48000, 2, {}};
        const int frames = 48000;
        for (int i = 0; i < frames; ++i) {
            const float v = 0.3f * float(std::sin(2 * std::numbers::pi * 440.0 * i / 48000));
            s.frames.push_back(v);
            s.frames.push_back(v);
        }
        QVERIFY(write(f.user + "/pak.flac", s, SF_FORMAT_FLAC | SF_FORMAT_PCM_24));
        voice::Recordings r(wordgame::allClips(), f.all(), PlayerRate);
        r.refresh();
        const std::vector<float> out = played(r.samples(clip("beeld_pak")));
        const double seconds = double(out.size()) / PlayerRate; // two bytes a sample: one channel
        QVERIFY2(std::abs(seconds - 1.0) <= 0.010, qPrintable(QString::number(seconds)));
        const double hz = frequencyOf(out, PlayerRate);
        QVERIFY2(std::abs(hz - 440.0) <= 2.0, qPrintable(QString::number(hz)));
    }

    // Every kind of bad file: one line on standard error naming it and what is wrong, and the
    // built-in clip plays; nothing more is said of it until it changes.
    void badFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("why");
        QTest::newRow("unreadable") << "unreadable"
                                    << "boot.flac"
                                    << "cannot be opened";
        QTest::newRow("empty") << "empty"
                               << "boot.flac"
                               << "empty";
        QTest::newRow("damaged in the middle") << "damaged"
                                               << "boot.flac"
                                               << "";
        QTest::newRow("cut short") << "cut"
                                   << "boot.flac"
                                   << "";
        QTest::newRow("a picture under a recording's name") << "picture"
                                                            << "boot.flac"
                                                            << "not a WAV";
        QTest::newRow("text under a recording's name") << "text"
                                                       << "boot.wav"
                                                       << "not a WAV";
        QTest::newRow("MP3 under a recording's name") << "mp3"
                                                      << "boot.wav"
                                                      << "not WAV, FLAC";
        QTest::newRow("longer than 10 s") << "long"
                                          << "boot.wav"
                                          << "longer than 10 s";
        QTest::newRow("digital silence") << "silent"
                                         << "boot.wav"
                                         << "only silence";
        QTest::newRow("a microphone that was off") << "hiss"
                                                   << "boot.flac"
                                                   << "only silence";
        QTest::newRow("a symbolic link loop") << "loop"
                                              << "boot.flac"
                                              << "symbolic link loop";
        QTest::newRow("a link to nothing") << "dangling"
                                           << "boot.flac"
                                           << "not there";
        QTest::newRow("a folder") << "folder"
                                  << "boot.flac"
                                  << "is a folder";
        QTest::newRow("a pipe") << "pipe"
                                << "boot.wav"
                                << "not a file";
        QTest::newRow("several hundred MB") << "huge"
                                            << "boot.wav"
                                            << "too large";
        QTest::newRow("eight channels too many") << "channels"
                                                 << "boot.wav"
                                                 << "channels";
    }
    void badFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, why);
        Folders f;
        const QString path = f.user + QLatin1Char('/') + name;
        const QByteArray file = QFile::encodeName(path);
        const Signal good = wordAt(-20);
        if (kind == "unreadable") {
            QVERIFY(write(path, good, Flac));
            QVERIFY(::chmod(file.constData(), 0) == 0);
        } else if (kind == "empty") {
            QVERIFY(writeBytes(path, {}));
        } else if (kind == "damaged" || kind == "cut") {
            QVERIFY(write(path, good, Flac));
            QByteArray bytes = readBytes(path);
            if (kind == "damaged") {
                for (qsizetype i = bytes.size() / 3; i < bytes.size() / 3 + 400; ++i)
                    bytes[i] = char(i * 37);
            } else {
                bytes.truncate(bytes.size() / 2);
            }
            QVERIFY(writeBytes(path, bytes));
        } else if (kind == "picture") {
            QImage picture(64, 64, QImage::Format_RGB32);
            picture.fill(Qt::red);
            QVERIFY(picture.save(path, "PNG"));
        } else if (kind == "text") {
            QVERIFY(writeBytes(path, "Dit is geen geluid, maar een briefje.\n"));
        } else if (kind == "mp3") {
            QVERIFY(write(path, good, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III));
        } else if (kind == "long") {
            QVERIFY(write(path, mono(8000, joined({word(8000, 5.0), word(8000, 5.5)})), Wav16));
        } else if (kind == "silent") {
            QVERIFY(write(path, mono(PlayerRate, silence(PlayerRate, 2.0)), Wav16));
        } else if (kind == "hiss") {
            QVERIFY(write(path, mono(PlayerRate, silence(PlayerRate, 2.0, 0.0005f)), Flac));
        } else if (kind == "loop") {
            QVERIFY(::symlink("boot.flac", file.constData()) == 0);
        } else if (kind == "dangling") {
            QVERIFY(::symlink("gone.flac", file.constData()) == 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == "pipe") {
            QVERIFY(::mkfifo(file.constData(), 0644) == 0);
        } else if (kind == "huge") {
            // Sparse: a header's worth of a WAV, and 300 MB in all.
            QVERIFY(write(path, good, Wav16));
            QVERIFY(::truncate(file.constData(), 300LL << 20) == 0);
        } else if (kind == "channels") {
            Signal many{8000, 9, std::vector<float>(8000 * 9, 0.1f)};
            QVERIFY(write(path, many, Wav16));
        }

        QStringList lines;
        voice::Recordings r(wordgame::allClips(), f.all(), PlayerRate,
                            [&](const QString &line) { lines << line; });
        // Root reads any file: the unreadable one is read as somebody else.
        const bool asOther = kind == "unreadable" && ::geteuid() == 0;
        if (asOther)
            QVERIFY(::seteuid(65534) == 0);
        r.refresh();
        if (asOther)
            QVERIFY(::seteuid(0) == 0);
        QVERIFY2(lines.size() == 1, qPrintable(lines.join('\n')));
        QVERIFY2(lines.front().contains(path), qPrintable(lines.front()));
        QVERIFY2(lines.front().contains(why), qPrintable(lines.front()));
        QVERIFY(!r.samples(clip("beeld_boot")));
        qInfo("%s", qPrintable(lines.front()));
        // Said once.
        r.refresh();
        QCOMPARE(lines.size(), 1);
    }

    // A bad file of the teacher's: the school's recording plays instead, and the bad file is
    // said again only once it has changed; made good, it plays.
    void badFileGivesWayAndIsToldAgainWhenChanged()
    {
        Folders f;
        QVERIFY(write(f.school + "/dak.wav", wordAt(-20), Wav16));
        QVERIFY(writeBytes(f.user + "/dak.flac", "niets"));
        QStringList lines;
        voice::Recordings r(wordgame::allClips(), f.all(), PlayerRate,
                            [&](const QString &line) { lines << line; });
        r.refresh();
        QCOMPARE(r.folderOf(clip("beeld_dak")), 1);
        QCOMPARE(lines.size(), 1);
        QVERIFY(!r.problemOf(f.user + "/dak.flac").isEmpty());
        QCOMPARE(r.problemsOf(clip("beeld_dak")).size(), 1);
        QVERIFY(writeBytes(f.user + "/dak.flac", "nog steeds niets"));
        r.refresh();
        QCOMPARE(lines.size(), 2);
        QVERIFY(write(f.user + "/dak.flac", wordAt(-20), Flac));
        r.refresh();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(r.folderOf(clip("beeld_dak")), 0);
    }

    // A file that changes while it is read: cut down (a copy written over it) or replaced and
    // removed (the open file is read whole, as it was).
    void changedWhileRead_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("readable");
        QTest::newRow("emptied") << "emptied" << false;
        QTest::newRow("cut to a header") << "cut" << false;
        QTest::newRow("removed") << "removed" << true;
        QTest::newRow("replaced") << "replaced" << true;
    }
    void changedWhileRead()
    {
        QFETCH(QString, change);
        QFETCH(bool, readable);
        Folders f;
        const QString path = f.user + "/boek.wav";
        QVERIFY(write(path, wordAt(-20), Wav16));
        bool changed = false;
        const auto onRead = [&](qint64) {
            if (std::exchange(changed, true))
                return;
            const QByteArray file = QFile::encodeName(path);
            if (change == "emptied")
                QVERIFY(::truncate(file.constData(), 0) == 0);
            else if (change == "cut")
                QVERIFY(::truncate(file.constData(), 100) == 0);
            else if (change == "removed")
                QVERIFY(QFile::remove(path));
            else
                QVERIFY(write(path + ".new", wordAt(-20, 8000), Wav16) &&
                        ::rename(QFile::encodeName(path + ".new").constData(), file.constData()) == 0);
        };
        const voice::Reading r = voice::decode(path, onRead);
        QVERIFY(changed);
        QCOMPARE(r.ok(), readable);
        if (readable)
            QVERIFY(std::abs(r.sound.seconds() - 0.8) < 0.001);
        else
            QVERIFY2(r.problem == "it changed while it was read", qPrintable(r.problem));
    }
};

QTEST_GUILESS_MAIN(TestRecordings)
#include "sound_recordings.moc"
