// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <memory>
#include <span>

class QPainter;

namespace catalogue {

struct Entry {
    const char *name;
    int width;
    int height;
    bool opaque;       // every pixel painted; otherwise the background is transparent
    const char *title; // what it shows, in Dutch, for assistive technology
    // Pixel art, drawn in whole pixels: enlarged as blocks of its pixels, which antialiased
    // rendering would part by hairlines where neighbouring squares meet between pixels.
    bool pixelArt = false;
};

// Every picture the program shows, by name, with its natural size in pixels.
std::span<const Entry> entries();

// An immutable picture from the catalogue, shared by every control that shows it.
// It is rendered once per size on first use and kept.
class Picture {
public:
    Picture() = default;
    // A null picture when the name is not in the catalogue.
    static Picture lookup(const QString &name);

    bool isNull() const { return !d_; }
    QString name() const;
    QSize size() const;
    bool isOpaque() const;
    // What the picture shows, in Dutch: its name for screen readers.
    QString title() const;

    // The picture rendered at a size in logical pixels; aspect ratio is not kept.
    QPixmap pixmap(QSize logicalSize, qreal devicePixelRatio = 1.0) const;
    QPixmap pixmap(qreal devicePixelRatio = 1.0) const { return pixmap(size(), devicePixelRatio); }
    // At natural size with its top-left corner at topLeft.
    void draw(QPainter &painter, QPoint topLeft) const;
    // Stretched to fill target, each axis on its own, rendered at that size so edges stay crisp.
    void drawStretched(QPainter &painter, const QRect &target) const;
    // For window icons: the natural drawing plus any hand-tuned sizes that exist.
    QIcon icon() const;

    friend bool operator==(const Picture &a, const Picture &b) { return a.d_ == b.d_; }

    struct Data;

private:
    // At natural size and a device pixel ratio of 1.
    QImage naturalImage() const;

    explicit Picture(std::shared_ptr<Data> d)
        : d_(std::move(d))
    {}
    std::shared_ptr<Data> d_;
};

// Resource path of a picture's drawing.
QString sourcePath(const QString &name);

// A drawing (a picture's name, or a hand-tuned size of it such as "icoon_stop-16") rendered to
// fill an image of deviceSize pixels.
QImage renderDrawing(const QString &drawing, QSize deviceSize);

// Pictures are also rasterised at build time, at their natural size for device pixel ratios 1
// and 2, so that the first screens need not render their drawings: the resource path of one
// such raster, and its file format (a small header, then premultiplied ARGB32 rows).
QString rasterPath(const QString &drawing, int devicePixelRatio);
QByteArray encodeRaster(const QImage &image);
QImage decodeRaster(const QByteArray &data);

} // namespace catalogue
