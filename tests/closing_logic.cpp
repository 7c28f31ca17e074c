// SPDX-License-Identifier: GPL-3.0-or-later
// The closing screen's count to the end and the scrolling text of its first panel, without
// widgets. (The clock panels' texts are units::shortDate and units::shortTime, tested in
// values_units.)
#include "farewell.h"

#include <QtTest>

class TestClosingLogic : public QObject {
    Q_OBJECT
private slots:
    void blanksToFill_data()
    {
        QTest::addColumn<double>("panel");
        QTest::addColumn<double>("blank");
        QTest::addColumn<int>("blanks");
        QTest::newRow("window font, 3 px blank") << 2000.0 << 45.0 << 44;
        QTest::newRow("status bar font, 4 px blank") << 2000.0 << 60.0 << 33;
        QTest::newRow("rounds up above a half") << 2000.0 << 52.5 << 38; // 38.095
        QTest::newRow("half to the even neighbour below") << 150.0 << 60.0 << 2;
        QTest::newRow("half to the even neighbour above") << 210.0 << 60.0 << 4;
        QTest::newRow("narrower than a blank") << 20.0 << 45.0 << 0;
    }
    void blanksToFill()
    {
        QFETCH(double, panel);
        QFETCH(double, blank);
        QFETCH(int, blanks);
        QCOMPARE(closing::blanksToFill(panel, blank), blanks);
    }

    // A whole pass: the padded text loses one character at the left per tick, is empty for one
    // tick, and then comes back whole.
    void onePassAndTheRestart()
    {
        const QString padded = closing::paddedText(3, QStringLiteral("ab"));
        QCOMPARE(padded, QStringLiteral("   ab"));
        QStringList shown;
        QString text = padded;
        for (int tick = 0; tick < 8; ++tick) {
            text = closing::nextScrollText(text, padded);
            shown << text;
        }
        QCOMPARE(shown, (QStringList{"  ab", " ab", "ab", "b", "", "   ab", "  ab", " ab"}));
        QCOMPARE(closing::paddedText(0, QStringLiteral("ab")), QStringLiteral("ab"));
    }

    // The screen's count: LastTick ticks shown, the one after them ends, and the count starts
    // again from nought while the text scrolls on, padded by the first tick's measure alone.
    void theCountEndsAfterTheLastTick()
    {
        closing::Farewell farewell(QStringLiteral("ab"));
        QCOMPARE(farewell.text(), QStringLiteral("ab"));
        QVERIFY(!farewell.isPadded());
        QVERIFY(!farewell.tick(3));
        QCOMPARE(farewell.padded(), QStringLiteral("   ab"));
        QCOMPARE(farewell.text(), QStringLiteral("  ab"));
        for (int t = 2; t <= closing::LastTick; ++t)
            QVERIFY2(!farewell.tick(7), qPrintable(QString::number(t)));
        QCOMPARE(farewell.ticks(), closing::LastTick);
        QVERIFY(farewell.tick(7));
        QCOMPARE(farewell.ticks(), 0);
        QCOMPARE(farewell.padded(), QStringLiteral("   ab"));
        // 151 ticks through a text of 5 characters and the empty one between passes.
        QCOMPARE(farewell.text(), QStringLiteral("   ab").mid((closing::LastTick + 1) % 6));
    }
};

QTEST_GUILESS_MAIN(TestClosingLogic)
#include "closing_logic.moc"
