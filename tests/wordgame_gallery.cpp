// SPDX-License-Identifier: GPL-3.0-or-later
// PNGs of the word game in its main states, for looking at it without running it.
#include "gallery.h"
#include "wordgame_support.h"

using support::StartedProgram;
using namespace Qt::StringLiterals;

// Starts a fresh program for each row, plays the row's script through real clicks and keys, and
// saves a picture of the window's client area. The row's name doubles as the file name, so it must
// be unique and end in .png. The pictures are not compared with anything; a row fails when a
// script step does.
class TestWordgameGallery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { support::setUpApplication(); }

    void states_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("wordgame-start.png") << "";
        QTest::newRow("wordgame-choosing.png") << "kies";
        QTest::newRow("wordgame-spelling.png") << "kies 7 r o";
        QTest::newRow("wordgame-right.png") << "kies 7 r o e check";
        // Word 12 is typed with a capital, and case counts, so the verdict is wrong.
        QTest::newRow("wordgame-wrong.png") << "kies 12 type:Mijter check";
    }
    void states()
    {
        QFETCH(QString, script);
        StartedProgram p(QSize(1024, 768));
        Form &w = wordgame::open(p);
        QVERIFY(wordgame::play(p, script));
        QCoreApplication::processEvents();
        gallery::save(w.client()->grab().toImage(), QString::fromLatin1(QTest::currentDataTag()));
    }
};

QTEST_MAIN(TestWordgameGallery)
#include "wordgame_gallery.moc"
