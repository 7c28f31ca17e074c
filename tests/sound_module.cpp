// SPDX-License-Identifier: GPL-3.0-or-later
// The loader of the sound module, as the program's voice and the recorder use it: the first path
// that has the module makes the player or the studio of the clips it is given, and where none has
// it, why says so with each path's error. No sound server answers here.
#include "soundmodule.h"
#include "words.h"

#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {

const QString Module = QStringLiteral(SINT_SOUND_MODULE);

// What fn writes to standard error.
template <class Fn> QString standardErrorOf(Fn fn)
{
    QTemporaryFile file;
    if (!file.open())
        qFatal("no temporary file");
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(file.handle(), 2);
    fn();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    file.seek(0);
    return QString::fromLocal8Bit(file.readAll());
}

} // namespace

class TestSoundModule : public QObject {
    Q_OBJECT
    QTemporaryDir home_;

private slots:
    void initTestCase()
    {
        // Nothing of the user's: no recordings, no sound server, no cookie written to their home.
        QVERIFY(home_.isValid());
        qputenv("HOME", home_.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", (home_.path() + QStringLiteral("/data")).toLocal8Bit());
        qputenv("XDG_DATA_DIRS", (home_.path() + QStringLiteral("/system")).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", home_.path().toLocal8Bit());
        qputenv("PULSE_SERVER",
                (QStringLiteral("unix:") + home_.path() + QStringLiteral("/no-server")).toLocal8Bit());
        QVERIFY2(QFile::exists(Module), qPrintable(Module));
    }

    void withoutTheModule_data()
    {
        QTest::addColumn<QStringList>("paths");
        // Whether the error names the path (Qt's does where the file cannot be loaded).
        QTest::addColumn<bool>("named");
        QTest::newRow("nowhere") << QStringList{home_.path() + QStringLiteral("/a/sinterklaas-sound.so"),
                                                home_.path() + QStringLiteral("/b/sinterklaas-sound.so")}
                                 << true;
        // A library that loads but has no entry point.
        QTest::newRow("another library") << QStringList{QLibraryInfo::path(QLibraryInfo::LibrariesPath) +
                                                        QStringLiteral("/libQt6Core.so.6")}
                                         << false;
    }
    void withoutTheModule()
    {
        QFETCH(QStringList, paths);
        QFETCH(bool, named);
        QString why;
        QVERIFY(!sound_module::makePlayer(paths, wordgame::allClips(), &why));
        QVERIFY2(why.startsWith(QStringLiteral("the sound module cannot be loaded (")) && why.endsWith(')'),
                 qPrintable(why));
        QCOMPARE(why.count(QStringLiteral("; ")), paths.size() - 1);
        for (const QString &path : paths)
            QVERIFY2(!named || why.contains(path), qPrintable(why));

        why.clear();
        QVERIFY(!sound_module::makeStudio(paths, wordgame::allClips(), &why));
        QVERIFY2(why.startsWith(QStringLiteral("the sound module cannot be loaded: ")), qPrintable(why));
        for (const QString &path : paths)
            QVERIFY2(!named || why.contains(path), qPrintable(why));
    }

    // The second path has it: the studio knows the clips it was given.
    void studio()
    {
        QString why;
        const std::unique_ptr<Studio> studio = sound_module::makeStudio(
            {home_.path() + QStringLiteral("/sinterklaas-sound.so"), Module}, wordgame::allClips(), &why);
        QVERIFY2(studio, qPrintable(why));
        QCOMPARE(why, QString());
        QCOMPARE(studio->ownFolder(), home_.path() + QStringLiteral("/data/sinterklaas/stem"));
        const Studio::State state = studio->stateOf(wordgame::Words[9].clip());
        QCOMPARE(state.source, Studio::Source::BuiltIn);
        QCOMPARE(state.ownFile, QString());
    }

    // The player is made without a server; a clip the module does not hold is named once, as the
    // player is made, and the others still play.
    void player()
    {
        std::vector<voice::Clip> clips = wordgame::allClips();
        clips.push_back(voice::Clip("beeld_fiets", "fiets", "beeld_fiets"));
        QString why;
        std::unique_ptr<Speaker> player;
        const QString said =
            standardErrorOf([&] { player = sound_module::makePlayer({Module}, clips, &why); });
        QVERIFY(player);
        QCOMPARE(why, QStringLiteral("no sound device"));
        QCOMPARE(said, QStringLiteral(
                           "sinterklaas: the sound module holds no clip beeld_fiets; it stays silent\n"));
        // Said with no server: nothing is heard, and nothing more is reported.
        QCOMPARE(standardErrorOf([&] {
                     player->say(clips.front());
                     player->say(clips.back());
                 }),
                 QString());
    }
};

QTEST_GUILESS_MAIN(TestSoundModule)
#include "sound_module.moc"
