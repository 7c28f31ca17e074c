// SPDX-License-Identifier: GPL-3.0-or-later
#include "draws.h"
#include "units.h"

#include <QtTest>

// Conversions between the definitions' units and pixels.
class TestUnits : public QObject {
    Q_OBJECT
private slots:
    // At 15 twips to the pixel, 975 becomes 65 and 11160 becomes 744. Exact halves go to the even
    // neighbour on either side of zero: 37.5 / 15 = 2.5 gives 2 and -2.5 gives -2, while 3.5 gives
    // 4. Rounding halves away from zero would fail both 2.5 rows.
    void twips_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("exact") << 975.0 << 65;
        QTest::newRow("negative") << -120.0 << -8;
        QTest::newRow("half rounds to even, down") << 37.5 << 2; // 2.5 px
        QTest::newRow("half rounds to even, up") << 52.5 << 4;   // 3.5 px
        QTest::newRow("just under half") << 37.4 << 2;
        QTest::newRow("negative half") << -37.5 << -2;
        QTest::newRow("client width") << 11160.0 << 744;
    }
    void twips()
    {
        // QFETCH finds the column by the variable's name and insists on its exact type, so a
        // column and its variable must be renamed or retyped together.
        QFETCH(double, twips);
        QFETCH(int, pixels);
        QCOMPARE(units::twipsToPixels(twips), pixels);
    }

    void colours_data()
    {
        QTest::addColumn<quint32>("bgr");
        QTest::addColumn<QColor>("colour");
        // The low byte is red, the next green, the third blue: 0x80FF splits into FF, 80 and 00,
        // which is 255, 128, 0. The cast is needed because a bare literal is an int and would not
        // match the quint32 column.
        QTest::newRow("orange") << quint32(0x000080FF) << QColor(255, 128, 0);
        QTest::newRow("light yellow") << quint32(0x00C0FFFF) << QColor(255, 255, 192);
        QTest::newRow("dark blue") << quint32(0x00C00000) << QColor(0, 0, 192);
        // Three different non-zero bytes, so swapping any two channels shows up here.
        QTest::newRow("main window back") << quint32(0x008AE2EA) << QColor(0xEA, 0xE2, 0x8A);
        QTest::newRow("dark red") << quint32(0x00000080) << QColor(128, 0, 0);
    }
    void colours()
    {
        QFETCH(quint32, bgr);
        QFETCH(QColor, colour);
        QCOMPARE(units::fromBgr(bgr), colour);
    }

    // Pixels are points times 4/3, as at 96 pixels to the inch: 8.25 gives 11. Each size is a
    // multiple of 0.75, so the results are whole and no rounding is involved.
    void points_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("pixels");
        // Only the first entry names std::pair; the bare braces after it take their double and int
        // from there, which match the column types.
        for (auto [pt, px] : {std::pair{8.25, 11},
                              {9.75, 13},
                              {11.25, 15},
                              {13.5, 18},
                              {14.25, 19},
                              {15.75, 21},
                              {18.0, 24},
                              {24.0, 32},
                              {27.75, 37},
                              {32.25, 43}})
            QTest::addRow("%g pt", pt) << pt << px;
    }
    void points()
    {
        QFETCH(double, points);
        QFETCH(int, pixels);
        QCOMPARE(units::pointsToPixels(points), pixels);
    }

    // The edge is half of screen minus window: (15360 - 8175) / 2 = 3592.5. The result is neither
    // rounded nor held at zero, so (9600 - 11250) / 2 stays -825.
    void centring_data()
    {
        QTest::addColumn<float>("screen");
        QTest::addColumn<float>("window");
        QTest::addColumn<float>("edge");
        QTest::newRow("fits") << 19200.f << 11250.f << 3975.f;
        QTest::newRow("odd difference keeps the half") << 15360.f << 8175.f << 3592.5f;
        QTest::newRow("narrower screen gives a negative edge") << 9600.f << 11250.f << -825.f;
    }
    void centring()
    {
        QFETCH(float, screen);
        QFETCH(float, window);
        QFETCH(float, edge);
        QCOMPARE(units::centredEdge(screen, window), edge);
    }

    void clockRandomStaysInRange()
    {
        ClockRandom r;
        // Each starts at the far end of the range, so the first draw replaces both.
        float lo = 1, hi = 0;
        for (int i = 0; i < 100000; ++i) {
            const float u = r.next();
            QVERIFY2(u >= 0.f && u < 1.f, qPrintable(QString::number(u)));
            lo = std::min(lo, u);
            hi = std::max(hi, u);
        }
        // Spread over the whole range, not stuck in a corner of it.
        QVERIFY(lo < 0.001f);
        // An even spread puts about 100 of the 100000 draws in the top thousandth.
        QVERIFY(hi > 0.999f);
    }

    void scriptedRandomPlaysBackAndRunsOut()
    {
        support::ScriptedRandom r({0.25f, 0.5f});
        // Reseeding is counted but does not use up a scripted value: the next draw is still 0.25.
        r.reseed();
        QCOMPARE(r.next(), 0.25f);
        QCOMPARE(r.next(), 0.5f);
        QCOMPARE(r.reseeds(), 1);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, r.next());
    }

    // The status bar's clock panels.
    void dutchShortDateAndTime_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        // The seconds are cut off, not rounded: 19:30:59 stays 19:30.
        QTest::newRow("St Nicholas eve") << QDateTime(QDate(2006, 12, 5), QTime(19, 30, 59)) << "05-12-2006"
                                         << "19:30";
        // Day, month and hour are padded to two digits, and the day comes first.
        QTest::newRow("single digits") << QDateTime(QDate(2007, 1, 2), QTime(7, 4, 9)) << "02-01-2007"
                                       << "07:04";
        QTest::newRow("midnight") << QDateTime(QDate(2024, 2, 29), QTime(0, 0)) << "29-02-2024"
                                  << "00:00";
    }
    void dutchShortDateAndTime()
    {
        QFETCH(QDateTime, at);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QCOMPARE(units::shortDate(at), date);
        QCOMPARE(units::shortTime(at), time);
    }
};

QTEST_GUILESS_MAIN(TestUnits)
#include "values_units.moc"
