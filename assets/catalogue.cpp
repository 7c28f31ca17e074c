// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue.h"

#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>
#include <QtEndian>

#include <array>

namespace catalogue {

namespace {

// Finds pictures by name in a fixed table and turns their SVG drawings into pixmaps and icons.
// Picture::lookup hands out handles to one shared Data per name, which keeps the renderer, the
// finished pixmaps and the icon once they are made. pixmap prefers a raster made at build time,
// then enlarges pixel art, and otherwise renders the SVG; the drawing methods and icon go through
// it. encodeRaster writes the format that decodeRaster reads, so the two must change together. A
// null Picture gives empty values and draws nothing.
constexpr std::array<Entry, 27> Table{{
    {"beeld_sint", 100, 146, false, "Sinterklaas"},
    {"beeld_piet", 119, 108, false, "Piet"},
    {"beeld_zak", 104, 107, false, "zak"},
    {"beeld_schoen", 103, 140, false, "schoen"},
    {"beeld_klomp", 203, 156, false, "klomp"},
    {"beeld_peen", 117, 87, false, "peen"},
    {"beeld_roe", 85, 108, false, "roe"},
    {"beeld_pak", 102, 104, false, "pak"},
    {"beeld_staf", 80, 111, false, "staf"},
    {"beeld_boot", 150, 113, true, "stoomboot"},
    {"beeld_maan", 105, 105, false, "maan"},
    {"beeld_mijter", 118, 117, false, "mijter"},
    {"beeld_paard", 112, 130, false, "paard"},
    {"beeld_dak", 177, 109, false, "dak"},
    {"beeld_boek", 131, 184, false, "boek"},
    {"achtergrond_mijters", 600, 600, true, "mijters"},
    {"beeld_cadeaus", 221, 158, false, "cadeaus"},
    {"beeld_open_boek", 140, 125, false, "open boek"},
    {"icoon_stop", 32, 32, false, "stop", true},
    {"icoon_programma", 32, 32, false, "Sinterklaas", true},
    {"kaart_rug", 103, 103, false, "kaart"},
    {"beeld_bord", 365, 234, false, "schoolbord met meester"},
    {"beeld_wapenschild", 150, 180, true, "wapenschild"},
    {"beeld_embleem", 109, 114, false, "embleem van de school"},
    {"beeld_hondje", 32, 28, false, "hondje", true},
    {"beeld_zon", 168, 174, false, "zon"},
    {"beeld_mannetje", 32, 32, true, "mannetje", true},
}};

// Window icon sizes with a drawing of their own, tuned for that size. (The large program icon
// drawing serves the desktop icon theme, not the window icons.)
constexpr std::array<int, 1> IconVariants{16};

} // namespace

// The state behind all handles of one picture. The mutable members are caches that Picture's const
// methods fill on first use; they have no lock, and QPixmap belongs to the GUI thread, so use them
// there.
struct Picture::Data {
    const Entry *entry = nullptr;
    mutable std::unique_ptr<QSvgRenderer> renderer;
    mutable QHash<quint64, QPixmap> rendered;
    mutable QIcon icon;

    QSvgRenderer &svg() const
    {
        // Loading the SVG waits until a size has to be rendered, so a picture served from rasters
        // alone never parses it here.
        if (!renderer)
            renderer = std::make_unique<QSvgRenderer>(sourcePath(QString::fromLatin1(entry->name)));
        return *renderer;
    }
};

std::span<const Entry> entries()
{
    return Table;
}

QString sourcePath(const QString &name)
{
    return QStringLiteral(":/pictures/%1.svg").arg(name);
}

Picture Picture::lookup(const QString &name)
{
    // One shared value per name for the whole run: pictures are never freed or changed.
    static QHash<QString, std::shared_ptr<Data>> cache;
    // Handing out the same Data for a name is also what makes operator== work, as it compares the
    // pointers.
    if (auto it = cache.constFind(name); it != cache.cend())
        return Picture(*it);
    for (const Entry &e : Table) {
        if (name == QLatin1String(e.name)) {
            auto d = std::make_shared<Data>();
            d->entry = &e;
            cache.insert(name, d);
            return Picture(d);
        }
    }
    return {};
}

QString Picture::name() const
{
    return d_ ? QString::fromLatin1(d_->entry->name) : QString();
}
QSize Picture::size() const
{
    return d_ ? QSize(d_->entry->width, d_->entry->height) : QSize();
}
QString Picture::title() const
{
    return d_ ? QString::fromUtf8(d_->entry->title) : QString();
}

bool Picture::isOpaque() const
{
    return d_ && d_->entry->opaque;
}

namespace {

// Eight characters without a closing zero, so sizeof is the exact length in the file and has to be
// passed along with the array.
constexpr char RasterMagic[8] = {'S', 'I', 'N', 'T', 'R', 'A', 'S', '1'};

// The build-time raster of a drawing, if there is one of that size.
QImage rastered(const QString &drawing, QSize device, qreal devicePixelRatio)
{
    // Only 1 and 2 pass: a ratio of 1.5 rounds to 2, differs from it and gives a null image, on
    // which the callers turn to the drawing.
    const int ratio = qRound(devicePixelRatio);
    if (ratio != devicePixelRatio || (ratio != 1 && ratio != 2))
        return {};
    const QResource resource(rasterPath(drawing, ratio));
    if (!resource.isValid())
        return {};
    QImage image = decodeRaster(resource.uncompressedData());
    // The raster tool goes by the SVG's own size, the caller by the table or the icon size; where
    // they disagree the raster is dropped. For beeld_sint at ratio 2 it must be 200 by 292.
    return image.size() == device ? image : QImage();
}

} // namespace

QImage renderDrawing(const QString &drawing, QSize deviceSize)
{
    QImage image(deviceSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and what the drawing leaves unpainted must stay
    // transparent.
    image.fill(Qt::transparent);
    QSvgRenderer svg(sourcePath(drawing));
    QPainter p(&image);
    svg.render(&p, QRectF(QPointF(0, 0), QSizeF(deviceSize)));
    return image;
}

QString rasterPath(const QString &drawing, int devicePixelRatio)
{
    return QStringLiteral(":/raster/%1@%2").arg(drawing).arg(devicePixelRatio);
}

QByteArray encodeRaster(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray data(RasterMagic, sizeof RasterMagic);
    for (int v : {argb.width(), argb.height()}) {
        const quint32 le = qToLittleEndian(quint32(v));
        data.append(reinterpret_cast<const char *>(&le), sizeof le);
    }
    // Rows follow each other without padding, four bytes a pixel: beeld_sint at ratio 1 takes 16 +
    // 100 * 146 * 4 = 58416 bytes.
    for (int y = 0; y < argb.height(); ++y)
        data.append(reinterpret_cast<const char *>(argb.constScanLine(y)), qsizetype(argb.width()) * 4);
    return data;
}

QImage decodeRaster(const QByteArray &data)
{
    constexpr qsizetype HeaderSize = sizeof RasterMagic + 8;
    if (data.size() < HeaderSize || !data.startsWith(QByteArrayView(RasterMagic, sizeof RasterMagic)))
        return {};
    QDataStream in(data);
    in.setByteOrder(QDataStream::LittleEndian);
    in.skipRawData(sizeof RasterMagic);
    quint32 w = 0, h = 0;
    in >> w >> h;
    // A value beyond the range of int turns negative here and is refused below together with zero,
    // as is data cut short or with bytes left over.
    const int width = int(w), height = int(h);
    if (width <= 0 || height <= 0 || data.size() != HeaderSize + qsizetype(width) * height * 4)
        return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    for (int y = 0; y < height; ++y)
        in.readRawData(reinterpret_cast<char *>(image.scanLine(y)), width * 4);
    return image;
}

QPixmap Picture::pixmap(QSize logicalSize, qreal devicePixelRatio) const
{
    if (!d_ || logicalSize.isEmpty())
        return {};
    // In real pixels, rounded: 103 by 140 at a ratio of 1.5 is 154.5 by 210 and becomes 155 by
    // 210.
    const QSize device = (QSizeF(logicalSize) * devicePixelRatio).toSize();
    const quint64 key = (quint64(quint32(device.width())) << 32) | quint32(device.height());
    if (auto it = d_->rendered.constFind(key); it != d_->rendered.cend())
        return *it;
    QImage image = logicalSize == size() ? rastered(name(), device, devicePixelRatio) : QImage();
    // Unsmoothed scaling makes each pixel a block: beeld_hondje, 32 by 28, gets blocks of 2 by 2
    // at 64 by 56. With either side below its natural size pixels would drop out, so the drawing
    // is rendered instead.
    if (image.isNull() && d_->entry->pixelArt && device.width() >= size().width() &&
        device.height() >= size().height())
        image = naturalImage().scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (image.isNull()) {
        image = QImage(device, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        d_->svg().render(&p, QRectF(QPointF(0, 0), QSizeF(device)));
    }
    QPixmap pm = QPixmap::fromImage(std::move(image));
    // Makes an image of 200 by 292 at ratio 2 cover 100 by 146 when painted.
    pm.setDevicePixelRatio(devicePixelRatio);
    d_->rendered.insert(key, pm);
    return pm;
}

QImage Picture::naturalImage() const
{
    // Must not go through pixmap, which calls this to enlarge pixel art.
    const QImage image = rastered(name(), size(), 1.0);
    return image.isNull() ? renderDrawing(name(), size()) : image;
}

void Picture::draw(QPainter &painter, QPoint topLeft) const
{
    drawStretched(painter, QRect(topLeft, size()));
}

void Picture::drawStretched(QPainter &painter, const QRect &target) const
{
    if (!d_ || target.isEmpty())
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.drawPixmap(target.topLeft(), pixmap(target.size(), dpr));
}

QIcon Picture::icon() const
{
    if (!d_)
        return {};
    QIcon &icon = d_->icon;
    if (!icon.isNull())
        return icon;
    icon.addPixmap(pixmap());
    for (int variant : IconVariants) {
        const QString drawing = QStringLiteral("%1-%2").arg(name()).arg(variant);
        // Without a drawing for this size, the icon makes do with the natural one.
        if (!QFile::exists(sourcePath(drawing)))
            continue;
        QImage image = rastered(drawing, QSize(variant, variant), 1.0);
        if (image.isNull())
            image = renderDrawing(drawing, QSize(variant, variant));
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace catalogue
