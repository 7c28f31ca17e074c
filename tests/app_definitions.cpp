// SPDX-License-Identifier: GPL-3.0-or-later
// One check over every window's definition table.
#include "catalogue.h"
#include "windowdef.h"
#include "windows.h"

#include <QRect>
#include <QResource>
#include <QSet>
#include <QtTest>

// Checks the window definition tables as plain data, without opening a window. everyWindow_data
// makes one row for each window class that has a definition, and everyWindow walks that window's
// controls once, in table order, remembering what it has passed so that duplicates and containers
// can be judged. A second test collects the start window's icon and pictures and looks at how
// their rasters are stored. The metatype declaration lets a definition pointer travel from the
// data rows to QFETCH.
Q_DECLARE_METATYPE(const def::Window *)

namespace {

// A negative index marks a control outside any array and gives the bare name; Image1 with index 3
// becomes "Image1(3)", so members of one array get different keys.
QString keyOf(const char *name, int index)
{
    return index < 0 ? QString::fromLatin1(name)
                     : QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QRect rectOf(const def::Control &c)
{
    return {c.geometry.left, c.geometry.top, c.geometry.width, c.geometry.height};
}

} // namespace

class TestDefinitions : public QObject {
    Q_OBJECT
private slots:
    void everyWindow_data()
    {
        QTest::addColumn<const def::Window *>("window");
        for (const WindowClass *cls : app::windowClasses()) {
            // Classes without a definition get no row, so everyWindow may use its pointer without
            // a null check.
            if (cls->definition) {
                QCOMPARE(QLatin1String(cls->definition->name), QLatin1String(cls->name));
                QTest::newRow(cls->name) << cls->definition;
            }
        }
    }
    void everyWindow()
    {
        QFETCH(const def::Window *, window);
        QVERIFY(window->clientWidth > 0 && window->clientHeight > 0);
        if (window->icon)
            QVERIFY(!catalogue::Picture::lookup(QString::fromLatin1(window->icon)).isNull());

        const QRect client(0, 0, window->clientWidth, window->clientHeight);
        QHash<QString, const def::Control *> seen;
        QSet<int> tabs;
        for (const def::Control &c : window->controls) {
            const QString key = keyOf(c.name, c.index);
            QVERIFY2(!seen.contains(key), qPrintable("listed twice: " + key));

            if (c.picture)
                QVERIFY2(!catalogue::Picture::lookup(QString::fromLatin1(c.picture)).isNull(),
                         qPrintable(key + " names a picture that is not in the catalogue: " + c.picture));

            if (c.tab >= 0) {
                QVERIFY2(!tabs.contains(c.tab), qPrintable(key + " shares its tab index"));
                tabs.insert(c.tab);
            }

            const QRect r = rectOf(c);
            QVERIFY2(r.width() > 0 && r.height() > 0, qPrintable(key + " has no size"));
            if (c.container) {
                const QString containerKey = keyOf(c.container, c.containerIndex);
                // Gives null for a container that is absent, listed later or the control itself,
                // since a control is added to seen at the end of its own turn.
                const def::Control *frame = seen.value(containerKey);
                QVERIFY2(frame,
                         qPrintable(key + " stands in " + containerKey + ", which is not listed before it"));
                QCOMPARE(frame->kind, def::Kind::Frame);
                // Inside its frame, in the frame's own coordinates.
                QVERIFY2(QRect(QPoint(0, 0), rectOf(*frame).size()).contains(r),
                         qPrintable(key + " lies outside its frame"));
            } else {
                // Touching the client area is enough at the top level: the welcome screen's frame
                // is 19530 high in a client area of 6720.
                QVERIFY2(client.intersects(r), qPrintable(key + " lies outside the client area"));
            }
            seen.insert(key, &c);
        }
    }

    // The start window's pictures are shown from rasters stored uncompressed, so that the first
    // screen starts no decompressor.
    void startWindowPicturesAreStoredUncompressed()
    {
        const def::Window *start = nullptr;
        for (const app::Registration &w : app::windows()) {
            if (w.role == app::StartWindow)
                start = w.cls->definition;
        }
        QVERIFY(start);
        QStringList drawings;
        if (start->icon)
            drawings << QString::fromLatin1(start->icon);
        for (const def::Control &c : start->controls) {
            if (c.picture)
                drawings << QString::fromLatin1(c.picture);
        }
        // An icon alone is not enough; with an empty list the loop below would pass without
        // checking anything.
        QVERIFY(drawings.size() > 1);
        for (const QString &drawing : drawings) {
            for (int ratio : {1, 2}) {
                const QResource raster(catalogue::rasterPath(drawing, ratio));
                QVERIFY2(raster.isValid(), qPrintable(drawing + " has no raster"));
                QVERIFY2(raster.compressionAlgorithm() == QResource::NoCompression,
                         qPrintable(catalogue::rasterPath(drawing, ratio) + " is stored compressed"));
            }
        }
    }
};

// Runs with a QCoreApplication, so it needs no display, and the tests here must not create widgets
// or pixmaps.
QTEST_GUILESS_MAIN(TestDefinitions)
#include "app_definitions.moc"
