// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QtTest>

namespace gallery {

// Folder for the screenshot gallery: build/screens/ when run through CTest.
inline QString folder()
{
    QString dir = qEnvironmentVariable("SINT_SCREENS_DIR");
    if (dir.isEmpty())
        dir = QDir::current().absoluteFilePath(QStringLiteral("screens"));
    QDir().mkpath(dir);
    return dir;
}

inline void save(const QImage &image, const QString &name)
{
    const QString path = folder() + QLatin1Char('/') + name;
    QVERIFY2(!image.isNull() && image.save(path), qPrintable("could not write " + path));
}

} // namespace gallery
