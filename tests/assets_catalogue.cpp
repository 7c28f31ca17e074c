// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue.h"

#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QResource>
#include <QSet>
#include <QSvgRenderer>
#include <QtTest>

using catalogue::Picture;

namespace {

// Tests the picture catalogue from its vector sources to the pixels it hands out. Entries are
// checked against their drawings, the drawings are searched for what Qt Svg cannot draw, and the
// rasters made at build time are compared with a fresh rendering. Other tests cover damaged raster
// data, sizes without a raster, enlarged pixel art and icons. Where formats may differ, images are
// converted first, as in this helper, because images of different formats do not compare equal and
// countAlpha reads 32-bit pixels.
QImage render(const Picture &p, QSize size)
{
    return p.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Counts the fully transparent or the fully opaque pixels; those in between, such as soft edges,
// fall in neither count. The image must have 32 bits a pixel with alpha, since its lines are read
// as QRgb.
int countAlpha(const QImage &img, bool transparent)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            n += transparent ? qAlpha(line[x]) == 0 : qAlpha(line[x]) == 255;
    }
    return n;
}

// Lists the resource directory, not the catalogue's table, so extra drawings such as
// icoon_stop-16.svg are included. Sorting keeps the row order the same whatever order the iterator
// gives.
QStringList pictureSources()
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/pictures"));
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    void everyEntry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("opaque");
        for (const auto &e : catalogue::entries())
            QTest::newRow(e.name) << QString::fromLatin1(e.name) << QSize(e.width, e.height) << e.opaque;
    }
    void everyEntry()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(bool, opaque);

        QSvgRenderer svg(catalogue::sourcePath(name));
        QVERIFY2(svg.isValid(), "the drawing is missing or does not parse");
        QCOMPARE(svg.defaultSize(), size);
        // With the view box equal to the size, one unit of the drawing is one pixel at natural
        // size.
        QCOMPARE(svg.viewBoxF(), QRectF(QPointF(0, 0), QSizeF(size)));

        const Picture p = Picture::lookup(name);
        QVERIFY(!p.isNull());
        QCOMPARE(p.size(), size);
        QCOMPARE(p.isOpaque(), opaque);
        QVERIFY2(!p.title().isEmpty(), "no Dutch name for screen readers");
        const QImage img = render(p, size);
        QCOMPARE(img.size(), size);
        const int painted = countAlpha(img, false);
        if (opaque) {
            // An opaque picture must have alpha 255 throughout: in a 32 by 32 picture one soft
            // pixel leaves 1023 of 1024 and fails.
            QCOMPARE(countAlpha(img, true) + painted, size.width() * size.height());
            QCOMPARE(painted, size.width() * size.height());
        } else {
            const int w = size.width() - 1, h = size.height() - 1;
            for (QPoint corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)})
                QVERIFY2(qAlpha(img.pixel(corner)) == 0, "a corner of a transparent picture is painted");
            // Something is drawn, and not the whole canvas.
            QVERIFY(painted > size.width() * size.height() / 10);
            QVERIFY(countAlpha(img, true) > 0);
        }
    }

    // Qt Svg drops or misdraws these without a word, so the drawings must not use them.
    void sourcesAvoidWhatQtSvgCannotDraw_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString &f : pictureSources())
            QTest::newRow(qPrintable(f)) << f;
    }
    void sourcesAvoidWhatQtSvgCannotDraw()
    {
        QFETCH(QString, file);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(f.readAll());
        // Compiled once for all rows. The three parts match elements by their opening tag,
        // attributes by the name before "=", and the colour functions rgba, hsl and hsla.
        static const QRegularExpression unsupported(
            QStringLiteral(R"(<\s*(filter|mask|clipPath|marker|pattern|symbol|text|tspan|textPath)\b|)"
                           R"(\b(filter|mask|clip-path|marker-start|marker-mid|marker-end)\s*=|)"
                           R"(\b(rgba|hsla?)\s*\()"));
        const auto bad = unsupported.match(svg);
        QVERIFY2(!bad.hasMatch(), qPrintable(QStringLiteral("uses %1").arg(bad.captured(0))));

        static const QRegularExpression radial(QStringLiteral(R"(<radialGradient\b[^>]*>)"));
        for (auto it = radial.globalMatch(svg); it.hasNext();) {
            const QString tag = it.next().captured(0);
            // The white space required before r keeps an attribute such as fr from passing for it.
            QVERIFY2(tag.contains(QRegularExpression(QStringLiteral(R"(\sr\s*=)"))),
                     qPrintable("radial gradient without r: " + tag));
            QVERIFY2(!tag.contains(QStringLiteral("href")),
                     qPrintable("radial gradient that refers to another: " + tag));
        }
    }

    void picturesAreSharedAndLookedUpByExactName()
    {
        const Picture a = Picture::lookup(QStringLiteral("beeld_zak"));
        const Picture b = Picture::lookup(QStringLiteral("beeld_zak"));
        QVERIFY(a == b);
        // A rendering is made once per size and shared.
        QCOMPARE(a.pixmap().cacheKey(), b.pixmap().cacheKey());
        // Lookup does not fold case, and an unknown or empty name gives a null picture rather than
        // a substitute.
        QVERIFY(Picture::lookup(QStringLiteral("Beeld_zak")).isNull());
        QVERIFY(Picture::lookup(QStringLiteral("beeld_onbekend")).isNull());
        QVERIFY(Picture::lookup(QString()).isNull());
        // Must be changed along with the table when a picture is added or removed. The cast gives
        // QCOMPARE two operands of one type.
        QCOMPARE(catalogue::entries().size(), size_t(27));
    }

    void stretchedDrawingIsRenderedAtTheTargetSize()
    {
        // A card face squeezed to 81 x 81 is drawn from the vector, not scaled from pixels.
        const Picture roof = Picture::lookup(QStringLiteral("beeld_dak"));
        QImage card(81, 81, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, so without this the pixels the drawing leaves
        // untouched could hold anything.
        card.fill(Qt::transparent);
        QPainter painter(&card);
        roof.drawStretched(painter, card.rect());
        painter.end();
        QCOMPARE(card, render(roof, QSize(81, 81)).convertToFormat(QImage::Format_ARGB32_Premultiplied));
        // 81 * 81 / 4 is 1640: more opaque pixels than that are asked for, so two empty images
        // cannot pass as equal.
        QVERIFY(countAlpha(card.convertToFormat(QImage::Format_ARGB32), false) > 81 * 81 / 4);
    }

    void rastersMatchTheirDrawings_data()
    {
        QTest::addColumn<QString>("drawing");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("ratio");
        for (const auto &e : catalogue::entries())
            for (int ratio : {1, 2})
                QTest::addRow("%s@%d", e.name, ratio)
                    << QString::fromLatin1(e.name) << QSize(e.width, e.height) << ratio;
        // The small stop icon is added by hand, at ratio 1 only. With 27 entries at two ratios
        // that makes 27 * 2 + 1 = 55 rows.
        QTest::addRow("icoon_stop-16@1") << QStringLiteral("icoon_stop-16") << QSize(16, 16) << 1;
    }
    void rastersMatchTheirDrawings()
    {
        // A raster made at build time stands for its drawing only while it is exactly what the
        // drawing renders now: a stale or misplaced one would show an old picture.
        QFETCH(QString, drawing);
        QFETCH(QSize, size);
        QFETCH(int, ratio);
        const QResource raster(catalogue::rasterPath(drawing, ratio));
        QVERIFY2(raster.isValid(), "no raster built");
        // uncompressedData gives the same bytes whether or not the resource file stores the raster
        // compressed.
        const QImage image = catalogue::decodeRaster(raster.uncompressedData());
        QCOMPARE(image.size(), size * ratio);
        QCOMPARE(image, catalogue::renderDrawing(drawing, size * ratio));
        // A name with a dash is a size variant such as icoon_stop-16 and is not looked up by name.
        // pixmap() without arguments is at natural size, so a raster at ratio 2 has nothing to be
        // compared with here.
        if (ratio == 1 && !drawing.contains(u'-')) {
            const QPixmap shown = Picture::lookup(drawing).pixmap();
            QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), image);
        }
    }

    void damagedRastersAreRefused_data()
    {
        QImage image(3, 2, QImage::Format_ARGB32_Premultiplied);
        image.fill(qRgba(10, 20, 30, 255));
        // The bad rows, apart from the empty one, are made from this valid encoding by one change,
        // so a refusal is due to that change.
        const QByteArray good = catalogue::encodeRaster(image);
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header only") << good.left(16);
        QTest::newRow("one byte short") << good.chopped(1);
        QTest::newRow("one byte over") << good + '\0';
        QTest::newRow("wrong magic") << QByteArray(good).replace(0, 1, "X");
        QByteArray huge = good;
        // Read low byte first, these four bytes are 2147483647, the largest signed 32-bit number;
        // at 4 bytes a pixel the length of a line would no longer fit 32 bits.
        huge[8] = char(0xff), huge[9] = char(0xff), huge[10] = char(0xff), huge[11] = char(0x7f);
        QTest::newRow("absurd width") << huge;
    }
    void damagedRastersAreRefused()
    {
        QFETCH(QByteArray, data);
        QVERIFY(catalogue::decodeRaster(data).isNull());
    }

    void otherSizesAndRatiosAreRenderedFromTheDrawing()
    {
        // No raster at 1.5 or at twice the size: the drawing is rendered, sharp at that size.
        const Picture boat = Picture::lookup(QStringLiteral("beeld_boot"));
        const QSize natural = boat.size();
        const QImage atOneAndAHalf = boat.pixmap(natural, 1.5).toImage();
        QCOMPARE(atOneAndAHalf.size(), natural * 1.5);
        QImage expected = catalogue::renderDrawing(QStringLiteral("beeld_boot"), natural * 1.5);
        // The pixmap carries ratio 1.5; the reference gets the same, so that the two can differ in
        // nothing but their pixels.
        expected.setDevicePixelRatio(1.5);
        QCOMPARE(atOneAndAHalf.convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
        const QImage doubled = boat.pixmap(natural * 2).toImage();
        QCOMPARE(doubled.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 catalogue::renderDrawing(QStringLiteral("beeld_boot"), natural * 2));
    }

    // Pixel art enlarged by any factor shows its own colours only: no hairline of a blend where
    // two squares meet between device pixels, and no colour of it lost.
    void pixelArtIsEnlargedInWholePixels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("ratio");
        for (const catalogue::Entry &e : catalogue::entries()) {
            // Other drawings may have smooth edges, which bring in new shades when enlarged and
            // would break the colour comparison.
            if (!e.pixelArt)
                continue;
            // At 2.5 the first square ends in the middle of a device pixel, where smooth scaling
            // would mix two colours.
            QTest::addRow("%s x2.5", e.name) << QString::fromLatin1(e.name) << 2.5 << 1.0;
            QTest::addRow("%s x5.4 (a 4K board)", e.name) << QString::fromLatin1(e.name) << 5.4 << 1.0;
            QTest::addRow("%s x1.7 at ratio 1.5", e.name) << QString::fromLatin1(e.name) << 1.7 << 1.5;
        }
    }
    void pixelArtIsEnlargedInWholePixels()
    {
        QFETCH(QString, name);
        QFETCH(double, factor);
        QFETCH(double, ratio);
        const Picture picture = Picture::lookup(name);
        // In premultiplied form all fully transparent pixels have one value, whatever colour they
        // carried.
        const auto colours = [](const QImage &image) {
            QSet<QRgb> seen;
            const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < argb.height(); ++y)
                for (int x = 0; x < argb.width(); ++x)
                    seen.insert(argb.pixel(x, y));
            return seen;
        };
        const QSet<QRgb> natural = colours(picture.pixmap().toImage());
        // Sizes are rounded twice, here and again after the ratio: a side of 32 at 1.7 gives 54,
        // which at ratio 1.5 becomes 81 device pixels.
        const QSize logical = (QSizeF(picture.size()) * factor).toSize();
        const QImage enlarged = picture.pixmap(logical, ratio).toImage();
        QCOMPARE(enlarged.size(), (QSizeF(logical) * ratio).toSize());
        const QSet<QRgb> shown = colours(enlarged);
        // subtract changes the set it is called on, hence the copy. This check finds blended
        // colours; the next one also finds colours that were lost.
        QCOMPARE(QSet<QRgb>(shown).subtract(natural).size(), 0);
        QCOMPARE(shown, natural);
    }

    void iconsCarryTheirSmallDrawings()
    {
        const QIcon stop = Picture::lookup(QStringLiteral("icoon_stop")).icon();
        QVERIFY(stop.availableSizes().contains(QSize(16, 16)));
        QVERIFY(stop.availableSizes().contains(QSize(32, 32)));
        // The 16 px drawing is hand-tuned, not the 32 px one scaled down.
        QSvgRenderer small(QStringLiteral(":/pictures/icoon_stop-16.svg"));
        QCOMPARE(small.defaultSize(), QSize(16, 16));
        QVERIFY(!Picture::lookup(QStringLiteral("icoon_programma")).icon().isNull());
    }
};

// Sets up a GUI application, which QPixmap requires; a guiless main would not do here.
QTEST_MAIN(TestCatalogue)
#include "assets_catalogue.moc"
