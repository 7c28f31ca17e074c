// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: rasterises drawings at their natural size (their SVG's own width and height) for
// device pixel ratios 1 and 2, into the raster files that the catalogue looks for first.
// Usage: rasterise OUTPUT_DIR DRAWING...   (writes OUTPUT_DIR/DRAWING@1 and OUTPUT_DIR/DRAWING@2)
#include "catalogue.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: rasterise OUTPUT_DIR DRAWING...\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const QString drawing = QString::fromLocal8Bit(argv[i]);
        const QSize natural = QSvgRenderer(catalogue::sourcePath(drawing)).defaultSize();
        if (natural.isEmpty()) {
            std::fprintf(stderr, "rasterise: no drawing %s\n", argv[i]);
            return 1;
        }
        for (int ratio : {1, 2}) {
            QFile file(out.filePath(QStringLiteral("%1@%2").arg(drawing).arg(ratio)));
            const QByteArray data =
                catalogue::encodeRaster(catalogue::renderDrawing(drawing, natural * ratio));
            if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
                std::fprintf(stderr, "rasterise: cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
        }
    }
    return 0;
}
